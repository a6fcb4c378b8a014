#pragma once
// The Puzzle level set: the loaded set, the current play position, the board of one level
// and the level label shown above the play field.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "board/MapLevel.h"

class GameBoard;

class LoadLevs {
 public:
  static constexpr const char* LEVELS_RESOURCE = "Puzzles/levels";
  // What a level from outside may ask for. Below one danger step every non-matching shot
  // would drop the wall and the danger bar would divide by zero; the bounds above are far
  // beyond any board of the game (16 steps, 500 glomps) and keep the arithmetic small.
  static constexpr int kMinDangerSteps = 1, kMaxDangerSteps = 100;
  static constexpr int kMinBallsAllowed = 1, kMaxBallsAllowed = 9999;

  static LoadLevs& Instance();
  static void setAsNull();

  int CurrLevel = 0;
  LevGrp TheMap;

  // Loads the set from the resource unless another puzzle source is chosen.
  void LoadMap();
  // Replaces the set with the one parsed from the resource; a missing or unreadable
  // resource keeps the set held so far and is reported.
  void MakeDefaultLevel();
  void MakePreloadedLevel() {}
  // Builds the board from level LevNo of the loaded set; a level number outside the set
  // leaves an empty board.
  void BuildMapFromFile(int LevNo);
  // Parses a set from the text and builds the board from its level LevNo; the loaded set
  // is not changed. Returns false (and leaves an empty board) when the text holds no such
  // level.
  bool LoadMapLevelFromJsonString(int LevNo, const std::string& puzzlesAsJson);

  // Writes the level label (through the LevelLabel slot).
  void DrawLevelName(int LevNo);
  // The label text for level LevNo.
  std::string LevelLabelText(int LevNo) const;

  // What the set and its label need from the layers above; every slot is optional.
  struct Hooks {
    std::function<std::optional<std::string>(const std::string&)> readTextResource;  // default: the resource folder
    std::function<bool()> useOtherPuzzleSource;  // a user file or the preloaded set; default false
    std::function<Difficulty()> storedDifficulty;  // default Child
    std::function<bool()> tutorialFlowActive;      // default false
    std::function<bool()> quarlesGui;              // default false
    std::function<float()> deviceScreenHeight;     // default the safe area's height
    std::function<void(const std::string&)> setLevelLabel;
    std::function<void(const std::string&)> reportError;  // default: analytics error event
  };
  static Hooks& LevelHooks();

  // Builds the board of one level into the live board and the play-field geometry.
  static void BuildBoardFromLevel(const MapLevel& level);

 private:
  LoadLevs() = default;
  static std::unique_ptr<LoadLevs> instance;
};
