// Thirty play-field backgrounds: ten patterns in three scales and palettes. Every pattern
// repeats exactly over the 128-pixel picture so that the field can tile it seamlessly, and
// all of them stay dark and calm so the glomps stand out in front.
#include "content/PictureDrawing.h"
#include "content/PictureLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::draw {
namespace {

constexpr int kSize = 128;
constexpr float kTau = 6.2831853f;

Color Hsv(float h, float s, float v) {
  h = h - std::floor(h);
  const float k = h * 6;
  const int i = static_cast<int>(k) % 6;
  const float f = k - std::floor(k);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

float Wrap(float v, float period) { return v - period * std::floor(v / period); }
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Value noise on a lattice that wraps at the picture's edge.
class TiledNoise {
 public:
  TiledNoise(int cells, std::uint32_t seed) : cells_(cells), v_(static_cast<std::size_t>(cells) * cells) {
    Noise n(seed);
    for (float& x : v_) x = n.Unit();
  }
  float At(float x, float y) const {
    const float cx = x / kSize * cells_, cy = y / kSize * cells_;
    const int x0 = static_cast<int>(std::floor(cx)), y0 = static_cast<int>(std::floor(cy));
    const float fx = Smooth(0, 1, cx - x0), fy = Smooth(0, 1, cy - y0);
    auto v = [&](int i, int j) {
      return v_[static_cast<std::size_t>(((j % cells_) + cells_) % cells_) * cells_ + ((i % cells_) + cells_) % cells_];
    };
    const float a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * fx;
    const float b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
  }

 private:
  int cells_;
  std::vector<float> v_;
};

// Each pattern gives the blend between the palette's two colours at a pixel; `period`
// always divides 128.
float Pattern(int kind, float x, float y, float period, const TiledNoise& noise) {
  const float half = period / 2;
  switch (kind) {
    case 0: {  // soft checkerboard
      const float a = std::sin(kTau * x / period), b = std::sin(kTau * y / period);
      return Smooth(-0.15f, 0.15f, a * b);
    }
    case 1:  // diagonal stripes
      return Smooth(0.35f, 0.65f, 0.5f + 0.5f * std::sin(kTau * (x + y) / period));
    case 2: {  // polka dots, every other row shifted
      const float row = std::floor(y / period);
      const float dx = Wrap(x + (static_cast<int>(row) % 2 ? half : 0), period) - half;
      const float dy = Wrap(y, period) - half;
      return 1 - Smooth(period * 0.22f, period * 0.28f, std::hypot(dx, dy));
    }
    case 3: {  // waves
      const float w = y + period * 0.18f * std::sin(kTau * x / (2 * period));
      return Smooth(0.3f, 0.7f, 0.5f + 0.5f * std::sin(kTau * w / period));
    }
    case 4: {  // fish scales
      const float row = std::floor(y / half);
      const float dx = Wrap(x + (static_cast<int>(row) % 2 ? half : 0), period) - half;
      const float dy = Wrap(y, half);
      const float d = std::hypot(dx, dy) / half;
      return Smooth(0.75f, 0.95f, d) * 0.8f + 0.2f * (1 - d);
    }
    case 5: {  // bricks with mortar
      const float rowH = half;
      const int row = static_cast<int>(std::floor(y / rowH));
      const float bx = Wrap(x + (row % 2 ? half : 0), period), by = Wrap(y, rowH);
      const float edge = std::min({bx, period - bx, by, rowH - by});
      return Smooth(1, 2.5f, edge);
    }
    case 6: {  // plaid
      const float a = 0.5f + 0.5f * std::sin(kTau * x / period), b = 0.5f + 0.5f * std::sin(kTau * y / period);
      const float thin = Smooth(0.9f, 0.97f, 0.5f + 0.5f * std::cos(kTau * (x - y) / half));
      return std::clamp(0.45f * a + 0.45f * b + 0.3f * thin, 0.0f, 1.0f);
    }
    case 7: {  // nested diamonds
      const float d = std::abs(Wrap(x, period) - half) + std::abs(Wrap(y, period) - half);
      return Smooth(0.4f, 0.6f, 0.5f + 0.5f * std::sin(kTau * d / half));
    }
    case 8:  // clouds
      return std::clamp(noise.At(x, y) * 1.3f - 0.15f, 0.0f, 1.0f);
    default: {  // a quiet grid of small stars over clouds
      const float dx = Wrap(x, period) - half, dy = Wrap(y, period) - half;
      const float star = 1 - Smooth(0.5f, 2.0f, std::min(std::abs(dx) * 0.35f + std::abs(dy), std::abs(dy) * 0.35f + std::abs(dx)));
      return std::clamp(0.35f * noise.At(x, y) + star, 0.0f, 1.0f);
    }
  }
}

}  // namespace

Picture Background(int number) {
  const int n = ((number % kBackgroundCount) + kBackgroundCount) % kBackgroundCount;
  const int kind = n % 10, variant = n / 10;
  static constexpr std::array<float, 3> kPeriods{32, 16, 64};
  const float period = kPeriods[static_cast<std::size_t>(variant)];
  const float hue = static_cast<float>((n * 11) % kBackgroundCount) / kBackgroundCount;
  const Color dark = Hsv(hue, 0.55f, 0.16f + 0.03f * variant);
  const Color light = Hsv(hue + 0.04f * (variant - 1), 0.45f, 0.36f + 0.04f * variant);
  const TiledNoise noise(8 << (variant % 2), 1000u + static_cast<std::uint32_t>(n));
  Canvas c(kSize, kSize);
  c.Shade([&](float x, float y) { return Mix(dark, light, Pattern(kind, x, y, period, noise)); });
  return c.ToPicture();
}

}  // namespace content::draw
