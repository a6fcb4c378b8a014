#include "foundation/RandomGenerator.h"

namespace {

// SplitMix64: a fixed, well-mixed 64-bit sequence whose state is just a counter, so a seed
// maps to the same stream on every build and platform.
constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;

std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t SeedState(std::int32_t x) {
  // The seed goes through the mixer once so that neighbouring game numbers start far apart.
  return Mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) ^ 0x5DEECE66Dull);
}

std::uint64_t g_state = SeedState(0);

std::uint64_t Next64() {
  g_state += kGolden;
  return Mix(g_state);
}

}  // namespace

void RandomGenerator::PutSeed(std::int32_t x) { g_state = SeedState(x); }

int RandomGenerator::NextDraw() {
  // Rejection keeps every k equally likely: values at or above the largest multiple of 100
  // below 2^64 are redrawn (this happens with probability below 1e-17).
  constexpr std::uint64_t kLimit = UINT64_MAX - (UINT64_MAX % 100) - 1;  // last accepted value
  std::uint64_t v;
  do {
    v = Next64();
  } while (v > kLimit);
  return static_cast<int>(v % 100);
}

std::int32_t RandomGenerator::NewRand() { return NewRandValueOf(NextDraw()); }

double RandomGenerator::Random() { return static_cast<double>(NextDraw()) / 100.0; }

void RandomGenerator::GetSeed(std::int32_t& x) { x = seed[stream]; }
