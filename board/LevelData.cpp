/*
 * Fills PuzzleNumber with the order in which the levels are played. Numeric order maps each
 * position to itself; the two random orders leave the positions before the starting level alone
 * and shuffle the rest without repeats, by drawing again whenever a level is already marked as
 * used.
 */
#include "board/LevelData.h"

#include <algorithm>

#include "foundation/RandomGenerator.h"

std::unique_ptr<LevelData> LevelData::instance;

LevelData::LevelData() {
  for (int i = 0; i < kPositions; ++i) PuzzleNumber[i] = i;
}

LevelData& LevelData::Instance() {
  if (!instance) instance.reset(new LevelData());
  return *instance;
}

void LevelData::setAsNull() { instance.reset(); }

void LevelData::SetupPuzzleLevelOrder() {
  const PuzzleOrder order = StoredPuzzleOrder ? StoredPuzzleOrder() : PUZZ_NUMERIC;
  const int start = StoredStartingLevel ? StoredStartingLevel() : 0;
  SetupPuzzleLevelOrder(order, start);
}

void LevelData::SetupPuzzleLevelOrder(PuzzleOrder order, int startingLevel) {
  const int start = std::clamp(startingLevel, 0, kPositions - 1);
  std::array<bool, kPositions> used{};
  if (order != PUZZ_RANDOM && order != PUZZ_SEMIRANDOM) {
    for (int i = 0; i < kPositions; ++i) PuzzleNumber[i] = i;
    return;
  }
  for (int i = 0; i < start; ++i) {
    PuzzleNumber[i] = i;
    used[i] = true;
  }
  // Every level from the start on is still unused when its turn to be drawn comes, and the
  // reductions mod 50 and mod 10 reach every residue, so these draws end.
  if (order == PUZZ_RANDOM) {
    for (int position = start; position < kPositions; ++position) {
      int level;
      do {
        level = RandomGenerator::NewRand() % kPositions;
      } while (used[level]);
      used[level] = true;
      PuzzleNumber[position] = level;
    }
    return;
  }
  // Blocks of ten are counted from the start, not from multiples of ten: start 7 shuffles 7 to 16
  // among themselves, then 17 to 26, and ends with 47 to 49, where draws of 50 and above are
  // rejected.
  for (int a = start; a < kPositions; a += 10) {
    for (int position = a; position < a + 10 && position < kPositions; ++position) {
      int level;
      do {
        level = a + RandomGenerator::NewRand() % 10;
      } while (level >= kPositions || used[level]);
      used[level] = true;
      PuzzleNumber[position] = level;
    }
  }
}
