#pragma once
// The base of everything attached to a scene object. The engine calls the virtual
// callbacks: Awake when added, OnEnable/OnDisable when it becomes (in)active, Start once
// before its first Update (deferred until its object is first active), Update every
// frame, the application's pause, resume and quit, and OnDestroy at the end of the frame
// in which it was destroyed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"

namespace eng {

class GameObject;
class Transform;
class RectTransform;
class Drawable;
class LayoutController;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  RectTransform* rectTransform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void enabled(bool value);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const;
  // True from the moment Destroy was called on it or its object.
  bool destroyed() const { return destroyed_; }
  std::uint64_t instanceId() const { return id_; }

  template <typename T> T* GetComponent() const;
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;

  // Runs the routine now until its first wait; it resumes on later frames and ends when
  // this component is destroyed or its object deactivated. Refused (an empty handle) on
  // an inactive object.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}
  // The size of this object's rectangle changed since the last frame.
  virtual void OnRectTransformDimensionsChange() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DontDestroyOnLoad(GameObject*);
  GameObject* gameObject_ = nullptr;
  // What the frame's walks look for, found once when attached instead of by a cast of
  // every component on every frame.
  const Drawable* asDrawable_ = nullptr;
  LayoutController* asLayout_ = nullptr;
  std::uint64_t id_ = 0;
  bool enabled_ = true;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable was the last of OnEnable/OnDisable sent
  bool destroyed_ = false;
  bool destroyNotified_ = false;
};

}  // namespace eng
