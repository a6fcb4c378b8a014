#pragma once
// The Puzzle play order: for each play position the index of the level played there.
#include <array>
#include <functional>
#include <memory>

#include "foundation/GameEnums.h"

class LevelData {
 public:
  static constexpr int kPositions = 50;

  static LevelData& Instance();
  static void setAsNull();

  std::array<int, kPositions> PuzzleNumber{};

  // Fills the play order from the stored order setting and starting level.
  void SetupPuzzleLevelOrder();
  // The same for a given order and starting level (clamped to 0..49).
  void SetupPuzzleLevelOrder(PuzzleOrder order, int startingLevel);

  // Where the stored settings come from (installed with the player data; defaults
  // PUZZ_NUMERIC and 0).
  static inline std::function<PuzzleOrder()> StoredPuzzleOrder;
  static inline std::function<int()> StoredStartingLevel;

  // Kept from the desktop game; they have nothing to do.
  void LoadLevels() {}
  void Setup() {}
  void ShowLevelName() {}
  void Dispose() {}

 private:
  LevelData();
  static std::unique_ptr<LevelData> instance;
};
