#pragma once
// The game's view of this frame's input. Positions are screen pixels from the
// bottom-left corner. Only the primary mouse button (0) exists.
#include <vector>

#include "platform/engine/InputState.h"

namespace eng {

struct Gyroscope {
  static bool enabled();
  static void enabled(bool on);
  static float updateInterval();
  static void updateInterval(float seconds);
  static Vector3 rotationRateUnbiased();
};

struct Input {
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static const std::string& inputString();
  static DeviceOrientation deviceOrientation();
  static bool isGyroAvailable();
};

}  // namespace eng
