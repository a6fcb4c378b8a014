#include "app/WatchMode.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/WindowArgs.h"
#include "board/DrawingRoutines.h"
#include "board/PlayFieldDrawObjects.h"
#include "board/Timing.h"
#include "board/testing/HeadlessGame.h"
#include "foundation/MeshPooling.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/SdlBackend.h"

namespace {

struct WatchArgs {
  eng::SdlOptions window;
  int difficulty = DIFF_EASY;
  int gameNumber = 1;
  long frames = -1;
  std::string screenshot;
};

void Usage() {
  std::puts(
      "glomp --watch [--difficulty 0-8] [--game N] [--frames N] [--screenshot FILE.png|FILE.bmp]\n"
      "              [--size WxH] [--landscape] [--software] [--silent]\n"
      "Plays a scripted game and shows it; closes at the end of the game or after N frames.");
}

bool ParseNumber(const std::string& text, long low, long high, long& out) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || v < low || v > high) return false;
  out = v;
  return true;
}

bool Parse(int argc, char** argv, WatchArgs& a) {
  return ParseArgsWithWindow(argc, argv, a.window, a.screenshot, [&](const std::string& arg, int& i) {
    std::string v;
    long n = 0;
    if (arg == "--watch") {
    } else if (arg == "--difficulty" && TakeArgValue(argc, argv, i, v) &&
               ParseNumber(v, DIFF_CHILD, DIFF_ARMAGEDDON, n)) {
      a.difficulty = static_cast<int>(n);
    } else if (arg == "--game" && TakeArgValue(argc, argv, i, v) && ParseNumber(v, 0, 2147483647L, n)) {
      a.gameNumber = static_cast<int>(n);
    } else if (arg == "--frames" && TakeArgValue(argc, argv, i, v) && ParseNumber(v, 1, 10000000L, n)) {
      a.frames = n;
    } else {
      return false;
    }
    return true;
  });
}

}  // namespace

bool WatchModeRequested(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--watch") return true;
  return false;
}

int RunWatchMode(int argc, char** argv) {
  WatchArgs args;
  if (!Parse(argc, argv, args)) {
    Usage();
    return 2;
  }
  std::string error;
  auto backend = eng::SdlBackend::Create(args.window, error);
  if (!backend) {
    std::fprintf(stderr, "glomp: %s\n", error.c_str());
    return 1;
  }
  eng::Engine& engine = eng::Engine::Get();
  engine.SetBackend(backend.get());
  engine.Frame();  // takes the window's size and safe area

  HeadlessGame::Options options;
  options.difficulty = static_cast<Difficulty>(args.difficulty);
  options.gameNumber = args.gameNumber;
  options.angles = {1.25f, 1.9f, 1.57f, 1.05f, 2.1f, 1.4f, 1.75f, 0.9f, 2.25f};
  if (args.frames > 0) options.maxFrames = static_cast<int>(args.frames);
  HeadlessGame game(options);
  PlayFieldDrawObjects::Build();
  // The board's play frame draws the play screen itself (and steps the wall and the danger
  // bar with it), so a shown frame only refreshes the score signs and presents.
  DrawingRoutines::DrawingHooks().useFastDraw = [] { return true; };
  DrawingRoutines::DrawingHooks().gameSpeed = [] { return 1.0f; };

  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::milliseconds(static_cast<int>(Timing::kMillisPerTimeUnit));
  auto next = Clock::now();
  long shown = 0;
  auto show = [&](GameBoard& board) {
    if (engine.quitRequested()) return;
    board.ShowScore();
    engine.Frame();
    ++shown;
    next += period;
    std::this_thread::sleep_until(next);
  };
  const HeadlessGame::Result result = game.Run([&](const GameBoard&) { show(game.Board()); });

  // A won board runs its bonus screen to the end.
  GameBoard& board = game.Board();
  while (board.Mode == MODE_BONUS && !engine.quitRequested() && (args.frames < 0 || shown < args.frames)) {
    Timing::Instance().timefactor = 1;
    board.RunGame();
    board.DoBonus();
    show(board);
  }
  // The last board stays up a moment.
  for (int i = 0; i < 30 && args.frames < 0 && !engine.quitRequested(); ++i) show(board);

  std::printf("%s", HeadlessGame::Trace(result).c_str());
  int status = 0;
  if (!args.screenshot.empty() && !backend->SaveLastFrame(args.screenshot, error)) {
    std::fprintf(stderr, "glomp: %s\n", error.c_str());
    status = 1;
  }
  PlayFieldDrawObjects::Drop();
  MeshPooling::setAsNull();
  engine.SetBackend(nullptr);
  return status;
}
