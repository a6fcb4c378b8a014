/*
 * Both ranges draw from one generator, created on first use, so InitState restarts the sequence
 * for both.
 */
#include "platform/engine/Random.h"

#include <random>

namespace eng {

namespace {
std::mt19937_64& Gen() {
  static std::mt19937_64 gen{std::random_device{}()};
  return gen;
}
}  // namespace

float Random::Range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(Gen());
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // This distribution includes its upper end, hence max - 1: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, max - 1)(Gen());
}

void Random::InitState(std::uint64_t seed) { Gen().seed(seed); }

}  // namespace eng
