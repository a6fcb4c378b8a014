#pragma once
// A small anti-aliased painter for the procedural pictures. Shapes are signed distance
// functions in pixel units (negative inside), so every edge gets one pixel of smooth
// coverage and the pictures stay clean when scaled down to a 24-pixel ball.
#include "content/Picture.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace content {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

Color Mix(Color a, Color b, float t);
Color Scale(Color c, float k);  // scales r, g, b; keeps alpha
Color WithAlpha(Color c, float a);

// A shape as a signed distance in pixel units (negative inside). The shapes below also
// know a box that holds them: outside it their distance is at least `slope` times the
// distance to the box along either axis. Painting then passes over the pixels that are
// too far from a shape to be touched by it, and unions skip the parts that cannot be the
// nearest, without changing a single value. A shape made from a plain function has no
// box and is evaluated everywhere.
class Sdf {
 public:
  using Function = std::function<float(float x, float y)>;

  Sdf() = default;
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Sdf> &&
                                                    std::is_invocable_r_v<float, const F&, float, float>>>
  Sdf(F f) : f_(std::move(f)) {}  // NOLINT: any distance function is a shape
  Sdf(Function f, float left, float top, float right, float bottom, float slope = 1);

  float operator()(float x, float y) const { return f_(x, y); }

  // A value the distance at (x, y) never falls below: -infinity inside the box, and
  // everywhere for a shape without one. (The allowance covers float rounding.)
  float AtLeast(float x, float y) const {
    if (!bounded_) return -std::numeric_limits<float>::infinity();
    const float d = std::max(std::max(left_ - x, x - right_), std::max(top_ - y, y - bottom_));
    return d > 0 ? d * slope_ - kRoundingAllowance : -std::numeric_limits<float>::infinity();
  }

  bool bounded() const { return bounded_; }
  float left() const { return left_; }
  float top() const { return top_; }
  float right() const { return right_; }
  float bottom() const { return bottom_; }
  float slope() const { return slope_; }

  static constexpr float kRoundingAllowance = 0.01f;

 private:
  Function f_;
  bool bounded_ = false;
  float left_ = 0, top_ = 0, right_ = 0, bottom_ = 0, slope_ = 1;
};

using Paint = std::function<Color(float x, float y)>;

namespace shape {
Sdf Circle(float cx, float cy, float r);
Sdf Ellipse(float cx, float cy, float rx, float ry);
Sdf Box(float cx, float cy, float halfW, float halfH, float corner = 0);
Sdf Segment(float ax, float ay, float bx, float by, float halfThickness);
Sdf Polygon(std::vector<std::pair<float, float>> points);
Sdf Union(Sdf a, Sdf b);
// The union of many shapes (their nearest), 1e9 where there are none.
Sdf UnionOf(std::vector<Sdf> shapes);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
// The shape widened by `by` pixels all round (its distance minus `by`): an outline.
Sdf Grow(Sdf s, float by);
}  // namespace shape

class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  void Clear(Color c);
  // Paints `paint` over the canvas wherever `sdf` is inside, edges anti-aliased.
  void Fill(const Sdf& sdf, const Paint& paint);
  void Fill(const Sdf& sdf, Color c);
  // Paints every pixel from a function of its centre (backgrounds, gradients).
  void Shade(const Paint& paint);

  Picture ToPicture() const;

 private:
  void BlendAt(int x, int y, Color c, float coverage);

  int width_, height_;
  std::vector<Color> px_;
};

// Deterministic pseudo-random numbers for texture detail; each picture seeds its own.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  std::uint32_t Next();
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }  // [0, 1)

 private:
  std::uint32_t state_;
};

}  // namespace content
