/*
 * Turns a sprite into one textured quad: corners are laid out around the pivot in local units,
 * carried through the transform into window coordinates and paired with texture coordinates from
 * the sprite's rectangle. HashDrawInputs covers the component fields that CollectDraw reads, so a
 * new field that affects drawing belongs in both.
 */
#include "platform/engine/SpriteRenderer.h"

#include "platform/engine/Transform.h"

namespace eng {

Vector2 SpriteRenderer::size() const {
  if (size_) return *size_;
  return sprite ? sprite->WorldSize() : Vector2{0, 0};
}

void SpriteRenderer::CollectDraw(DrawContext& context) const {
  if (!sprite) return;
  const Vector2 s = size();
  const Vector2 p = sprite->pivot;
  // With pivot (0.5, 0.5) and size (2, 4), x runs from -1 to 1 and y from -2 to 2.
  const float x0 = -p.x * s.x, y0 = -p.y * s.y, x1 = x0 + s.x, y1 = y0 + s.y;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v = 0 at the top of the texture
  if (const auto& tex = sprite->texture; tex && tex->width() > 0 && tex->height() > 0) {
    u0 = sprite->rect.x / tex->width();
    u1 = sprite->rect.xMax() / tex->width();
    v0 = sprite->rect.y / tex->height();
    v1 = sprite->rect.yMax() / tex->height();
  }
  // Only the texture coordinates are swapped, so the picture mirrors inside an unmoved quad, even
  // with an off-centre pivot.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const Matrix m = transform()->localToWorldMatrix();
  DrawItem& item = context.NewItem();
  item.kind = DrawKind::Sprite;
  item.sortingLayer = sortingLayerName;
  item.sortingOrder = sortingOrder;
  item.color = color;
  item.texture = sprite->texture;
  const Vector3 corners[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
  const Vector2 uvs[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
  for (int i = 0; i < 4; ++i)
    item.vertices.push_back({context.ToWindow(transform(), m.MultiplyPoint(corners[i])), color, uvs[i]});
  item.indices = {0, 1, 2, 0, 2, 3};
  context.Add(item, this, false);
}

void SpriteRenderer::HashDrawInputs(FrameHasher& h) const {
  HashSprite(h, sprite.get());
  h.Value(color);
  h.Word((flipX ? 1u : 0u) | (flipY ? 2u : 0u) | (size_ ? 4u : 0u));
  if (size_) h.Value(*size_);
  h.Text(sortingLayerName);
  h.Value(sortingOrder);
}

}  // namespace eng
