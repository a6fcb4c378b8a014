#pragma once
// Text through SDL2_ttf with the DejaVu fonts. Each stretch of text is rendered once into
// a texture and kept, keyed by its text, font, size and colour; the layout of a whole
// label (line breaks, alignment) is kept as well, so a label shown again costs no
// rendering and no measuring.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class SdlText {
 public:
  SdlText(SDL_Renderer* renderer, const std::string& fontDirectory);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  bool available() const { return available_; }
  void Draw(const DrawItem& item, std::int64_t frame);
  // Forgets textures and layouts not used for a while.
  void Evict(std::int64_t frame);
  std::size_t renders() const { return renders_; }

 private:
  struct Piece {
    std::string text;
    int style = 0;  // 1 bold, 2 italic
    int size = 14;
    Color color;
    float x = 0, y = 0;  // offset from the layout's top-left
    int w = 0, h = 0;
  };
  struct Layout {
    std::vector<Piece> pieces;
    std::int64_t lastUsed = 0;
  };
  struct Rendered {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::int64_t lastUsed = 0;
  };
  using TextureKey = std::tuple<std::string, int, int, std::uint32_t>;

  TTF_Font* Font(int style, int size);
  Layout BuildLayout(const DrawItem& item);
  Rendered* Render(const Piece& piece, Color color, std::int64_t frame);
  void DrawPieces(const Layout& layout, const DrawItem& item, Vector2 offset, const Color* tint, std::int64_t frame);

  SDL_Renderer* renderer_;
  std::string fontFiles_[4];
  bool available_ = false;
  bool ttfInitialised_ = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::map<std::string, Layout> layouts_;
  std::map<TextureKey, Rendered> textures_;
  std::size_t renders_ = 0;
};

}  // namespace eng
