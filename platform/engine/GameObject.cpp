/*
 * Builds scene objects, attaches their components and searches the object tree. New objects are
 * made through the engine, while components enter through Attach, which prepares them before their
 * first callback. Destroying a component sets its flag and queues it, so lookups pass over it at
 * once although its storage remains. The searches share one recursive walk, in which a visitor
 * returning false ends the whole search.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Drawable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/LayoutController.h"
#include "platform/engine/Mask.h"

namespace eng {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform)
    : name_(std::move(name)) {
  // The raw pointer must be taken before the move empties the argument; components_ owns the
  // transform and transform_ only borrows it.
  transform_ = transform.get();
  transform->gameObject_ = this;
  components_.push_back(std::move(transform));
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Get().NewObject(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
  return Engine::Get().NewObject(std::move(name), std::make_unique<RectTransform>(), parent);
}

GameObject* GameObject::parentObject() const {
  return transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parentObject())
    if (!g->active_) return false;
  return true;
}

// The flag is read from the root alone, so a child moved under another root takes on that root's
// answer.
bool GameObject::keptAcrossLoads() const {
  const GameObject* g = this;
  while (g->parentObject()) g = g->parentObject();
  return g->kept_;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  Engine::Get().StructureChanged();
  if (!destroyed_) Engine::Get().RefreshActivation(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Engine& e = Engine::Get();
  Component* c = component.get();
  // Owner, id, cached casts and kind bits are all in place before Awake, because that callback may
  // already look up components or use its own object.
  c->gameObject_ = this;
  c->id_ = e.NextId();
  c->asDrawable_ = dynamic_cast<const Drawable*>(c);
  c->asLayout_ = dynamic_cast<LayoutController*>(c);
  if (dynamic_cast<Camera*>(c)) kinds_ |= kComponentKindBit<Camera>;
  if (dynamic_cast<Canvas*>(c)) kinds_ |= kComponentKindBit<Canvas>;
  if (dynamic_cast<Mask*>(c)) kinds_ |= kComponentKindBit<Mask>;
  if (dynamic_cast<Shadow*>(c)) kinds_ |= kComponentKindBit<Shadow>;
  // A new camera, canvas or mask changes how everything below or seen by it is drawn.
  if (dynamic_cast<Camera*>(c) || dynamic_cast<Canvas*>(c) || dynamic_cast<Mask*>(c)) DrawChanges::NoteShared();
  components_.push_back(std::move(component));
  e.StructureChanged();
  // A component added to a destroyed object is still stored and its pointer stays usable, but it
  // is marked destroyed, left out of live_ and not woken.
  if (destroyed_) {
    c->destroyed_ = true;
    return;
  }
  e.live_.insert(c->id_);
  c->Awake();
  // Awake may destroy its own component, in which case there is nothing left to refresh.
  if (!c->destroyed_) e.RefreshComponent(c);
}

bool GameObject::WalkImpl(bool includeInactive,
                          const std::function<bool(const GameObject*)>& visit) const {
  // Returning true here skips this subtree but lets the walk go on with the siblings; false is
  // kept for a visitor that wants to stop.
  if (destroyed_ || (!includeInactive && !active_)) return true;
  if (!visit(this)) return false;
  // Copy: a visitor may change the hierarchy.
  const auto children = transform_->children();
  for (Transform* child : children)
    if (!child->gameObject()->WalkImpl(includeInactive, visit)) return false;
  return true;
}

void GameObject::Walk(bool includeInactive,
                      const std::function<bool(const GameObject*)>& visit) const {
  // WalkImpl tests active_ only from this object downwards, so an inactive ancestor has to be
  // caught here.
  if (!includeInactive && !activeInHierarchy()) return;
  WalkImpl(includeInactive, visit);
}

void GameObject::ForEachObject(bool includeInactive, const std::function<bool(GameObject*)>& visit) {
  const auto roots = Engine::Get().roots();
  for (Transform* root : roots) {
    const bool more = root->gameObject()->WalkImpl(includeInactive, [&](const GameObject* g) {
      return visit(const_cast<GameObject*>(g));
    });
    if (!more) return;
  }
}

GameObject* GameObject::Find(const std::string& name) {
  GameObject* found = nullptr;
  ForEachObject(false, [&](GameObject* g) {
    if (g->name() == name) found = g;
    return !found;
  });
  return found;
}

bool IsAlive(std::uint64_t instanceId) { return Engine::Get().IsAlive(instanceId); }

void Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  Engine::Get().MarkDestroyed(object);
}

void Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  // An object cannot lose its transform alone, so destroying the transform destroys the whole
  // object.
  if (auto* t = dynamic_cast<Transform*>(component)) {
    Destroy(t->gameObject());
    return;
  }
  Engine& e = Engine::Get();
  component->destroyed_ = true;
  DrawChanges::NoteShared();
  e.live_.erase(component->id_);
  e.StopRoutinesOf(component);
  // components_ is left untouched here, so a loop running over it keeps valid iterators.
  e.pendingComponentDestroy_.push_back(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* g = object;
  while (g->parentObject()) g = g->parentObject();
  g->kept_ = true;
  g->scene_ = -1;
}

}  // namespace eng
