/*
 * Replaces or empties a mesh's arrays, stamping version_ when the drawn content changes, and
 * measures the bounds only on request.
 */
#include "platform/engine/Mesh.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace eng {

void Mesh::Clear() {
  // An already empty mesh keeps its stamp, so clearing it again does not count as a change.
  if (!vertices_.empty() || !colors_.empty() || !normals_.empty() || !uv_.empty() || !triangles_.empty())
    version_ = DrawChanges::Stamp();
  vertices_.clear();
  colors_.clear();
  normals_.clear();
  uv_.clear();
  triangles_.clear();
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0) {
    plat::LogError("Mesh triangles refused: the index count is not a multiple of three");
    return false;
  }
  // Checked against the current vertices, so those must be set first.
  for (int i : triangles)
    if (i < 0 || i >= vertexCount()) {
      plat::LogError("Mesh triangles refused: an index lies outside the vertices");
      return false;
    }
  DrawChanges::Set(triangles_, std::move(triangles), version_);
  return true;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    boundsMin_ = boundsMax_ = {};
    return;
  }
  // Seeding from a real vertex keeps the origin out: x values -5 and -3 give a maximum of -3, not
  // 0.
  boundsMin_ = boundsMax_ = vertices_[0];
  for (const auto& v : vertices_) {
    boundsMin_ = {std::min(boundsMin_.x, v.x), std::min(boundsMin_.y, v.y), std::min(boundsMin_.z, v.z)};
    boundsMax_ = {std::max(boundsMax_.x, v.x), std::max(boundsMax_.y, v.y), std::max(boundsMax_.z, v.z)};
  }
}

}  // namespace eng
