/*
 * Collects reported input into a per-frame state and converts orientation names. BeginFrame clears
 * the one-frame facts (presses, releases, typed text) and keeps what lasts, such as held keys and
 * the pointer position. It must run before the frame's events are fed in, or it would wipe them.
 */
#include "platform/engine/InputState.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {
constexpr const char* kOrientationNames[] = {"Unknown", "Portrait", "PortraitUpsideDown",
                                              "LandscapeLeft", "LandscapeRight", "FaceUp",
                                              "FaceDown"};
}

const char* DeviceOrientationName(DeviceOrientation o) {
  const int i = static_cast<int>(o);
  return i >= 0 && i <= 6 ? kOrientationNames[i] : "Unknown";
}

bool ParseDeviceOrientation(const std::string& name, DeviceOrientation& out) {
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
  };
  const std::string n = lower(name);
  // The table index is the enum value, so the names must stay in enum order.
  for (int i = 0; i <= 6; ++i)
    if (n == lower(kOrientationNames[i])) {
      out = static_cast<DeviceOrientation>(i);
      return true;
    }
  return false;
}

void InputState::BeginFrame() {
  pressed_.clear();
  released_.clear();
  mouseDown_ = mouseUp_ = false;
  typed_.clear();
  // Touches that ended last frame are gone; the rest stand still until the back end
  // reports a move.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

void InputState::KeyEvent(KeyCode key, bool down) {
  const int k = static_cast<int>(key);
  if (down) {
    // A repeated down event for a held key inserts nothing and so is no new press. A key pressed
    // and released between two frames appears in both pressed_ and released_ though it is no
    // longer held.
    if (held_.insert(k).second) pressed_.insert(k);
  } else if (held_.erase(k)) {
    released_.insert(k);
  }
}

void InputState::MouseButtonEvent(bool down, Vector2 position) {
  mousePosition_ = position;
  // Edges are judged against the previous mouseHeld_, so that field has to be updated last.
  if (down && !mouseHeld_) mouseDown_ = true;
  if (!down && mouseHeld_) mouseUp_ = true;
  mouseHeld_ = down;
}

void InputState::MouseMove(Vector2 position) { mousePosition_ = position; }

}  // namespace eng
