/*
 * Shapes are built here as distance functions, painted into a grid of float colours and turned
 * into bytes. Each shape carries a box and slope where it can; combined shapes derive theirs from
 * their parts, using them to avoid distance calls, and painting uses them to limit its pixel loop.
 * Fill turns distance into edge coverage, Shade covers the whole canvas, and both blend over what
 * is already there, so the order of painting decides what ends up in front. ToPicture reads the
 * pixels without changing them. The noise generator at the end is independent of the canvas.
 */
#include "content/Canvas.h"

#include <algorithm>
#include <cmath>

namespace content {

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// An inverted box or a slope of zero or less leaves the shape without a box, which is how the
// builders below opt out: it is then evaluated at every pixel rather than skipped wrongly.
Sdf::Sdf(Function f, float left, float top, float right, float bottom, float slope)
    : f_(std::move(f)),
      bounded_(slope > 0 && left <= right && top <= bottom),
      left_(left),
      top_(top),
      right_(right),
      bottom_(bottom),
      slope_(slope) {}

namespace shape {

Sdf Circle(float cx, float cy, float r) {
  return Sdf([=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r, cy + r);
}

Sdf Ellipse(float cx, float cy, float rx, float ry) {
  // Not an exact distance, but close enough near the edge for a one-pixel blend. Scaled by
  // the shorter radius it falls off more slowly than the distance along the longer one.
  return Sdf(
      [=](float x, float y) {
        const float u = (x - cx) / rx, v = (y - cy) / ry;
        // With radii 10 and 5, a point 10 pixels beyond the long end has u = 2 and gives (2 - 1) *
        // 5 = 5, which is the box distance 10 times the slope 0.5.
        return (std::sqrt(u * u + v * v) - 1.0f) * std::min(rx, ry);
      },
      cx - rx, cy - ry, cx + rx, cy + ry, rx > 0 && ry > 0 ? std::min(rx, ry) / std::max(rx, ry) : 0.0f);
}

Sdf Box(float cx, float cy, float halfW, float halfH, float corner) {
  return Sdf(
      [=](float x, float y) {
        // The box is shrunk by the corner radius, measured, then grown back by it, which rounds
        // the corners. With halfW 10 and corner 3, a point 12 right of the centre gives 12 - 10 +
        // 3 = 5, and 5 - 3 = 2 pixels outside.
        const float qx = std::abs(x - cx) - halfW + corner;
        const float qy = std::abs(y - cy) - halfH + corner;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - corner;
      },
      cx - halfW, cy - halfH, cx + halfW, cy + halfH, corner >= 0 ? 1.0f : 0.0f);
}

Sdf Segment(float ax, float ay, float bx, float by, float halfThickness) {
  return Sdf(
      [=](float x, float y) {
        const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        const float len2 = dx * dx + dy * dy;
        // Clamping the projection to 0..1 gives round ends; coinciding end points would divide by
        // zero, so they use h = 0 and draw a dot.
        const float h = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - dx * h, py - dy * h) - halfThickness;
      },
      std::min(ax, bx) - halfThickness, std::min(ay, by) - halfThickness, std::max(ax, bx) + halfThickness,
      std::max(ay, by) + halfThickness, halfThickness >= 0 ? 1.0f : 0.0f);
}

Sdf Polygon(std::vector<std::pair<float, float>> pts) {
  float left = 0, top = 0, right = -1, bottom = -1;  // no box for fewer than three points
  if (pts.size() >= 3) {
    left = right = pts[0].first;
    top = bottom = pts[0].second;
    for (const auto& [x, y] : pts) {
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // The box has to be measured before this point, because the capture moves the points away.
  return Sdf(
      [pts = std::move(pts)](float x, float y) {
        if (pts.size() < 3) return 1e9f;
        float d2 = 1e30f;
        bool inside = false;
        // j trails i and starts at the last point, so the outline closes itself without repeating
        // the first point.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          const auto [xi, yi] = pts[i];
          const auto [xj, yj] = pts[j];
          const float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
          const float len2 = ex * ex + ey * ey;
          const float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
          const float bx = wx - ex * h, by = wy - ey * h;
          d2 = std::min(d2, bx * bx + by * by);
          // Each edge crossed to the right of the point flips the flag, so the winding direction
          // does not matter. The first test also rules out level edges, keeping ey from being zero
          // in the division.
          if ((yi > y) != (yj > y) && x < xi + (y - yi) * ex / ey) inside = !inside;
        }
        const float d = std::sqrt(d2);
        return inside ? -d : d;
      },
      left, top, right, bottom);
}

namespace {

// The box and slope that hold every one of the shapes (none if one has none).
Sdf Around(Sdf::Function f, const std::vector<const Sdf*>& parts) {
  if (parts.empty()) return Sdf(std::move(f));
  float left = parts[0]->left(), top = parts[0]->top(), right = parts[0]->right(), bottom = parts[0]->bottom();
  float slope = parts[0]->slope();
  for (const Sdf* p : parts) {
    // A part without a box could be near any pixel, so the combination cannot have one either.
    if (!p->bounded()) return Sdf(std::move(f));
    left = std::min(left, p->left());
    top = std::min(top, p->top());
    right = std::max(right, p->right());
    bottom = std::max(bottom, p->bottom());
    // The weakest slope is the only one that holds for all parts: 1 and 0.5 combine to 0.5.
    slope = std::min(slope, p->slope());
  }
  return Sdf(std::move(f), left, top, right, bottom, slope);
}

Sdf Within(Sdf::Function f, const Sdf& holder) {
  if (!holder.bounded()) return Sdf(std::move(f));
  return Sdf(std::move(f), holder.left(), holder.top(), holder.right(), holder.bottom(), holder.slope());
}

}  // namespace

// Each of these gives exactly the value of the plain formula (min or max of the parts):
// a part is skipped only where its lower bound shows it cannot change the result.
Sdf Union(Sdf a, Sdf b) {
  auto f = [a, b](float x, float y) {
    // The part with the lower bound goes first, as it is likelier to settle the result. If it
    // measures 2 and the other's bound is 7.99, the other is not evaluated.
    const float la = a.AtLeast(x, y), lb = b.AtLeast(x, y);
    if (lb >= la) {
      const float va = a(x, y);
      return lb >= va ? va : std::min(va, b(x, y));
    }
    const float vb = b(x, y);
    return la >= vb ? vb : std::min(a(x, y), vb);
  };
  return Around(f, {&a, &b});
}

Sdf UnionOf(std::vector<Sdf> shapes) {
  std::vector<const Sdf*> parts;
  for (const Sdf& s : shapes) parts.push_back(&s);
  Sdf::Function f = [shapes](float x, float y) {
    float d = 1e9f;
    for (const Sdf& s : shapes) {
      if (s.AtLeast(x, y) >= d) continue;
      d = std::min(d, s(x, y));
    }
    return d;
  };
  // The pointers refer to the parameter, which the lambda copied rather than moved, so the boxes
  // are still there to read.
  return Around(std::move(f), parts);
}

Sdf Subtract(Sdf a, Sdf b) {
  auto f = [a, b](float x, float y) {
    const float va = a(x, y);
    // If va is -3 and b's bound is 4.99, then -b is at most -4.99 and cannot exceed -3. Cutting
    // only raises the distance, so a's box and slope remain valid.
    return b.AtLeast(x, y) >= -va ? va : std::max(va, -b(x, y));
  };
  return Within(f, a);
}

Sdf Intersect(Sdf a, Sdf b) {
  auto f = [a, b](float x, float y) { return std::max(a(x, y), b(x, y)); };
  // Inside both: either box holds it; the smaller one lets painting skip more.
  if (a.bounded() && b.bounded()) {
    const float areaA = (a.right() - a.left()) * (a.bottom() - a.top());
    const float areaB = (b.right() - b.left()) * (b.bottom() - b.top());
    return Within(f, areaB < areaA ? b : a);
  }
  return Within(f, a.bounded() ? a : b);
}

Sdf Grow(Sdf s, float by) {
  auto f = [s, by](float x, float y) { return s(x, y) - by; };
  if (!s.bounded()) return Sdf(f);
  // The margin is divided by the slope so that the lower bound still holds: growing by 2 at slope
  // 0.5 widens the box by 4. A negative amount raises the distance, so the old box still fits.
  const float e = std::max(0.0f, by) / s.slope();
  return Sdf(f, s.left() - e, s.top() - e, s.right() + e, s.bottom() + e, s.slope());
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
  int x0 = 0, y0 = 0, x1 = width_ - 1, y1 = height_ - 1;
  if (sdf.bounded()) {
    // Pixels whose centres lie this far outside the box have a distance of at least
    // one half and so no coverage (plus a pixel to spare).
    const float reach = (0.5f + Sdf::kRoundingAllowance) / sdf.slope() + 1;
    // Clamping comes before the cast because converting an out-of-range float to int is undefined.
    // The limits -1 and width_ leave the loop empty for a box wholly off the canvas.
    const auto column = [&](float v) { return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(width_))); };
    const auto row = [&](float v) { return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(height_))); };
    x0 = std::max(x0, column(std::floor(sdf.left() - reach)));
    y0 = std::max(y0, row(std::floor(sdf.top() - reach)));
    x1 = std::min(x1, column(std::ceil(sdf.right() + reach)));
    y1 = std::min(y1, row(std::ceil(sdf.bottom() + reach)));
  }
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      // A centre exactly on the edge gets half coverage, and one 0.2 outside gets 0.3.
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
  // These steps turn zero into zero, so a zero state has to be replaced first. Changing the shifts
  // or their order changes every number drawn after them.
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state_ = x;
  return x;
}

}  // namespace content
