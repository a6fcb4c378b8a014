#pragma once
// Frame time on the injectable clock (plat::GetClock()), in seconds.
#include <cstdint>

namespace eng {

struct Time {
  // Scaled by timeScale and capped per frame; 0 while the time scale is 0.
  static float deltaTime();
  static float unscaledDeltaTime();
  // Scaled time at the start of this frame; the same for every read within a frame.
  static float time();
  static float unscaledTime();
  // Read from the clock at the moment of the call.
  static float realtimeSinceStartup();
  static float timeScale();
  static void timeScale(float scale);
  static std::int64_t frameCount();
};

}  // namespace eng
