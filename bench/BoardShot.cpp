// One shot's resolution (path, flight, lock-in and the match rules) on a full Medium board,
// and one play frame on a full board.
#include <benchmark/benchmark.h>

#include <cmath>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/testing/HeadlessGame.h"

namespace {

HeadlessGame::Options MediumGame() {
  HeadlessGame::Options options;
  options.difficulty = DIFF_MEDIUM;
  options.gameNumber = 1234;
  options.maxShots = 0;  // set up only
  return options;
}

void BM_ShotResolutionOnFullMediumBoard(benchmark::State& state) {
  HeadlessGame game(MediumGame());
  game.Run();
  GameBoard& board = game.Board();
  // Copies of what a shot may change, put back at the start of each iteration so that every shot
  // meets the same board.
  const auto map = board.MapValue;
  const auto counts = board.GlompCount;
  const int total = board.TotalGlomps;
  const int score = board.Score;
  DrawingRoutines& geometry = DrawingRoutines::Instance();
  const int danger = geometry.CounterInterval;
  const GlompType kind = board.CurrentGlomp.type;
  float angle = 0.4f;
  for (auto _ : state) {
    board.MapValue = map;
    board.GlompCount = counts;
    board.TotalGlomps = total;
    board.SetScoreWithTwins(score);
    geometry.CounterInterval = danger;
    board.WallDrops = 0;
    // The angle climbs from 0.4 in steps of 0.173 to 2.822, the first value above 2.7, then
    // returns to 0.4: fifteen different shots in turn.
    angle = angle > 2.7f ? 0.4f : angle + 0.173f;
    // Taking off half a turn negates both parts: 0.4 gives about (-0.92, -0.39). AngleY is
    // negative over the whole range.
    geometry.AngleX = std::cos(angle - 3.14159f);
    geometry.AngleY = std::sin(angle - 3.14159f);
    GlompSprite& shot = board.CurrentGlomp;
    shot.type = kind;
    shot.SetPath();
    shot.x = geometry.CenterX;
    shot.y = geometry.CenterY;
    // Handle then runs until the shot leaves this state, so one iteration times a whole flight,
    // however many steps it takes.
    shot.state = GLOMP_FLYING;
    while (shot.state == GLOMP_FLYING) shot.Handle();
    benchmark::DoNotOptimize(board.Score);
  }
}
BENCHMARK(BM_ShotResolutionOnFullMediumBoard);

void BM_PlayFrameOnFullBoard(benchmark::State& state) {
  HeadlessGame::Options options = MediumGame();
  options.useAimer = true;
  HeadlessGame game(options);
  game.Run();
  GameBoard& board = game.Board();
  // Every cell of the playable rows holds a glomp.
  const int cols = DrawingRoutines::Instance().kBallColumns;
  for (int c = 0; c < cols; ++c) {
    // The seven kinds follow each other along rows and columns, so cells next to each other in
    // either direction differ: (3,5) gets 1 and (3,6) gets 2.
    for (int r = 0; r < DrawingRoutines::Instance().kBallRows; ++r) board.MapValue[c][r] = static_cast<GlompType>((c + r) % 7);
  }
  board.FirstTimeWait = false;
  board.MouseClick = false;
  for (auto _ : state) {
    // Nothing is put back here, so each frame goes on from the one before.
    board.RunGame();
    benchmark::DoNotOptimize(board.Pose);
  }
}
BENCHMARK(BM_PlayFrameOnFullBoard);

}  // namespace

BENCHMARK_MAIN();
