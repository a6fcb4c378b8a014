#pragma once
// The game's one reproducible source of chance. A game number seeds it before the board and
// the glomp sequence are drawn, and game numbers travel between players, so the generator and
// its reduction to 0..99 are written out here rather than taken from a library whose
// distributions may differ between standard libraries.
#include <cstdint>

class RandomGenerator {
 public:
  // Replaces the process-wide state; the draws that follow depend only on x.
  static void PutSeed(std::int32_t x);
  // One of the 100 values floor(k * 32768 / 100) for a uniform k in 0..99.
  static std::int32_t NewRand();
  // k / 100 for a uniform k in 0..99.
  static double Random();
  // Always 123456789; the generator is not touched.
  static void GetSeed(std::int32_t& x);

  // The value NewRand returns for the draw k (0..99).
  static constexpr std::int32_t NewRandValueOf(int k) {
    return static_cast<std::int32_t>(static_cast<double>(k) / 100.0 * 32768.0);
  }
  // The next uniform integer in 0..99 (what NewRand and Random are built on).
  static int NextDraw();

 private:
  static constexpr std::int32_t seed[1] = {123456789};
  static constexpr int stream = 0;
};
