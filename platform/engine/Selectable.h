#pragma once
// Interface controls: buttons, toggles and sliders. Handlers bound to their events run
// in the order they were added.
#include <string>

#include "platform/core/Event.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Graphic.h"

namespace eng {

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  // The graphic that shows the control's state, usually the Image on the same object.
  Graphic* targetGraphic = nullptr;
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
};

class Button : public Selectable {
 public:
  plat::Event<> onClick;
  // Runs the click handlers as a tap would; nothing when the button cannot be used.
  void Press();
  void OnPointerClick(const PointerEventData&) override { Press(); }
};

class Toggle : public Selectable {
 public:
  plat::Event<bool> onValueChanged;
  bool isOn() const { return isOn_; }
  void isOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  void OnPointerClick(const PointerEventData&) override {
    if (IsInteractable()) isOn(!isOn_);
  }

 private:
  bool isOn_ = true;
};

// A horizontal slider from left (minValue) to right (maxValue).
class Slider : public Selectable {
 public:
  plat::Event<float> onValueChanged;
  float minValue() const { return min_; }
  void minValue(float v) { min_ = v; SetValueWithoutNotify(value_); }
  float maxValue() const { return max_; }
  void maxValue(float v) { max_ = v; SetValueWithoutNotify(value_); }
  bool wholeNumbers() const { return whole_; }
  void wholeNumbers(bool w) { whole_ = w; SetValueWithoutNotify(value_); }
  float value() const { return value_; }
  // Clamped to the range (and rounded for whole numbers); handlers run when it changed.
  void value(float v);
  void SetValueWithoutNotify(float v) { value_ = Clamp(v); }
  float normalizedValue() const;

  void OnPointerDown(const PointerEventData& e) override { SetFromPointer(e.position); }
  void OnDrag(const PointerEventData& e) override { SetFromPointer(e.position); }
  bool HandlesDrag() const override { return true; }

 private:
  float Clamp(float v) const;
  void SetFromPointer(Vector2 screen);
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
};

}  // namespace eng
