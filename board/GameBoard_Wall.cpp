// The top wall dropping and rising, and a lost board turning into skulls. The rows of the
// board never move in MapValue: a drop only raises WallDrops (done by the caller), which
// moves every cell one unit down. These operations start the staggered animations, decide a
// loss caused by a drop, and set the timer the wall's own drawing waits for.
#include <algorithm>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "foundation/RandomGenerator.h"

namespace {
int ColumnsInUse() { return std::clamp(DrawingRoutines::Instance().kBallColumns, 0, GameBoard::kGridSize); }

}  // namespace

void GameBoard::SetupWallDrop() {
  if (WeDied) return;
  const int r = LowestOccupiedRow();
  // A board of skulls alone never dies by the wall.
  if (r + WallDrops >= DrawingRoutines::Instance().kBallRows && GlompCount[GLOMP_SKULL] < TotalGlomps) {
    if (shouldShowFreeReviveOffer()) {
      showReviveOffer(-1, -1);
      return;
    }
    WeDied = true;
    SetupSkullification();
    StopLoop("SOUND_STONESOUND");
  }
  // The lowest glomps move first.
  const int cols = ColumnsInUse();
  for (int c = 0; c < cols; ++c) {
    for (int row = 0; row <= r; ++row) {
      if (MapValue[c][row] == GLOMP_EMPTY) continue;
      const int delay = (r - row) * 100 + 100 + RandomGenerator::NewRand() % 100;
      AnimGlomp[c][row].SetupSinking(c, row, delay);
    }
  }
  SinkTimer = WeDied ? static_cast<float>(r * 50 + 50) : static_cast<float>(r * 100 + 100);
}

void GameBoard::SetupWallRaise(int numberOfLevelsToUnsink) {
  const int before = WallDrops;
  WallDrops = std::max(0, WallDrops - numberOfLevelsToUnsink);
  // Each glomp rises by the rows the wall actually went up, from where it stood.
  const int risen = before - WallDrops;
  const int r = LowestOccupiedRow();
  // The top glomps move first.
  const int cols = ColumnsInUse();
  for (int c = 0; c < cols; ++c) {
    for (int row = 0; row <= r; ++row) {
      if (MapValue[c][row] == GLOMP_EMPTY) continue;
      const int delay = row * 100 + 100 + RandomGenerator::NewRand() % 100;
      AnimGlomp[c][row].SetupUnSinking(c, row, delay, risen);
    }
  }
  SinkTimer = static_cast<float>(r * 100 + 100);
}

void GameBoard::SetupSkullification() {
  ShowGoodieBar(false);
  PlaySound("SOUND_DIEDSONG");
  EndTimer = 0;
  const int r = LowestOccupiedRow();
  // The bottom row turns first.
  const int cols = ColumnsInUse();
  for (int c = 0; c < cols; ++c) {
    for (int row = 0; row <= r; ++row) {
      if (MapValue[c][row] == GLOMP_EMPTY) continue;
      const int delay = (r - row) * 50 + 50 + RandomGenerator::NewRand() % 50;
      AnimGlomp[c][row].SetupGameOver(c, row, delay);
    }
  }
}

bool GameBoard::AnyGlompSinkingOrRising() const {
  const int cols = ColumnsInUse();
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < kGridSize; ++r) {
      const GlompState s = AnimGlomp[c][r].state;
      if (s == GLOMP_SINKING || s == GLOMP_UNSINKING) return true;
    }
  }
  return false;
}
