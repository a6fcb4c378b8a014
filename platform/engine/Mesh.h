#pragma once
// Vertices with per-vertex colours, normals and texture coordinates, and triangles as
// index triples. Triangle lists are checked against the vertex count when set.
#include <vector>

#include "platform/engine/DrawChanges.h"
#include "platform/engine/Math.h"

namespace eng {

class Mesh {
 public:
  void Clear();
  void SetVertices(std::vector<Vector3> v) { DrawChanges::Set(vertices_, std::move(v), version_); }
  void SetColors(std::vector<Color> c) { DrawChanges::Set(colors_, std::move(c), version_); }
  void SetNormals(std::vector<Vector3> n) { DrawChanges::Set(normals_, std::move(n), version_); }
  void SetUVs(std::vector<Vector2> uv) { DrawChanges::Set(uv_, std::move(uv), version_); }
  // Refused (false, logged, triangles unchanged) unless the length is a multiple of
  // three and every index lies within the vertices. Setting what a mesh already holds
  // leaves the frame unchanged.
  bool SetTriangles(std::vector<int> triangles);
  void RecalculateBounds();

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  // Local bounds as min and max corners, from the last RecalculateBounds.
  Vector3 boundsMin() const { return boundsMin_; }
  Vector3 boundsMax() const { return boundsMax_; }
  // The stamp of the last change to what the mesh draws.
  std::uint64_t version() const { return version_; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<Color> colors_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<int> triangles_;
  Vector3 boundsMin_, boundsMax_;
  std::uint64_t version_ = 0;
};

}  // namespace eng
