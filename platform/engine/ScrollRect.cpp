#include "platform/engine/ScrollRect.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace eng {

Vector2 ScrollRect::Slack() const {
  if (!content || !View()) return {};
  // The content may be drawn scaled (a list laid out in small units): its reach in the
  // viewport is its size through its own scale.
  const Vector3 k = content->localScale();
  const Vector2 c{content->rect().width * k.x, content->rect().height * k.y}, v = View()->rect().size();
  return {std::max(0.0f, c.x - v.x), std::max(0.0f, c.y - v.y)};
}

// The content is taken as anchored at the viewport's top-left; its anchored position
// then runs from 0 (top) to the slack (bottom) vertically and from 0 to -slack across.
float ScrollRect::verticalNormalizedPosition() const {
  const Vector2 s = Slack();
  if (!content || s.y <= 0) return 1;
  return 1 - std::clamp(content->anchoredPosition().y / s.y, 0.0f, 1.0f);
}

void ScrollRect::verticalNormalizedPosition(float v) {
  if (!content) return;
  const Vector2 s = Slack();
  const Vector2 p = content->anchoredPosition();
  content->anchoredPosition({p.x, (1 - std::clamp(v, 0.0f, 1.0f)) * s.y});
}

float ScrollRect::horizontalNormalizedPosition() const {
  const Vector2 s = Slack();
  if (!content || s.x <= 0) return 0;
  return std::clamp(-content->anchoredPosition().x / s.x, 0.0f, 1.0f);
}

void ScrollRect::horizontalNormalizedPosition(float v) {
  if (!content) return;
  const Vector2 s = Slack();
  const Vector2 p = content->anchoredPosition();
  content->anchoredPosition({-std::clamp(v, 0.0f, 1.0f) * s.x, p.y});
}

void ScrollRect::Clamp() {
  const Vector2 s = Slack();
  const Vector2 p = content->anchoredPosition();
  content->anchoredPosition({std::clamp(p.x, -s.x, 0.0f), std::clamp(p.y, 0.0f, s.y)});
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (!content || !View()) return;
  // Screen pixels to viewport units.
  const Rect screen = View()->ScreenRect();
  const Vector2 size = View()->rect().size();
  const float kx = screen.width > 0 ? size.x / screen.width : 1;
  const float ky = screen.height > 0 ? size.y / screen.height : 1;
  const Vector2 p = content->anchoredPosition();
  content->anchoredPosition({horizontal ? p.x + e.delta.x * kx : p.x,
                             vertical ? p.y + e.delta.y * ky : p.y});
  Clamp();
}

}  // namespace eng
