#pragma once
// Draws a frame's draw list with one SDL_RenderGeometry call per run of items that share a
// texture and a clip rectangle, and keeps the uploaded textures until their pictures go.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/engine/DrawList.h"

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
  bool fontsAvailable() const;
  std::size_t textRenders() const;
  const TextMeasurer* textMeasurer() const;
  // SDL_RenderGeometry calls of the last frame (batching shows as few calls).
  int geometryCalls() const { return geometryCalls_; }

 private:
  struct Uploaded {
    std::weak_ptr<const Texture> source;
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
  };

  SDL_Texture* TextureOf(const std::shared_ptr<const Texture>& texture);
  void AddGeometry(const DrawItem& item);
  void AddTiled(const DrawItem& item, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
  void Push(const DrawVertex& v, float du = 0, float dv = 0);
  void Flush();
  void SetClip(const DrawItem& item);

  SDL_Renderer* renderer_;
  std::unique_ptr<SdlText> text_;
  std::map<const Texture*, Uploaded> uploaded_;
  std::vector<SDL_Vertex> batch_;
  SDL_Texture* batchTexture_ = nullptr;
  bool clipped_ = false;
  Rect clip_;
  int geometryCalls_ = 0;
};

}  // namespace eng
