// One play frame's whole CPU cost on a full board: the board step (aim, sprites, robot),
// the play screen's drawing (ball pictures, meshes of the wall, the danger bar and the
// robot, the score signs) and the engine frame that builds the draw list, on the headless
// back end. The still-aim frame is the same with the aim held still (the glomps still blink
// and the crosshair still eases in): "presented" counts the frames whose picture differed
// from the last one shown, "reused" those whose draw list was kept because nothing it is
// built from changed. The unchanged frame is the engine's frame alone over that board: no
// game step, so nothing changes. "allocations" counts the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/CountingAllocator.h"
#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/GameBoardUIElementCanvas.h"
#include "board/KaboomSprite.h"
#include "board/PlayFieldDrawObjects.h"
#include "board/Robot.h"
#include "board/Timing.h"
#include "foundation/MeshGLCoordinateStack.h"
#include "foundation/MeshPooling.h"
#include "foundation/RandomGenerator.h"
#include "platform/core/PreferenceStore.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

class FullBoard : public GameBoard {
 protected:
  Difficulty StoredDifficulty() const override { return DIFF_MEDIUM; }
  bool UseAimer() const override { return true; }
  AimInput ReadAimInput() override { return AimInput{}; }
};

enum class Frame { MovingAim, StillAim, EngineOnly };

void PlayFrameOnFullBoard(benchmark::State& state, int width, int height, Frame frame) {
  auto previousStore = plat::SetPreferenceStore(std::make_shared<plat::MemoryPreferenceStore>());
  {
    eng::HeadlessBackend app(width, height);
    PlayFieldDrawObjects::Build();
    DrawingRoutines::DrawingHooks().useFastDraw = [] { return true; };
    DrawingRoutines::DrawingHooks().gameSpeed = [] { return 1.0f; };
    FullBoard board;
    RandomGenerator::PutSeed(99);
    board.SetupNewGame();
    board.nextLevel();
    // Every playable cell but the last two rows holds a glomp.
    DrawingRoutines& d = DrawingRoutines::Instance();
    for (int c = 0; c < d.kBallColumns; ++c)
      for (int r = 0; r < d.kBallRows - 2; ++r)
        if (board.LegalSpace(c, r)) board.MapValue[c][r] = static_cast<GlompType>((c * 7 + r * 3) % 7);
    board.SetMode(MODE_PLAYGAME, DONT_SET_OLD_MODE, MODE_PLAYGAME);
    Timing::Instance().timefactor = 1;
    float angle = 0.5f;
    board.GunAngle = 1.2f;
    for (int i = 0; i < 50; ++i) {  // the robot and the elevator come to rest
      board.RunGame();
      board.ShowScore();
      app.Step(1);
    }
    const int presentedBefore = app.presentedFrames();
    const std::int64_t reusedBefore = eng::Engine::Get().reusedFrames();
    const long long allocationsBefore = bench::Allocations();
    for (auto _ : state) {
      if (frame != Frame::EngineOnly) {
        if (frame == Frame::MovingAim) angle = angle > 2.6f ? 0.5f : angle + 0.01f;
        else angle = 1.2f;
        board.GunAngle = angle;
        board.RunGame();
        board.ShowScore();
      }
      app.Step(1);
      benchmark::DoNotOptimize(app.LastFrame().items.size());
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(bench::Allocations() - allocationsBefore),
                                                       benchmark::Counter::kAvgIterations);
    state.counters["drawn"] = static_cast<double>(app.LastFrame().items.size());
    state.counters["presented"] = benchmark::Counter(app.presentedFrames() - presentedBefore,
                                                     benchmark::Counter::kAvgIterations);
    state.counters["reused"] = benchmark::Counter(
        static_cast<double>(eng::Engine::Get().reusedFrames() - reusedBefore), benchmark::Counter::kAvgIterations);
    PlayFieldDrawObjects::Drop();
    MeshPooling::setAsNull();
    MeshGLCoordinateStack::setAsNull();
    GameBoardUIElementCanvas::setAsNull();
    Robot::setAsNull();
    KaboomSprite::setAsNull();
    Timing::setAsNull();
    DrawingRoutines::setAsNull();
  }
  plat::SetPreferenceStore(previousStore);
}

void BM_PlayFramePortrait(benchmark::State& state) { PlayFrameOnFullBoard(state, 1080, 1920, Frame::MovingAim); }
void BM_PlayFrameLandscape(benchmark::State& state) { PlayFrameOnFullBoard(state, 1920, 1080, Frame::MovingAim); }
void BM_UnchangedPlayFrame(benchmark::State& state) { PlayFrameOnFullBoard(state, 1080, 1920, Frame::StillAim); }
void BM_UnchangedEngineFrame(benchmark::State& state) {
  PlayFrameOnFullBoard(state, 1080, 1920, Frame::EngineOnly);
}

}  // namespace

BENCHMARK(BM_PlayFramePortrait)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameLandscape)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnchangedPlayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnchangedEngineFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
