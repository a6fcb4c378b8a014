#pragma once
// The snapshot of one animated glomp inside a saved game: the eleven motion fields of a
// GlompSprite and nothing else (no shot path, stop cell or picture object).
#include "board/GlompSprite.h"
#include "foundation/GameEnums.h"

struct SavedGlompSprite {
  GlompState state = GLOMP_DONOTHING;
  GlompType type = GLOMP_TOBB;
  int pose = 0;
  double x = 0, y = 0;
  double dx = 0, dy = 0;
  float rotation = 0;
  float rotspeed = 0;
  float scale = 0;
  float scalespeed = 0;

  SavedGlompSprite() = default;
  explicit SavedGlompSprite(const GlompSprite& sprite)
      : state(sprite.state),
        type(sprite.type),
        pose(sprite.pose),
        x(sprite.x),
        y(sprite.y),
        dx(sprite.dx),
        dy(sprite.dy),
        rotation(sprite.rotation),
        rotspeed(sprite.rotspeed),
        scale(sprite.scale),
        scalespeed(sprite.scalespeed) {}
  // A glomp of this kind and state at rest: pose 1, every other value 0 (scale too).
  SavedGlompSprite(GlompType kind, GlompState glompState) : state(glompState), type(kind), pose(1) {}

  bool operator==(const SavedGlompSprite&) const = default;
};
