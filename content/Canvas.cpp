#include "content/Canvas.h"

#include <algorithm>
#include <cmath>

namespace content {

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

namespace shape {

Sdf Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf Ellipse(float cx, float cy, float rx, float ry) {
  // Not an exact distance, but close enough near the edge for a one-pixel blend.
  return [=](float x, float y) {
    const float u = (x - cx) / rx, v = (y - cy) / ry;
    return (std::sqrt(u * u + v * v) - 1.0f) * std::min(rx, ry);
  };
}

Sdf Box(float cx, float cy, float halfW, float halfH, float corner) {
  return [=](float x, float y) {
    const float qx = std::abs(x - cx) - halfW + corner;
    const float qy = std::abs(y - cy) - halfH + corner;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - corner;
  };
}

Sdf Segment(float ax, float ay, float bx, float by, float halfThickness) {
  return [=](float x, float y) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    const float h = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - dx * h, py - dy * h) - halfThickness;
  };
}

Sdf Polygon(std::vector<std::pair<float, float>> pts) {
  return [pts = std::move(pts)](float x, float y) {
    if (pts.size() < 3) return 1e9f;
    float d2 = 1e30f;
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const auto [xi, yi] = pts[i];
      const auto [xj, yj] = pts[j];
      const float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
      const float len2 = ex * ex + ey * ey;
      const float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
      const float bx = wx - ex * h, by = wy - ey * h;
      d2 = std::min(d2, bx * bx + by * by);
      if ((yi > y) != (yj > y) && x < xi + (y - yi) * ex / ey) inside = !inside;
    }
    const float d = std::sqrt(d2);
    return inside ? -d : d;
  };
}

Sdf Union(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf Subtract(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf Intersect(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

}  // namespace shape

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(static_cast<std::size_t>(width) * height, Color{0, 0, 0, 0}) {}

void Canvas::Clear(Color c) { std::fill(px_.begin(), px_.end(), c); }

void Canvas::BlendAt(int x, int y, Color c, float coverage) {
  const float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
  if (a <= 0) return;
  Color& d = px_[static_cast<std::size_t>(y) * width_ + x];
  const float outA = a + d.a * (1 - a);
  if (outA <= 0) return;
  d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
  d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
  d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
  d.a = outA;
}

void Canvas::Fill(const Sdf& sdf, const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      const float coverage = std::clamp(0.5f - sdf(fx, fy), 0.0f, 1.0f);
      if (coverage > 0) BlendAt(x, y, paint(fx, fy), coverage);
    }
  }
}

void Canvas::Fill(const Sdf& sdf, Color c) {
  Fill(sdf, [c](float, float) { return c; });
}

void Canvas::Shade(const Paint& paint) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) BlendAt(x, y, paint(x + 0.5f, y + 0.5f), 1.0f);
}

Picture Canvas::ToPicture() const {
  Picture p;
  p.width = width_;
  p.height = height_;
  p.rgba.reserve(px_.size());
  auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (const Color& c : px_) {
    // Fully transparent pixels carry no colour, so a filtered edge never bleeds a stray one.
    p.rgba.push_back(c.a <= 0 ? 0u : PackRgba(byte(c.r), byte(c.g), byte(c.b), byte(c.a)));
  }
  return p;
}

std::uint32_t Noise::Next() {
  // xorshift32: tiny, fast and the same on every platform.
  std::uint32_t x = state_ ? state_ : 0x9E3779B9u;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state_ = x;
  return x;
}

}  // namespace content
