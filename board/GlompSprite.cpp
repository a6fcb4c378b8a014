#include "board/GlompSprite.h"

#include "board/GameBoard.h"
#include "board/GlobalMembers.h"
#include "foundation/RandomGenerator.h"

GlompSprite::GlompSprite() = default;

void GlompSprite::PlaceAtCell(int tx, int ty) {
  x = GlobalMembers::GetX(tx, ty);
  y = GlobalMembers::GetY(ty);
  GameBoard* board = GameBoard::Board();
  if (board != nullptr && tx >= 0 && tx < GameBoard::kGridSize && ty >= 0 && ty < GameBoard::kGridSize) {
    type = board->MapValue[tx][ty];
  }
}

void GlompSprite::SetupExplosionFalling(int tx, int ty, int ox, int oy) {
  PlaceAtCell(tx, ty);
  dx = x - GlobalMembers::GetX(ox, oy);
  dy = y - GlobalMembers::GetY(oy);
  rotation = 0;
  const int s = RandomGenerator::NewRand();
  const int m = RandomGenerator::NewRand();
  rotspeed = static_cast<float>(((m % 101) - 50) * ((s % 2) != 0 ? 3 : -1)) / 5.0f;
  state = GLOMP_FALLING;
}
