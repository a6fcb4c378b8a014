#pragma once
// A scroll view: its content moves inside the viewport when dragged, clamped so it never
// leaves the viewport empty on a side it can fill.
#include "platform/engine/EventSystem.h"
#include "platform/engine/RectTransform.h"

namespace eng {

class ScrollRect : public Component, public PointerHandler {
 public:
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // none: this object's own rectangle
  bool horizontal = true;
  bool vertical = true;

  // 0 at the bottom (left), 1 at the top (right end).
  float verticalNormalizedPosition() const;
  void verticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const;
  void horizontalNormalizedPosition(float v);

  void OnDrag(const PointerEventData& e) override;
  bool HandlesDrag() const override { return true; }

 private:
  RectTransform* View() const { return viewport ? viewport : rectTransform(); }
  // How far the content can move on each axis, in viewport units.
  Vector2 Slack() const;
  void Clamp();
};

}  // namespace eng
