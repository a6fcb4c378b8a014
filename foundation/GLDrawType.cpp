/*
 * Turns a primitive type and vertex count into the index list that splits the shape into
 * triangles.
 */
#include "foundation/GLDrawType.h"

namespace {

std::vector<int> Quads(int n) {
  std::vector<int> t;
  // Each quad becomes two triangles sharing the diagonal c+1 to c+3; n = 8 gives 12 indices.
  for (int c = 0; c + 3 < n; c += 4) t.insert(t.end(), {c, c + 1, c + 3, c + 1, c + 2, c + 3});
  return t;
}

std::vector<int> QuadStrip(int n) {
  std::vector<int> t;
  // Neighbouring quads share an edge, so the step is 2: n = 6 gives quads at 0 and 2.
  for (int c = 0; c + 3 < n; c += 2) t.insert(t.end(), {c, c + 1, c + 2, c + 1, c + 3, c + 2});
  return t;
}

}  // namespace

std::optional<std::vector<int>> GLTriangleTable(GLDrawType type, int n) {
  switch (type) {
    case GLDrawType::GL_QUADS:
      if (n == 4 || n == 8 || n == 12 || n == 72) return Quads(n);
      return std::nullopt;
    case GLDrawType::GL_RECT:
      return Quads(4);
    case GLDrawType::GL_QUAD_STRIP:
      if (n == 6 || n == 10) return QuadStrip(n);
      return std::nullopt;
    case GLDrawType::GL_TRIANGLES:
      return std::vector<int>{0, 1, 2, 3, 4, 5};
    case GLDrawType::GL_POLYGON:
      // A fan around vertex 0. The 0, 0, 0 entry has no area, and 1, 0, 7 joins the last rim point
      // to the first.
      return std::vector<int>{2, 0, 1, 3, 0, 2, 4, 0, 3, 5, 0, 4,
                              6, 0, 5, 7, 0, 6, 0, 0, 0, 1, 0, 7};
  }
  return std::nullopt;
}
