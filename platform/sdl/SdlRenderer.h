#pragma once
// Draws a frame's draw list with one SDL_RenderGeometry call per run of items that share a
// texture and a clip rectangle, and keeps the uploaded textures until their pictures go.
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/engine/DrawList.h"
#include "platform/sdl/SdlDamage.h"

namespace eng {

class SdlText;
class TextMeasurer;

class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, const std::string& fontDirectory);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Draw(const DrawList& frame);
  // Draws the frame again inside the regions only (window pixels), each as a full redraw
  // clipped to it would: its background and, in order, every item whose box reaches it.
  // boxes[i] is Bounds of frame.items[i].
  void DrawRegions(const DrawList& frame, const std::vector<SDL_Rect>& regions,
                   const std::vector<SdlDamage::Box>& boxes);
  // Where Draw may touch the window (width x height pixels) for the item, and whether
  // the item draws the same pixels under any clip rectangle.
  SdlDamage::Box Bounds(const DrawItem& item, std::int64_t frame, int width, int height);
  bool fontsAvailable() const;
  std::size_t textRenders() const;
  const TextMeasurer* textMeasurer() const;
  // SDL_RenderGeometry calls of the last frame (batching shows as few calls).
  int geometryCalls() const { return geometryCalls_; }
  // Whether the last Draw or DrawRegions drew an item otherwise than Bounds foresaw (a
  // scaled picture could not be made), so that a part drawn again may not match the rest.
  bool fellBack() const { return fellBack_; }
  // Pictures kept scaled to their drawn size, and their bytes.
  std::size_t scaledPictures() const { return scaled_.size(); }
  std::size_t scaledBytes() const { return scaledBytes_; }

 private:
  struct Uploaded {
    std::weak_ptr<const Texture> source;
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
  };

  // How the software renderer draws an item: SDL's geometry, a filled rectangle (a box of
  // one colour), a plain copy of pictures scaled once to their drawn size (upright sprites,
  // the cells of a repeated picture), or a turned copy.
  enum class SoftwarePath { Geometry, Fill, Tiles, Copy, Turned };
  struct UprightPlan {
    SDL_FRect box{0, 0, 0, 0};
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    Color color;
  };
  struct ScaledKey {
    const Texture* texture;
    int x, y, w, h;        // the part of the texture
    int width, height;     // the size it is drawn at
    bool smooth;           // scaled smoothly, else to the nearest texel
    auto operator<=>(const ScaledKey&) const = default;
  };
  struct Scaled {
    std::weak_ptr<const Texture> source;
    std::uint64_t version = 0;
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    std::int64_t lastUsed = 0;
  };
  static constexpr std::size_t kScaledBudget = 16u << 20;    // all scaled pictures together
  static constexpr std::size_t kMaxScaledBytes = 8u << 20;   // one of them
  static constexpr std::int64_t kKeepScaledFrames = 600;     // unused ones go after that

  SoftwarePath PathOf(const DrawItem& item, UprightPlan* plan) const;
  static bool Fits(float w, float h);
  SDL_Texture* Prescaled(const std::shared_ptr<const Texture>& texture, const SDL_Rect& src, int w, int h, bool smooth,
                         std::int64_t frame);
  void DropScaled(std::map<ScaledKey, Scaled>::iterator it);
  void TrimScaled(std::int64_t frame);
  bool CopyPrescaled(const std::shared_ptr<const Texture>& texture, const SDL_Rect& src, const SDL_Rect& dst,
                     bool smooth, Color color, std::int64_t frame);
  bool CopySprite(const std::shared_ptr<const Texture>& texture, const UprightPlan& q, std::int64_t frame);
  bool CopyTiles(const std::shared_ptr<const Texture>& texture, const UprightPlan& q, std::int64_t frame);
  SDL_Texture* TextureOf(const std::shared_ptr<const Texture>& texture);
  void AddGeometry(const DrawItem& item);
  void AddTiled(const DrawItem& item, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
  void Push(const DrawVertex& v, float du = 0, float dv = 0);
  void Flush();
  // Clips to the item's rectangle and the region being drawn; false when that leaves nothing.
  bool SetClip(const DrawItem& item);
  void BeginFrame();
  void DrawBackgrounds(const DrawList& frame);
  void DrawOne(const DrawItem& item, std::int64_t frame);
  void FillBox(const UprightPlan& q);
  void FillOpaqueOrBlended(const SDL_Rect& r, Color c);
  void EndFrame(const DrawList& frame);

  SDL_Renderer* renderer_;
  bool software_;  // SDL's own software renderer
  std::unique_ptr<SdlText> text_;
  std::map<const Texture*, Uploaded> uploaded_;
  std::map<ScaledKey, Scaled> scaled_;
  std::size_t scaledBytes_ = 0;
  std::vector<SDL_Vertex> batch_;
  SDL_Texture* batchTexture_ = nullptr;
  bool clipped_ = false;
  SDL_Rect clip_{0, 0, 0, 0};
  const SDL_Rect* region_ = nullptr;  // while DrawRegions draws one
  int geometryCalls_ = 0;
  bool fellBack_ = false;
};

}  // namespace eng
