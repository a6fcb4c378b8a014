#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/core/Log.h"
#include "platform/sdl/SdlText.h"

namespace eng {
namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

DrawVertex Lerp(const DrawVertex& a, const DrawVertex& b, float t) {
  DrawVertex v;
  v.position = a.position + (b.position - a.position) * t;
  v.uv = a.uv + (b.uv - a.uv) * t;
  v.color = {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
             a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
  return v;
}

// Keeps the part of a polygon on one side of an axis-aligned line in texture space.
std::vector<DrawVertex> ClipUv(const std::vector<DrawVertex>& in, bool alongU, float limit, bool keepBelow) {
  std::vector<DrawVertex> out;
  if (in.empty()) return out;
  auto inside = [&](const DrawVertex& v) {
    const float c = alongU ? v.uv.x : v.uv.y;
    return keepBelow ? c <= limit : c >= limit;
  };
  for (std::size_t i = 0; i < in.size(); ++i) {
    const DrawVertex& cur = in[i];
    const DrawVertex& prev = in[(i + in.size() - 1) % in.size()];
    const bool ci = inside(cur), pi = inside(prev);
    if (ci != pi) {
      const float pc = alongU ? prev.uv.x : prev.uv.y, cc = alongU ? cur.uv.x : cur.uv.y;
      out.push_back(Lerp(prev, cur, (limit - pc) / (cc - pc)));
    }
    if (ci) out.push_back(cur);
  }
  return out;
}

constexpr long kMaxTileCells = 4096;

// A textured rectangle whose picture runs across it: u changes down the box and v along it.
struct TurnedQuad {
  SDL_FRect box;                 // window pixels
  float u0, u1, v0, v1;          // the texture part shown, u0 < u1 and v0 < v1
  bool uDown;                    // u grows downwards (else upwards)
  bool vRight;                   // v grows to the right (else to the left)
  Color color;
};

bool Close(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance; }

// SDL's software renderer takes two triangles that make an axis-aligned box for a plain
// copy from the texture's corner coordinates, which loses a quarter turn of the picture
// (it only knows mirroring). Such quads are found here so they can be copied turned.
std::optional<TurnedQuad> FindTurnedQuad(const DrawItem& item) {
  const auto& vs = item.vertices;
  std::vector<int> tri;
  if (item.indices.empty()) {
    if (vs.size() != 6) return std::nullopt;
    tri = {0, 1, 2, 3, 4, 5};
  } else {
    if (item.indices.size() != 6) return std::nullopt;
    tri = item.indices;
  }
  for (int i : tri)
    if (i < 0 || i >= static_cast<int>(vs.size())) return std::nullopt;
  const auto& first = vs[static_cast<std::size_t>(tri[0])];
  float x0 = first.position.x, x1 = x0, y0 = first.position.y, y1 = y0;
  for (int i : tri) {
    const auto& v = vs[static_cast<std::size_t>(i)];
    if (!(v.color == first.color)) return std::nullopt;
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  if (!std::isfinite(x0 + x1 + y0 + y1) || x1 - x0 < 0.5f || y1 - y0 < 0.5f) return std::nullopt;
  constexpr float kPixel = 0.01f, kUv = 1e-4f;
  // Each of the six corners must sit on a box corner (bit 0: right, bit 1: bottom), one
  // texture coordinate per box corner, and the triangles must be the box's two halves.
  std::optional<Vector2> uvAt[4];
  int missing[2] = {0, 0};
  for (int t = 0; t < 2; ++t) {
    int seen = 0;
    for (int k = 0; k < 3; ++k) {
      const auto& v = vs[static_cast<std::size_t>(tri[static_cast<std::size_t>(t * 3 + k)])];
      const bool left = Close(v.position.x, x0, kPixel), right = Close(v.position.x, x1, kPixel);
      const bool top = Close(v.position.y, y0, kPixel), bottom = Close(v.position.y, y1, kPixel);
      if (!(left || right) || !(top || bottom)) return std::nullopt;
      const int corner = (right ? 1 : 0) | (bottom ? 2 : 0);
      if (seen & (1 << corner)) return std::nullopt;
      seen |= 1 << corner;
      if (uvAt[corner] && !(Close(uvAt[corner]->x, v.uv.x, kUv) && Close(uvAt[corner]->y, v.uv.y, kUv)))
        return std::nullopt;
      uvAt[corner] = v.uv;
    }
    missing[t] = 15 & ~seen;
  }
  // The two halves leave out opposite corners: upper left with lower right, or the other pair.
  const int left = missing[0] | missing[1];
  if (!(left == (1 | 8) || left == (2 | 4)) || missing[0] == missing[1]) return std::nullopt;
  const Vector2 a = *uvAt[0], b = *uvAt[1], c = *uvAt[2], d = *uvAt[3];
  // Turned: along the box (a to b, c to d) only v changes, down it (a to c, b to d) only u.
  const bool turned = Close(a.x, b.x, kUv) && Close(c.x, d.x, kUv) && Close(a.y, c.y, kUv) &&
                      Close(b.y, d.y, kUv) && !Close(a.x, c.x, kUv) && !Close(a.y, b.y, kUv);
  if (!turned) return std::nullopt;
  TurnedQuad q;
  q.box = {x0, y0, x1 - x0, y1 - y0};
  q.u0 = std::min(a.x, c.x), q.u1 = std::max(a.x, c.x);
  q.v0 = std::min(a.y, b.y), q.v1 = std::max(a.y, b.y);
  q.uDown = c.x > a.x;
  q.vRight = b.y > a.y;
  q.color = first.color;
  return q;
}

// How SDL_RenderCopyEx shows a turned quad: the picture is laid upright in a box of the
// turned size around the same centre, mirrored as needed, then turned a quarter clockwise.
// That turn takes the picture's rightwards u to downwards and its downwards v to
// leftwards; the mirrors fix the signs.
struct TurnedCopy {
  SDL_Rect src;
  SDL_FRect dst;
  SDL_RendererFlip flip;
  Color color;
};

std::optional<TurnedCopy> PlanTurnedCopy(const DrawItem& item) {
  if (!item.texture || item.texture->width() <= 0 || item.texture->height() <= 0) return std::nullopt;
  std::optional<TurnedQuad> q = FindTurnedQuad(item);
  if (!q) return std::nullopt;
  if (item.repeatTexture) {
    // One repeat shifted into 0..1 is still a single copy; more need the tiled triangles.
    const float cu = std::floor(q->u0), cv = std::floor(q->v0);
    if (q->u1 - cu > 1 + 1e-4f || q->v1 - cv > 1 + 1e-4f) return std::nullopt;
    q->u0 -= cu, q->u1 -= cu, q->v0 -= cv, q->v1 -= cv;
  }
  const float w = static_cast<float>(item.texture->width()), h = static_cast<float>(item.texture->height());
  auto texel = [](float c, float size) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * size)); };
  TurnedCopy copy;
  copy.src.x = texel(q->u0, w), copy.src.y = texel(q->v0, h);
  copy.src.w = texel(q->u1, w) - copy.src.x, copy.src.h = texel(q->v1, h) - copy.src.y;
  if (copy.src.w <= 0 || copy.src.h <= 0) return std::nullopt;
  const SDL_FRect& box = q->box;
  copy.dst = {box.x + (box.w - box.h) / 2, box.y + (box.h - box.w) / 2, box.h, box.w};
  int flip = SDL_FLIP_NONE;
  if (!q->uDown) flip |= SDL_FLIP_HORIZONTAL;
  if (q->vRight) flip |= SDL_FLIP_VERTICAL;
  copy.flip = static_cast<SDL_RendererFlip>(flip);
  copy.color = q->color;
  return copy;
}

void CopyTurned(SDL_Renderer* renderer, SDL_Texture* tex, const TurnedCopy& copy) {
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureColorMod(tex, &r, &g, &b);
  SDL_GetTextureAlphaMod(tex, &a);
  SDL_SetTextureColorMod(tex, ToByte(copy.color.r), ToByte(copy.color.g), ToByte(copy.color.b));
  SDL_SetTextureAlphaMod(tex, ToByte(copy.color.a));
  if (SDL_RenderCopyExF(renderer, tex, &copy.src, &copy.dst, 90.0, nullptr, copy.flip) != 0) {
    static bool reported = false;
    if (!reported) plat::LogError(std::string("Drawing a turned picture failed: ") + SDL_GetError());
    reported = true;
  }
  SDL_SetTextureColorMod(tex, r, g, b);
  SDL_SetTextureAlphaMod(tex, a);
}

// A textured box whose picture stands upright in it: u grows to the right and v downwards
// (over several cells of the texture when it repeats).
struct UprightTiles {
  SDL_FRect box;
  float u0, u1, v0, v1;
  Color color;
};

// Four vertices of one colour on the corners of an axis-aligned box, in two triangles
// that are the box's halves; the texture coordinates at its corners.
struct BoxQuad {
  SDL_FRect box;
  Vector2 tl, tr, bl, br;
  Color color;
};

std::optional<BoxQuad> FindBoxQuad(const DrawItem& item) {
  const auto& vs = item.vertices;
  if (vs.size() != 4 || item.indices.size() != 6) return std::nullopt;
  for (int i : item.indices)
    if (i < 0 || i > 3) return std::nullopt;
  const auto& first = vs[0];
  float x0 = first.position.x, x1 = x0, y0 = first.position.y, y1 = y0;
  for (const auto& v : vs) {
    if (!(v.color == first.color)) return std::nullopt;
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  if (!std::isfinite(x0 + x1 + y0 + y1) || x1 - x0 < 0.5f || y1 - y0 < 0.5f) return std::nullopt;
  constexpr float kPixel = 0.01f;
  // One vertex on each box corner (bit 0: right, bit 1: bottom), and the two triangles
  // the two halves of the box: they share one diagonal.
  std::optional<Vector2> uvAt[4];
  int cornerOf[4];
  for (int i = 0; i < 4; ++i) {
    const auto& v = vs[static_cast<std::size_t>(i)];
    const bool left = Close(v.position.x, x0, kPixel), right = Close(v.position.x, x1, kPixel);
    const bool top = Close(v.position.y, y0, kPixel), bottom = Close(v.position.y, y1, kPixel);
    if (!(left || right) || !(top || bottom)) return std::nullopt;
    const int corner = (right ? 1 : 0) | (bottom ? 2 : 0);
    if (uvAt[corner]) return std::nullopt;
    uvAt[corner] = v.uv;
    cornerOf[i] = corner;
  }
  int seen[2] = {0, 0};
  for (int t = 0; t < 2; ++t)
    for (int k = 0; k < 3; ++k) seen[t] |= 1 << cornerOf[item.indices[static_cast<std::size_t>(t * 3 + k)]];
  const int diagonal = seen[0] & seen[1];
  if ((seen[0] | seen[1]) != 15 || !(diagonal == (1 | 8) || diagonal == (2 | 4))) return std::nullopt;
  return BoxQuad{{x0, y0, x1 - x0, y1 - y0}, *uvAt[0], *uvAt[1], *uvAt[2], *uvAt[3], first.color};
}

std::optional<UprightTiles> FindUpright(const DrawItem& item) {
  if (!item.texture || item.texture->width() <= 0 || item.texture->height() <= 0) return std::nullopt;
  const std::optional<BoxQuad> q = FindBoxQuad(item);
  if (!q) return std::nullopt;
  constexpr float kUv = 1e-4f;
  const Vector2 tl = q->tl, tr = q->tr, bl = q->bl, br = q->br;
  const bool upright = Close(tl.x, bl.x, kUv) && Close(tr.x, br.x, kUv) && Close(tl.y, tr.y, kUv) &&
                       Close(bl.y, br.y, kUv) && tr.x > tl.x && bl.y > tl.y;
  if (!upright) return std::nullopt;
  return UprightTiles{q->box, tl.x, tr.x, tl.y, bl.y, q->color};
}

// Every vertex fully see-through: the item leaves every pixel as it was.
bool Invisible(const DrawItem& item) {
  if (item.kind == DrawKind::Text || item.vertices.empty()) return false;
  for (const DrawVertex& v : item.vertices)
    if (ToByte(v.color.a) != 0) return false;
  return true;
}

// How many window pixels one cell of a repeated picture spans, at most, across and down.
std::pair<float, float> CellSpan(const UprightTiles& q) {
  return {q.box.w / (q.u1 - q.u0) + 1, q.box.h / (q.v1 - q.v0) + 1};
}

// The texels of a texture between two texture coordinates, rounded to whole ones.
int Texel(float c, int size) {
  return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * static_cast<float>(size)));
}

// A whole number of window pixels, kept far from what an int holds.
int Whole(float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); }

// The window pixels a clipped item may show in.
SDL_Rect ClipRectOf(const DrawItem& item) {
  const Rect& c = item.clipRect;
  if (!std::isfinite(c.x + c.y + c.width + c.height)) return {0, 0, 0, 0};
  return {Whole(std::floor(c.x)), Whole(std::floor(c.y)), Whole(std::ceil(c.width)), Whole(std::ceil(c.height))};
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& fontDirectory)
    : renderer_(renderer),
      software_(IsSoftware(renderer)),
      text_(std::make_unique<SdlText>(renderer, fontDirectory)) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  text_.reset();
  for (auto& [key, s] : scaled_) SDL_DestroyTexture(s.texture);
  for (auto& [key, up] : uploaded_) SDL_DestroyTexture(up.texture);
}

bool SdlRenderer::fontsAvailable() const { return text_->available(); }
std::size_t SdlRenderer::textRenders() const { return text_->renders(); }
const TextMeasurer* SdlRenderer::textMeasurer() const { return text_.get(); }

SDL_Texture* SdlRenderer::TextureOf(const std::shared_ptr<const Texture>& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
  Uploaded& up = uploaded_[texture.get()];
  // A texture freed and another made at the same address must not reuse the old upload.
  const bool sameSource = !up.source.expired() && up.source.lock() == texture;
  if (up.texture && !sameSource) {
    SDL_DestroyTexture(up.texture);
    up.texture = nullptr;
  }
  if (!up.texture) {
    up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width(),
                                   texture->height());
    if (!up.texture) {
      plat::LogError(std::string("Could not make a texture for ") + texture->name() + ": " + SDL_GetError());
      uploaded_.erase(texture.get());
      return nullptr;
    }
    SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
    up.source = texture;
    up.version = 0;
  }
  if (up.version != texture->version()) {
    SDL_UpdateTexture(up.texture, nullptr, texture->pixels().data(), texture->width() * 4);
    up.version = texture->version();
  }
  return up.texture;
}

void SdlRenderer::Push(const DrawVertex& v, float du, float dv) {
  SDL_Vertex out;
  out.position = {v.position.x, v.position.y};
  out.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
  // SDL refuses a whole call when one coordinate strays outside 0..1, even by a rounding error.
  out.tex_coord = {std::clamp(v.uv.x - du, 0.0f, 1.0f), std::clamp(v.uv.y - dv, 0.0f, 1.0f)};
  batch_.push_back(out);
}

void SdlRenderer::Flush() {
  if (!batch_.empty()) {
    if (SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0) != 0) {
      static bool reported = false;
      if (!reported) plat::LogError(std::string("Drawing failed: ") + SDL_GetError());
      reported = true;
    }
    ++geometryCalls_;
  }
  batch_.clear();
}

bool SdlRenderer::SetClip(const DrawItem& item) {
  const bool want = item.clipped || region_;
  SDL_Rect r{0, 0, 0, 0};
  if (item.clipped) r = ClipRectOf(item);
  if (region_) {
    if (item.clipped) {
      SDL_Rect both{0, 0, 0, 0};
      if (!SDL_IntersectRect(&r, region_, &both)) both = {0, 0, 0, 0};
      r = both;
    } else {
      r = *region_;
    }
  }
  // An item clipped away entirely is not drawn at all.
  if (want && (r.w <= 0 || r.h <= 0)) return false;
  const bool same = want == clipped_ && (!want || SDL_RectEquals(&r, &clip_));
  if (same) return true;
  Flush();
  clipped_ = want;
  clip_ = r;
  SDL_RenderSetClipRect(renderer_, want ? &clip_ : nullptr);
  return true;
}

// SDL clamps texture coordinates, so a repeating texture is drawn by cutting each
// triangle along the texture's cell edges and shifting every piece back into 0..1.
void SdlRenderer::AddTiled(const DrawItem&, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
  const float u0 = std::min({a.uv.x, b.uv.x, c.uv.x}), u1 = std::max({a.uv.x, b.uv.x, c.uv.x});
  const float v0 = std::min({a.uv.y, b.uv.y, c.uv.y}), v1 = std::max({a.uv.y, b.uv.y, c.uv.y});
  const long i0 = static_cast<long>(std::floor(u0)), i1 = std::max(i0 + 1, static_cast<long>(std::ceil(u1)));
  const long j0 = static_cast<long>(std::floor(v0)), j1 = std::max(j0 + 1, static_cast<long>(std::ceil(v1)));
  if (!std::isfinite(u0 + u1 + v0 + v1) || (i1 - i0) * (j1 - j0) > kMaxTileCells) {
    Push(a), Push(b), Push(c);
    return;
  }
  if (i1 - i0 == 1 && j1 - j0 == 1) {
    const float du = static_cast<float>(i0), dv = static_cast<float>(j0);
    Push(a, du, dv), Push(b, du, dv), Push(c, du, dv);
    return;
  }
  const std::vector<DrawVertex> tri{a, b, c};
  for (long i = i0; i < i1; ++i) {
    auto column = ClipUv(ClipUv(tri, true, static_cast<float>(i), false), true, static_cast<float>(i + 1), true);
    for (long j = j0; j < j1 && column.size() >= 3; ++j) {
      auto cell = ClipUv(ClipUv(column, false, static_cast<float>(j), false), false, static_cast<float>(j + 1), true);
      for (std::size_t k = 1; k + 1 < cell.size(); ++k) {
        Push(cell[0], static_cast<float>(i), static_cast<float>(j));
        Push(cell[k], static_cast<float>(i), static_cast<float>(j));
        Push(cell[k + 1], static_cast<float>(i), static_cast<float>(j));
      }
    }
  }
}

void SdlRenderer::AddGeometry(const DrawItem& item) {
  if (item.vertices.empty()) return;
  SDL_Texture* tex = TextureOf(item.texture);
  if (tex != batchTexture_) {
    Flush();
    batchTexture_ = tex;
  }
  const int n = static_cast<int>(item.vertices.size());
  const bool tiled = tex && item.repeatTexture;
  auto triangle = [&](int ia, int ib, int ic) {
    if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) return;  // the engine checks; stay safe
    const auto &a = item.vertices[static_cast<std::size_t>(ia)], &b = item.vertices[static_cast<std::size_t>(ib)],
               &c = item.vertices[static_cast<std::size_t>(ic)];
    if (tiled) {
      AddTiled(item, a, b, c);
    } else {
      Push(a), Push(b), Push(c);
    }
  };
  if (item.indices.empty()) {
    for (int i = 0; i + 2 < n; i += 3) triangle(i, i + 1, i + 2);
  } else {
    for (std::size_t i = 0; i + 2 < item.indices.size(); i += 3)
      triangle(item.indices[i], item.indices[i + 1], item.indices[i + 2]);
  }
}

void SdlRenderer::BeginFrame() {
  geometryCalls_ = 0;
  fellBack_ = false;
  batch_.clear();
  batchTexture_ = nullptr;
  clipped_ = false;
  region_ = nullptr;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::DrawBackgrounds(const DrawList& frame) {
  for (const CameraView& cam : frame.cameras) {
    if (ToByte(cam.background.a) == 0) continue;
    const Rect& v = cam.viewport;
    if (!std::isfinite(v.x + v.y + v.width + v.height)) continue;
    // Whole pixels as the renderer would take them from the rectangle.
    const SDL_Rect r{Whole(v.x), Whole(v.y), Whole(v.width), Whole(v.height)};
    FillOpaqueOrBlended(r, cam.background);
  }
}

SdlRenderer::SoftwarePath SdlRenderer::PathOf(const DrawItem& item, UprightPlan* plan) const {
  if (!software_ || item.kind == DrawKind::Text) return SoftwarePath::Geometry;
  if (!item.texture) {
    // A box of one colour is a filled rectangle, some five times faster than its triangles.
    if (std::optional<BoxQuad> q = FindBoxQuad(item)) {
      plan->box = q->box;
      plan->color = q->color;
      return SoftwarePath::Fill;
    }
    return SoftwarePath::Geometry;
  }
  if (item.texture->width() <= 0 || item.texture->height() <= 0) return SoftwarePath::Geometry;
  if (std::optional<UprightTiles> q = FindUpright(item)) {
    plan->box = q->box;
    plan->u0 = q->u0, plan->u1 = q->u1, plan->v0 = q->v0, plan->v1 = q->v1;
    plan->color = q->color;
    if (item.repeatTexture) {
      const double cells = (std::ceil(q->u1) - std::floor(q->u0)) * (std::ceil(q->v1) - std::floor(q->v0));
      const auto [cw, ch] = CellSpan(*q);
      if (std::isfinite(q->u0 + q->u1 + q->v0 + q->v1) && cells <= kMaxTileCells && Fits(cw, ch))
        return SoftwarePath::Tiles;
    } else {
      constexpr float kUv = 1e-3f;
      const bool inside = q->u0 >= -kUv && q->v0 >= -kUv && q->u1 <= 1 + kUv && q->v1 <= 1 + kUv;
      if (inside && Fits(std::round(q->box.w), std::round(q->box.h))) return SoftwarePath::Copy;
    }
  }
  if (PlanTurnedCopy(item)) return SoftwarePath::Turned;
  return SoftwarePath::Geometry;
}

bool SdlRenderer::Fits(float w, float h) {
  return w >= 1 && h >= 1 && static_cast<double>(w) * h * 4 <= static_cast<double>(kMaxScaledBytes);
}

SDL_Texture* SdlRenderer::Prescaled(const std::shared_ptr<const Texture>& texture, const SDL_Rect& src, int w, int h,
                                    bool smooth, std::int64_t frame) {
  if (src.w <= 0 || src.h <= 0 || !Fits(static_cast<float>(w), static_cast<float>(h))) return nullptr;
  const ScaledKey key{texture.get(), src.x, src.y, src.w, src.h, w, h, smooth};
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    Scaled& s = it->second;
    if (!s.source.expired() && s.source.lock() == texture && s.version == texture->version()) {
      s.lastUsed = frame;
      return s.texture;
    }
    DropScaled(it);
  }
  const std::vector<std::uint8_t>& pixels = texture->pixels();
  const int tw = texture->width(), th = texture->height();
  if (pixels.size() < static_cast<std::size_t>(tw) * th * 4 || src.x < 0 || src.y < 0 || src.x + src.w > tw ||
      src.y + src.h > th)
    return nullptr;
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), tw, th, 32, tw * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* made = nullptr;
  // SDL's own scaling, done once: smooth as its renderer scales a copy, or picking the
  // nearest texel as its renderer fills a textured triangle.
  const SDL_Rect all{0, 0, w, h};
  const int scaled = !from || !to ? -1
                     : smooth     ? SDL_SoftStretchLinear(from, &src, to, &all)
                                  : SDL_SoftStretch(from, &src, to, &all);
  if (scaled == 0) {
    made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (made && SDL_UpdateTexture(made, nullptr, to->pixels, to->pitch) != 0) {
      SDL_DestroyTexture(made);
      made = nullptr;
    }
  }
  if (from) SDL_FreeSurface(from);
  if (to) SDL_FreeSurface(to);
  if (!made) return nullptr;
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
  scaled_[key] = Scaled{texture, texture->version(), made, bytes, frame};
  scaledBytes_ += bytes;
  return made;
}

void SdlRenderer::DropScaled(std::map<ScaledKey, Scaled>::iterator it) {
  SDL_DestroyTexture(it->second.texture);
  scaledBytes_ -= it->second.bytes;
  scaled_.erase(it);
}

void SdlRenderer::TrimScaled(std::int64_t frame) {
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    const auto next = std::next(it);
    if (it->second.source.expired() || frame - it->second.lastUsed > kKeepScaledFrames) DropScaled(it);
    it = next;
  }
  // Over the budget: the pictures unused the longest go first.
  while (scaledBytes_ > kScaledBudget && !scaled_.empty()) {
    auto oldest = scaled_.begin();
    for (auto it = scaled_.begin(); it != scaled_.end(); ++it)
      if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    DropScaled(oldest);
  }
}

bool SdlRenderer::CopyPrescaled(const std::shared_ptr<const Texture>& texture, const SDL_Rect& src, const SDL_Rect& dst,
                                bool smooth, Color color, std::int64_t frame) {
  // Clipped away (most cells of a repeated picture when only a small part is drawn again):
  // not even queued.
  if (clipped_ && !SDL_HasIntersection(&dst, &clip_)) return true;
  SDL_Texture* t = Prescaled(texture, src, dst.w, dst.h, smooth, frame);
  if (!t) return false;
  SDL_SetTextureColorMod(t, ToByte(color.r), ToByte(color.g), ToByte(color.b));
  SDL_SetTextureAlphaMod(t, ToByte(color.a));
  SDL_RenderCopy(renderer_, t, nullptr, &dst);
  return true;
}

bool SdlRenderer::CopySprite(const std::shared_ptr<const Texture>& texture, const UprightPlan& q, std::int64_t frame) {
  const int tw = texture->width(), th = texture->height();
  const SDL_Rect src{Texel(q.u0, tw), Texel(q.v0, th), Texel(q.u1, tw) - Texel(q.u0, tw),
                     Texel(q.v1, th) - Texel(q.v0, th)};
  // The drawn size in whole pixels, the same wherever the box stands, so that a moving
  // sprite keeps one scaled picture.
  const SDL_Rect dst{Whole(std::round(q.box.x)), Whole(std::round(q.box.y)), std::max(1, Whole(std::round(q.box.w))),
                     std::max(1, Whole(std::round(q.box.h)))};
  // Picked texel by texel, as these were drawn as triangles before, so they look the same.
  return CopyPrescaled(texture, src, dst, false, q.color, frame);
}

// The software renderer draws triangles a pixel at a time through its slowest path, and a
// repeating picture cut along its cells is all triangles; each cell as a copy of its part
// of the texture, scaled once to the cell's size, is a plain blit.
bool SdlRenderer::CopyTiles(const std::shared_ptr<const Texture>& texture, const UprightPlan& q, std::int64_t frame) {
  const long i0 = static_cast<long>(std::floor(q.u0)), i1 = static_cast<long>(std::ceil(q.u1));
  const long j0 = static_cast<long>(std::floor(q.v0)), j1 = static_cast<long>(std::ceil(q.v1));
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  const float xPerU = q.box.w / (q.u1 - q.u0), yPerV = q.box.h / (q.v1 - q.v0);
  bool all = true;
  for (long j = j0; j < j1; ++j) {
    const float va = std::max(q.v0, static_cast<float>(j)), vb = std::min(q.v1, static_cast<float>(j + 1));
    const int sy0 = static_cast<int>(std::lround((va - static_cast<float>(j)) * h));
    const int sy1 = static_cast<int>(std::lround((vb - static_cast<float>(j)) * h));
    if (sy1 <= sy0) continue;
    for (long i = i0; i < i1; ++i) {
      const float ua = std::max(q.u0, static_cast<float>(i)), ub = std::min(q.u1, static_cast<float>(i + 1));
      const int sx0 = static_cast<int>(std::lround((ua - static_cast<float>(i)) * w));
      const int sx1 = static_cast<int>(std::lround((ub - static_cast<float>(i)) * w));
      if (sx1 <= sx0) continue;
      // Whole pixels, each edge rounded once, so that neighbouring cells neither leave a
      // gap nor overlap.
      const int left = Whole(std::round(q.box.x + (ua - q.u0) * xPerU));
      const int right = Whole(std::round(q.box.x + (ub - q.u0) * xPerU));
      const int top = Whole(std::round(q.box.y + (va - q.v0) * yPerV));
      const int bottom = Whole(std::round(q.box.y + (vb - q.v0) * yPerV));
      if (right <= left || bottom <= top) continue;
      all = CopyPrescaled(texture, {sx0, sy0, sx1 - sx0, sy1 - sy0}, {left, top, right - left, bottom - top}, true,
                          q.color, frame) && all;
    }
  }
  return all;
}

void SdlRenderer::FillBox(const UprightPlan& q) {
  // The pixels whose centres the box holds, as its two triangles would cover them.
  const int left = Whole(std::round(q.box.x)), right = Whole(std::round(q.box.x + q.box.w));
  const int top = Whole(std::round(q.box.y)), bottom = Whole(std::round(q.box.y + q.box.h));
  if (right <= left || bottom <= top) return;
  const SDL_Rect r{left, top, right - left, bottom - top};
  FillOpaqueOrBlended(r, q.color);
}

void SdlRenderer::FillOpaqueOrBlended(const SDL_Rect& r, Color c) {
  const Uint8 a = ToByte(c.a);
  SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), a);
  // Opaque, blending changes nothing but costs a multiplication per pixel: a plain fill.
  if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &r);
  if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawOne(const DrawItem& item, std::int64_t frame) {
  if (Invisible(item) || !SetClip(item)) return;
  if (item.kind == DrawKind::Text) {
    Flush();
    text_->Draw(item, frame);
    return;
  }
  UprightPlan q;
  switch (PathOf(item, &q)) {
    case SoftwarePath::Fill:
      Flush();
      FillBox(q);
      return;
    case SoftwarePath::Tiles:
      Flush();
      if (!CopyTiles(item.texture, q, frame)) fellBack_ = true;
      return;
    case SoftwarePath::Copy:
      Flush();
      if (CopySprite(item.texture, q, frame)) return;
      fellBack_ = true;  // no scaled picture could be made: SDL's geometry draws it
      break;
    case SoftwarePath::Turned:
      // Only the software renderer mistakes turned quads for upright copies; the others
      // keep every item in the batched geometry.
      if (SDL_Texture* tex = TextureOf(item.texture)) {
        Flush();
        CopyTurned(renderer_, tex, *PlanTurnedCopy(item));
        return;
      }
      break;
    case SoftwarePath::Geometry:
      break;
  }
  AddGeometry(item);
}

void SdlRenderer::EndFrame(const DrawList& frame) {
  Flush();
  region_ = nullptr;
  clipped_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  text_->Evict(frame.frame);
  TrimScaled(frame.frame);
  for (auto it = uploaded_.begin(); it != uploaded_.end();) {
    if (it->second.source.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = uploaded_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::Draw(const DrawList& frame) {
  BeginFrame();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  DrawBackgrounds(frame);
  for (const DrawItem& item : frame.items) DrawOne(item, frame.frame);
  EndFrame(frame);
}

void SdlRenderer::DrawRegions(const DrawList& frame, const std::vector<SDL_Rect>& regions,
                              const std::vector<SdlDamage::Box>& boxes) {
  BeginFrame();
  for (const SDL_Rect& region : regions) {
    if (region.w <= 0 || region.h <= 0) continue;
    Flush();
    region_ = &region;
    clipped_ = true;
    clip_ = region;
    SDL_RenderSetClipRect(renderer_, &clip_);
    // As the clear of a full redraw: opaque black, then the cameras' backgrounds.
    FillOpaqueOrBlended(region, Color::Black());
    DrawBackgrounds(frame);
    for (std::size_t i = 0; i < frame.items.size() && i < boxes.size(); ++i)
      if (SDL_HasIntersection(&boxes[i].rect, &region)) DrawOne(frame.items[i], frame.frame);
    Flush();
  }
  EndFrame(frame);
}

SdlDamage::Box SdlRenderer::Bounds(const DrawItem& item, std::int64_t frame, int width, int height) {
  SdlDamage::Box box;
  const SDL_Rect window{0, 0, width, height};
  SDL_Rect r{0, 0, 0, 0};
  if (item.kind == DrawKind::Text) {
    r = text_->Bounds(item, frame);
  } else if (!item.vertices.empty()) {
    float x0 = item.vertices[0].position.x, x1 = x0, y0 = item.vertices[0].position.y, y1 = y0;
    for (const DrawVertex& v : item.vertices) {
      x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    if (!std::isfinite(x0 + x1 + y0 + y1)) {
      r = window;  // nobody can say where it lands
    } else {
      // A pixel or two around the corners: rounding, and the edges of a turned copy.
      constexpr float kPad = 2;
      const int left = Whole(std::floor(x0) - kPad), top = Whole(std::floor(y0) - kPad);
      r = {left, top, Whole(std::ceil(x1) + kPad) - left, Whole(std::ceil(y1) + kPad) - top};
    }
  }
  if (item.clipped) {
    const SDL_Rect clip = ClipRectOf(item);
    SDL_Rect inside{0, 0, 0, 0};
    if (!SDL_IntersectRect(&r, &clip, &inside)) inside = {0, 0, 0, 0};
    r = inside;
  }
  if (Invisible(item) || !SDL_IntersectRect(&r, &window, &box.rect)) box.rect = {0, 0, 0, 0};
  // The software renderer blends a textured triangle through a temporary picture whose
  // blit rounds differently where a clip rectangle cuts it: such an item is drawn whole.
  UprightPlan plan;
  box.exact = !item.texture || item.kind == DrawKind::Text || PathOf(item, &plan) != SoftwarePath::Geometry;
  return box;
}

}  // namespace eng
