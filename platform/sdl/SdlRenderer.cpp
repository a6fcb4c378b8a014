#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& fontDirectory)
    : renderer_(renderer), text_(std::make_unique<SdlText>(renderer, fontDirectory)) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  text_.reset();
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

void SdlRenderer::SetClip(const DrawItem& item) {
  const bool same = item.clipped == clipped_ && (!item.clipped || item.clipRect == clip_);
  if (same) return;
  Flush();
  clipped_ = item.clipped;
  clip_ = item.clipRect;
  if (clipped_) {
    const SDL_Rect r{static_cast<int>(std::floor(clip_.x)), static_cast<int>(std::floor(clip_.y)),
                     static_cast<int>(std::ceil(clip_.width)), static_cast<int>(std::ceil(clip_.height))};
    SDL_RenderSetClipRect(renderer_, &r);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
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

void SdlRenderer::Draw(const DrawList& frame) {
  geometryCalls_ = 0;
  batch_.clear();
  batchTexture_ = nullptr;
  clipped_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const CameraView& cam : frame.cameras) {
    if (cam.background.a <= 0) continue;
    SDL_SetRenderDrawColor(renderer_, ToByte(cam.background.r), ToByte(cam.background.g), ToByte(cam.background.b),
                           ToByte(cam.background.a));
    const SDL_FRect r{cam.viewport.x, cam.viewport.y, cam.viewport.width, cam.viewport.height};
    SDL_RenderFillRectF(renderer_, &r);
  }
  for (const DrawItem& item : frame.items) {
    SetClip(item);
    if (item.kind == DrawKind::Text) {
      Flush();
      text_->Draw(item, frame.frame);
    } else {
      AddGeometry(item);
    }
  }
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  text_->Evict(frame.frame);
  for (auto it = uploaded_.begin(); it != uploaded_.end();) {
    if (it->second.source.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = uploaded_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
