// The shot path: the whole flight of a glomp computed before it leaves the gun, as a
// polyline from the gun centre with a point at every side-wall bounce, ending where the
// glomp touches the board or the top wall, and the cell it locks into.
//
// The march steps from cell edge to cell edge along the direction, so a path costs a few
// dozen steps; only a grazing probe walks in hundredths of a unit inside one cell.
#include <algorithm>
#include <cmath>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/GlobalMembers.h"
#include "board/GlompSprite.h"

namespace {

using GM = GlobalMembers;

int Col(double px, double py) { return GM::GetCol(static_cast<float>(px), static_cast<float>(py)); }
int Row(double py) { return GM::GetRow(static_cast<float>(py)); }

bool Occupied(const GameBoard* board, int c, int r) {
  if (board == nullptr || c < 0 || r < 0 || c >= GameBoard::kGridSize || r >= GameBoard::kGridSize) return false;
  return board->MapValue[c][r] != GLOMP_EMPTY;
}

bool FreeCell(const GameBoard* board, int c, int r, int cols) {
  return c >= 0 && r >= 0 && c < cols && r < GameBoard::kGridSize && !Occupied(board, c, r);
}

// Whether a glomp that has just entered the occupied cell (f, q) at (px, py) slips past it.
bool Grazes(const GameBoard* board, int f, int q, double px, double py, double dx, double dy, int cols) {
  const double o = py - GM::GetY(q);
  const double off = px - GM::GetX(f, q);
  bool probe = false;
  if (o < -0.3) {
    probe = std::fabs(dx) < -dy;
  } else if (o > 0.35) {
    probe = !(std::fabs(off) <= 0.35 || dx * off <= 0 || std::fabs(dx) <= -dy);
  }
  if (!probe) return false;
  double tx = px, ty = py;
  int g = f, h = q;
  for (int step = 0; step < 1000 && g == f && h == q; ++step) {
    tx += 0.01 * dx;
    ty += 0.01 * dy;
    g = Col(tx, ty);
    h = Row(ty);
  }
  return FreeCell(board, g, h, cols);
}

}  // namespace

void GlompSprite::SetPath() {
  const GameBoard* board = GameBoard::Board();
  const DrawingRoutines& geometry = DrawingRoutines::Instance();
  const int cols = std::clamp(geometry.kBallColumns, 1, GameBoard::kGridSize);
  const int wallDrops = board != nullptr ? board->WallDrops : 0;

  GM::ShotGoneBad = false;
  dx = geometry.AngleX;
  dy = geometry.AngleY;
  targetx[0] = geometry.CenterX;
  targety[0] = geometry.CenterY;
  targetdx[0] = dx;
  targetstep = 1;
  maxsteps = 0;

  double px = geometry.CenterX;
  double py = geometry.CenterY;
  stopx = std::clamp(GM::GetCol(geometry.CenterX, geometry.CenterY), 0, cols - 1);
  stopy = GM::GetRow(geometry.CenterY);
  laststopx = stopx;
  laststopy = stopy;

  bool ended = false;
  // Every pass crosses one cell edge; the bound only guards against a direction that
  // never rises.
  for (int guard = 0; guard < 100000 && !ended; ++guard) {
    const int i = targetstep;
    const double rowEdge = GM::GetY(stopy - 1) + 0.5;
    const double r = (rowEdge - py) / dy;
    double e = 999;
    bool wall = false;
    if (dx > 0) {
      const double edge = stopx == cols - 1 ? cols - 0.5 : GM::GetX(stopx + 1, stopy) - 0.5;
      wall = stopx == cols - 1;
      e = (edge - px) / dx;
    } else if (dx < 0) {
      const double edge = stopx == 0 ? 0.0 : GM::GetX(stopx - 1, stopy) + 0.5;
      wall = stopx == 0;
      e = (edge - px) / dx;
    }

    const bool columnFirst = e < r;
    if (columnFirst) {
      px += e * dx + 0.01 * dx;
      py += e * dy + 0.01 * dy;
    } else {
      px += r * dx + 0.001 * dx;
      py += r * dy + 0.001 * dy;
      wall = false;
    }

    int f = Col(px, py);
    const int q = Row(py);
    if (f < 0 || f >= cols) {
      f = std::clamp(f, 0, cols - 1);
      px = GM::GetX(f, q);
    }

    if (wall) {
      // The bounce point is the exact crossing of the wall by the segment from the last
      // point, however far the march overshot.
      double nx, ny;
      if (dx < 0) {
        nx = 0;
        ny = targety[i - 1] - dy * targetx[i - 1] / dx;
        stopx = 0;
      } else {
        nx = cols - 0.5;
        ny = targety[i - 1] + dy * (cols - 0.5 - targetx[i - 1]) / dx;
        stopx = cols - 1;
      }
      dx = -dx;
      targetx[i] = nx;
      targety[i] = ny;
      targetdx[i] = dx;
      px = nx;
      py = ny;
      stopy = Row(py);
      targetstep += 1;
      if (targetstep >= kPathPoints) {
        // A path that needs more points ends at its last one.
        targetdx[i] = 0;
        maxsteps = i;
        ended = true;
      }
      continue;
    }

    if (py + 0.5 - wallDrops < 0) {
      targetx[i] = targetx[i - 1] + dx * (wallDrops - targety[i - 1] - 0.5) / dy;
      targety[i] = wallDrops - 0.5;
      targetdx[i] = 0;
      maxsteps = i;
      if (stopy < 0) {
        // The last bounce lay above the wall's edge: the glomp stops in row 0 under it.
        stopy = 0;
        stopx = std::clamp(Col(targetx[i], GM::GetY(0)), 0, cols - 1);
      }
      break;
    }

    if (Occupied(board, f, q) && !Grazes(board, f, q, px, py, dx, dy, cols)) {
      const int b = Col(px - 0.01 * dx, py - 0.01 * dy);
      const int a = Row(py - 0.01 * dy);
      if (FreeCell(board, b, a, cols)) {
        stopx = b;
        stopy = a;
      }
      targetx[i] = px;
      targety[i] = py;
      targetdx[i] = 0;
      maxsteps = i;
      break;
    }

    laststopx = stopx;
    laststopy = stopy;
    stopx = f;
    stopy = q;
  }

  targetstep = 0;
  dx = targetdx[0];
  if (!Occupied(board, stopx, stopy)) return;

  // An occupied stop cell moves one column back against the last segment.
  const double l = maxsteps > 0 ? targetdx[maxsteps - 1] : 0.0;
  int shifted = stopx;
  if (l < 0) shifted += 1;
  if (l > 0) shifted -= 1;
  if (shifted < 0 || shifted >= cols) {
    // No such column: the shot has nowhere to lock in.
    GM::ShotGoneBad = true;
    return;
  }
  stopx = shifted;
  if (Occupied(board, stopx, stopy)) GM::ShotGoneBad = true;
}
