/*
 * Turns level records into a playable board and composes the label that names the level. LoadMap
 * fills TheMap from the resource; BuildMapFromFile picks a record from it, while
 * LoadMapLevelFromJsonString parses a set of its own. Both end in BuildBoardFromLevel, which
 * writes the shared geometry in DrawingRoutines and then the live GameBoard. Input that cannot be
 * used is reported and replaced by an empty board, so the callers still get a consistent one.
 */
#include "board/LoadLevs.h"

#include <algorithm>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/Glomp.h"
#include "foundation/AnalyticsComponent.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

std::unique_ptr<LoadLevs> LoadLevs::instance;

LoadLevs& LoadLevs::Instance() {
  if (!instance) instance.reset(new LoadLevs());
  return *instance;
}

void LoadLevs::setAsNull() { instance.reset(); }

// The hooks live apart from the instance, so slots that were installed once outlast setAsNull,
// which drops the loaded set and CurrLevel.
LoadLevs::Hooks& LoadLevs::LevelHooks() {
  static Hooks hooks;
  return hooks;
}

namespace {
// The warning is logged in either case; an installed hook takes the place of the analytics event
// rather than adding to it.
void ReportLevelError(const std::string& message) {
  plat::LogWarning(message);
  const auto& hook = LoadLevs::LevelHooks().reportError;
  if (hook) {
    hook(message);
  } else {
    AnalyticsComponent::ErrorDetected(message);
  }
}
}  // namespace

void LoadLevs::LoadMap() {
  const auto& other = LevelHooks().useOtherPuzzleSource;
  // With another source chosen, TheMap stays as it is; filling it is then not done here.
  if (other && other()) return;
  MakeDefaultLevel();
}

void LoadLevs::MakeDefaultLevel() {
  const auto& reader = LevelHooks().readTextResource;
  const std::optional<std::string> text = reader ? reader(LEVELS_RESOURCE) : plat::LoadTextResource(LEVELS_RESOURCE);
  if (!text) {
    ReportLevelError("LoadLevs: the level set resource could not be read");
    return;
  }
  std::optional<LevGrp> set = ParseLevGrp(*text);
  if (!set) {
    ReportLevelError("LoadLevs: the level set resource is not a valid level set");
    return;
  }
  TheMap = std::move(*set);
}

namespace {

// A level as good as the board can play it: danger steps and allowance held to their
// ranges, with one report naming what was out of range.
MapLevel InRange(const MapLevel& level) {
  MapLevel held = level;
  // A level without these keys arrives with 0 for both and is played with 1 and 1; one asking for
  // 20 steps and 10000 glomps gets 20 and 9999.
  held.DangerSteps = std::clamp(level.DangerSteps, LoadLevs::kMinDangerSteps, LoadLevs::kMaxDangerSteps);
  held.BallsAllowed = std::clamp(level.BallsAllowed, LoadLevs::kMinBallsAllowed, LoadLevs::kMaxBallsAllowed);
  if (held.DangerSteps != level.DangerSteps || held.BallsAllowed != level.BallsAllowed) {
    ReportLevelError(plat::Format("LoadLevs: a level asks for {0} danger steps and {1} glomps; it is played with "
                                  "{2} and {3}",
                                  level.DangerSteps, level.BallsAllowed, held.DangerSteps, held.BallsAllowed));
  }
  return held;
}

// The empty board that stands in for a level that cannot be read (already reported).
MapLevel EmptyLevel() {
  const DrawingRoutines& geometry = DrawingRoutines::Instance();
  MapLevel empty;
  empty.MapValueOneDimention.fill(GLOMP_EMPTY);
  empty.kBallColumns = geometry.kBallColumns;
  empty.kBallSize = geometry.kBallSize;
  empty.DangerSteps = std::clamp(geometry.DangerIncrements, LoadLevs::kMinDangerSteps, LoadLevs::kMaxDangerSteps);
  const GameBoard* board = GameBoard::Board();
  empty.BallsAllowed =
      std::clamp(board ? board->GlompsAllowed : 0, LoadLevs::kMinBallsAllowed, LoadLevs::kMaxBallsAllowed);
  return empty;
}

}  // namespace

void LoadLevs::BuildBoardFromLevel(const MapLevel& outside) {
  const MapLevel level = InRange(outside);
  GameBoard* board = GameBoard::Board();
  DrawingRoutines& geometry = DrawingRoutines::Instance();
  // Columns from outside are held to the stored grid.
  geometry.kBallColumns = std::clamp(level.kBallColumns, 1, GameBoard::kGridSize);
  // Any size other than the small one counts as big, so the row count is 14 or 10 whatever the
  // record says.
  const bool small = level.kBallSize == Glomp::SMALL_GLOMP_SIZE;
  geometry.kBallSize = small ? Glomp::SMALL_GLOMP_SIZE : Glomp::BIG_GLOMP_SIZE;
  geometry.kBallRows = small ? 14 : 10;
  geometry.DangerIncrements = level.DangerSteps;
  // The geometry is set even when there is no live board; the rest needs one.
  if (board == nullptr) return;
  // The whole stored grid is cleared, not just the columns and rows in play, or balls of a larger
  // earlier level would remain outside the new area.
  for (int c = 0; c < GameBoard::kGridSize; ++c) {
    for (int r = 0; r < GameBoard::kGridSize; ++r) {
      board->MapValue[c][r] = GLOMP_EMPTY;
      board->AnimGlomp[c][r].state = GLOMP_DONOTHING;
    }
  }
  board->GlompCount.fill(0);
  board->TotalGlomps = 0;
  board->GlompsAllowed = level.BallsAllowed;
  for (int c = 0; c < geometry.kBallColumns; ++c) {
    for (int r = 0; r < geometry.kBallRows; ++r) {
      // Records can reach this public method without passing through the parser, so the kind is
      // checked again before it is used as an index into GlompCount.
      const GlompType kind = SanitizeLevelKind(level.MapValue(c, r));
      board->MapValue[c][r] = kind;
      if (kind >= GLOMP_TOBB && kind <= GLOMP_SKULL) {
        board->GlompCount[kind] += 1;
        board->TotalGlomps += 1;
      }
    }
  }
}

void LoadLevs::BuildMapFromFile(int LevNo) {
  if (LevNo < 0 || LevNo >= static_cast<int>(TheMap.Map.size())) {
    ReportLevelError(plat::Format("LoadLevs: level {0} is not in the level set", LevNo));
    BuildBoardFromLevel(EmptyLevel());
    return;
  }
  BuildBoardFromLevel(TheMap.Map[LevNo]);
}

bool LoadLevs::LoadMapLevelFromJsonString(int LevNo, const std::string& puzzlesAsJson) {
  std::optional<LevGrp> set = ParseLevGrp(puzzlesAsJson);
  if (!set || LevNo < 0 || LevNo >= static_cast<int>(set->Map.size())) {
    ReportLevelError(plat::Format("LoadLevs: level {0} could not be read from the given level set", LevNo));
    BuildBoardFromLevel(EmptyLevel());
    return false;
  }
  BuildBoardFromLevel(set->Map[LevNo]);
  return true;
}

// The stored difficulty decides the wording. Puzzle numbers the level from one, so LevNo 0 reads
// "1", and adds its name; Journey goes by CurrLevel instead of LevNo, where 4 gives "Evil #1".
std::string LoadLevs::LevelLabelText(int LevNo) const {
  const Hooks& hooks = LevelHooks();
  const Difficulty difficulty = hooks.storedDifficulty ? hooks.storedDifficulty() : DIFF_CHILD;
  std::string title;
  std::string value;
  float titleSize = 5;
  float valueSize = 4;
  if (difficulty == DIFF_PUZZLE) {
    title = plat::Format("{0:D}", LevNo + 1);
    if (LevNo >= 0 && LevNo < static_cast<int>(TheMap.Map.size())) {
      value = TheMap.Map[LevNo].Name;
      // A name never given is a run of NUL characters; a text element shows nothing for it.
      value.erase(std::remove(value.begin(), value.end(), '\0'), value.end());
    }
    titleSize = 8;
    valueSize = 5;
  } else if (difficulty == DIFF_JOURNEY) {
    static const char* kStages[] = {"Child", "Easy", "Medium", "Hard"};
    title = "Journey:";
    value = CurrLevel >= 0 && CurrLevel <= 3 ? std::string(kStages[CurrLevel])
                                              : plat::Format("Evil #{0:D}", CurrLevel - 3);
  } else if (hooks.tutorialFlowActive && hooks.tutorialFlowActive()) {
    title = "";
    value = "Getting Started";
    titleSize = 8;
    valueSize = 5;
  } else {
    title = "Game No.";
    const GameBoard* board = GameBoard::Board();
    value = plat::Format("{0:D}", board != nullptr ? board->GameNumber : 0);
  }
  if (hooks.quarlesGui && hooks.quarlesGui()) {
    return plat::Format(" <color=#0303FF> {0} {1}</color>", title, value);
  }
  const float deviceHeight = hooks.deviceScreenHeight ? hooks.deviceScreenHeight() : DrawingRoutines::SCREEN_HEIGHT();
  // Sizes are percentages of a height, cut to whole pixels. The title goes by the device's height
  // and the value by the safe area's: with 2400 and 2200, a title size of 5 gives 120 pixels and a
  // value size of 4 gives 88.
  const int titlePixels = static_cast<int>(titleSize * deviceHeight / 100);
  const int valuePixels = static_cast<int>(valueSize * DrawingRoutines::SCREEN_HEIGHT() / 100);
  return plat::Format(" <size={0}><color={1}> {2}</color> </size><size={3}><color={4}>{5}</color></size>", titlePixels,
                      "#FF6666FF", title, valuePixels, "#FFFFB2FF", value);
}

void LoadLevs::DrawLevelName(int LevNo) {
  const auto& hook = LevelHooks().setLevelLabel;
  if (hook) hook(LevelLabelText(LevNo));
}
