/*
 * Works out a rectangle's size, position and matrix on demand from its anchors, pivot, anchored
 * position and size delta. Nothing derived is stored: rect() asks the parent's rect() in turn, up
 * to a driving canvas or a parent that is no RectTransform, so a change high up reaches everything
 * below at the next call. The setters for offsets, size and position solve the same equations
 * backwards and write only the stored fields.
 */
#include "platform/engine/RectTransform.h"

#include <algorithm>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"

namespace eng {

namespace {
// Gives the canvas on this very object when it is a root canvas outside world space; such a canvas
// dictates the size and matrix in place of the anchors.
const Canvas* DrivingCanvas(const RectTransform* rt) {
  const Canvas* c = rt->gameObject() ? rt->gameObject()->GetComponent<Canvas>() : nullptr;
  if (c && c->renderMode != Canvas::RenderMode::WorldSpace && c->isRootCanvas()) return c;
  return nullptr;
}
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

Vector2 RectTransform::ParentSize() const {
  if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect().size();
  return {0, 0};
}

Rect RectTransform::rect() const {
  Vector2 size;
  if (const Canvas* c = DrivingCanvas(this)) {
    size = c->RootSize();
  } else {
    const Vector2 ps = ParentSize();
    // With equal anchors the span is zero and sizeDelta_ is the size itself.
    size = {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::localPosition() const {
  const auto* p = dynamic_cast<const RectTransform*>(parent());
  if (!p || DrivingCanvas(this)) {
    // Outside any rectangle the anchors have nothing to refer to.
    return {anchoredPosition_.x, anchoredPosition_.y, localPosition_.z};
  }
  const Rect pr = p->rect();
  // The pivot picks the reference point between the anchors. In a parent 800 wide with a centred
  // pivot, pr.x is -400; anchors 0 and 0.5 with pivot 0.5 give 0.25, so ax is -400 + 200 = -200.
  const float ax = pr.x + pr.width * Lerp(anchorMin_.x, anchorMax_.x, pivot_.x);
  const float ay = pr.y + pr.height * Lerp(anchorMin_.y, anchorMax_.y, pivot_.y);
  return {ax + anchoredPosition_.x, ay + anchoredPosition_.y, localPosition_.z};
}

void RectTransform::localPosition(Vector3 v) {
  const Vector3 now = localPosition();
  // Moves the anchored position by the difference, which leaves the anchors alone; only z is kept
  // in localPosition_ itself.
  DrawChanges::Set(anchoredPosition_,
                   Vector2{anchoredPosition_.x + v.x - now.x, anchoredPosition_.y + v.y - now.y}, version_);
  DrawChanges::Set(localPosition_.z, v.z, version_);
}

Matrix RectTransform::LocalMatrix() const {
  if (const Canvas* c = DrivingCanvas(this)) return c->RootMatrix();
  return Matrix::TRS(localPosition(), localEuler_, localScale_);
}

Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x,
          anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
          anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::offsetMin(Vector2 v) {
  // The opposite corner is read before sizeDelta_ changes, and the position is then computed from
  // the new size. With pivot 0.5, size 100 and position 0, setting the minimum to -30 gives size
  // 80 and position 10, so the maximum stays at 50.
  const Vector2 max = offsetMax();
  DrawChanges::Set(sizeDelta_, Vector2{max.x - v.x, max.y - v.y}, version_);
  DrawChanges::Set(anchoredPosition_, Vector2{v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y}, version_);
}

void RectTransform::offsetMax(Vector2 v) {
  const Vector2 min = offsetMin();
  DrawChanges::Set(sizeDelta_, Vector2{v.x - min.x, v.y - min.y}, version_);
  DrawChanges::Set(anchoredPosition_, Vector2{min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y}, version_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  // Takes off what the anchors already span: for 500 in a parent 800 wide with anchors 0 and 1,
  // the delta becomes -300.
  const Vector2 ps = ParentSize();
  if (axis == Axis::Horizontal)
    DrawChanges::Set(sizeDelta_.x, size - ps.x * (anchorMax_.x - anchorMin_.x), version_);
  else
    DrawChanges::Set(sizeDelta_.y, size - ps.y * (anchorMax_.y - anchorMin_.y), version_);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  const Rect r = rect();
  const Matrix m = localToWorldMatrix();
  corners[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
  corners[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
  corners[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
  corners[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::ScreenRect() const {
  Vector3 w[4];
  GetWorldCorners(w);
  // A rotated rectangle can have any corner outermost, so all four are compared, starting from
  // limits that the first one replaces.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const auto& c : w) {
    const Vector2 s = Canvas::ScreenPoint(this, c);
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
