/*
 * Turns the mesh into one draw item in window coordinates: NewItem lends the slot, the loops fill
 * it and Add completes it, so the layer and order must be set before Add reads them.
 */
#include "platform/engine/MeshRenderer.h"

#include "platform/engine/Transform.h"

namespace eng {

void MeshRenderer::CollectDraw(DrawContext& context) const {
  DrawItem& item = context.NewItem();
  item.kind = DrawKind::Mesh;
  item.sortingLayer = sortingLayerName;
  item.sortingOrder = sortingOrder;
  const Matrix m = transform()->localToWorldMatrix();
  const auto& v = mesh_.vertices();
  const auto& c = mesh_.colors();
  const auto& uv = mesh_.uv();
  item.vertices.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    DrawVertex dv;
    dv.position = context.ToWindow(transform(), m.MultiplyPoint(v[i]));
    dv.color = i < c.size() ? c[i] : Color::White();
    if (i < uv.size()) dv.uv = uv[i];
    item.vertices.push_back(dv);
  }
  // Vertices may have shrunk since the triangles were set; skip what no longer fits.
  const auto& t = mesh_.triangles();
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const int n = static_cast<int>(v.size());
    // One index too high drops the whole triple: with 4 vertices, 2, 3, 4 is skipped. Negative
    // indices were already refused by SetTriangles.
    if (t[i] < n && t[i + 1] < n && t[i + 2] < n)
      for (int k = 0; k < 3; ++k) item.indices.push_back(t[i + k]);
  }
  context.Add(item, this, false);
}

void MeshRenderer::HashDrawInputs(FrameHasher& h) const {
  // The stamp stands for all the mesh's arrays, so their contents need no hashing.
  h.Word(mesh_.version());
  h.Text(sortingLayerName);
  h.Value(sortingOrder);
}

}  // namespace eng
