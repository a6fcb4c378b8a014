/*
 * Builds, combines, applies and inverts affine transforms, treating points as columns: the linear
 * part multiplies from the left and the translation is added last. In a * b the right-hand
 * transform therefore acts first, so a parent's matrix belongs on the left of its child's. Points
 * take the translation and vectors do not, and both the product and the inverse rely on that split
 * to work out their own translation.
 */
#include "platform/engine/Math.h"

namespace eng {

Matrix Matrix::TRS(Vector3 p, Vector3 e, Vector3 s) {
  if (e.x == 0 && e.y == 0) {
    // A turn about z alone, which is all a 2-D scene has: the same numbers as the full
    // product below (its other terms are exact ones and zeros), without two sines.
    const float cz = e.z == 0 ? 1.0f : std::cos(e.z * kDegToRad);
    const float sz = e.z == 0 ? 0.0f : std::sin(e.z * kDegToRad);
    Matrix r;
    r.m[0][0] = cz * s.x;
    r.m[0][1] = -sz * s.y;
    r.m[0][2] = 0;
    r.m[1][0] = sz * s.x;
    r.m[1][1] = cz * s.y;
    r.m[1][2] = 0;
    r.m[2][0] = 0;
    r.m[2][1] = 0;
    r.m[2][2] = s.z;
    r.t = p;
    return r;
  }
  const float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
  const float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
  const float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
  // R = Ry * Rx * Rz: the z turn is applied first.
  const float rz[3][3] = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
  const float rx[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
  const float ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
  float yx[3][3] = {};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) yx[i][j] += ry[i][k] * rx[k][j];
  Matrix r;
  const float sc[3] = {s.x, s.y, s.z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      float v = 0;
      for (int k = 0; k < 3; ++k) v += yx[i][k] * rz[k][j];
      // Scaling column j by sc[j] makes the scale act before the rotation: with a z turn of 90 and
      // scale (2, 1, 1), the point (1, 0, 0) lands at (0, 2, 0).
      r.m[i][j] = v * sc[j];
    }
  r.t = p;
  return r;
}

Matrix Matrix::operator*(const Matrix& o) const {
  Matrix r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      float v = 0;
      for (int k = 0; k < 3; ++k) v += m[i][k] * o.m[k][j];
      r.m[i][j] = v;
    }
  r.t = MultiplyPoint(o.t);
  return r;
}

Vector3 Matrix::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vector3 Matrix::MultiplyPoint(Vector3 p) const { return MultiplyVector(p) + t; }

Matrix Matrix::Inverse() const {
  const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                    m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                    m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  Matrix r;
  // A zero scale on one axis makes det 0, and r is still the identity here, without a translation.
  // Tiny scales end here too: 0.00005 on all three axes gives about 1.25e-13.
  if (std::fabs(det) < 1e-12f) return r;
  const float inv = 1.0f / det;
  r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
  r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
  r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
  r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
  r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
  r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
  r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
  r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
  r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
  // Undoing p * 2 + 10 is q * 0.5 - 5, so the old translation goes through the inverted linear
  // part before it is negated.
  const Vector3 nt = r.MultiplyVector(t);
  r.t = {-nt.x, -nt.y, -nt.z};
  return r;
}

}  // namespace eng
