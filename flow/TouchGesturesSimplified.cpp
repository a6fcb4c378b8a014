/*
 * Turns the mouse button and the touches of each frame into tap gestures. A press opens an entry
 * in a map shared by both sources, movement adds positions to it, and release, cancellation or old
 * age removes it. Only a release can yield a gesture from an entry, after its travel has been
 * measured against the screen size.
 */
#include "flow/TouchGesturesSimplified.h"

#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

eng::Vector2 TouchGesturesSimplified::TrackedTouch::NormalizedTravel() const {
  const eng::Vector2 travel = Travel();
  constexpr float kMin = 1e-5f * 1e-5f;
  // The limit is compared with the squared length, so no square root is needed; shorter travel
  // counts as none.
  if (travel.x * travel.x + travel.y * travel.y < kMin) return {};
  const float width = static_cast<float>(eng::Screen::width());
  const float height = static_cast<float>(eng::Screen::height());
  // On a 1000 by 2000 screen a travel of (30, 40) pixels becomes (0.03, 0.02), length about 0.036,
  // which is under the default tap limit of 0.05.
  return {width > 0 ? travel.x / width : 0, height > 0 ? travel.y / height : 0};
}

Gesture TouchGesturesSimplified::MouseRecord(float now) {
  const Gesture none(GestureType::None, {}, {});
  const eng::Vector3 m = eng::Input::mousePosition();
  const eng::Vector2 position{m.x, m.y};
  auto it = trackedTouches.find(kMouseButtonID);
  if (it != trackedTouches.end()) {
    TrackedTouch& entry = it->second;
    // Age is checked before the release, so a press held past maxDuration is forgotten and its
    // later release finds no entry and gives nothing.
    if (now - entry.startTime > maxDuration) {
      trackedTouches.erase(it);
      return none;
    }
    if (eng::Input::GetMouseButtonUp(0)) {
      const bool tap = IsTap(entry);
      // The gesture copies what it needs from the entry before the erase below ends that entry's
      // life.
      const Gesture result(tap ? GestureType::Tap : GestureType::None, entry.Start(), entry.Travel());
      trackedTouches.erase(it);
      return result;
    }
    const eng::Vector2 end = entry.End();
    // Positions are added only when the pointer really moved, so a still mouse does not lengthen
    // the list every frame.
    if (std::fabs(position.x - end.x) > 0.01f || std::fabs(position.y - end.y) > 0.01f)
      entry.positions.push_back(position);
    return none;
  }
  if (eng::Input::GetMouseButtonDown(0)) {
    // A click pressed and released between two frames is a tap that did not move; left to
    // a later frame it would never see its release.
    if (eng::Input::GetMouseButtonUp(0)) return Gesture(GestureType::Tap, position, {});
    trackedTouches.emplace(kMouseButtonID, TrackedTouch(kMouseButtonID, position, now));
  }
  return none;
}

std::vector<Gesture> TouchGesturesSimplified::RecordAndCalculateGestures() {
  std::vector<Gesture> gestures;
  const float now = eng::Time::time();
  if (Gesture mouse = MouseRecord(now); mouse.type != GestureType::None) gestures.push_back(mouse);

  for (const eng::Touch& touch : eng::Input::touches()) {
    auto it = trackedTouches.find(touch.fingerId);
    if (it == trackedTouches.end()) {
      // Only a beginning touch opens an entry. A finger whose entry expired or was cancelled is
      // therefore ignored until it is lifted and pressed again.
      if (touch.phase == eng::TouchPhase::Began)
        trackedTouches.emplace(touch.fingerId, TrackedTouch(touch.fingerId, touch.position, now));
      continue;
    }
    TrackedTouch& entry = it->second;
    const float age = now - entry.startTime;
    // This applies in every phase, even to a finger that rests. With the default values it ends a
    // press at 0.25 s, before the 0.5 s tap limit is reached.
    if (age > maxDuration) {
      trackedTouches.erase(it);
      continue;
    }
    switch (touch.phase) {
      case eng::TouchPhase::Moved:
        entry.positions.push_back(touch.position);
        break;
      case eng::TouchPhase::Canceled:
        trackedTouches.erase(it);
        break;
      case eng::TouchPhase::Ended:
        if (age < maxTapDuration && IsTap(entry)) gestures.emplace_back(GestureType::Tap, entry.Start(), entry.Travel());
        // From here the entry reference and the iterator are invalid, so nothing after the switch
        // may use them.
        trackedTouches.erase(it);
        break;
      default:
        break;
    }
  }
  return gestures;
}
