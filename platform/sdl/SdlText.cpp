/*
 * Draws labels as textured pieces on an SDL renderer and measures text with the same fonts. Draw
 * and Bounds both take positioned pieces from LayoutOf and a texture for each piece from Render,
 * so whichever runs first fills the caches the other reads. Callers pass in the frame number; it
 * stamps layouts and textures on each use, and Evict drops the stale ones by it, while fonts stay
 * open until the destructor. If the regular font cannot be found, drawing does nothing and
 * measuring goes to fixed_.
 */
#include "platform/sdl/SdlText.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

namespace eng {
namespace {

constexpr std::int64_t kKeepFrames = 600;  // unused text is forgotten after about ten seconds
constexpr const char* kDefaultFontDirectory = "/usr/share/fonts/truetype/dejavu";
// The index is a bit set that must match StyleOf: 1 is bold, 2 is italic, 3 is both.
constexpr const char* kFontFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                       "DejaVuSans-BoldOblique.ttf"};

// Clamping first keeps an out-of-range channel from wrapping round; 0.5 gives 127.5, which rounds
// to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::uint32_t Rgb(Color c) {
  return (std::uint32_t{ToByte(c.r)} << 16) | (std::uint32_t{ToByte(c.g)} << 8) | ToByte(c.b);
}

// The low two bits choose the font file. Bit 4 is set on the opened font instead, so an underlined
// style needs a font handle of its own.
int StyleOf(const TextRun& run) { return (run.bold ? 1 : 0) | (run.italic ? 2 : 0) | (run.underline ? 4 : 0); }
int SizeOf(const TextRun& run) { return std::clamp(run.size, 1, 400); }

// The separators keep run borders in the key, so "ab" + "c" differs from "a" + "bc". Colours
// belong in it because the laid-out pieces carry their run's colour. Position, rotation and
// effects are left out, since they are applied when drawing, and a label that only moves keeps its
// layout.
std::string LayoutKey(const DrawItem& item) {
  std::string key;
  for (const TextRun& r : item.runs) {
    key += r.text;
    key += '\x1f';
    key += std::to_string(StyleOf(r)) + ',' + std::to_string(SizeOf(r)) + ',' + std::to_string(Rgb(r.color)) + ',' +
           std::to_string(ToByte(r.color.a));
    key += '\x1e';
  }
  key += std::to_string(std::lround(item.rect.width)) + 'x' + std::to_string(std::lround(item.rect.height)) + ',' +
         std::to_string(static_cast<int>(item.alignment)) + (item.wrap ? "w" : "n");
  return key;
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, const std::string& fontDirectory) : renderer_(renderer) {
  std::string dir = fontDirectory;
  if (dir.empty()) {
    const char* env = std::getenv("GLOMP_FONT_DIR");
    dir = env && *env ? env : kDefaultFontDirectory;
  }
  if (TTF_Init() != 0) {
    plat::LogError(std::string("Text is switched off: the font library did not start: ") + TTF_GetError());
    return;
  }
  // Set before the font files are looked for, so the destructor shuts the library down even when
  // no font is found.
  ttfInitialised_ = true;
  std::error_code ec;
  for (int i = 0; i < 4; ++i) {
    const std::string path = (std::filesystem::path(dir) / kFontFiles[i]).string();
    // The error_code overload does not throw; an empty string marks a missing face.
    fontFiles_[i] = std::filesystem::is_regular_file(path, ec) ? path : std::string();
  }
  if (fontFiles_[0].empty()) {
    plat::LogError("Text is switched off: the font " + (std::filesystem::path(dir) / kFontFiles[0]).string() +
                   " was not found (install fonts-dejavu-core or set GLOMP_FONT_DIR).");
    return;
  }
  // A missing bold or italic face falls back to the regular one.
  for (int i = 1; i < 4; ++i)
    if (fontFiles_[i].empty()) fontFiles_[i] = fontFiles_[i & 1].empty() ? fontFiles_[0] : fontFiles_[i & 1];
  // All four entries name a file by now. The loop runs upwards, so bold is settled before
  // bold-italic (3 & 1 = 1) borrows from it, while italic (2 & 1 = 0) borrows the regular face.
  available_ = true;
}

// Fonts have to be closed before TTF_Quit. The renderer is not owned here and must outlive this
// object, because destroying an SDL renderer frees its textures too.
SdlText::~SdlText() {
  for (auto& [key, r] : textures_) SDL_DestroyTexture(r.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfInitialised_) TTF_Quit();
}

TTF_Font* SdlText::Font(int style, int size) const {
  const auto key = std::make_pair(style, size);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontFiles_[style & 3].c_str(), size);
  if (!f) plat::LogError("Could not open the font " + fontFiles_[style & 3] + ": " + TTF_GetError());
  if (f && (style & 4)) TTF_SetFontStyle(f, TTF_STYLE_UNDERLINE);
  // A failed open is stored as null as well, so it is logged once per style and size and not tried
  // again on every frame.
  fonts_[key] = f;
  return f;
}

TTF_Font* SdlText::Font(const FontFace& face) const {
  if (!available_) return nullptr;
  // Uses the same bits and size limits as StyleOf and SizeOf, so measuring and drawing agree on
  // the font.
  return Font((face.bold ? 1 : 0) | (face.italic ? 2 : 0), std::clamp(face.size, 1, 400));
}

int SdlText::Advance(char32_t character, const FontFace& face) const {
  TTF_Font* f = Font(face);
  if (!f) return fixed_.Advance(character, face);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  // A character the font lacks counts as zero wide.
  if (!TTF_GlyphIsProvided32(f, character) ||
      TTF_GlyphMetrics32(f, character, &minx, &maxx, &miny, &maxy, &advance) != 0)
    return 0;
  return advance;
}

int SdlText::Width(std::string_view utf8, const FontFace& face) const {
  TTF_Font* f = Font(face);
  if (!f) return fixed_.Width(utf8, face);
  int w = 0, h = 0;
  // SDL_ttf needs a terminated string, hence the copy. It measures the text as a whole, so kerning
  // can make the result differ from the sum of the advances.
  if (TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h) != 0) return 0;
  return w;
}

int SdlText::LineHeight(const FontFace& face) const {
  TTF_Font* f = Font(face);
  return f ? TTF_FontLineSkip(f) : fixed_.LineHeight(face);
}

// Returns null when the text cannot be rendered, and stores nothing then. The pointer leads into a
// std::map, so it stays valid while other entries are added, until Evict erases this one.
SdlText::Rendered* SdlText::Render(const TextPiece& piece, Color color, std::int64_t frame) {
  const int style = StyleOf(piece.run), size = SizeOf(piece.run);
  // Alpha is not part of the key: the texture is rendered opaque and faded when drawn, so a label
  // that fades reuses one texture.
  const TextureKey key{piece.run.text, style, size, Rgb(color)};
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUsed = frame;
    return &it->second;
  }
  TTF_Font* f = Font(style, size);
  if (!f) return nullptr;
  const SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, piece.run.text.c_str(), c);
  if (!s) return nullptr;
  Rendered r;
  r.texture = SDL_CreateTextureFromSurface(renderer_, s);
  r.w = s->w;
  r.h = s->h;
  r.lastUsed = frame;
  SDL_FreeSurface(s);
  if (!r.texture) return nullptr;
  SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
  ++renders_;
  return &(textures_[key] = r);
}

void SdlText::DrawPieces(const Layout& layout, const DrawItem& item, Vector2 offset, const Color* tint,
                         std::int64_t frame) {
  const Vector2 centre = item.rect.center();
  for (const TextPiece& p : layout.pieces) {
    const Color color = tint ? *tint : p.run.color;
    Rendered* r = Render(p, color, frame);
    if (!r) continue;
    // Set before every copy, because labels with different alpha can share the texture.
    SDL_SetTextureAlphaMod(r->texture, ToByte(color.a));
    const SDL_FRect dst{item.rect.x + p.x + offset.x, item.rect.y + p.y + offset.y, static_cast<float>(r->w),
                        static_cast<float>(r->h)};
    if (item.rotationDegrees == 0) {
      SDL_RenderCopyF(renderer_, r->texture, nullptr, &dst);
    } else {
      // Every piece turns about the label's centre, so the label turns as one.
      const SDL_FPoint pivot{centre.x - dst.x, centre.y - dst.y};
      // SDL takes the pivot relative to the piece's own corner: with the centre at x 100 and the
      // piece at 80, it is 20. SDL turns clockwise for positive angles, so the sign is flipped to
      // turn the other way.
      SDL_RenderCopyExF(renderer_, r->texture, nullptr, &dst, -item.rotationDegrees, &pivot, SDL_FLIP_NONE);
    }
  }
}

SdlText::Layout& SdlText::LayoutOf(const DrawItem& item, std::int64_t frame) {
  const std::string key = LayoutKey(item);
  auto it = layouts_.find(key);
  if (it == layouts_.end()) {
    Layout layout;
    // Passes itself as the measurer, so line breaks follow the fonts that will be drawn.
    layout.pieces = LayoutText(item.runs, {item.rect.width, item.rect.height}, item.alignment, item.wrap, *this);
    it = layouts_.emplace(key, std::move(layout)).first;
  }
  it->second.lastUsed = frame;
  return it->second;
}

void SdlText::Draw(const DrawItem& item, std::int64_t frame) {
  if (!available_ || item.runs.empty()) return;
  const Layout& layout = LayoutOf(item, frame);
  for (const DrawEffect& e : item.effects) {
    // The designer's offsets point up; window pixels grow down.
    const Vector2 d{e.distance.x, -e.distance.y};
    if (e.outline) {
      // A distance of (2, 1) puts copies at (2, -1), (-2, -1), (2, 1) and (-2, 1).
      for (const Vector2 o : {Vector2{d.x, d.y}, Vector2{-d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, -d.y}})
        DrawPieces(layout, item, o, &e.color, frame);
    } else {
      DrawPieces(layout, item, d, &e.color, frame);
    }
  }
  // Drawn last, so the text lies on top of its effects.
  DrawPieces(layout, item, {0, 0}, nullptr, frame);
}

SDL_Rect SdlText::Bounds(const DrawItem& item, std::int64_t frame) {
  SDL_Rect none{0, 0, 0, 0};
  if (!available_ || item.runs.empty()) return none;
  const Layout& layout = LayoutOf(item, frame);
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  for (const TextPiece& p : layout.pieces) {
    // The size does not depend on the colour: the piece's own picture stands for its shadows.
    const Rendered* r = Render(p, p.run.color, frame);
    if (!r) continue;
    const float l = item.rect.x + p.x, t = item.rect.y + p.y;
    const float rr = l + static_cast<float>(r->w), b = t + static_cast<float>(r->h);
    // The first piece sets the box; merging it with the zeros would stretch the box to the
    // window's corner.
    x0 = any ? std::min(x0, l) : l, y0 = any ? std::min(y0, t) : t;
    x1 = any ? std::max(x1, rr) : rr, y1 = any ? std::max(y1, b) : b;
    any = true;
  }
  if (!any) return none;
  float l = x0, t = y0, r = x1, b = y1;
  for (const DrawEffect& e : item.effects) {
    const float dx = e.distance.x, dy = -e.distance.y;
    // Each effect is measured from the bare text box, since effects copy the text and not one
    // another. With x from 10 to 50 and dx 3, an outline gives 7 to 53, a shadow 10 to 53.
    if (e.outline) {
      l = std::min(l, x0 - std::abs(dx)), r = std::max(r, x1 + std::abs(dx));
      t = std::min(t, y0 - std::abs(dy)), b = std::max(b, y1 + std::abs(dy));
    } else {
      l = std::min(l, x0 + dx), r = std::max(r, x1 + dx);
      t = std::min(t, y0 + dy), b = std::max(b, y1 + dy);
    }
  }
  if (item.rotationDegrees != 0) {
    // Every piece turns about the label's centre; either sense of the turn is covered.
    const Vector2 c = item.rect.center();
    const float a = item.rotationDegrees * 3.14159265f / 180.0f;
    const float cs = std::abs(std::cos(a)), sn = std::abs(std::sin(a));
    const float hx = std::max(std::abs(l - c.x), std::abs(r - c.x));
    const float hy = std::max(std::abs(t - c.y), std::abs(b - c.y));
    // Half extents of the turned box: 20 by 5 at 90 degrees becomes about 5 by 20.
    const float ex = hx * cs + hy * sn, ey = hx * sn + hy * cs;
    l = c.x - ex, r = c.x + ex, t = c.y - ey, b = c.y + ey;
  }
  // One infinite or NaN edge spoils the sum, so a single test covers all four.
  if (!std::isfinite(l + t + r + b)) return none;
  constexpr float kPad = 2;
  // Converting a float beyond int's range is undefined, so edges are held within a million pixels.
  auto edge = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
  const int left = edge(std::floor(l) - kPad), top = edge(std::floor(t) - kPad);
  return {left, top, edge(std::ceil(r) + kPad) - left, edge(std::ceil(b) + kPad) - top};
}

void SdlText::Evict(std::int64_t frame) {
  for (auto it = layouts_.begin(); it != layouts_.end();)
    it = frame - it->second.lastUsed > kKeepFrames ? layouts_.erase(it) : std::next(it);
  for (auto it = textures_.begin(); it != textures_.end();) {
    // Strictly greater: a texture last used at frame 100 is kept at 700 and goes at 701.
    if (frame - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
