/*
 * Lends out objects and takes them back, with free_ as a queue: Release appends and Get takes from
 * the front, so the longest-waiting object goes first.
 */
#include "platform/engine/ObjectPool.h"

namespace eng {

GameObject* ObjectPool::Make() {
  if (!prefab_) return nullptr;
  GameObject* g = prefab_(root_);
  // Covers a template that did not use the root it was given.
  if (g && root_ && g->transform()->parent() != root_) g->transform()->SetParent(root_, false);
  return g;
}

void ObjectPool::Warm(int count) {
  for (int i = 0; i < count; ++i)
    if (GameObject* g = Make()) {
      g->SetActive(false);
      free_.emplace_back(g);
    }
}

GameObject* ObjectPool::Get() {
  while (!free_.empty()) {
    GameObject* g = free_.front().get();
    free_.erase(free_.begin());
    if (g) {  // skips objects destroyed while they waited
      g->SetActive(true);
      return g;
    }
  }
  GameObject* g = Make();
  if (g) g->SetActive(true);
  return g;
}

void ObjectPool::Release(GameObject* object) {
  if (!object || object->destroyed()) return;
  // A second entry for one object would let Get hand it to two users at once.
  for (const auto& r : free_)
    if (r.get() == object) return;  // already back
  object->SetActive(false);
  if (root_) object->transform()->SetParent(root_, false);
  free_.emplace_back(object);
}

int ObjectPool::freeCount() const {
  int n = 0;
  // Destroyed objects keep their entries until Get drops them, so free_.size() could be too high.
  for (const auto& r : free_) n += r ? 1 : 0;
  return n;
}

}  // namespace eng
