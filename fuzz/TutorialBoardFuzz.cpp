// The tutorial's board as the remote settings deliver it: a new player's first game starts on
// it when it reads and on an ordinary Child board when it does not. Either way the board the
// game sets up keeps to the level's columns and rows with counts that agree with the glomps in
// play, and stays so while a few shots are played on it.
#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/LoadLevs.h"
#include "board/testing/HeadlessGame.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    LoadLevs::LevelHooks().reportError = [](const std::string&) {};
    return true;
  }();
  (void)quiet;
  const std::string text = fuzz::Text(data, size);

  HeadlessGame::Options options;
  options.difficulty = DIFF_CHILD;
  options.tutorialBoard = text;
  // A few shots up the middle and to each side, each resolved before the next.
  options.angles = {1.570795f, 0.7f, 2.4f};
  options.maxFrames = 200;
  options.maxShots = 3;
  HeadlessGame game(options);

  int frames = 0;
  game.Run([&](const GameBoard& board) {
    ++frames;
    const DrawingRoutines& geometry = DrawingRoutines::Instance();
    fuzz::Check(geometry.kBallColumns >= 1 && geometry.kBallColumns <= GameBoard::kGridSize, "columns out of range",
                text);
    fuzz::Check(geometry.kBallRows >= 1 && geometry.kBallRows <= GameBoard::kGridSize, "rows out of range", text);
    const std::string mismatch = HeadlessGame::CountMismatch(board);
    fuzz::Check(mismatch.empty(), "counts disagree with the glomps in play:", mismatch);
    for (int c = geometry.kBallColumns; c < GameBoard::kGridSize; ++c)
      for (int r = 0; r < GameBoard::kGridSize; ++r)
        fuzz::Check(board.MapValue[c][r] == GLOMP_EMPTY, "a glomp outside the level's columns", text);
  });
  fuzz::Check(frames > 0, "the first game never started", text);
  return 0;
}
