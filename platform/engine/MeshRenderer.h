#pragma once
// Draws its mesh with the vertex colours, in a sorting layer and order.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Drawable.h"
#include "platform/engine/Mesh.h"

namespace eng {

class MeshRenderer : public Component, public Drawable {
 public:
  Mesh& mesh() { return mesh_; }
  const Mesh& mesh() const { return mesh_; }
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  void CollectDraw(DrawContext& context) const override;
  void HashDrawInputs(FrameHasher& h) const override;

 private:
  Mesh mesh_;
};

}  // namespace eng
