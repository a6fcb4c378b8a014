#pragma once
// The primitive a drawing mesh holds, and its triangle tables by vertex count.
#include <cstdint>
#include <optional>
#include <vector>

enum class GLDrawType : std::int32_t {
  GL_QUADS = 1,
  GL_QUAD_STRIP = 2,
  GL_TRIANGLES = 3,
  GL_POLYGON = 4,
  GL_RECT = 5,
};

// The triangle list for a primitive of that many vertices; none when the count has no
// table (such a mesh shows nothing). Triangles and polygons have one table each (6 and 8
// vertices) whatever the count.
std::optional<std::vector<int>> GLTriangleTable(GLDrawType type, int vertexCount);
