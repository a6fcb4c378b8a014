#pragma once
// A scene object: a name, an active flag, a transform in the hierarchy and components.
// Objects are owned by the engine; Destroy takes effect at the end of the frame, and a
// destroyed object (or component) reads as destroyed() right away.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/DrawChanges.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"

namespace eng {

class Camera;
class Canvas;
class Mask;
class Shadow;

// Component kinds an object remembers having had, so that the per-frame searches for a
// canvas, a mask, a camera or a shadow skip the objects (nearly all) that never had one.
template <typename T> inline constexpr std::uint8_t kComponentKindBit = 0;
template <> inline constexpr std::uint8_t kComponentKindBit<Camera> = 1;
template <> inline constexpr std::uint8_t kComponentKindBit<Canvas> = 2;
template <> inline constexpr std::uint8_t kComponentKindBit<Mask> = 4;
template <> inline constexpr std::uint8_t kComponentKindBit<const Camera> = 1;
template <> inline constexpr std::uint8_t kComponentKindBit<const Canvas> = 2;
template <> inline constexpr std::uint8_t kComponentKindBit<const Mask> = 4;
template <> inline constexpr std::uint8_t kComponentKindBit<Shadow> = 8;
template <> inline constexpr std::uint8_t kComponentKindBit<const Shadow> = 8;

class GameObject {
 public:
  // A plain object, or one with a RectTransform for interface elements.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  static GameObject* CreateUI(std::string name, Transform* parent = nullptr);

  const std::string& name() const { return name_; }
  void name(std::string n) { DrawChanges::SetShared(name_, std::move(n)); }
  const std::string& tag() const { return tag_; }
  void tag(std::string t) { DrawChanges::SetShared(tag_, std::move(t)); }
  std::uint64_t instanceId() const { return id_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }
  // Kept across scene loads (set on its root by DontDestroyOnLoad).
  bool keptAcrossLoads() const;

  Transform* transform() const { return transform_; }
  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  // False when the object never had a component of one of the remembered kinds.
  template <typename T> bool MightHave() const {
    return kComponentKindBit<T> == 0 || (kinds_ & kComponentKindBit<T>) != 0;
  }
  template <typename T> T* GetComponent() const {
    if constexpr (kComponentKindBit<T> != 0)
      if (!(kinds_ & kComponentKindBit<T>)) return nullptr;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <typename T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    if constexpr (kComponentKindBit<T> != 0)
      if (!(kinds_ & kComponentKindBit<T>)) return out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
  }
  // Depth-first, this object first.
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Walk(includeInactive, [&](const GameObject* g) {
      if (!found) found = g->GetComponent<T>();
      return !found;
    });
    return found;
  }
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    Walk(includeInactive, [&](const GameObject* g) {
      for (T* t : g->GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <typename T> T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parentObject())
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  GameObject* parentObject() const;

  // The first active object of that name, in hierarchy order.
  static GameObject* Find(const std::string& name);
  template <typename T> static T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachObject(includeInactive, [&](GameObject* g) {
      if (!found) found = g->GetComponent<T>();
      return !found;
    });
    return found;
  }
  template <typename T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachObject(includeInactive, [&](GameObject* g) {
      for (T* t : g->GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }

  // Visits this object and its descendants depth-first while visit returns true; skips
  // inactive and destroyed subtrees unless includeInactive.
  void Walk(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const;
  static void ForEachObject(bool includeInactive, const std::function<bool(GameObject*)>& visit);

 private:
  friend class Engine;
  friend class Transform;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DontDestroyOnLoad(GameObject*);
  GameObject(std::string name, std::unique_ptr<Transform> transform);
  void Attach(std::unique_ptr<Component> component);
  bool WalkImpl(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const;

  std::string name_;
  std::string tag_ = "Untagged";
  std::uint64_t id_ = 0;
  bool active_ = true;
  bool destroyed_ = false;
  bool kept_ = false;
  // Set when a component of that kind is attached, never cleared: a bit left over from a
  // removed component only costs a search.
  std::uint8_t kinds_ = 0;
  int scene_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// Deferred to the end of the frame; destroying twice, or from one's own callback, is safe.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps the object's root (and so the object) across scene loads.
void DontDestroyOnLoad(GameObject* object);

// A template of scene objects is a function that builds one; the pool and the game use
// it where a scene would clone a stored object.
using Prefab = std::function<GameObject*(Transform* parent)>;

template <typename T> T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

// A reference that reads as null once its target is destroyed.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : p_(p), id_(p ? p->instanceId() : 0) {}  // NOLINT: implicit by design
  T* get() const;
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* p_ = nullptr;
  std::uint64_t id_ = 0;
};

bool IsAlive(std::uint64_t instanceId);

template <typename T> T* Ref<T>::get() const { return p_ && IsAlive(id_) ? p_ : nullptr; }

}  // namespace eng
