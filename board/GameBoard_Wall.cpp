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

// The sprite's own set-ups once it has them; until then the state the rules rely on.
template <typename S>
void StartSinking(S& sprite, GameBoard& board, int c, int r, int timer) {
  if constexpr (requires { sprite.SetupSinking(c, r, timer); }) {
    sprite.SetupSinking(c, r, timer);
  } else {
    sprite.type = board.MapValue[c][r];
    sprite.counter = static_cast<float>(timer);
    sprite.state = GLOMP_SINKING;
  }
}
template <typename S>
void StartUnSinking(S& sprite, GameBoard& board, int c, int r, int timer, int levels) {
  if constexpr (requires { sprite.SetupUnSinking(c, r, timer, levels); }) {
    sprite.SetupUnSinking(c, r, timer, levels);
  } else {
    sprite.type = board.MapValue[c][r];
    sprite.counter = static_cast<float>(timer);
    sprite.state = GLOMP_UNSINKING;
  }
}
template <typename S>
void StartGameOver(S& sprite, GameBoard& board, int c, int r, int timer) {
  if constexpr (requires { sprite.SetupGameOver(c, r, timer); }) {
    sprite.SetupGameOver(c, r, timer);
  } else {
    sprite.type = board.MapValue[c][r];
    sprite.counter = static_cast<float>(timer);
    sprite.state = GLOMP_GAMEOVER;
    board.MapValue[c][r] = GLOMP_EMPTY;
  }
}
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
      StartSinking(AnimGlomp[c][row], *this, c, row, delay);
    }
  }
  SinkTimer = WeDied ? static_cast<float>(r * 50 + 50) : static_cast<float>(r * 100 + 100);
}

void GameBoard::SetupWallRaise(int numberOfLevelsToUnsink) {
  WallDrops = std::max(0, WallDrops - numberOfLevelsToUnsink);
  const int r = LowestOccupiedRow();
  // The top glomps move first.
  const int cols = ColumnsInUse();
  for (int c = 0; c < cols; ++c) {
    for (int row = 0; row <= r; ++row) {
      if (MapValue[c][row] == GLOMP_EMPTY) continue;
      const int delay = row * 100 + 100 + RandomGenerator::NewRand() % 100;
      StartUnSinking(AnimGlomp[c][row], *this, c, row, delay, WallDrops);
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
      StartGameOver(AnimGlomp[c][row], *this, c, row, delay);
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
