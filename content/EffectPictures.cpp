// The twelve flame frames of the stone explosion and the three orbiters.
#include "content/PictureDrawing.h"
#include "content/PictureLibrary.h"

#include <algorithm>
#include <cmath>

namespace content::draw {
namespace {
constexpr float kTau = 6.2831853f;
}

Picture Flame(int frame) {
  constexpr int kSize = 64;
  Canvas c(kSize, kSize);
  // One flicker cycle over the twelve frames: the tip sways and the body breathes.
  const float phase = kTau * static_cast<float>(frame % kFlameFrameCount) / kFlameFrameCount;
  // Both sines complete whole turns over the cycle, so the last frame leads back into the first.
  // Sway reaches 6 pixels either way and breath runs from 0.9 to 1.1.
  const float sway = 6 * std::sin(phase), breath = 1 + 0.1f * std::sin(2 * phase + 1);
  // A tongue is a circle with a triangle standing on its diameter; at scale 1 without lift the tip
  // is at y = 44 - 34 = 10.
  auto tongue = [&](float scale, float tipLift) {
    const float r = 15 * breath * scale;
    return shape::Union(shape::Circle(32, 44, r),
                        shape::Polygon({{32 - r, 44}, {32 + sway * scale, 44 - (34 + tipLift) * scale}, {32 + r, 44}}));
  };
  // The side flames lean against the tip: a sway of 6 moves them 1.8 pixels the other way.
  const Sdf outer = shape::Union(tongue(1, 0), shape::Union(shape::Circle(20 - sway * 0.3f, 40, 6 * breath),
                                                          shape::Circle(45 - sway * 0.3f, 38, 5 * breath)));
  c.Fill(outer, [](float, float y) {
    const float t = std::clamp((y - 6) / 54, 0.0f, 1.0f);
    return WithAlpha(Mix(Color{0.85f, 0.1f, 0.02f, 1}, Color{1, 0.5f, 0.05f, 1}, t), 0.85f);
  });
  // The smaller, brighter tongues must follow the outer flame, or it would cover them.
  c.Fill(tongue(0.68f, 2 * std::cos(phase)), Color{1, 0.75f, 0.15f, 0.95f});
  c.Fill(tongue(0.38f, 0), Color{1, 0.97f, 0.75f, 1});
  return c.ToPicture();
}

Picture Orbiter(int index) {
  constexpr int kSize = 32;
  static const Color glow[kOrbiterCount] = {{0.35f, 0.9f, 1, 1}, {1, 0.35f, 0.85f, 1}, {0.75f, 1, 0.25f, 1}};
  // An index out of range takes the nearest glow instead of reading past the table.
  const Color g = glow[std::clamp(index, 0, kOrbiterCount - 1)];
  Canvas c(kSize, kSize);
  c.Shade([&](float x, float y) {
    const float d = std::hypot(x - 16, y - 16) / 16;
    // The glow reaches zero 16 pixels from the centre; squaring softens it, so halfway out alpha
    // is 0.25.
    const float a = std::clamp(1 - d, 0.0f, 1.0f);
    return WithAlpha(g, a * a);
  });
  c.Fill(shape::Circle(16, 16, 6), Mix(g, Color{1, 1, 1, 1}, 0.5f));
  c.Fill(shape::Circle(16, 16, 3.5f), Color{1, 1, 1, 1});
  return c.ToPicture();
}

}  // namespace content::draw
