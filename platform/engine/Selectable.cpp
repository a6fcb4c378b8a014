/*
 * Applies presses, clicks and pointer positions to controls; toggles and sliders store a new value
 * before their handlers run and stay silent when it is unchanged.
 */
#include "platform/engine/Selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace eng {

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Toggle::isOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(on);
}

float Slider::Clamp(float v) const {
  // std::clamp needs its lower bound first, so a reversed range such as 10 to 0 is put in order.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  return whole_ ? std::round(v) : v;
}

void Slider::value(float v) {
  const float c = Clamp(v);
  if (c == value_) return;
  value_ = c;
  onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_);
}

void Slider::SetFromPointer(Vector2 screen) {
  if (!IsInteractable() || !rectTransform()) return;
  const Rect r = rectTransform()->ScreenRect();
  if (r.width <= 0) return;
  const float t = std::clamp((screen.x - r.x) / r.width, 0.0f, 1.0f);
  // In a range of 0 to 10, a pointer a quarter of the way along gives 2.5, which becomes 3 with
  // whole numbers.
  value(min_ + (max_ - min_) * t);
}

}  // namespace eng
