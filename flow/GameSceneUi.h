#pragma once
// Small builders shared by the game scene's screens: interface objects whose rectangle
// spans the part of their parent between two anchor points.
#include <string>

#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"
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

// A button spanning `min` to `max` of its parent whose click runs `handler` on the live
// controller (none after a restart has begun).
inline eng::Button* Button(const std::string& name, const std::string& caption, eng::Transform* parent,
                           eng::Vector2 min, eng::Vector2 max, void (GameManager::*handler)()) {
  eng::GameObject* object = Stretch(GameScene::MakeButton(name, caption, parent), min, max);
  auto* button = object->GetComponent<eng::Button>();
  button->onClick.Connect([handler] {
    if (GameManager* gm = GameManager::Instance()) (gm->*handler)();
  });
  return button;
}

// The caption label of a button made by MakeButton.
inline eng::Text* CaptionOf(eng::Button* button) {
  return button->gameObject()->GetComponentInChildren<eng::Text>(true);
}

}  // namespace GameSceneUi
