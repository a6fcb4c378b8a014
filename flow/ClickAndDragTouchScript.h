#pragma once
// On the fire button: a press held on the button for longer than the remote hold time
// lets the player drag the button; it follows the pointer until release, stays inside its
// canvas, and its place is stored for the play field's current orientation.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"

class ClickAndDragTouchScript : public eng::Component {
 public:
  bool isMouseButtonPressedOnObject = false;
  // Real seconds since the start of the application when the press began.
  float startTime = 0;
  eng::RectTransform* rectTransform = nullptr;

  void Start() override;
  void Update() override;
  // Moves the button to the screen point, kept inside its parent, and stores its anchored
  // position for the orientation.
  void SetPosition(eng::Vector2 screenPosition);

 private:
  static eng::Vector2 PointerPosition();
  bool PointerOnButton(eng::Vector2 pointer) const;
};
