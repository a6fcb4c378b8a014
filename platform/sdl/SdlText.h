#pragma once
// Text through SDL2_ttf with the DejaVu fonts. Each stretch of text is rendered once into
// a texture and kept, keyed by its text, font, size and colour; the layout of a whole
// label (line breaks, alignment) is kept as well, so a label shown again costs no
// rendering and no measuring. Labels are laid out by the engine's LayoutText on these
// fonts' own measures, which the engine also uses (hit tests, message lengths).
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/engine/TextMetrics.h"

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class SdlText final : public TextMeasurer {
 public:
  SdlText(SDL_Renderer* renderer, const std::string& fontDirectory);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  bool available() const { return available_; }
  void Draw(const DrawItem& item, std::int64_t frame);
  // The window pixels Draw may touch for the item, effects and turn included; empty when
  // it draws nothing.
  SDL_Rect Bounds(const DrawItem& item, std::int64_t frame);
  // Forgets textures and layouts not used for a while.
  void Evict(std::int64_t frame);
  std::size_t renders() const { return renders_; }

  // TextMeasurer: the fonts' glyph advances and line skips; the fixed measure while text
  // is switched off.
  int Advance(char32_t character, const FontFace& face) const override;
  int Width(std::string_view utf8, const FontFace& face) const override;
  int LineHeight(const FontFace& face) const override;

 private:
  struct Layout {
    std::vector<TextPiece> pieces;
    std::int64_t lastUsed = 0;
  };
  struct Rendered {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::int64_t lastUsed = 0;
  };
  using TextureKey = std::tuple<std::string, int, int, std::uint32_t>;

  Layout& LayoutOf(const DrawItem& item, std::int64_t frame);
  TTF_Font* Font(int style, int size) const;
  TTF_Font* Font(const FontFace& face) const;
  Rendered* Render(const TextPiece& piece, Color color, std::int64_t frame);
  void DrawPieces(const Layout& layout, const DrawItem& item, Vector2 offset, const Color* tint, std::int64_t frame);

  SDL_Renderer* renderer_;
  std::string fontFiles_[4];
  bool available_ = false;
  bool ttfInitialised_ = false;
  mutable std::map<std::pair<int, int>, TTF_Font*> fonts_;
  FixedAdvanceMeasurer fixed_;
  std::map<std::string, Layout> layouts_;
  std::map<TextureKey, Rendered> textures_;
  std::size_t renders_ = 0;
};

}  // namespace eng
