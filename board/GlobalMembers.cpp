/*
 * Converts between board cells and positions measured in cell widths and rows, and drops glomps
 * that have lost their link to the top row. Odd rows sit half a cell to the right, and the
 * conversions and the neighbour search both rest on that. Vertical positions include the current
 * board's WallDrops, read afresh at each conversion, while the removal works on board rows alone.
 */
#include "board/GlobalMembers.h"

#include <algorithm>
#include <cmath>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"

namespace {
int WallDropsOfBoard() {
  const GameBoard* board = GameBoard::Board();
  return board != nullptr ? board->WallDrops : 0;
}
// Compared with 0 rather than 1 because a negative odd row, possible above the dropped wall, gives
// -1.
bool OddRow(int row) { return (row % 2) != 0; }
}  // namespace

float GlobalMembers::GetX(int col, int row) {
  return OddRow(row) ? static_cast<float>(col) + 0.5f : static_cast<float>(col);
}

float GlobalMembers::GetY(int row) { return static_cast<float>(row + WallDropsOfBoard()); }

// Rounds to the nearest row before taking off the drops: 6.6 with 2 drops gives 7 - 2 = 5.
int GlobalMembers::GetRow(float ty) { return static_cast<int>(ty + 0.5f) - WallDropsOfBoard(); }

int GlobalMembers::GetCol(float tx, float ty) {
  const int row = GetRow(ty);
  // The cast truncates toward zero, so 100 is added first to make small negatives round down: -0.3
  // gives 99 - 100 = -1, not 0. Odd rows need no 0.5 because their centres already lie at half
  // positions.
  if (OddRow(row)) return static_cast<int>(tx + 100.0f) - 100;
  return static_cast<int>(tx + 0.5f + 100.0f) - 100;
}

float GlobalMembers::Distance(float x1, float y1, float x2, float y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// Unlike the fall in CheckForScore, this checks the whole board and awards no score.
void GlobalMembers::RemoveUnlinkedGlomps() {
  GameBoard* board = GameBoard::Board();
  if (board == nullptr) return;
  const DrawingRoutines& geometry = DrawingRoutines::Instance();
  const int cols = std::clamp(geometry.kBallColumns, 0, GameBoard::kGridSize);
  const int rows = std::clamp(geometry.kBallRows, 0, GameBoard::kGridSize);
  constexpr int kEmpty = 10, kLoose = 1, kSpread = 2, kLinked = 3;

  GameBoard::Grid<int> work{};
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) work[c][r] = board->MapValue[c][r] == GLOMP_EMPTY ? kEmpty : kLoose;
  }
  for (int c = 0; c < cols; ++c) {
    if (rows > 0 && work[c][0] != kEmpty) work[c][0] = kSpread;
  }

  auto spreadTo = [&](int c, int r, bool& changed) {
    if (c < 0 || c >= cols || r < 0 || r >= rows) return;
    if (work[c][r] == kLoose) {
      work[c][r] = kSpread;
      changed = true;
    }
  };
  bool changed = true;
  while (changed) {
    changed = false;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        if (work[c][r] != kSpread) continue;
        work[c][r] = kLinked;
        changed = true;
        // Row 1, column 3 sits at 3.5 and touches columns 3 and 4 of the rows above and below; in
        // an even row it touches 2 and 3.
        const int diagonal = OddRow(r) ? c + 1 : c - 1;
        spreadTo(c, r + 1, changed);
        spreadTo(diagonal, r + 1, changed);
        if (r > 0) {
          spreadTo(c, r - 1, changed);
          spreadTo(diagonal, r - 1, changed);
        }
        if (c > 0) spreadTo(c - 1, r, changed);
        if (c < cols - 1) spreadTo(c + 1, r, changed);
      }
    }
  }

  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (work[c][r] != kLoose) continue;
      GlompSprite& sprite = board->AnimGlomp[c][r];
      sprite.SetupExplosionFalling(c, r, c, r + 1);
      // Shown where it hung before the push moved its row down.
      sprite.y -= 1;
      // The row above has the opposite parity, so the half step is the reverse of GetX: column 3
      // of row 2 is shown at 3.5.
      sprite.x = OddRow(r) ? static_cast<double>(c) : static_cast<double>(c) + 0.5;
      const int kind = board->MapValue[c][r];
      if (kind >= 0 && kind < GameBoard::kBoardKinds) {
        board->GlompCount[kind] -= 1;
        board->TotalGlomps -= 1;
      }
      board->MapValue[c][r] = GLOMP_EMPTY;
    }
  }
}
