// One frame of the whole game with nothing happening, for a returning player on the
// headless back end with every layer installed: the mode machine, the screens' routines
// and the draw list with its picture hash. The idle menu changes nothing on screen, so
// after its first frame none is presented; the idle game is a game just begun that the
// player does not touch (the glomps blink, the gun waits). "presented" counts the frames
// whose picture differed from the last one shown, "reused" those whose draw list was kept
// because nothing it is built from changed, "allocations" the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/CountingAllocator.h"
#include "devtools/GameWiring.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/LoadGameManagerScene.h"
#include "foundation/PlayerData.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

void IdleFrames(benchmark::State& state, bool inGame, std::int64_t frameMillis) {
  plat::SetLogSink([](plat::LogLevel, std::string_view) {});
  {
    eng::HeadlessBackend backend;
    plat::SetPreferenceStore(std::make_shared<plat::MemoryPreferenceStore>());
    PlayerData::ForgetProcessState();
    PlayerData::Version(eng::Application::version());
    PlayerData::AcceptedPrivacyPolicy(true);
    PlayerData::LastActiveDate(plat::GetClock().UtcNow());  // the daily reward is taken
    InstallGameHooks();  // every layer, as the game runs
    GameScene::Register();
    eng::SceneManager::LoadScene(GameScene::SCENE_NAME);
    for (int i = 0; i < 100 && GameManager::Instance()->Mode != MODE_BETWEENGAMES; ++i) backend.Step(1, 100);
    if (GameManager::Instance()->Mode != MODE_BETWEENGAMES) {
      state.SkipWithError("the menu was not reached");
      return;
    }
    backend.Step(50, 100);  // the menu settles (its panels slide in)
    if (inGame) {
      GameManager::Instance()->OnNewGameButtonClick();
      backend.Step(200, frameMillis);  // the wall comes down and the gun loads
      if (GameManager::Instance()->Mode != MODE_PLAYGAME) {
        state.SkipWithError("no game began");
        return;
      }
    }
    const int before = backend.presentedFrames();
    const std::int64_t reusedBefore = eng::Engine::Get().reusedFrames();
    const long long allocationsBefore = bench::Allocations();
    for (auto _ : state) backend.Step(1, frameMillis);
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(bench::Allocations() - allocationsBefore),
                                                       benchmark::Counter::kAvgIterations);
    state.counters["reused"] = benchmark::Counter(
        static_cast<double>(eng::Engine::Get().reusedFrames() - reusedBefore), benchmark::Counter::kAvgIterations);
    state.counters["presented"] = benchmark::Counter(static_cast<double>(backend.presentedFrames() - before),
                                                     benchmark::Counter::kAvgIterations);
    state.counters["items"] = static_cast<double>(backend.LastFrame().items.size());
    LoadGameManagerScene::ForgetSceneSingletons();
  }
}

void BM_IdleMenuFrame(benchmark::State& state) { IdleFrames(state, false, 100); }
BENCHMARK(BM_IdleMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_IdleGameFrame(benchmark::State& state) { IdleFrames(state, true, 20); }
BENCHMARK(BM_IdleGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
