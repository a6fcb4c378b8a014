/*
 * Computes a canvas's scale factor from its size in pixels and hands it to the canvas.
 */
#include "platform/engine/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace eng {

float CanvasScaler::ScaleFactorFor(Vector2 s) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return constant_;
  if (s.x <= 0 || s.y <= 0 || reference_.x <= 0 || reference_.y <= 0) return 1;
  const float m = std::clamp(match_, 0.0f, 1.0f);
  const float logW = std::log2(s.x / reference_.x);
  const float logH = std::log2(s.y / reference_.y);
  // At 1600x600 against 800x600 logW is 1 and logH is 0; a match of 0.5 gives 2^0.5, about 1.41.
  return std::pow(2.0f, logW + (logH - logW) * m);
}

void CanvasScaler::Apply() {
  if (!gameObject()) return;
  if (Canvas* c = GetComponent<Canvas>()) {
    const Rect p = c->PixelRect();
    c->scaleFactor(ScaleFactorFor({p.width, p.height}));
  }
}

}  // namespace eng
