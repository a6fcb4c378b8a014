/*
 * Keeps RGBA pixels that are either cleared at construction or drawn by a maker on first access,
 * and wraps textures in sprites. A non-empty make_ means the pixels are still to be drawn, so code
 * touching them runs Make first. Changes to the pixels take a fresh version from one shared
 * counter, while the late drawing itself keeps the version.
 */
#include "platform/engine/Texture.h"

#include <algorithm>
#include <atomic>

namespace eng {

namespace {
// Clamping keeps the conversion in range, and adding 0.5 rounds to nearest: 0.5 becomes 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Versions are unique across all textures, so a picture made at the address of a freed
// one never passes for it in a cache or a frame comparison.
std::uint64_t NextVersion() {
  static std::atomic<std::uint64_t> next{1};
  // Relaxed order is enough, as the counter only has to hand out distinct numbers.
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0), version_(NextVersion()) {}

Texture::Texture(std::string name, int width, int height, Maker make)
    : name_(std::move(name)), width_(std::max(0, width)), height_(std::max(0, height)), make_(std::move(make)),
      version_(NextVersion()) {
  // An empty maker gives an ordinary clear texture that counts as made.
  if (!make_) pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

void Texture::Make() const {
  // The maker is taken out before it runs, so reading this texture from inside it does not start
  // it again.
  Maker make = std::move(make_);
  make_ = nullptr;
  std::vector<std::uint8_t> made = make();
  const std::size_t size = static_cast<std::size_t>(width_) * height_ * 4;
  if (made.size() == size) {
    pixels_ = std::move(made);
  } else {
    pixels_.assign(size, 0);
  }
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // A pending maker must run first, or its result would later overwrite this pixel.
  if (make_) Make();
  auto* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  version_ = NextVersion();
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  if (make_) Make();
  const auto* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Texture::SetPixels(std::vector<std::uint8_t> rgba) {
  if (rgba.size() != static_cast<std::size_t>(width_) * height_ * 4) return false;
  // The whole picture is replaced, so a pending maker is dropped without running. A refused buffer
  // leaves it in place.
  make_ = nullptr;
  pixels_ = std::move(rgba);
  version_ = NextVersion();
  return true;
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture,
                                       Vector2 pivot, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  // The size has to be read before the pointer is moved away below. Without a texture the rect
  // keeps its default.
  if (texture)
    s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->texture = std::move(texture);
  s->pivot = pivot;
  // WorldSize divides by this, so zero and negative values fall back to 100.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return s;
}

}  // namespace eng
