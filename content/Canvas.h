#pragma once
// A small anti-aliased painter for the procedural pictures. Shapes are signed distance
// functions in pixel units (negative inside), so every edge gets one pixel of smooth
// coverage and the pictures stay clean when scaled down to a 24-pixel ball.
#include "content/Picture.h"

#include <functional>
#include <utility>
#include <vector>

namespace content {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

Color Mix(Color a, Color b, float t);
Color Scale(Color c, float k);  // scales r, g, b; keeps alpha
Color WithAlpha(Color c, float a);

using Sdf = std::function<float(float x, float y)>;
using Paint = std::function<Color(float x, float y)>;

namespace shape {
Sdf Circle(float cx, float cy, float r);
Sdf Ellipse(float cx, float cy, float rx, float ry);
Sdf Box(float cx, float cy, float halfW, float halfH, float corner = 0);
Sdf Segment(float ax, float ay, float bx, float by, float halfThickness);
Sdf Polygon(std::vector<std::pair<float, float>> points);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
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
