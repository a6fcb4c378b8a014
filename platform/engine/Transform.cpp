/*
 * Derives world placement from the chain of local ones and edits the object hierarchy. A transform
 * without a parent sits in the engine's roots_ list, so re-parenting and sibling order work on
 * either that list or the parent's children_. World matrices are computed afresh on each call,
 * except between BeginFrozenFrame and EndFrozenFrame, when they are cached per transform.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace eng {

Matrix Transform::LocalMatrix() const {
  // The position is read through the virtual getter, so a subclass that places itself differently
  // is respected.
  return Matrix::TRS(localPosition(), localEuler_, localScale_);
}

namespace {
std::uint64_t frozenEpochNow = 0;   // 0: not collecting a frame
// This keeps counting across frames, so a matrix cached in an earlier frame cannot match the
// current epoch.
std::uint64_t frozenEpochLast = 0;
}  // namespace

void Transform::BeginFrozenFrame() { frozenEpochNow = ++frozenEpochLast; }
void Transform::EndFrozenFrame() { frozenEpochNow = 0; }

Matrix Transform::localToWorldMatrix() const {
  if (frozenEpochNow != 0) {
    if (frozenEpoch_ != frozenEpochNow) {
      // The recursion fills the caches of the ancestors too, so siblings share their parent's
      // result. A transform moved after this point keeps its cached matrix until the frame ends.
      frozenWorld_ = parent_ ? parent_->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
      frozenEpoch_ = frozenEpochNow;
    }
    return frozenWorld_;
  }
  Matrix m = LocalMatrix();
  // Each ancestor multiplies from the left, giving grandparent * parent * local.
  for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Vector3 Transform::position() const { return localToWorldMatrix().t; }

void Transform::position(Vector3 world) {
  const Vector3 local =
      parent_ ? parent_->localToWorldMatrix().Inverse().MultiplyPoint(world) : world;
  localPosition(local);
}

Vector3 Transform::eulerAngles() const {
  Vector3 e = localEuler_;
  // Angles simply add up: a child at 45 degrees under a parent at 30 reads 75.
  for (const Transform* p = parent_; p; p = p->parent_) e = e + p->localEuler_;
  return e;
}

void Transform::eulerAngles(Vector3 world) {
  Vector3 base;
  for (const Transform* p = parent_; p; p = p->parent_) base = base + p->localEuler_;
  // The inverse of the getter: a world angle of 90 under parents summing to 30 stores 60.
  DrawChanges::Set(localEuler_, world - base, version_);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  // Scales multiply per axis and rotations in the chain are ignored.
  for (const Transform* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a loop
  // The world position must be read while the old parent is still linked; it is put back below,
  // once the new parent can convert it.
  const Vector3 world = position();
  Engine& e = Engine::Get();
  e.StructureChanged();
  // The old list has to be chosen before parent_ changes.
  auto& from = parent_ ? parent_->children_ : e.roots_;
  std::erase(from, this);
  parent_ = parent;
  version_ = DrawChanges::Stamp();  // the chain above it is another now
  (parent ? parent->children_ : e.roots_).push_back(this);
  GameObject* g = gameObject();
  if (parent) {
    g->kept_ = false;  // belongs to its new root
    g->scene_ = parent->gameObject()->scene_;
  }
  if (worldPositionStays) position(world);
  if (!g->destroyed()) e.RefreshActivation(g);
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[index] : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject()->destroyed() || c->gameObject()->name() != head) continue;
    if (slash == std::string::npos) return c;
    // When this child lacks the rest of the path, the search goes on to later siblings of the same
    // name.
    if (Transform* t = c->Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : Engine::Get().roots_;
  const auto it = std::find(list.begin(), list.end(), this);
  return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  Engine::Get().StructureChanged();
  auto& list = parent_ ? parent_->children_ : Engine::Get().roots_;
  std::erase(list, this);
  // The list is already one shorter here, so its size means the last place: among four siblings, 1
  // << 30 becomes 3.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace eng
