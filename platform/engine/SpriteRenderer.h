#pragma once
// Draws a sprite at its natural size, or at a drawn size when one is set.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Drawable.h"
#include "platform/engine/Texture.h"

namespace eng {

class SpriteRenderer : public Component, public Drawable {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // The drawn size in world units: the set size, else the sprite's own.
  Vector2 size() const;
  void size(Vector2 s) { size_ = s; }

  void CollectDraw(DrawContext& context) const override;
  void HashDrawInputs(FrameHasher& h) const override;

 private:
  std::optional<Vector2> size_;
};

}  // namespace eng
