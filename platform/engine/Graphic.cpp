/*
 * Turns interface graphics into textured quads and hashes the values those quads depend on. Image
 * and RawImage each choose a texture and a texture rectangle, then share AddQuad for corners, tint
 * and effects. The hash methods follow the same inputs, so a new field that affects drawing needs
 * a matching line there.
 */
#include "platform/engine/Graphic.h"

#include "platform/engine/GameObject.h"

namespace eng {

void Graphic::AddQuad(DrawContext& context, DrawKind kind, std::shared_ptr<const Texture> texture,
                      Rect uv, bool repeat) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  const Matrix m = rt->localToWorldMatrix();
  const Vector3 corners[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0},
                              {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
  // uv.y counts from the bottom as designers give it; the draw list's v from the top.
  const float u0 = uv.x, u1 = uv.x + uv.width;
  // For uv.y 0.25 and height 0.5 this gives vTop 0.25 and vBottom 0.75.
  const float vTop = 1 - (uv.y + uv.height), vBottom = 1 - uv.y;
  const Vector2 uvs[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
  DrawItem& item = context.NewItem();
  item.kind = kind;
  item.color = color;
  item.texture = std::move(texture);
  item.repeatTexture = repeat;
  Effects(item.effects);
  for (int i = 0; i < 4; ++i)
    item.vertices.push_back({context.ToWindow(rt, m.MultiplyPoint(corners[i])), color, uvs[i]});
  // The corners run bottom-left, top-left, top-right, bottom-right, so both triangles share the
  // diagonal from 0 to 2.
  item.indices = {0, 1, 2, 0, 2, 3};
  context.Add(item, this, true);
}

void Graphic::Effects(std::vector<DrawEffect>& out) const {
  out.clear();
  if (!gameObject()->MightHave<Shadow>()) return;
  for (const auto& owned : gameObject()->components()) {
    const auto* s = dynamic_cast<const Shadow*>(owned.get());
    if (!s || s->destroyed() || !s->enabled()) continue;
    DrawEffect e;
    e.color = s->effectColor;
    // A shadow of alpha 0.5 on a graphic of alpha 0.5 ends up at 0.25, so it fades along with the
    // graphic.
    if (s->useGraphicAlpha) e.color.a *= color.a;
    e.distance = s->effectDistance;
    e.outline = s->isOutline();
    out.push_back(e);
  }
}

void Image::CollectDraw(DrawContext& context) const {
  Rect uv{0, 0, 1, 1};
  std::shared_ptr<const Texture> tex;
  // Without a usable texture the quad is still added, with a null texture and the tint; the size
  // tests also prevent a division by zero below.
  if (sprite && sprite->texture && sprite->texture->width() > 0 && sprite->texture->height() > 0) {
    tex = sprite->texture;
    const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
    // The sprite rectangle counts from the top, so y is flipped: y 10 and height 20 in a 100 pixel
    // texture give uv.y 0.7, which AddQuad turns back into vTop 0.1.
    uv = {sprite->rect.x / w, 1 - sprite->rect.yMax() / h, sprite->rect.width / w,
          sprite->rect.height / h};
  }
  AddQuad(context, DrawKind::Image, tex, uv, false);
}

void RawImage::CollectDraw(DrawContext& context) const {
  const bool repeat = uvRect.x < 0 || uvRect.y < 0 || uvRect.xMax() > 1 || uvRect.yMax() > 1;
  AddQuad(context, DrawKind::Image, texture, uvRect, repeat);
}

}  // namespace eng

namespace eng {

void Graphic::HashGraphicInputs(FrameHasher& h) const {
  h.Value(color);
  if (!gameObject()->MightHave<Shadow>()) return;
  for (const auto& owned : gameObject()->components()) {
    const auto* s = dynamic_cast<const Shadow*>(owned.get());
    if (!s || s->destroyed()) continue;
    h.Pointer(s);
    // Disabled shadows are hashed too, with bit 0 clear, so switching one on or off changes the
    // hash.
    h.Word((s->enabled() ? 1u : 0u) | (s->useGraphicAlpha ? 2u : 0u) | (s->isOutline() ? 4u : 0u));
    h.Value(s->effectColor);
    h.Value(s->effectDistance);
  }
}

void Image::HashDrawInputs(FrameHasher& h) const {
  HashGraphicInputs(h);
  HashSprite(h, sprite.get());
}

void RawImage::HashDrawInputs(FrameHasher& h) const {
  HashGraphicInputs(h);
  HashTexture(h, texture.get());
  h.Value(uvRect);
}

}  // namespace eng
