// Start-up with the local service stand-ins, for a returning player: from loading the game
// scene to its first drawn frame, and to the first frame of the between-games menu. The
// headless back end's fake clock makes the frame pacing's sleeps free, so this is the work
// start-up costs; the pacing adds at most one title frame period (100 ms) on top.
#include <benchmark/benchmark.h>

#include <memory>

#include "devtools/GameWiring.h"
#include "content/PictureLibrary.h"
#include "content/SoundLibrary.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/LoadGameManagerScene.h"
#include "foundation/PlayerData.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// Runs one start-up and returns the frames it took to reach the menu (0: it did not).
int StartUp(bool toMenu) {
  eng::HeadlessBackend backend;
  plat::SetPreferenceStore(std::make_shared<plat::MemoryPreferenceStore>());
  PlayerData::ForgetProcessState();
  PlayerData::Version(eng::Application::version());
  PlayerData::AcceptedPrivacyPolicy(true);
  PlayerData::LastActiveDate(plat::GetClock().UtcNow());  // the daily reward is taken
  InstallGameHooks();  // every layer, as the game runs
  GameScene::Register();
  eng::SceneManager::LoadScene(GameScene::SCENE_NAME);
  backend.Step(1);
  int frames = 1;
  if (toMenu) {
    while (frames < 50 && GameManager::Instance()->Mode != MODE_BETWEENGAMES) {
      backend.Step(1);
      ++frames;
    }
    if (GameManager::Instance()->Mode == MODE_BETWEENGAMES) {
      backend.Step(1);  // the menu's first frame
      ++frames;
    } else {
      frames = 0;
    }
  }
  // As a restart does, so that every round starts from a fresh run.
  LoadGameManagerScene::ForgetSceneSingletons();
  return frames;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  plat::SetLogSink([](plat::LogLevel, std::string_view) {});
  for (auto _ : state) benchmark::DoNotOptimize(StartUp(false));
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_StartupToFirstMenuFrame(benchmark::State& state) {
  plat::SetLogSink([](plat::LogLevel, std::string_view) {});
  int frames = 0;
  for (auto _ : state) frames = StartUp(true);
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond);

// What drawing every picture of the game would cost (start-up draws only those the first
// screen shows, when they are shown): the painter's own speed.
void BM_DrawEveryPicture(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& name : content::PictureNames()) benchmark::DoNotOptimize(content::GeneratePicture(name));
  state.counters["pictures"] = static_cast<double>(content::PictureNames().size());
}
BENCHMARK(BM_DrawEveryPicture)->Unit(benchmark::kMillisecond);

// The same for every sound (each is synthesized when first played).
void BM_SynthesizeEverySound(benchmark::State& state) {
  for (auto _ : state)
    for (const content::SoundInfo& s : content::SoundCatalogue()) benchmark::DoNotOptimize(content::GenerateSound(s.name));
}
BENCHMARK(BM_SynthesizeEverySound)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
