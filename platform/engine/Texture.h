#pragma once
// Pictures: a texture is RGBA pixels made at start-up (art is drawn procedurally) or
// loaded from a download; a sprite is a rectangle of a texture with a pivot.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

class Texture {
 public:
  using Maker = std::function<std::vector<std::uint8_t>()>;

  Texture(std::string name, int width, int height);
  // A texture drawn on first use: its size is known at once, and `make` runs when its
  // pixels are first read or changed (a picture that is never shown is never drawn). A
  // result of the wrong size leaves the texture clear.
  Texture(std::string name, int width, int height, Maker make);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Row-major RGBA, 4 bytes per pixel, first row at the top.
  const std::vector<std::uint8_t>& pixels() const {
    if (make_) Make();
    return pixels_;
  }
  // Whether the pixels exist yet (false for a texture drawn on first use until then).
  bool made() const { return !make_; }
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  // Replaces all pixels; a buffer of the wrong size is refused (returns false).
  bool SetPixels(std::vector<std::uint8_t> rgba);
  // Changed by every change so a renderer knows when to upload again; no two textures
  // ever share a version.
  std::uint64_t version() const { return version_; }

 private:
  void Make() const;

  std::string name_;
  int width_, height_;
  mutable Maker make_;
  mutable std::vector<std::uint8_t> pixels_;
  std::uint64_t version_;
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                   // pixels within the texture, y from the top
  Vector2 pivot{0.5f, 0.5f};   // fraction of the rect
  float pixelsPerUnit = 100;

  static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
  // The sprite's natural size in world units.
  Vector2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

}  // namespace eng
