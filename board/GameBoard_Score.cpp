// Matching, falling and scoring: the rule step of every lock-in, stone blast and wildcard
// trial, the score guard, the delayed fanfare and the tutorial hint.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/Timing.h"
#include "foundation/PlayerData.h"

namespace {

constexpr int kMaxAward = 10000;
// A colour code from 100 up to 100 + GLOMP_SKULL means a wildcard trial. CheckForScore subtracts
// 100 to get the kind, so 103 tries kind 3.
constexpr int kWildcardTrial = 100;

int ColumnsInUse() { return std::clamp(DrawingRoutines::Instance().kBallColumns, 0, GameBoard::kGridSize); }

bool BoardKind(int kind) { return kind >= GLOMP_TOBB && kind <= GLOMP_SKULL; }

GameBoard::Grid<int> WorkCopy(const GameBoard& board) {
  GameBoard::Grid<int> work{};
  for (int c = 0; c < GameBoard::kGridSize; ++c) {
    for (int r = 0; r < GameBoard::kGridSize; ++r) work[c][r] = board.MapValue[c][r];
  }
  return work;
}

// Marks the group of `kind` that holds (x, y) as GLOMP_MATCH and returns its size, the start
// cell included whatever it holds.
int FloodGroup(const GameBoard& board, GameBoard::Grid<int>& work, int x, int y, int kind) {
  const int cols = ColumnsInUse();
  work[x][y] = GameBoard::GLOMP_TEST_ME;
  int size = 1;
  bool changed = true;
  // GLOMP_TEST_ME is the frontier and GLOMP_MATCH is finished. A neighbour is overwritten as soon
  // as it is counted, so it no longer equals `kind` and can't be counted twice. Sweeps repeat
  // until one finds no frontier cell.
  while (changed) {
    changed = false;
    for (int c = 0; c < cols; ++c) {
      for (int r = 0; r < GameBoard::kGridSize; ++r) {
        if (work[c][r] != GameBoard::GLOMP_TEST_ME) continue;
        for (const auto& n : board.Neighbours(c, r)) {
          if (work[n[0]][n[1]] == kind) {
            work[n[0]][n[1]] = GameBoard::GLOMP_TEST_ME;
            ++size;
          }
        }
        work[c][r] = GameBoard::GLOMP_MATCH;
        changed = true;
      }
    }
  }
  return size;
}

}  // namespace

// Row numbers grow downward, so the scan starts at the largest. An empty board and a board with
// glomps in row 0 alone both give 0.
int GameBoard::LowestOccupiedRow() const {
  const int cols = ColumnsInUse();
  for (int r = kGridSize - 1; r >= 1; --r) {
    for (int c = 0; c < cols; ++c) {
      if (MapValue[c][r] != GLOMP_EMPTY) return r;
    }
  }
  return 0;
}

// A journey leaves LastDifficulty at DIFF_JOURNEY, so its stages use the plain GlompsAllowed. The
// Hard board allows 200: played as Hard it warns at 300, as a journey stage at 200.
int GameBoard::WarningGlompAllowance() const {
  switch (LastDifficulty) {
    case DIFF_CHILD:
    case DIFF_EASY:
    case DIFF_MEDIUM:
      return 2 * GlompsAllowed;
    case DIFF_HARD:
    case DIFF_EVIL:
      return static_cast<int>(1.5 * GlompsAllowed);
    case DIFF_JOURNEY:
      return GlompsAllowed;
    default:
      return 500;
  }
}

void GameBoard::AddScore(int inc) {
  // The twins are checked before the score moves. On failure the increment is discarded and the
  // mode becomes MODE_BADSCORE. An increment above the limit passes in MODE_BONUS alone.
  if (!ScoreTwinsAgree() || (inc > MAX_PLAUSIBLE_SCORE_INCREMENT && Mode != MODE_BONUS)) {
    SetMode(MODE_BADSCORE, DONT_SET_OLD_MODE, OldMode);
    return;
  }
  IncScore = inc;
  IncScoreColor = 0.3f;
  // Summed in 64 bits so the clamp sees the true value: near the 32-bit maximum the score stops
  // there instead of wrapping, and a negative increment stops at 0.
  const std::int64_t sum = static_cast<std::int64_t>(Score) + inc;
  SetScoreWithTwins(static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max())));
}

void GameBoard::HandleFanfare() {
  // Depends on repeated calls: CheckForScore raises the flag and starts the timer, and the first
  // call past 800 clears the flag, so the sound isn't repeated.
  if (PlayFanfare && Timing::Instance().Fan2TimeElapsed() > 800) {
    PlayFanfare = false;
    PlaySound("SOUND_FANFARE2");
  }
}

// The passes build on each other: flood from the lock cell, clear the group or the stone's
// neighbours, mark what was connected to them, keep what reaches row 0, drop the rest. `work`
// holds the marks while MapValue holds the board. A trial that finds no group of 3 removes nothing
// and leaves the danger counter alone.
void GameBoard::CheckForScore(int lockx, int locky, int color) {
  const bool stoneBlast = color == GLOMP_STONE;
  const bool wildcardTrial = color >= kWildcardTrial && color <= kWildcardTrial + GLOMP_SKULL;
  if (!stoneBlast && !wildcardTrial && !BoardKind(color)) return;
  if (!LegalSpace(lockx, locky)) return;
  const int kind = wildcardTrial ? color - kWildcardTrial : color;
  DrawingRoutines& geometry = DrawingRoutines::Instance();
  const int cols = ColumnsInUse();

  // A kind leaves play: the last one of its colour gone from the board, gun and elevator.
  auto takeFromCount = [this](int boardKind) {
    if (!BoardKind(boardKind)) return;
    GlompCount[boardKind] -= 1;
    if (GlompCount[boardKind] < 1 && !PlayerData::NoDong()) PlaySound("SOUND_DONG");
  };
  auto countChallenge = [this](GlompChallengeType counted, int amount) {
    if (!GlompChallengeCounting() || CurrentGlompChallengeType() != counted) return;
    AddGlompChallengeAmount(amount);
  };

  Grid<int> work = WorkCopy(*this);
  const int j = FloodGroup(*this, work, lockx, locky, kind);

  if (j >= 3 || stoneBlast) {
    int matchAward = 0;
    if (stoneBlast) {
      for (const auto& n : Neighbours(lockx, locky)) {
        if (work[n[0]][n[1]] == GLOMP_EMPTY) continue;
        work[n[0]][n[1]] = GLOMP_MATCH;
        TotalGlomps -= 1;
      }
    } else {
      // Three glomps give 10 and four give 17; from 100 glomps on the cap holds.
      matchAward = std::min(j * j + 1, kMaxAward);
      AddScore(matchAward);
      TotalGlomps -= j;
      // The challenge type of a colour is its kind plus one. Kinds above GLOMP_PRONG count toward
      // ANY_GLOMP alone.
      if (kind <= GLOMP_PRONG) countChallenge(static_cast<GlompChallengeType>(kind + 1), j);
      countChallenge(GlompChallengeType::ANY_GLOMP, j);
    }

    // Removal of the group or of the blasted cells.
    for (int c = 0; c < cols; ++c) {
      for (int r = 0; r < kGridSize; ++r) {
        if (work[c][r] != GLOMP_MATCH) continue;
        // The kind has to be read before MapValue is emptied below. GLOMP_TEST_ME then makes the
        // removed cell a seed for the next pass.
        takeFromCount(MapValue[c][r]);
        work[c][r] = GLOMP_TEST_ME;
        if (stoneBlast && (c != lockx || r != locky)) {
          AnimGlomp[c][r].SetupExplosionFalling(c, r, lockx, locky);
        } else {
          AnimGlomp[c][r].SetupTransport(c, r);
        }
        MapValue[c][r] = GLOMP_EMPTY;
      }
    }

    // Everything connected through glomps to a removed cell.
    bool changed = true;
    while (changed) {
      changed = false;
      for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < kGridSize; ++r) {
          if (work[c][r] != GLOMP_TEST_ME) continue;
          // A removed cell becomes empty yet still spreads to its neighbours. Glomps that this
          // pass never reaches keep their kind in `work`, so they can't be taken for falling ones.
          work[c][r] = MapValue[c][r] == GLOMP_EMPTY ? GLOMP_EMPTY : GLOMP_AFFECTED;
          for (const auto& n : Neighbours(c, r)) {
            int& w = work[n[0]][n[1]];
            if (w != GLOMP_EMPTY && w != GLOMP_AFFECTED) w = GLOMP_TEST_ME;
          }
          changed = true;
        }
      }
    }

    // Of those, everything that still hangs from the top row.
    for (int c = 0; c < cols; ++c) {
      // Row 0 needs no support, so its affected cells seed this pass. Whatever it can't reach
      // stays GLOMP_AFFECTED.
      if (work[c][0] == GLOMP_AFFECTED) work[c][0] = GLOMP_TEST_ME;
    }
    changed = true;
    while (changed) {
      changed = false;
      for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < kGridSize; ++r) {
          if (work[c][r] != GLOMP_TEST_ME) continue;
          work[c][r] = GLOMP_ROOTED;
          for (const auto& n : Neighbours(c, r)) {
            int& w = work[n[0]][n[1]];
            if (w != GLOMP_EMPTY && w != GLOMP_ROOTED) w = GLOMP_TEST_ME;
          }
          changed = true;
        }
      }
    }

    // The rest falls.
    int fallen = 0;
    for (int c = 0; c < cols; ++c) {
      for (int r = 0; r < kGridSize; ++r) {
        if (work[c][r] != GLOMP_AFFECTED) continue;
        takeFromCount(MapValue[c][r]);
        AnimGlomp[c][r].SetupFalling(c, r);
        MapValue[c][r] = GLOMP_EMPTY;
        ++fallen;
      }
    }
    // A match of 3 with 2 fallen adds 10 above and 10 + 40 here, 60 in all. After a stone blast
    // matchAward is 0, so 2 fallen give 40.
    if (fallen > 0) {
      countChallenge(GlompChallengeType::FALLING, fallen);
      // The match award is carried into the fall award a second time.
      AddScore(matchAward + std::min(10 * fallen * fallen, kMaxAward));
      // Each fallen glomp takes two steps off the danger counter. From 5, three fallen make it -1,
      // and the step of this lock-in brings it to 0; anything still negative is raised to 0 below.
      geometry.CounterInterval -= 2 * fallen;
      TotalGlomps -= fallen;
      PlaySound("SOUND_FANFARE");
      if (fallen >= 3) {
        PlayFanfare = true;
        Timing::Instance().SetFan2Timer();
      }
    }
    PlaySound("SOUND_TRANSPORT");
  } else if (!wildcardTrial) {
    if (!NoLockin) PlaySound("SOUND_LOCKIN");
    // WallDrops turns the board row into the row on screen. With 10 rows and 3 drops, locking in
    // row 6 survives and row 7 loses.
    if (locky + WallDrops >= geometry.kBallRows) {
      // An offer leaves at once, before the danger counter advances and before the board is
      // declared lost.
      if (shouldShowFreeReviveOffer()) {
        showReviveOffer(lockx, locky);
        return;
      }
      WeDied = true;
      StopLoop("SOUND_STONESOUND");
      SetupSkullification();
    }
  }

  if (!wildcardTrial) {
    // The counter advances first on every pass through here; the hint is given only when the wall
    // did not drop.
    if (!AdvanceDangerCounter() && IsInTutorialFlow()) FlashGroupOfGlompsThatMatchesColor(RobotGlomp.type);
    if (geometry.CounterInterval < 0) geometry.CounterInterval = 0;
  }

  // A tap made while the glomp flew is dropped.
  MouseClick = false;
  const int allowance = WarningGlompAllowance();
  if (GlompsUsed == allowance) PlaySound("SOUND_ENDITNOW");
  if (GlompsUsed == allowance + 10) {
    PlaySound("SOUND_TIMEFORPAIN");
    geometry.DangerIncrements = 1;
  }
}

bool GameBoard::FlashGroupOfGlompsThatMatchesColor(int color) {
  const int lowest = LowestOccupiedRow();
  const int cols = ColumnsInUse();
  for (int c = 0; c < cols; ++c) {
    // Starts one row below the lowest glomp, where a shot can still attach, and stops at the first
    // empty cell that completes a group.
    for (int r = std::min(lowest + 1, kGridSize - 1); r >= 0; --r) {
      if (MapValue[c][r] != GLOMP_EMPTY) continue;
      if (FlashGroupsOfGlompsThatMatchColorInPosition(c, r, color)) return true;
    }
  }
  return false;
}

bool GameBoard::FlashGroupsOfGlompsThatMatchColorInPosition(int lockx, int locky, int color) {
  // Only a colour or a skull can complete a group; an empty or special robot glomp hints nothing.
  if (!BoardKind(color) || !LegalSpace(lockx, locky)) return false;
  Grid<int> work = WorkCopy(*this);
  // The empty cell counts as one, so two linked glomps of the colour are enough. The flood runs on
  // a copy and leaves MapValue as it was.
  if (FloodGroup(*this, work, lockx, locky, color) < 3) return false;
  const int cols = ColumnsInUse();
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < kGridSize; ++r) {
      if (work[c][r] == GLOMP_MATCH) AnimGlomp[c][r].SetupFlashing(c, r);
    }
  }
  return true;
}

// The drop comes when the counter exceeds DangerIncrements: at 12 that is the 13th step from 0, at
// 1 every second step. Returns true when the wall was due.
bool GameBoard::AdvanceDangerCounter() {
  DrawingRoutines& geometry = DrawingRoutines::Instance();
  geometry.CounterInterval += 1;
  if (geometry.CounterInterval <= geometry.DangerIncrements) return false;
  if (StoredDifficulty() == DIFF_ARMAGEDDON) {
    Timing::Instance().ArmageddonDrop();
  } else {
    geometry.CounterInterval = 0;
    Timing& clock = Timing::Instance();
    clock.DangerCreep = 0;
    clock.DangerCreepTime = 0;
    // Raised before SetupWallDrop, which adds WallDrops to the lowest row to decide whether this
    // drop loses the game.
    WallDrops += 1;
    SetupWallDrop();
  }
  return true;
}
