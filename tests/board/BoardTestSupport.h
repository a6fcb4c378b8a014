/*
 * GameBoard asks for its settings through virtual methods, and the overrides here answer from
 * public fields, so a test assigns fields first and then runs the set-up. Some calls write back:
 * the stored difficulty is updated, a chosen number is used up and reported events are collected.
 * State held in statics is outside the board's reach, and the fixture clears it before and after
 * each test.
 */
#pragma once
// A board with the settings the set-up reads held in plain fields, and a fixture that gives
// every test a fresh geometry singleton and level set.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/LevelData.h"
#include "board/LoadLevs.h"

class TestBoard : public GameBoard {
 public:
  Difficulty difficulty = DIFF_EASY;
  int magicFrequency = 0;
  // Empty means no number was chosen, which keeps 0 and negative numbers usable as choices.
  std::optional<int> chosenNumber;
  bool tutorialCompleted = true;
  std::string tutorialJson;
  std::array<bool, NUM_BKGS> backgrounds{};
  bool tourney = false;
  bool puzzleEnabled = true;
  bool puzzleUnlocked = true;
  int startingLevel = 0;
  int customColumns = 10, customRows = 5, customSkulls = 7, customDanger = 10;
  bool customBig = true;
  std::vector<std::string> events;

  // Two backgrounds start disabled, so the default set has gaps that a selection must step over.
  TestBoard() {
    backgrounds.fill(true);
    backgrounds[7] = false;
    backgrounds[25] = false;
  }

  // Public here, like the using declaration below it, so that tests can call both directly.
  int MagicFrequency() const override { return magicFrequency; }
  using GameBoard::SetupBoardOfDifficulty;

 protected:
  Difficulty StoredDifficulty() const override { return difficulty; }
  void StoredDifficulty(Difficulty d) override { difficulty = d; }
  // Hands the number out once. A second call returns false and leaves the caller's variable
  // untouched, so a later game on the same board does not reuse the choice.
  bool TakeChosenGameNumber(int& number) override {
    if (!chosenNumber) return false;
    number = *chosenNumber;
    chosenNumber.reset();
    return true;
  }
  bool TutorialCompleted() const override { return tutorialCompleted; }
  std::string TutorialPuzzleJson() const override { return tutorialJson; }
  // The range check comes before the array access, so an index outside the table counts as
  // disabled.
  bool BackgroundEnabled(int bkg) const override { return bkg >= 0 && bkg < NUM_BKGS && backgrounds[bkg]; }
  bool TourneyRunning() const override { return tourney; }
  bool PuzzleModeEnabled() const override { return puzzleEnabled; }
  bool PuzzleModeSocialUnlocked() const override { return puzzleUnlocked; }
  bool UnlockPuzzleModeSocialMediaUrlEnabled() const override { return false; }
  int StartingLevel() const override { return startingLevel; }
  int CustomColumns() const override { return customColumns; }
  int CustomRows() const override { return customRows; }
  int CustomSkulls() const override { return customSkulls; }
  int CustomDangerBar() const override { return customDanger; }
  bool CustomBig() const override { return customBig; }
  // Stored as "name" alone, or as "name:detail" when there is a detail. Tests match the whole
  // string.
  void ReportEvent(const std::string& name, const std::string& detail) override {
    events.push_back(detail.empty() ? name : name + ":" + detail);
  }
};

// A file that cannot be opened yields an empty string, not an error, so a wrong path appears only
// as a failed expectation later.
inline std::string ReadSourceFile(const std::string& relative) {
  std::ifstream in(std::string(GLOMP_SOURCE_DIR) + "/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class BoardFixture : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Clears the hooks and stored-value callbacks as well as the singletons, since a fresh instance
  // would otherwise still meet those of the previous test. It is static, so loops inside a test
  // can call it between cases.
  static void Reset() {
    DrawingRoutines::SceneHooks() = DrawingRoutines::Scene{};
    LoadLevs::LevelHooks() = LoadLevs::Hooks{};
    LevelData::StoredPuzzleOrder = nullptr;
    LevelData::StoredStartingLevel = nullptr;
    DrawingRoutines::setAsNull();
    LoadLevs::setAsNull();
    LevelData::setAsNull();
  }
  // Every cell of the board as one text, for comparing whole boards.
  static std::string BoardText(const GameBoard& board) {
    std::string text;
    for (const auto& column : board.MapValue) {
      // Cells are appended column by column, one letter per kind, so the character for (col, row)
      // is at col * 19 + row.
      for (GlompType kind : column) text += static_cast<char>('A' + kind);
    }
    return text;
  }
};
