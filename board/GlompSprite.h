#pragma once
// The record of one moving or animated glomp: the gun, robot and elevator glomps, the aiming
// line, the row-builder glomps and the animated copy of every board cell. The board set-up
// reads and writes these fields; the per-state handling, the shot path, the lock-in and the
// drawing are built on this record by their own sources.
#include <array>

#include "foundation/GameEnums.h"

class GlompSprite {
 public:
  static constexpr int kPathPoints = 40;

  GlompSprite();
  virtual ~GlompSprite() = default;
  GlompSprite(const GlompSprite&) = default;
  GlompSprite& operator=(const GlompSprite&) = default;

  // x offsets and length/fade factors of the five sinking trails.
  std::array<float, 5> trailF{-0.42f, -0.22f, -0.02f, 0.18f, 0.38f};
  std::array<float, 5> trailAbsF{0.42f, 0.22f, 0.02f, 0.18f, 0.38f};

  GlompState state = GLOMP_DONOTHING;
  GlompType type = GLOMP_TOBB;
  int pose = 0;
  double x = 0, y = 0;
  double dx = 0, dy = 0;
  float rotation = 0;
  float rotspeed = 0;
  float scale = 0;
  float scalespeed = 0;
  std::array<double, kPathPoints> targetx{};
  std::array<double, kPathPoints> targety{};
  std::array<double, kPathPoints> targetdx{};
  int targetstep = 0;
  int stopx = 0, stopy = 0;
  int laststopx = 0, laststopy = 0;
  int maxsteps = 0;
  float counter = 0;

  // The glomp of cell (tx, ty) is thrown off the board away from cell (ox, oy).
  void SetupExplosionFalling(int tx, int ty, int ox, int oy);

  virtual void Dispose() {}

 protected:
  // Places the sprite at the centre of a board cell and takes the cell's kind.
  void PlaceAtCell(int tx, int ty);
};
