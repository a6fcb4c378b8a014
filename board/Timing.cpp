/*
 * Measures each frame, sleeps out what is left of the minimum period and turns the length into the
 * time factor. TimerCycle does this from OldStartTime, the end of the previous frame, which is
 * also where the step-time slots measure from. On an Armageddon board it then adds playing time to
 * DangerCreep, whose whole steps go to CounterInterval in DrawingRoutines; when both together
 * reach DangerIncrements, ArmageddonDrop pushes in a new top row. Code that adds or removes glomps
 * here must change MapValue, GlompCount and TotalGlomps together.
 */
#include "board/Timing.h"

#include <algorithm>
#include <sstream>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/GlobalMembers.h"
#include "foundation/PlayerData.h"
#include "foundation/RandomGenerator.h"
#include "platform/core/Clock.h"

namespace {

// The screens that animate run at the player's frame period; every other one at 10 frames
// a second.
bool AnimatedMode(GameMode mode) {
  switch (mode) {
    case MODE_PLAYGAME:
    case MODE_SCOREENTRY:
    case MODE_HELP:
    case MODE_POEM:
    case MODE_ABOUT:
    case MODE_BONUS:
    case MODE_GAMENUMBERENTRY:
    case MODE_COMMENTENTRY:
      return true;
    default:
      return false;
  }
}

// Clamped so that the column loops stay inside the board's arrays whatever kBallColumns holds.
int ColumnsInUse() { return std::clamp(DrawingRoutines::Instance().kBallColumns, 0, GameBoard::kGridSize); }

// The lowest row from 17 up to 0 that holds a glomp in a column in use; -1 when none does.
int LowestRowFrom17(const GameBoard& board) {
  const int cols = ColumnsInUse();
  // Starting one row above the last leaves room for ArmageddonDrop, which writes to row + 1.
  for (int row = GameBoard::kGridSize - 2; row >= 0; --row) {
    for (int c = 0; c < cols; ++c) {
      if (board.MapValue[c][row] != GLOMP_EMPTY) return row;
    }
  }
  return -1;
}

// A cell's sprite that takes another glomp drops the box and spokes of a carried-away one.
void HideTransportBox(GlompSprite& sprite) {
  if (GlompSprite::OverlayHook) GlompSprite::OverlayHook(sprite, GlompSprite::Overlay::HideTransportBox);
}

// ArmageddonDrop redraws until it hits a kind with a count above 0, so it relies on this check to
// be sure of an end.
bool AnyColourInPlay(const GameBoard& board) {
  for (int k = GLOMP_TOBB; k <= GLOMP_PRONG; ++k) {
    if (board.GlompCount[k] > 0) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<Timing>& Timing::Slot() {
  static std::unique_ptr<Timing> instance;
  return instance;
}

// Starting from the current time makes the first cycle measure from the creation of the clock and
// not from the clock's zero.
Timing::Timing() : OldStartTime(timeGetTime()) {}

Timing& Timing::Instance() {
  std::unique_ptr<Timing>& slot = Slot();
  if (!slot) {
    slot.reset(new Timing());
    // Set directly, because the setter would also write the value just read back to PlayerData.
    slot->maxMouseTapTime = PlayerData::MaxMouseTapTime();
  }
  return *slot;
}

void Timing::setAsNull() { Slot().reset(); }

std::int64_t Timing::timeGetTime() { return plat::GetClock().SteadyMillis(); }

void Timing::MaxMouseTapTime(float value) {
  maxMouseTapTime = value;
  PlayerData::MaxMouseTapTime(value);
}

void Timing::SetFan2Timer() { Fanfare2Start = timeGetTime(); }

std::int64_t Timing::Fan2TimeElapsed() const { return timeGetTime() - Fanfare2Start; }

void Timing::TimerCycle() {
  GameBoard* board = GameBoard::Board();
  const GameMode mode = board != nullptr ? board->Mode : MODE_SHOWTITLE;

  StartTime = timeGetTime();
  LastCycle = StartTime - OldStartTime;

  const std::int64_t period = AnimatedMode(mode) ? PlayerData::MinimumFramePeriod() : kMenuFramePeriod;
  // With 40 ms used of a 100 ms menu frame this sleeps 60. The clock is read again afterwards
  // because a sleep can overrun, and the time factor must match the real length.
  if (LastCycle < period) {
    plat::GetClock().SleepMillis(period - LastCycle);
    StartTime = timeGetTime();
    LastCycle = StartTime - OldStartTime;
  }

  timefactor = static_cast<float>(LastCycle) / kMillisPerTimeUnit;
  const bool alive = board != nullptr && !board->WeDied;
  // Game speed applies to live play and the bonus screen; after a loss the animations run at plain
  // clock speed.
  if ((mode == MODE_PLAYGAME && alive) || mode == MODE_BONUS) timefactor *= PlayerData::GameSpeed();

  // Frames starts at -1, so the first cycle only arms the average and its length is left out.
  // Later ones update a running mean: 20 ms over one frame followed by 40 ms gives (20 * 1 + 40) /
  // 2 = 30.
  if (Frames < 0) {
    Frames = 0;
    FrameAvg = 0;
  } else {
    FrameAvg = (FrameAvg * Frames + static_cast<double>(LastCycle)) / (Frames + 1);
    Frames += 1;
  }

  OldStartTime = StartTime;

  if (board == nullptr || board->StoredDifficulty() != DIFF_ARMAGEDDON) return;
  DrawingRoutines& geometry = DrawingRoutines::Instance();
  const bool eligible = mode == MODE_PLAYGAME && !board->StoneExplosionRunning() && !board->AnyGlompSinkingOrRising() &&
                        DangerCreepTime != 0 && !board->WeDied && ReadyToLaunch;
  if (eligible) {
    // A creep time left from another clock base (a restored game) never counts for more
    // than the frame itself.
    const std::int64_t elapsed = std::clamp<std::int64_t>(StartTime - DangerCreepTime, 0, LastCycle);
    // At the starting divisor of 5000 a 20 ms frame adds 0.004, so 250 eligible frames make one
    // danger step.
    DangerCreep += static_cast<float>(elapsed) / DangerCreepDivisor;
    if (DangerCreep >= 1) {
      geometry.CounterInterval += 1;
      DangerCreep = 0;
      DangerCreepTime = StartTime;
    }
    if (DangerCreep + static_cast<float>(geometry.CounterInterval) >= static_cast<float>(geometry.DangerIncrements) &&
        board->GlompCount[GLOMP_SKULL] < board->TotalGlomps) {
      ArmageddonDrop();
    }
  }
  // Also moved on in frames that are not eligible, so time spent in menus, explosions or a flying
  // shot is not charged to the next eligible frame.
  DangerCreepTime = StartTime;
}

void Timing::ArmageddonDrop() {
  GameBoard* board = GameBoard::Board();
  if (board == nullptr || board->WeDied) return;
  const int r = LowestRowFrom17(*board);
  if (r < 0 || !AnyColourInPlay(*board)) return;

  const int cols = ColumnsInUse();
  for (int c = 0; c < cols; ++c) {
    // From the bottom up, so each cell is copied down before the one above overwrites it.
    for (int row = r; row >= 0; --row) {
      board->MapValue[c][row + 1] = board->MapValue[c][row];
      HideTransportBox(board->AnimGlomp[c][row + 1]);
    }
  }

  for (int c = 0; c < cols; ++c) {
    GlompType kind = GLOMP_SKULL;
    // The low four bits are all 0 once in 16 values, and that gives a skull. Otherwise a kind from
    // 0 to 6 is drawn until one in play comes up; counts only grow in this loop, so a colour found
    // by the check above stays available.
    if ((RandomGenerator::NewRand() & 0xF) != 0) {
      do {
        kind = static_cast<GlompType>(RandomGenerator::NewRand() % 7);
      } while (board->GlompCount[kind] <= 0);
    }
    board->MapValue[c][0] = kind;
    board->TotalGlomps += 1;
    board->GlompCount[kind] += 1;
  }

  GlobalMembers::RemoveUnlinkedGlomps();

  DrawingRoutines::Instance().CounterInterval = 0;
  DangerCreep = 0;
  DangerCreepTime = StartTime;
  // Each drop makes the next danger steps a tenth shorter: 5000 ms, then 4500, then 4050.
  DangerCreepDivisor *= 0.9f;

  board->SetupWallDrop();
}

void Timing::ArmageddonExplodeBottomRows(int numberOfLevels) {
  GameBoard* board = GameBoard::Board();
  if (board == nullptr) return;
  const int r = LowestRowFrom17(*board);
  if (r < 0) return;
  const int cols = ColumnsInUse();
  for (int c = 0; c < cols; ++c) {
    // With r = 10 and numberOfLevels = 2 this clears rows 10, 9 and 8, and it stops at the top row
    // when fewer are left.
    for (int row = r; row >= r - numberOfLevels && row >= 0; --row) {
      const int kind = board->MapValue[c][row];
      if (kind == GLOMP_EMPTY) continue;
      // Kinds outside the counted range are cleared from the map without touching the totals, and
      // the check also guards the index into GlompCount.
      if (kind >= 0 && kind < GameBoard::kBoardKinds) {
        board->TotalGlomps -= 1;
        board->GlompCount[kind] -= 1;
      }
      GlompSprite& sprite = board->AnimGlomp[c][row];
      sprite.SetupExplosionFalling(c, row, c, row + 1);
      board->MapValue[c][row] = GLOMP_EMPTY;
      HideTransportBox(sprite);
    }
  }
}

void Timing::SetupStepTime() {
  StepTime.fill(0);
  StepSetCount = 0;
}

void Timing::IncStepTime(int w) {
  if (w < 0 || w >= kStepSlots) return;
  // Measured from the end of the previous frame and not from the last call, so slots filled later
  // in a frame include the time of the earlier ones.
  StepTime[w] += timeGetTime() - OldStartTime;
}

std::string Timing::WriteStepTimes() const {
  std::ostringstream out;
  for (int w = 0; w < kStepSlots; ++w) {
    const double average = StepSetCount > 0 ? static_cast<double>(StepTime[w]) / StepSetCount : 0.0;
    out << w << ": " << StepTime[w] << " ms, " << average << " ms per frame\n";
  }
  return out.str();
}
