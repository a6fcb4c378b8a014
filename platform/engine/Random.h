#pragma once
// The engine's general random source, for looks only (blinking, jitter). The game's
// reproducible sequence has its own generator and never draws from this one.
#include <cstdint>

namespace eng {

struct Random {
  // Uniform in [min, max].
  static float Range(float min, float max);
  // Uniform in [min, max), or min when max <= min.
  static int Range(int min, int max);
  static void InitState(std::uint64_t seed);
};

}  // namespace eng
