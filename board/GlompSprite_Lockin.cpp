// The lock-in of a glomp that has flown its path: what goes into its stop cell, what the
// match rules are asked, and the hand-over that makes the same sprite the next gun glomp.
#include <algorithm>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/GlobalMembers.h"
#include "board/GlompSprite.h"
#include "board/KaboomSprite.h"
#include "foundation/RandomGenerator.h"

namespace {
constexpr int kWildcardTrial = 100;
}

void GlompSprite::HandleLockin() {
  GameBoard* board = GameBoard::Board();
  if (board == nullptr) return;
  const int cols = std::clamp(DrawingRoutines::Instance().kBallColumns, 1, GameBoard::kGridSize);
  stopx = std::clamp(stopx, 0, cols - 1);
  stopy = std::clamp(stopy, 0, GameBoard::kGridSize - 1);

  switch (type) {
    case GLOMP_ROWBUILDER:
      LockRowBuilder();
      return;
    case GLOMP_WILDCARD:
      LockWildcard();
      break;
    case GLOMP_STONE:
      LockStone();
      break;
    default:
      if (type >= GLOMP_TOBB && type <= GLOMP_SKULL) {
        board->TotalGlomps += 1;
        board->MapValue[stopx][stopy] = type;
        board->CheckForScore(stopx, stopy, type);
      }
      break;
  }
  BecomeGunGlomp();
}

void GlompSprite::LockRowBuilder() {
  GameBoard& board = *GameBoard::Board();
  state = GLOMP_ROWBUILDING;
  board.PlaySound("SOUND_ROWBUILD");
  x = GlobalMembers::GetX(stopx, stopy);
  y = stopy + board.WallDrops;
  type = static_cast<GlompType>(RandomGenerator::NewRand() % 7);
  counter = 0;
  // Below the last row the game is lost at once, whatever the row would match.
  if (stopy + board.WallDrops >= DrawingRoutines::Instance().kBallRows) {
    board.WeDied = true;
    board.StopLoop("SOUND_STONESOUND");
    board.SetupSkullification();
  }
}

void GlompSprite::LockWildcard() {
  GameBoard& board = *GameBoard::Board();
  const int sx = stopx, sy = stopy;
  bool matched = false;
  for (int k = GLOMP_TOBB; k <= GLOMP_SKULL; ++k) {
    GameBoard::NoLockin = true;
    board.TotalGlomps += 1;
    board.MapValue[sx][sy] = static_cast<GlompType>(k);
    const int before = board.Score;
    board.CheckForScore(sx, sy, k + kWildcardTrial);
    if (board.Score == before) {
      board.TotalGlomps -= 1;
    } else {
      // The trial removed the wildcard's cell as a glomp of kind k, which was never counted.
      board.GlompCount[k] += 1;
      matched = true;
    }
  }
  board.MapValue[sx][sy] = GLOMP_EMPTY;
  if (!matched) {
    board.PlaySound("SOUND_DOH");
    GlompSprite& cell = board.AnimGlomp[sx][sy];
    cell.SetupFalling(sx, sy);
    cell.type = GLOMP_WILDCARD;
  }
  GameBoard::NoLockin = false;

  board.AdvanceDangerCounter();
  DrawingRoutines& geometry = DrawingRoutines::Instance();
  if (geometry.CounterInterval < 0) geometry.CounterInterval = 0;
}

void GlompSprite::LockStone() {
  GameBoard& board = *GameBoard::Board();
  board.MapValue[stopx][stopy] = GLOMP_STONE;
  KaboomSprite::Instance().Setup(stopx, stopy, this);
  // Taken back by the blast before its own match test counts the shot.
  DrawingRoutines::Instance().CounterInterval += 1;
}

void GlompSprite::BecomeGunGlomp() {
  GameBoard& board = *GameBoard::Board();
  const DrawingRoutines& geometry = DrawingRoutines::Instance();
  state = GLOMP_WAITING;
  type = board.RobotGlomp.type;
  KaboomSprite& kaboom = KaboomSprite::Instance();
  kaboom.Orb[KaboomSprite::ORB_GUN] = kaboom.Orb[KaboomSprite::ORB_ROBOT];
  x = geometry.CenterX;
  y = geometry.CenterY;
  board.RobotGlomp.type = GLOMP_EMPTY;
  board.RobotGlomp.state = GLOMP_DONOTHING;
  if (board.IsGameWon()) board.RunWonBoardSequence();
}
