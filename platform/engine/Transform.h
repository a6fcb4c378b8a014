#pragma once
// Position, rotation (Euler degrees; z turns counter-clockwise on screen) and scale of
// a scene object relative to its parent, and the parent/children hierarchy in order.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/DrawChanges.h"
#include "platform/engine/Math.h"

namespace eng {

class Transform : public Component {
 public:
  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void localPosition(Vector3 p) { DrawChanges::Set(localPosition_, p, version_); }
  Vector3 localEulerAngles() const { return localEuler_; }
  void localEulerAngles(Vector3 e) { DrawChanges::Set(localEuler_, e, version_); }
  Vector3 localScale() const { return localScale_; }
  void localScale(Vector3 s) { DrawChanges::Set(localScale_, s, version_); }

  Vector3 position() const;
  void position(Vector3 world);
  // World rotation; exact for turns about z, which is all a 2-D scene uses.
  Vector3 eulerAngles() const;
  void eulerAngles(Vector3 world);
  Vector3 lossyScale() const;

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world position (not rotation or scale) unchanged.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names separated by "/"; inactive ones too.
  Transform* Find(const std::string& path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const Transform* other) const;
  Transform* root();

  // The object's own transform relative to its parent's space.
  virtual Matrix LocalMatrix() const;
  Matrix localToWorldMatrix() const;
  // While a frame's draw list is collected nothing moves, so each object's world matrix is
  // worked out once per frame (from its parent's) instead of once per point asked about.
  // Nonzero only between Begin and End; outside, every call works it out afresh.
  static void BeginFrozenFrame();
  static void EndFrozenFrame();
  // The stamp of this transform's last change (its own placement, or a new parent), and
  // the newest stamp of it and every transform above it: unchanged while nothing moved.
  std::uint64_t version() const { return version_; }
  std::uint64_t chainVersion() const {
    std::uint64_t v = version_;
    for (const Transform* p = parent_; p; p = p->parent_) v = v > p->version_ ? v : p->version_;
    return v;
  }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const {
    return localToWorldMatrix().Inverse().MultiplyPoint(p);
  }

 protected:
  Vector3 localPosition_;
  Vector3 localEuler_;
  Vector3 localScale_{1, 1, 1};
  std::uint64_t version_ = 0;

 private:
  friend class GameObject;
  friend class Engine;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix frozenWorld_;
  mutable std::uint64_t frozenEpoch_ = 0;
};

}  // namespace eng
