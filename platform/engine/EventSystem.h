#pragma once
// Routes the pointer (primary mouse button, else the first touch) to interface objects:
// what lies under it (graphics with raycastTarget, topmost first), pointer down/up,
// drags, and a click when the press ends over the object it began on. Keeps the
// selected control. One active EventSystem in the scene does the routing.
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/GameObject.h"

namespace eng {

struct PointerEventData {
  Vector2 position;      // screen pixels, bottom-left origin
  Vector2 delta;         // movement since the last frame
  Vector2 pressPosition;
  GameObject* pointerPress = nullptr;
};

// Implemented by components that react to the pointer.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  // Whether this handler takes drags (sliders, scroll views).
  virtual bool HandlesDrag() const { return false; }
  // Whether a press at this screen point is for this handler; when not, the pointer goes
  // on to the handlers above it (a label takes only presses on its link spans).
  virtual bool TakesPointerAt(Vector2 /*screenPosition*/) const { return true; }
};

class EventSystem : public Component {
 public:
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object);

  // Objects under a screen point, topmost first.
  static std::vector<GameObject*> RaycastAll(Vector2 screenPosition);
  // Is the pointer over any interface graphic?
  bool IsPointerOverGameObject() const;

  void Update() override;

 private:
  Ref<GameObject> pressed_;
  Ref<GameObject> dragging_;
  Ref<GameObject> selected_;
  bool wasDown_ = false;
  Vector2 last_, pressAt_;
};

// Pointer callbacks bound in the scene, for objects that are not controls.
class EventTrigger : public Component, public PointerHandler {
 public:
  plat::Event<> onPointerDown;
  plat::Event<> onPointerUp;
  plat::Event<> onPointerClick;
  void OnPointerDown(const PointerEventData&) override { onPointerDown.Invoke(); }
  void OnPointerUp(const PointerEventData&) override { onPointerUp.Invoke(); }
  void OnPointerClick(const PointerEventData&) override { onPointerClick.Invoke(); }
};

}  // namespace eng
