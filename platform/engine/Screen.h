#pragma once
// The screen in pixels, its safe area (from the bottom-left corner) and orientation.
#include "platform/engine/ScreenState.h"

namespace eng {

struct Screen {
  static int width();
  static int height();
  static Rect safeArea();
  static float dpi();
  // The orientation in effect.
  static ScreenOrientation orientation();
  // Asks for an orientation (or automatic rotation); the back end turns the screen.
  static void orientation(ScreenOrientation requested);
  static ScreenOrientation requestedOrientation();
  static bool autorotateToPortrait();
  static void autorotateToPortrait(bool v);
  static bool autorotateToPortraitUpsideDown();
  static void autorotateToPortraitUpsideDown(bool v);
  static bool autorotateToLandscapeLeft();
  static void autorotateToLandscapeLeft(bool v);
  static bool autorotateToLandscapeRight();
  static void autorotateToLandscapeRight(bool v);
};

}  // namespace eng
