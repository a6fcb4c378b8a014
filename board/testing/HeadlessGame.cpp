/*
 * Plays a scripted game with no screen or player, on a fake clock and in-memory preferences, and
 * records each shot and the final board. The constructor replaces the process-wide clock,
 * preference store and scene hooks and the destructor puts them back; both reset the game's
 * singletons, so two instances must not be alive together. Run sets up a new game and then repeats
 * one frame: aim and click if the gun is ready, let the board run, advance the fake clock and
 * close the frame with TimerCycle. It stops on a win, a loss, another mode or a limit, and Trace
 * turns the result into text.
 */
#include "board/testing/HeadlessGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "board/DrawingRoutines.h"
#include "board/GlobalMembers.h"
#include "board/KaboomSprite.h"
#include "board/LevelData.h"
#include "board/LoadLevs.h"
#include "board/Robot.h"
#include "board/Timing.h"
#include "foundation/PlayerData.h"
#include "platform/core/Clock.h"
#include "platform/core/PreferenceStore.h"

namespace {

// Answers the board's virtual questions from plain fields that the constructor fills from the
// options, so a run does not depend on stored settings.
class HeadlessBoard : public GameBoard {
 public:
  Difficulty difficulty = DIFF_MEDIUM;
  int gameNumber = 1;
  bool numberTaken = false;
  int magicFrequency = 0;
  bool useAimer = false;
  std::optional<std::string> tutorialBoard;

  int MagicFrequency() const override { return magicFrequency; }

 protected:
  Difficulty StoredDifficulty() const override { return difficulty; }
  void StoredDifficulty(Difficulty d) override { difficulty = d; }
  // Hands out the scripted game number once; later calls return false and leave number untouched.
  bool TakeChosenGameNumber(int& number) override {
    if (numberTaken) return false;
    number = gameNumber;
    numberTaken = true;
    return true;
  }
  bool UseAimer() const override { return useAimer; }
  // Setting tutorialBoard does two things: the tutorial counts as not completed, and
  // TutorialPuzzleJson supplies that board.
  bool TutorialCompleted() const override { return !tutorialBoard; }
  std::string TutorialPuzzleJson() const override { return tutorialBoard.value_or(std::string()); }
  bool PuzzleModeEnabled() const override { return true; }
  bool PuzzleModeSocialUnlocked() const override { return true; }
  bool UnlockPuzzleModeSocialMediaUrlEnabled() const override { return false; }
  // The script fires; nothing is read from the platform.
  AimInput ReadAimInput() override { return AimInput{}; }
};

// Run before and after a game, so that neither this game nor the code that follows it inherits
// state from the other.
void ResetSingletons() {
  DrawingRoutines::setAsNull();
  Timing::setAsNull();
  KaboomSprite::setAsNull();
  Robot::setAsNull();
  LoadLevs::setAsNull();
  LevelData::setAsNull();
  GlobalMembers::ShotGoneBad = false;
  GlobalMembers::ColorMod = 0;
  GlobalMembers::WhooshCounter = 0;
}

}  // namespace

// Holds the board and what the destructor has to restore. The board is declared last, so it is
// built after the other members and destroyed before them.
struct HeadlessGame::Env {
  std::shared_ptr<plat::FakeClock> clock;  // installed by the constructor
  std::shared_ptr<plat::Clock> previousClock;
  std::shared_ptr<plat::PreferenceStore> previousStore;
  DrawingRoutines::Scene previousScene;
  HeadlessBoard board;
};

HeadlessGame::HeadlessGame(Options options) : options_(std::move(options)) {
  // Run picks angles with a modulo by the list's size, so the list may not be empty; the default
  // is about a quarter turn in radians.
  if (options_.angles.empty()) options_.angles.push_back(1.570795f);
  // One time-factor unit is 30 ms, so this floor is a frame of 1 ms; a smaller factor could round
  // to 0 and the clock would stand still.
  options_.timeFactor = std::max(options_.timeFactor, 1.0f / 30.0f);

  // The environment is set up before the board exists, so the board is made in place last.
  auto clock = std::make_shared<plat::FakeClock>();
  // Moves the clock on before play, so that a reading is not taken for the 0 with which
  // DangerCreepTime marks a creep that has not started.
  clock->Advance(1'000'000);
  auto previousClock = plat::SetClock(clock);
  auto previousStore = plat::SetPreferenceStore(std::make_shared<plat::MemoryPreferenceStore>());
  PlayerData::ForgetProcessState();
  // Frames as long as the script says, never stretched to a minimum period.
  PlayerData::MinimumFramePeriod(1);
  DrawingRoutines::Scene previousScene = DrawingRoutines::SceneHooks();
  DrawingRoutines::SceneHooks() = DrawingRoutines::Scene{};
  // The other scene hooks stay empty; only the robot's setup is connected.
  DrawingRoutines::SceneHooks().robotInit = [] { Robot::Instance().Init(); };
  ResetSingletons();

  env_ = std::make_unique<Env>();
  env_->clock = clock;
  env_->previousClock = previousClock;
  env_->previousStore = previousStore;
  env_->previousScene = std::move(previousScene);
  env_->board.difficulty = options_.difficulty;
  env_->board.gameNumber = options_.gameNumber;
  env_->board.magicFrequency = options_.magicFrequency;
  env_->board.useAimer = options_.useAimer;
  env_->board.tutorialBoard = options_.tutorialBoard;
}

HeadlessGame::~HeadlessGame() {
  // Taken out before env_ is destroyed, since Env owns them. The board then goes while the fake
  // clock and the hooks are still installed, and the earlier environment returns only after the
  // singletons are reset.
  auto previousClock = env_->previousClock;
  auto previousStore = env_->previousStore;
  DrawingRoutines::Scene previousScene = std::move(env_->previousScene);
  env_.reset();
  ResetSingletons();
  DrawingRoutines::SceneHooks() = std::move(previousScene);
  PlayerData::ForgetProcessState();
  plat::SetPreferenceStore(previousStore);
  plat::SetClock(previousClock);
}

GameBoard& HeadlessGame::Board() { return env_->board; }

char HeadlessGame::KindChar(GlompType kind) {
  if (kind >= GLOMP_TOBB && kind <= GLOMP_PRONG) return static_cast<char>('0' + kind);
  if (kind == GLOMP_SKULL) return 'S';
  if (kind == GLOMP_STONE) return '*';
  if (kind == GLOMP_EMPTY) return '.';
  return '?';
}

// Recounts the glomps from the map and compares them with the board's running counts; an empty
// string means they agree. TotalGlomps covers the map alone, while GlompCount also includes the
// gun, robot and vator glomps: three of a kind on the map and one in the gun make a GlompCount of
// 4 for it.
std::string HeadlessGame::CountMismatch(const GameBoard& board) {
  std::array<int, GameBoard::kBoardKinds> expected{};
  int total = 0;
  for (const auto& column : board.MapValue) {
    for (GlompType kind : column) {
      if (kind >= GLOMP_TOBB && kind <= GLOMP_SKULL) {
        expected[kind] += 1;
        total += 1;
      }
    }
  }
  // A landed row builder shows a colour of its own until its row is laid; it is not counted.
  const bool gunCounted = board.CurrentGlomp.state != GLOMP_ROWBUILDING;
  for (const GlompSprite* sprite : {&board.CurrentGlomp, &board.RobotGlomp, &board.VatorGlomp}) {
    if (sprite == &board.CurrentGlomp && !gunCounted) continue;
    if (sprite->type >= GLOMP_TOBB && sprite->type <= GLOMP_SKULL) expected[sprite->type] += 1;
  }
  std::ostringstream out;
  if (board.TotalGlomps != total) out << "TotalGlomps " << board.TotalGlomps << " but " << total << " on the board; ";
  for (int k = 0; k < GameBoard::kBoardKinds; ++k) {
    if (board.GlompCount[k] != expected[k]) {
      out << "GlompCount[" << k << "] " << board.GlompCount[k] << " but " << expected[k] << " in play; ";
    }
  }
  return out.str();
}

HeadlessGame::Result HeadlessGame::Run(const std::function<void(const GameBoard&)>& eachFrame) {
  HeadlessBoard& board = env_->board;
  Result result;
  // Rounded to whole milliseconds, as the clock counts in those: a factor of 0.5 gives 15 ms.
  const auto frameMillis = static_cast<std::int64_t>(std::lround(options_.timeFactor * Timing::kMillisPerTimeUnit));

  board.SetupNewGame();
  board.nextLevel();
  // The first RunGame comes before any TimerCycle, so the factor is set by hand. It is taken from
  // the rounded length to agree with the later frames.
  Timing::Instance().timefactor = static_cast<float>(frameMillis) / Timing::kMillisPerTimeUnit;

  std::size_t nextAngle = 0;
  float armedAngle = 0;
  bool shotPending = false;
  // Fills in what a shot led to. That is known only once the gun is ready again or the run is
  // over, so the shot is recorded at launch and completed here; shotPending keeps a second call
  // from overwriting it.
  auto settle = [&] {
    if (!shotPending) return;
    Shot& shot = result.shots.back();
    shot.score = board.Score;
    shot.totalGlomps = board.TotalGlomps;
    shot.wallDrops = board.WallDrops;
    shot.dangerCounter = DrawingRoutines::Instance().CounterInterval;
    shotPending = false;
  };

  bool ended = false;
  for (int frame = 0; frame < options_.maxFrames && !ended; ++frame) {
    switch (board.Mode) {
      case MODE_MESSAGE:
        // The player dismisses the message and plays on.
        board.SetMode(MODE_PLAYGAME, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
        break;
      case MODE_PLAYGAME: {
        // A reference to the live gun, so its fields can change during RunGame.
        const GlompSprite& gun = board.CurrentGlomp;
        // A click is given only when the board can take it: a glomp waits in the gun, the game is
        // not lost, no explosion is active and the last shot is done with.
        const bool gunReady = gun.state == GLOMP_WAITING && gun.type != GLOMP_EMPTY && !board.WeDied &&
                              !board.FirstTimeWait && !KaboomSprite::Instance().active &&
                              (Timing::Instance().ReadyToLaunch || GlobalMembers::ShotGoneBad);
        if (gunReady) {
          settle();
          // Tested only when the gun is ready again, so the last allowed shot has played out and
          // been settled before the run ends.
          if (static_cast<int>(result.shots.size()) >= options_.maxShots) {
            result.outcome = Outcome::OutOfShots;
            ended = true;
            break;
          }
          // The angles repeat in turn: with two of them, shots 1, 3 and 5 use the first.
          armedAngle = options_.angles[nextAngle % options_.angles.size()];
          ++nextAngle;
          board.GunAngle = armedAngle;
          board.MouseClick = true;
        }
        const int usedBefore = board.GlompsUsed;
        // Saved before RunGame, which may load the next glomp into the gun; the stop cell is read
        // after it.
        const GlompType kind = gun.type;
        board.RunGame();
        // gunReady stays false while this is set, so it is cleared after the frame to let the
        // script fire.
        board.FirstTimeWait = false;
        // A shot is recorded when the board has used a glomp, not when the script clicks.
        if (board.GlompsUsed != usedBefore) {
          Shot shot;
          shot.number = static_cast<int>(result.shots.size()) + 1;
          shot.frame = frame;
          shot.angle = armedAngle;
          shot.kind = kind;
          shot.stopx = gun.stopx;
          shot.stopy = gun.stopy;
          result.shots.push_back(shot);
          shotPending = true;
        }
        break;
      }
      case MODE_BONUS:
        result.outcome = Outcome::Won;
        ended = true;
        break;
      case MODE_POPUP_BEFORE_MENU:
        result.outcome = Outcome::Lost;
        ended = true;
        break;
      default:
        result.outcome = Outcome::Stopped;
        ended = true;
        break;
    }
    // The break inside the switch leaves only the switch. Leaving the loop here keeps the final,
    // unfinished frame out of the count and away from eachFrame.
    if (ended) break;
    if (eachFrame) eachFrame(board);
    result.frames = frame + 1;
    // Has to come before TimerCycle, which then measures exactly frameMillis; with the minimum
    // period set to 1 ms it has nothing to sleep.
    env_->clock->Advance(frameMillis);
    Timing& clock = Timing::Instance();
    clock.TimerCycle();
    clock.tstep = 0;
    if (frame + 1 == options_.maxFrames) result.outcome = Outcome::OutOfFrames;
  }
  // Completes the last shot when the game ended before the gun was ready again.
  settle();

  result.score = board.Score;
  result.glompsUsed = board.GlompsUsed;
  result.wallDrops = board.WallDrops;
  result.totalGlomps = board.TotalGlomps;
  result.finalMode = board.Mode;
  const int cols = std::clamp(DrawingRoutines::Instance().kBallColumns, 0, GameBoard::kGridSize);
  // A lost board has handed its glomps to the skull animation; those cells show as 'x'.
  auto cellChar = [&board](int c, int r) {
    const GlompState s = board.AnimGlomp[c][r].state;
    if (board.MapValue[c][r] == GLOMP_EMPTY && (s == GLOMP_GAMEOVER || s == GLOMP_JIGGLE)) return 'x';
    return KindChar(board.MapValue[c][r]);
  };
  // Rows below the last one with something in it are cut off, while blank rows above it are kept.
  // An empty board leaves this at -1 and gives no rows.
  int lowest = -1;
  for (int r = 0; r < GameBoard::kGridSize; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (cellChar(c, r) != '.') lowest = r;
    }
  }
  for (int r = 0; r <= lowest; ++r) {
    std::string row;
    for (int c = 0; c < cols; ++c) row += cellChar(c, r);
    result.board.push_back(row);
  }
  return result;
}

std::string HeadlessGame::OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Won:
      return "won";
    case Outcome::Lost:
      return "lost";
    case Outcome::OutOfFrames:
      return "out of frames";
    case Outcome::OutOfShots:
      return "out of shots";
    case Outcome::Stopped:
      break;
  }
  return "stopped";
}

std::string HeadlessGame::Trace(const Result& result) {
  std::ostringstream out;
  char line[200];
  for (const Shot& s : result.shots) {
    // snprintf cuts the text at the size of the buffer, so a long kind name shortens the line and
    // cannot overrun it. The angle has four decimals, so the default one prints as 1.5708.
    std::snprintf(line, sizeof line, "shot %d frame %d angle %.4f kind %s stop %d,%d score %d total %d walls %d danger %d\n",
                  s.number, s.frame, static_cast<double>(s.angle), GlompTypeName(s.kind).c_str(), s.stopx, s.stopy,
                  s.score, s.totalGlomps, s.wallDrops, s.dangerCounter);
    out << line;
  }
  out << "end " << OutcomeName(result.outcome) << " mode " << GameModeName(result.finalMode) << " frames "
      << result.frames << " score " << result.score << " used " << result.glompsUsed << " walls " << result.wallDrops
      << " total " << result.totalGlomps << "\n";
  // The bars make the width of each row visible, including empty cells at its ends.
  for (const std::string& row : result.board) out << "|" << row << "|\n";
  return out.str();
}
