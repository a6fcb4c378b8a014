#include "app/WatchMode.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "board/DrawingRoutines.h"
#include "board/PlayFieldDrawObjects.h"
#include "board/Timing.h"
#include "board/testing/HeadlessGame.h"
#include "foundation/MeshPooling.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/SdlBackend.h"

int RunWatchMode(const GameArgs& args) {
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
