// The game in an SDL window: the deployment settings, the player's stores in the data
// folder, the SDL back end and the game scene "Game", run frame by frame until the game or
// the window asks to quit. The game's clock paces the frames.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/WatchMode.h"
#include "app/WindowArgs.h"
#include "devtools/GameWiring.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "platform/core/DeploymentConfig.h"
#include "platform/core/FilePreferenceStore.h"
#include "platform/core/Files.h"
#include "platform/core/PreferenceStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/Analytics.h"

namespace {

struct Args {
  eng::SdlOptions window;
  long frames = -1;  // run until closed
  std::string screenshot;
  bool menu = true;  // start at the title and stay in the menu (--play starts a game at once)
};

void Usage() {
  std::puts(
      "glomp [--frames N] [--screenshot FILE.png|FILE.bmp] [--size WxH] [--landscape]\n"
      "      [--safe-area TOP,BOTTOM,LEFT,RIGHT] [--software] [--silent] [--menu|--play] [--config FILE]\n"
      "Drag to aim, tap to fire. F2 swaps portrait and landscape; Escape is the back key.");
}

bool ParseArgs(int argc, char** argv, Args& a) {
  return ParseArgsWithWindow(argc, argv, a.window, a.screenshot, [&](const std::string& arg, int& i) {
    std::string v;
    if (arg == "--frames" && TakeArgValue(argc, argv, i, v)) {
      a.frames = std::strtol(v.c_str(), nullptr, 10);
      if (a.frames < 1) return false;
    } else if (arg == "--safe-area" && TakeArgValue(argc, argv, i, v)) {
      eng::SafeAreaInsets& s = a.window.insets;
      if (std::sscanf(v.c_str(), "%d,%d,%d,%d", &s.top, &s.bottom, &s.left, &s.right) != 4) return false;
    } else if (arg == "--menu") {
      a.menu = true;
    } else if (arg == "--play") {
      a.menu = false;
    } else if ((arg == "--config" && TakeArgValue(argc, argv, i, v)) || arg.rfind("--config=", 0) == 0) {
      // Read by the deployment settings below.
    } else {
      return false;
    }
    return true;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (WatchModeRequested(argc, argv)) return RunWatchMode(argc, argv);
  Args args;
  if (!ParseArgs(argc, argv, args)) {
    Usage();
    return 2;
  }
  // Deployment values come first: remote-settings defaults and the service are made from them.
  plat::LoadDeploymentConfig(argc, argv);

  const std::string data = plat::PersistentDataPath();
  plat::SetPreferenceStore(std::make_shared<plat::FilePreferenceStore>());
  plat::SetAnalytics(std::make_shared<plat::JsonLinesAnalytics>(data + "/analytics.jsonl"));

  std::string error;
  auto backend = eng::SdlBackend::Create(args.window, error);
  if (!backend) {
    std::fprintf(stderr, "glomp: %s\n", error.c_str());
    return 1;
  }
  eng::Engine& engine = eng::Engine::Get();
  engine.SetBackend(backend.get());

  InstallGameHooks();
  GameScene::Register();
  if (!eng::SceneManager::LoadScene(GameScene::SCENE_NAME)) {
    std::fprintf(stderr, "glomp: the game scene could not be loaded\n");
    return 1;
  }

  // The window opens at the title and goes through start-up to the menu; with --play the
  // first arrival in the menu goes straight into a game on the current difficulty.
  bool started = args.menu;
  for (long frame = 1; args.frames < 0 || frame <= args.frames; ++frame) {
    engine.Frame();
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

  int status = 0;
  if (!args.screenshot.empty() && !backend->SaveLastFrame(args.screenshot, error)) {
    std::fprintf(stderr, "glomp: the screenshot was not saved: %s\n", error.c_str());
    status = 1;
  }
  eng::Engine::Reset();
  engine.SetBackend(nullptr);
  return status;
}
