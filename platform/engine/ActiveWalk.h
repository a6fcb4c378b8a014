#pragma once
// The engine's own walk of every active object in hierarchy order, inlined: no call
// through std::function and no copy of a child list per object, for the walks of every
// frame. The visitor must not add, remove or move objects (GameObject::ForEachObject is the
// walk for visitors that do).
#include <vector>

#include "platform/engine/GameObject.h"

namespace eng {

template <typename F> void VisitActiveObjects(GameObject* g, F& visit) {
  if (g->destroyed() || !g->activeSelf()) return;
  visit(g);
  for (Transform* child : g->transform()->children()) VisitActiveObjects(child->gameObject(), visit);
}

template <typename F> void VisitActiveObjects(const std::vector<Transform*>& roots, F&& visit) {
  for (Transform* root : roots) VisitActiveObjects(root->gameObject(), visit);
}

}  // namespace eng
