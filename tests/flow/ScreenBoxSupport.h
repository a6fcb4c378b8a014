#pragma once
// A box in window pixels (y down) that the layout tests grow around what a player sees and
// compare with others.
#include <algorithm>

#include "platform/engine/Math.h"

struct ScreenBox {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  bool empty() const { return left >= right || top >= bottom; }
  void Add(const ScreenBox& b) {
    left = std::min(left, b.left), top = std::min(top, b.top);
    right = std::max(right, b.right), bottom = std::max(bottom, b.bottom);
  }
  ScreenBox Cut(const eng::Rect& r) const {
    return {std::max(left, r.x), std::max(top, r.y), std::min(right, r.x + r.width), std::min(bottom, r.y + r.height)};
  }
  bool Overlaps(const ScreenBox& b) const {
    return left < b.right && b.left < right && top < b.bottom && b.top < bottom;
  }
  bool Inside(const ScreenBox& b, float slack) const {
    return left >= b.left - slack && top >= b.top - slack && right <= b.right + slack && bottom <= b.bottom + slack;
  }
};
