#pragma once
// Reusable scene objects made from a template: hands out an inactive one, makes a new
// one when none is free, and takes them back deactivated under its root.
#include <vector>

#include "platform/engine/GameObject.h"

namespace eng {

class ObjectPool {
 public:
  ObjectPool() = default;
  ObjectPool(Prefab prefab, Transform* root) : prefab_(std::move(prefab)), root_(root) {}
  void SetTemplate(Prefab prefab) { prefab_ = std::move(prefab); }
  void SetRoot(Transform* root) { root_ = root; }
  // Makes count free objects ahead of use.
  void Warm(int count);
  // A free object, activated; null only when there is no template.
  GameObject* Get();
  void Release(GameObject* object);
  int freeCount() const;

 private:
  GameObject* Make();
  Prefab prefab_;
  Transform* root_ = nullptr;
  std::vector<Ref<GameObject>> free_;
};

}  // namespace eng
