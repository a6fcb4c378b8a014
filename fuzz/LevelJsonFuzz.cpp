// Level sets from outside (a player's puzzle file, the tutorial board): any text builds a
// board whose counts match its cells, with every cell a kind the board knows inside the
// level's columns and rows, and the danger steps and glomps allowed within their ranges.
// Text without the asked level leaves an empty board.
#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/LoadLevs.h"
#include "board/testing/HeadlessGame.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto* game = new HeadlessGame(HeadlessGame::Options{});
  static const bool quiet = [] {
    LoadLevs::LevelHooks().reportError = [](const std::string&) {};
    return true;
  }();
  (void)quiet;
  if (size < 1) return 0;
  // The first byte picks the level: mostly the first ones, sometimes one past any set.
  const int level = data[0] % 4 == 3 ? data[0] : data[0] % 4;
  const std::string text = fuzz::Text(data + 1, size - 1);

  GameBoard& board = game->Board();
  const bool built = LoadLevs::Instance().LoadMapLevelFromJsonString(level, text);
  const DrawingRoutines& geometry = DrawingRoutines::Instance();

  std::array<int, GameBoard::kBoardKinds> counts{};
  int total = 0;
  for (int c = 0; c < GameBoard::kGridSize; ++c) {
    for (int r = 0; r < GameBoard::kGridSize; ++r) {
      const GlompType kind = board.MapValue[c][r];
      if (c >= geometry.kBallColumns || r >= geometry.kBallRows) {
        fuzz::Check(kind == GLOMP_EMPTY, "a glomp outside the level's columns and rows", text);
        continue;
      }
      fuzz::Check(kind == GLOMP_EMPTY || (kind >= GLOMP_TOBB && kind <= GLOMP_SKULL),
                  "a cell of a kind a level may not hold", text);
      if (kind >= GLOMP_TOBB && kind <= GLOMP_SKULL) {
        counts[kind] += 1;
        total += 1;
      }
    }
  }
  fuzz::Check(board.TotalGlomps == total, "TotalGlomps differs from the cells", text);
  for (int k = 0; k < GameBoard::kBoardKinds; ++k) fuzz::Check(board.GlompCount[k] == counts[k], "GlompCount differs", text);
  fuzz::Check(geometry.kBallColumns >= 1 && geometry.kBallColumns <= GameBoard::kGridSize, "columns out of range", text);
  fuzz::Check(geometry.kBallRows >= 1 && geometry.kBallRows <= GameBoard::kGridSize, "rows out of range", text);
  if (built) {
    fuzz::Check(geometry.DangerIncrements >= LoadLevs::kMinDangerSteps &&
                    geometry.DangerIncrements <= LoadLevs::kMaxDangerSteps,
                "danger steps out of range", text);
    fuzz::Check(board.GlompsAllowed >= LoadLevs::kMinBallsAllowed && board.GlompsAllowed <= LoadLevs::kMaxBallsAllowed,
                "glomps allowed out of range", text);
  } else {
    fuzz::Check(total == 0, "a refused level left glomps on the board", text);
  }
  return 0;
}
