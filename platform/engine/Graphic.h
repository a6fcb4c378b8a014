#pragma once
// Interface graphics: drawn over their RectTransform's rectangle, hit by the pointer when
// raycastTarget is set. Shadow and Outline on the same object add effects behind them.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Drawable.h"
#include "platform/engine/Texture.h"

namespace eng {

class Graphic : public Component, public Drawable {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

 protected:
  // Adds the rectangle as two triangles with texture coordinates uv (v from the top).
  void AddQuad(DrawContext& context, DrawKind kind, std::shared_ptr<const Texture> texture,
               Rect uv, bool repeat) const;
  // Fills out with the shadows and outlines on the same object.
  void Effects(std::vector<DrawEffect>& out) const;
  // The tint and the shadows and outlines on the same object.
  void HashGraphicInputs(FrameHasher& h) const;
};

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  bool preserveAspect = false;
  void CollectDraw(DrawContext& context) const override;
  void HashDrawInputs(FrameHasher& h) const override;
};

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  // Texture rectangle in texture units; sizes above 1 repeat the texture.
  Rect uvRect{0, 0, 1, 1};
  void CollectDraw(DrawContext& context) const override;
  void HashDrawInputs(FrameHasher& h) const override;
};

class Shadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};
  bool useGraphicAlpha = true;
  virtual bool isOutline() const { return false; }
};

class Outline : public Shadow {
 public:
  bool isOutline() const override { return true; }
};

}  // namespace eng
