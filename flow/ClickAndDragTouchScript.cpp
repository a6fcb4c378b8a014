/*
 * Turns a long press on the button into a drag. Update runs each frame: a press that begins on the
 * button records its time, and once it has lasted longer than the hold time, SetPosition gets the
 * pointer's place every frame until release. SetPosition limits the point to the parent's screen
 * rectangle, moves the button and stores the result, so the stored place follows the drag
 * continuously.
 */
#include "flow/ClickAndDragTouchScript.h"

#include <algorithm>

#include "board/DrawingRoutines.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

void ClickAndDragTouchScript::Start() { rectTransform = gameObject()->rectTransform(); }

// The first touch takes precedence; the mouse is read only when no finger is down.
eng::Vector2 ClickAndDragTouchScript::PointerPosition() {
  if (eng::Input::touchCount() > 0) return eng::Input::GetTouch(0).position;
  const eng::Vector3 mouse = eng::Input::mousePosition();
  return {mouse.x, mouse.y};
}

bool ClickAndDragTouchScript::PointerOnButton(eng::Vector2 pointer) const {
  // The button's picture or caption may take the hit for it.
  for (const eng::GameObject* hit : eng::EventSystem::RaycastAll(pointer))
    for (const eng::GameObject* g = hit; g != nullptr; g = g->parentObject())
      if (g == gameObject()) return true;
  return false;
}

void ClickAndDragTouchScript::Update() {
  if (rectTransform == nullptr) rectTransform = gameObject()->rectTransform();
  const float now = eng::Time::realtimeSinceStartup();
  if (eng::Input::GetMouseButton(0)) {
    const float hold = GlompSpace::RemoteConfigSettings::instance().SecondsToHoldFirezoneToMove();
    // The comparison is strict: with a hold time of 0.5 and a press at 10.0, dragging starts on
    // the first frame later than 10.5.
    if (isMouseButtonPressedOnObject && now - startTime > hold) {
      SetPosition(PointerPosition());
    } else if (eng::Input::GetMouseButtonDown(0) && PointerOnButton(PointerPosition())) {
      // Only a press that begins on the button counts; sliding onto it does not.
      isMouseButtonPressedOnObject = true;
      startTime = now;
    }
  }
  if (eng::Input::GetMouseButtonUp(0)) {
    isMouseButtonPressedOnObject = false;
    startTime = 0;
  }
}

void ClickAndDragTouchScript::SetPosition(eng::Vector2 screenPosition) {
  if (rectTransform == nullptr) return;
  // The whole button stays inside the canvas it lies on, whatever the pointer does.
  auto* parent = dynamic_cast<eng::RectTransform*>(rectTransform->parent());
  // Under a parent that is not a RectTransform the point is used as given, with neither limit nor
  // pivot correction.
  if (parent != nullptr) {
    const eng::Rect area = parent->ScreenRect();
    const eng::Rect own = rectTransform->ScreenRect();
    // std::clamp needs its lower bound not above its upper one. A button 160 wide in an area 100
    // wide gets half of 100, so both bounds meet at the area's centre.
    const float halfW = std::min(own.width, area.width) / 2;
    const float halfH = std::min(own.height, area.height) / 2;
    screenPosition.x = std::clamp(screenPosition.x, area.x + halfW, area.x + area.width - halfW);
    screenPosition.y = std::clamp(screenPosition.y, area.y + halfH, area.y + area.height - halfH);
    // The button's centre goes to the point, whatever its pivot.
    const eng::Vector2 pivot = rectTransform->pivot();
    // position places the pivot, not the centre: a pivot at 0 on a button 80 wide moves the point
    // 40 to the left.
    screenPosition.x += (pivot.x - 0.5f) * own.width;
    screenPosition.y += (pivot.y - 0.5f) * own.height;
  }
  rectTransform->position({screenPosition.x, screenPosition.y, 0});
  // Read after the move, because the anchored position follows from the new one.
  const eng::Vector2 anchored = rectTransform->anchoredPosition();
  if (DrawingRoutines::Instance().Landscape) {
    PlayerData::FirezoneXLandscape(anchored.x);
    PlayerData::FirezoneYLandscape(anchored.y);
  } else {
    PlayerData::FirezoneXPortrait(anchored.x);
    PlayerData::FirezoneYPortrait(anchored.y);
  }
}
