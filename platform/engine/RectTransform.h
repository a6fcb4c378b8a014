#pragma once
// A rectangle placed inside its parent's rectangle by anchors (fractions of the parent),
// a pivot (fraction of itself), an anchored position (pivot relative to the anchor
// point) and a size delta (size beyond the anchors' span), as interface layouts use.
#include "platform/engine/Transform.h"

namespace eng {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 anchorMin() const { return anchorMin_; }
  void anchorMin(Vector2 v) { DrawChanges::Set(anchorMin_, v, version_); }
  Vector2 anchorMax() const { return anchorMax_; }
  void anchorMax(Vector2 v) { DrawChanges::Set(anchorMax_, v, version_); }
  Vector2 pivot() const { return pivot_; }
  void pivot(Vector2 v) { DrawChanges::Set(pivot_, v, version_); }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void anchoredPosition(Vector2 v) { DrawChanges::Set(anchoredPosition_, v, version_); }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void sizeDelta(Vector2 v) { DrawChanges::Set(sizeDelta_, v, version_); }
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  void offsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void offsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in this object's own space (the pivot at the origin).
  Rect rect() const;
  // The parent's rectangle size (a root canvas: the canvas size).
  Vector2 ParentSize() const;

  Vector3 localPosition() const override;
  void localPosition(Vector3 p) override;
  Matrix LocalMatrix() const override;

  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // The bounding rectangle on screen, in pixels from the bottom-left corner.
  Rect ScreenRect() const;

 private:
  friend class Engine;
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Vector2 lastSize_{-1, -1};  // for the size-changed callback
};

}  // namespace eng
