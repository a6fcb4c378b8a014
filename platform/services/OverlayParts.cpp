/*
 * Builds interface trees out of anchored rectangles: OverlayRoot makes the canvas, and Area makes
 * the rectangles that Panel and both forms of Label put their graphic on. Corners are fractions of
 * the parent, so {0.1, 0.35} to {0.9, 0.7} covers 80% of its width and 35% of its height. Place
 * gives the same layout to an object that already exists.
 */
#include "platform/services/OverlayParts.h"

#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"

namespace plat::overlay {

eng::GameObject* OverlayRoot(const std::string& name, int sortingOrder) {
  eng::GameObject* root = eng::GameObject::CreateUI(name);
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = sortingOrder;
  auto* scaler = root->AddComponent<eng::CanvasScaler>();
  scaler->uiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->referenceResolution({1080, 1920});
  scaler->matchWidthOrHeight(0.5f);
  return root;
}

eng::GameObject* Area(const std::string& name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max) {
  eng::GameObject* object = eng::GameObject::CreateUI(name, parent);
  object->rectTransform()->anchorMin(min);
  object->rectTransform()->anchorMax(max);
  // With no extra size the anchors alone set the rectangle, so it follows its parent when that is
  // resized.
  object->rectTransform()->sizeDelta({0, 0});
  return object;
}

eng::GameObject* Panel(const std::string& name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max,
                       eng::Color color) {
  eng::GameObject* object = Area(name, parent, min, max);
  object->AddComponent<eng::Image>()->color = color;
  return object;
}

eng::Text* Label(eng::Transform* parent, const std::string& name, const std::string& text, int size) {
  return Label(name, parent, {0, 0}, {1, 1}, text, size);
}

eng::Text* Label(const std::string& name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max,
                 const std::string& text, int size) {
  auto* label = Area(name, parent, min, max)->AddComponent<eng::Text>();
  label->text(text);
  label->fontSize = size;
  label->alignment = eng::TextAnchor::MiddleCenter;
  // The text lies over its parent's image, so a label that took taps would keep them from a button
  // under it.
  label->raycastTarget = false;
  return label;
}

void Place(eng::GameObject* object, eng::Vector2 min, eng::Vector2 max) {
  if (!object) return;
  object->rectTransform()->anchorMin(min);
  object->rectTransform()->anchorMax(max);
  object->rectTransform()->sizeDelta({0, 0});
  // An existing object may still carry an offset from its earlier place, which would shift it away
  // from the new anchors.
  object->rectTransform()->anchoredPosition({0, 0});
}

}  // namespace plat::overlay
