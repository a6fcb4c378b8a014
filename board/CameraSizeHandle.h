#pragma once
// Fits the main camera's viewport to the safe area, so that its world origin is the safe
// area's centre, and turns on the full-screen camera behind it.
#include <functional>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"

class CameraSizeHandle : public eng::Component {
 public:
  // The full-screen background camera; the game scene installs it.
  static inline std::function<eng::Camera*()> FullScreenCamera;

  void Start() override;
  static void ResizeCamera(eng::Camera* camera);
  // The safe area in screen pixels, y from the bottom.
  static eng::Rect GetSafeArea();
};
