// One frame of the between-games menu with nothing happening, for a returning player on
// the headless back end: the mode machine, the menu's routines and the draw list with its
// picture hash. Nothing changes on screen, so after the first frame none is presented;
// "presented" counts the frames that were (0 is the goal), "reused" those whose draw list
// was kept because nothing it is built from changed, "allocations" the heap allocations
// per frame.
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

void BM_IdleMenuFrame(benchmark::State& state) {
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
    const int before = backend.presentedFrames();
    const std::int64_t reusedBefore = eng::Engine::Get().reusedFrames();
    const long long allocationsBefore = bench::Allocations();
    for (auto _ : state) backend.Step(1, 100);
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(bench::Allocations() - allocationsBefore),
                                                       benchmark::Counter::kAvgIterations);
    state.counters["reused"] = benchmark::Counter(
        static_cast<double>(eng::Engine::Get().reusedFrames() - reusedBefore), benchmark::Counter::kAvgIterations);
    state.counters["presented"] = backend.presentedFrames() - before;
    state.counters["items"] = static_cast<double>(backend.LastFrame().items.size());
    LoadGameManagerScene::ForgetSceneSingletons();
  }
}
BENCHMARK(BM_IdleMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
