#pragma once
// Small builders shared by the game scene's screens: interface objects whose rectangle
// spans the part of their parent between two anchor points.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace GameSceneUi {

// Anchors the object at `min` and `max` of its parent, with no size beyond the anchors.
inline eng::GameObject* Stretch(eng::GameObject* object, eng::Vector2 min, eng::Vector2 max) {
  object->rectTransform()->anchorMin(min);
  object->rectTransform()->anchorMax(max);
  object->rectTransform()->sizeDelta({0, 0});
  return object;
}

// A new interface object spanning `min` to `max` of its parent.
inline eng::GameObject* Area(const std::string& name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max) {
  return Stretch(eng::GameObject::CreateUI(name, parent), min, max);
}

}  // namespace GameSceneUi
