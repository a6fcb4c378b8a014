// The game in an SDL window: the deployment settings, the player's stores in the data
// folder, the SDL back end and the game scene "Game", run frame by frame until the game or
// the window asks to quit. The game's clock paces the frames.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>

#include "app/WatchMode.h"
#include "app/GameArgs.h"
#include "devtools/GameWiring.h"
#include "devtools/OldPrefFile.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "online/DynamicLinkManager.h"
#include "platform/core/DeploymentConfig.h"
#include "platform/core/FilePreferenceStore.h"
#include "platform/core/Files.h"
#include "platform/core/PreferenceStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/Analytics.h"

namespace {

// A deployment settings file named on the command line or in GLOMP_CONFIG must be there:
// silently running on the built-in values would hide a typo in its name.
bool NamedConfigUsable(const GameArgs& args) {
  std::string path = args.config;
  if (path.empty())
    if (const char* env = std::getenv("GLOMP_CONFIG"); env && *env) path = env;
  std::string error;
  if (path.empty() || CheckConfigFile(path, error)) return true;
  std::fprintf(stderr, "glomp: %s\n", error.c_str());
  return false;
}

// With GLOMP_LAUNCH_NS (the launch time, CLOCK_REALTIME nanoseconds, as
// scripts/measure-window sets it) the game reports when its first frame and its menu were
// shown; without it, nothing.
class StartupTimes {
 public:
  StartupTimes() {
    if (const char* env = std::getenv("GLOMP_LAUNCH_NS"); env && *env) launch_ = std::atoll(env);
  }
  void AfterFrame(const eng::SdlBackend& backend) {
    if (launch_ == 0 || menuShown_) return;
    if (!firstShown_ && backend.presentedFrames() > 0) {
      firstShown_ = true;
      Report("first-frame-ms");
      std::fprintf(stderr, "glomp-timing renderer=%s\n", backend.rendererName().c_str());
    }
    GameManager* gm = eng::GameObject::FindObjectOfType<GameManager>();
    if (gm != nullptr && gm->Mode == MODE_BETWEENGAMES) {
      menuShown_ = true;
      Report("menu-ms");
    }
  }

 private:
  void Report(const char* what) const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    const long long now = static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
    std::fprintf(stderr, "glomp-timing %s=%.1f\n", what, static_cast<double>(now - launch_) / 1e6);
  }
  long long launch_ = 0;
  bool firstShown_ = false, menuShown_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  GameArgs args;
  std::string error;
  if (!ParseGameArgs(argc, argv, args, error)) {
    std::fprintf(stderr, "glomp: %s\n", error.c_str());
    std::fprintf(stderr, "%s\n", GameUsage(args.watch));
    return 2;
  }
  // The developer's reader of the desktop game's preference file opens no window.
  if (!args.oldPrefs.empty()) return devtools::RunOldPrefFileCommand(args.oldPrefs, std::cout, std::cerr);
  if (!NamedConfigUsable(args)) return 2;
  // While the process is still alone: the renderer probe forks.
  eng::SdlBackend::StartRendererProbe(args.window);
  if (args.watch) return RunWatchMode(args);
  // Deployment values come first: remote-settings defaults and the service are made from them.
  plat::LoadDeploymentConfig(argc, argv);

  const std::string data = plat::PersistentDataPath();
  plat::SetPreferenceStore(std::make_shared<plat::FilePreferenceStore>());
  plat::SetAnalytics(std::make_shared<plat::JsonLinesAnalytics>(data + "/analytics.jsonl",
                                                                data + "/analytics_custom.jsonl"));

  auto backend = eng::SdlBackend::Create(args.window, error);
  if (!backend) {
    std::fprintf(stderr, "glomp: %s\n", error.c_str());
    return 1;
  }
  eng::Engine& engine = eng::Engine::Get();
  engine.SetBackend(backend.get());

  InstallGameHooks();
  // The link the game was opened with waits in the link receiver until the controller
  // listens at the end of its start-up.
  if (!args.link.empty()) DynamicLinkManager::instance().OnDynamicLink(args.link);
  GameScene::Register();
  if (!eng::SceneManager::LoadScene(GameScene::SCENE_NAME)) {
    std::fprintf(stderr, "glomp: the game scene could not be loaded\n");
    return 1;
  }

  // The window opens at the title and goes through start-up to the menu; with --play the
  // first arrival in the menu goes straight into a game on the current difficulty.
  bool started = args.menu;
  StartupTimes startup;
  for (long frame = 1; args.frames < 0 || frame <= args.frames; ++frame) {
    engine.Frame();
    startup.AfterFrame(*backend);
    if (engine.quitRequested()) break;
    if (started) continue;
    // Looked up without making one: during a restart there is briefly no controller.
    GameManager* gm = eng::GameObject::FindObjectOfType<GameManager>();
    if (gm != nullptr && gm->Mode == MODE_BETWEENGAMES) {
      started = true;
      gm->OnNewGameButtonClick();
    }
  }
  engine.ApplicationQuit();
  plat::GetPreferenceStore().Flush();
  // The data folder's store goes here, not among the statics at exit: a save that failed
  // is retried once more by its destructor while everything it uses is still alive.
  plat::SetPreferenceStore(nullptr);

  int status = 0;
  if (!args.screenshot.empty() && !backend->SaveLastFrame(args.screenshot, error)) {
    std::fprintf(stderr, "glomp: the screenshot was not saved: %s\n", error.c_str());
    status = 1;
  }
  eng::Engine::Reset();
  engine.SetBackend(nullptr);
  return status;
}
