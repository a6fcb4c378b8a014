#pragma once
// Input as the back end reports it. The back end feeds events during its poll; the game
// reads them through the eng::Input facade. Screen positions are pixels with the origin
// at the bottom-left corner and y up.
#include <set>
#include <string>
#include <vector>

#include "platform/engine/KeyCode.h"
#include "platform/engine/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class DeviceOrientation {
  Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4,
  FaceUp = 5, FaceDown = 6,
};
const char* DeviceOrientationName(DeviceOrientation o);
// Parses a stored name, ignoring case; false for anything else (the empty text too).
bool ParseDeviceOrientation(const std::string& name, DeviceOrientation& out);

struct GyroState {
  bool available = false;
  bool enabled = false;
  float updateInterval = 0.0167f;
  Vector3 rotationRateUnbiased;  // radians per second about each axis
};

class InputState {
 public:
  // Called by the engine before the poll: forgets what happened last frame.
  void BeginFrame();

  // Fed by the back end.
  void KeyEvent(KeyCode key, bool down);
  void MouseButtonEvent(bool down, Vector2 position);
  void MouseMove(Vector2 position);
  void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  void TypeText(const std::string& utf8) { typed_ += utf8; }
  void SetDeviceOrientation(DeviceOrientation o) { deviceOrientation_ = o; }
  GyroState& gyro() { return gyro_; }

  // Read by the game.
  bool GetKey(KeyCode key) const { return held_.count(static_cast<int>(key)) != 0; }
  bool GetKeyDown(KeyCode key) const { return pressed_.count(static_cast<int>(key)) != 0; }
  bool GetKeyUp(KeyCode key) const { return released_.count(static_cast<int>(key)) != 0; }
  bool GetMouseButton() const { return mouseHeld_; }
  bool GetMouseButtonDown() const { return mouseDown_; }
  bool GetMouseButtonUp() const { return mouseUp_; }
  Vector2 mousePosition() const { return mousePosition_; }
  const std::vector<Touch>& touches() const { return touches_; }
  const std::string& inputString() const { return typed_; }
  DeviceOrientation deviceOrientation() const { return deviceOrientation_; }
  const GyroState& gyro() const { return gyro_; }
  void Reset() { *this = InputState(); }

 private:
  std::set<int> held_, pressed_, released_;
  bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
  Vector2 mousePosition_;
  std::vector<Touch> touches_;
  std::string typed_;
  DeviceOrientation deviceOrientation_ = DeviceOrientation::Portrait;
  GyroState gyro_;
};

}  // namespace eng
