#pragma once
// The screen as the back end reports it, and the orientation the game asks for.
// Rectangles are pixels with the origin at the bottom-left corner.
#include "platform/engine/Math.h"

namespace eng {

enum class ScreenOrientation {
  Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4,
  AutoRotation = 5,
};

struct ScreenState {
  int width = 1080;
  int height = 1920;
  Rect safeArea{0, 0, 1080, 1920};
  float dpi = 160;
  ScreenOrientation orientation = ScreenOrientation::Portrait;  // the one in effect
  ScreenOrientation requested = ScreenOrientation::AutoRotation;
  // With automatic rotation, which orientations the screen may turn to.
  bool autorotateToPortrait = true;
  bool autorotateToPortraitUpsideDown = true;
  bool autorotateToLandscapeLeft = true;
  bool autorotateToLandscapeRight = true;

  // Sets the size and a safe area covering the whole screen.
  void SetSize(int w, int h) {
    width = w;
    height = h;
    safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
};

}  // namespace eng
