// The per-frame states of a glomp sprite, the launch from the gun, the set-ups that put a
// board cell's glomp into an animation, and the sprite's own drawing.
#include "board/GlompSprite.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/GlobalMembers.h"
#include "board/KaboomSprite.h"
#include "board/Robot.h"
#include "board/Timing.h"
#include "foundation/PlayerData.h"
#include "foundation/RandomGenerator.h"

namespace {

float Tf() { return Timing::Instance().timefactor; }

bool InGrid(int c, int r) { return c >= 0 && c < GameBoard::kGridSize && r >= 0 && r < GameBoard::kGridSize; }

// Guards the places where a kind is used as an index into LastSeen and GlompCount.
bool BoardKind(GlompType kind) { return kind >= GLOMP_TOBB && kind <= GLOMP_SKULL; }

}  // namespace

GlompSprite::GlompSprite() = default;

// ---------------------------------------------------------------------------------------
// Set-ups

void GlompSprite::PlaceAtCell(int tx, int ty) {
  x = GlobalMembers::GetX(tx, ty);
  y = GlobalMembers::GetY(ty);
  GameBoard* board = GameBoard::Board();
  // Off the grid or without a board the sprite keeps its previous kind and only its position
  // changes.
  if (board != nullptr && InGrid(tx, ty)) type = board->MapValue[tx][ty];
}

void GlompSprite::SetupTransport(int tx, int ty) {
  PlaceAtCell(tx, ty);
  // HandleTransporting takes 4 times the time factor off per frame and ends below zero, so at
  // factor 1 the animation lasts 26 frames.
  counter = 100;
  rotation = static_cast<float>((RandomGenerator::NewRand() % 71) - 35);
  state = GLOMP_TRANSPORTING;
}

void GlompSprite::SetupFlashing(int tx, int ty) {
  PlaceAtCell(tx, ty);
  counter = 100;
  state = GLOMP_FLASHING;
}

void GlompSprite::SetupFalling(int tx, int ty) {
  PlaceAtCell(tx, ty);
  // For non-negative draws dx lies between -0.25 and 0.25 and dy between -0.45 and 0.05. Board y
  // grows downward, so a glomp usually hops up a little before it falls.
  dx = static_cast<double>((RandomGenerator::NewRand() % 101) - 50) / 200.0;
  dy = static_cast<double>((RandomGenerator::NewRand() % 101) - 90) / 200.0;
  rotation = 0;
  // Separate statements fix the order of the two draws; inside one expression C++ would leave it
  // open, and the sign and size could swap their random numbers.
  const int s = RandomGenerator::NewRand();
  const int m = RandomGenerator::NewRand();
  rotspeed = static_cast<float>(((m % 101) - 50) * ((s % 2) != 0 ? 1 : -1)) / 5.0f;
  state = GLOMP_FALLING;
}

void GlompSprite::SetupExplosionFalling(int tx, int ty, int ox, int oy) {
  PlaceAtCell(tx, ty);
  // The throw speed is the offset from the blast cell, so distant glomps fly faster: one two
  // columns to the right on the same row starts with dx 2 and dy 0.
  dx = x - GlobalMembers::GetX(ox, oy);
  dy = y - GlobalMembers::GetY(oy);
  rotation = 0;
  const int s = RandomGenerator::NewRand();
  const int m = RandomGenerator::NewRand();
  // An odd first draw gives a spin of up to 30 either way, an even one only up to 10.
  rotspeed = static_cast<float>(((m % 101) - 50) * ((s % 2) != 0 ? 3 : -1)) / 5.0f;
  state = GLOMP_FALLING;
}

void GlompSprite::SetupSinkingCommon(int tx, int ty, int timer, int startOffset, GlompState newState) {
  PlaceAtCell(tx, ty);
  GameBoard* board = GameBoard::Board();
  const int wallDrops = board != nullptr ? board->WallDrops : 0;
  counter = static_cast<float>(timer);
  dx = 0;
  // While sinking or rising, dy is not a speed but the start height that HandleSinkOrRise measures
  // from. A glomp of row 4 with 2 wall drops and offset -1 starts at 5 and ends at 6.
  y = dy = ty + wallDrops + startOffset;
  // An Armageddon push moves every row down one, so a pushed glomp changes row parity and
  // slides half a column; the new top row drops in from three rows above the wall.
  const bool armageddon = board != nullptr && board->StoredDifficulty() == DIFF_ARMAGEDDON;
  if (armageddon && newState == GLOMP_SINKING) {
    if (ty == 0) {
      // HandleSinkOrRise recognises a start of exactly -3, which this yields when WallDrops is 0,
      // and then moves the glomp three rows instead of one.
      y = dy = wallDrops - 3;
    } else {
      const bool odd = (ty % 2) != 0;
      // An odd row's centre is tx + 0.5, so its glomp starts at tx and slides right by half; on an
      // even row it starts at tx + 0.5 and slides left to tx.
      dx = odd ? 0.5 : -0.5;
      x = odd ? tx : tx + 0.5;
    }
  }
  rotation = 0;
  // The results are unused, but each call advances the generator, so dropping them would shift the
  // draws that follow.
  RandomGenerator::NewRand();
  RandomGenerator::NewRand();
  state = newState;
}

void GlompSprite::SetupSinking(int tx, int ty, int timer) { SetupSinkingCommon(tx, ty, timer, -1, GLOMP_SINKING); }

void GlompSprite::SetupUnSinking(int tx, int ty, int timer, int numberOfLevelsToUnsink) {
  // The glomp rises from where it stood before the raise (the wall has already gone up by
  // that many rows) to its cell; `scale`, unused while rising, keeps the distance, and is
  // saved with the game like the other fields.
  const int rows = std::max(0, numberOfLevelsToUnsink);
  // A glomp of row 4 with 1 wall drop left after a raise of 2 starts at 7 and rises to 5.
  SetupSinkingCommon(tx, ty, timer, rows, GLOMP_UNSINKING);
  scale = static_cast<float>(rows);
}

void GlompSprite::SetupGameOver(int tx, int ty, int timer) {
  PlaceAtCell(tx, ty);
  counter = static_cast<float>(timer);
  state = GLOMP_GAMEOVER;
  GameBoard* board = GameBoard::Board();
  // The cell is emptied only after PlaceAtCell has read it; the other way round the sprite would
  // take the empty kind.
  if (board != nullptr && InGrid(tx, ty)) board->MapValue[tx][ty] = GLOMP_EMPTY;
  if (OverlayHook) {
    OverlayHook(*this, Overlay::HideSinkingTrails);
    OverlayHook(*this, Overlay::HideTransportBox);
  }
}

// ---------------------------------------------------------------------------------------
// Per frame

void GlompSprite::Handle() {
  switch (state) {
    case GLOMP_DONOTHING:
      // Animations that end leave the sprite in this state with an empty kind, and the next Handle
      // hides its picture here. A glomp that is still present is not drawn by this case.
      if (type == GLOMP_EMPTY) SetBallObjectActive(false);
      break;
    case GLOMP_WAITING:
      HandleWaiting();
      break;
    case GLOMP_FLYING:
      HandleFlying();
      break;
    case GLOMP_AIMER:
      HandleAimer();
      break;
    case GLOMP_TRANSPORTING:
      HandleTransporting();
      break;
    case GLOMP_FALLING:
      HandleFalling();
      break;
    case GLOMP_SINKING:
      HandleSinkOrRise(true);
      break;
    case GLOMP_UNSINKING:
      HandleSinkOrRise(false);
      break;
    case GLOMP_VATOR:
      HandleVator();
      break;
    case GLOMP_GAMEOVER:
      HandleGameOver();
      break;
    case GLOMP_JIGGLE:
      HandleJiggle();
      break;
    case GLOMP_ROBOTWAITING:
      HandleRobotWaiting();
      break;
    case GLOMP_PAUSEHINT:
      HandlePauseHint();
      break;
    case GLOMP_ROWBUILDING:
      HandleRowBuilding();
      break;
    case GLOMP_FLASHING:
      HandleFlashing();
      break;
  }
}

// Flips the pose on average once in d calls, where d is k divided by the time factor but at least
// m. Blink(100, 10) at factor 2 gives d = 50, so longer frames flip more readily and the rate over
// time stays about even.
void GlompSprite::Blink(int k, int m) {
  const float tf = Tf();
  int d = INT_MIN;
  if (tf != 0) {
    const double q = std::trunc(static_cast<double>(k) / static_cast<double>(tf));
    // The quotient is clamped while still a double, because converting a value outside the int
    // range is undefined.
    d = q >= static_cast<double>(INT_MAX) ? INT_MAX : q <= static_cast<double>(INT_MIN) ? INT_MIN : static_cast<int>(q);
  }
  // This also catches a time factor of zero, where d is still INT_MIN. Callers must pass a
  // positive m, since d is the divisor below.
  if (d <= m) d = m;
  if (RandomGenerator::NewRand() % d == 0) pose = pose == 0 ? 1 : 0;
}

void GlompSprite::HandleWaiting() {
  GameBoard* board = GameBoard::Board();
  const DrawingRoutines& geometry = DrawingRoutines::Instance();
  x = geometry.CenterX;
  y = geometry.CenterY;
  rotation = static_cast<float>((RandomGenerator::NewRand() % 7) - 3);
  Blink(100, 10);
  if (board == nullptr) {
    Draw();
    return;
  }

  // An empty gun is never fired. It happens when two shots follow each other faster than
  // the elevator brings the next glomp; the gun is then loaded as soon as a glomp is at hand.
  if (type == GLOMP_EMPTY) {
    GlompSprite& robot = board->RobotGlomp;
    GlompSprite& vator = board->VatorGlomp;
    // The robot's glomp is taken only once it is waiting. While the robot holds one in another
    // state, neither branch applies and the gun stays empty for this frame.
    if (robot.type != GLOMP_EMPTY && robot.state == GLOMP_ROBOTWAITING) {
      type = robot.type;
      robot.type = GLOMP_EMPTY;
      robot.state = GLOMP_DONOTHING;
      KaboomSprite& kaboom = KaboomSprite::Instance();
      // The orbiter rows belong to places: 0 the elevator, 1 the robot, 2 the gun, 3 the flying
      // glomp, as DrawStoneOrbiters selects them. They must move along with the kind, or a stone
      // would be drawn with the orbiters of its old place.
      kaboom.Orb[2] = kaboom.Orb[1];
    } else if (robot.type == GLOMP_EMPTY && vator.type != GLOMP_EMPTY && vator.dy == 0) {
      // With the robot empty and the elevator at rest (dy 0), the robot takes the elevator's glomp
      // and starts hoisting, and dy 0.5 sends the elevator down for the next one. The gun itself
      // is loaded in a later frame.
      Robot& loader = Robot::Instance();
      loader.x = static_cast<float>(loader.RobotRightStop);
      loader.armrotate = 0;
      loader.action = Robot::ROBOT_HOIST;
      robot.type = vator.type;
      robot.state = GLOMP_DONOTHING;
      KaboomSprite& kaboom = KaboomSprite::Instance();
      kaboom.Orb[1] = kaboom.Orb[0];
      vator.type = GLOMP_EMPTY;
      vator.dy = 0.5;
    }
    Draw();
    return;
  }

  if (!board->WeDied && board->Mode != MODE_BONUS && !KaboomSprite::Instance().active && !board->FirstTimeWait) {
    // The blocked-shot flag follows the current aim and board, also with the aimer off; a
    // launch would otherwise lock into an occupied cell.
    GlompSprite trial = *this;
    // The path is computed on a copy so that the waiting sprite keeps its own fields; the verdict
    // comes back through the static ShotGoneBad.
    trial.SetPath();
    if (!GlobalMembers::ShotGoneBad) {
      Timing::Instance().ReadyToLaunch = true;
      if (board->MouseClick) Launch();
    }
  }
  Draw();
}

// Turns the gun sprite itself into the flying glomp and moves the queue up: the robot gets the
// elevator's glomp and the elevator goes down empty. It needs a live board, which HandleWaiting
// has checked before calling.
void GlompSprite::Launch() {
  GameBoard& board = *GameBoard::Board();
  board.DeactivateAllGoodies(false);
  Timing::Instance().ReadyToLaunch = false;
  board.PlaySound("SOUND_LAUNCH");
  SetPath();
  board.SetupMulligan();
  KaboomSprite& kaboom = KaboomSprite::Instance();
  kaboom.Orb[3] = kaboom.Orb[2];
  state = GLOMP_FLYING;
  // Consuming the click keeps one press from firing the next glomp as well.
  board.MouseClick = false;

  Robot& loader = Robot::Instance();
  loader.x = static_cast<float>(loader.RobotRightStop);
  loader.armrotate = 0;
  loader.action = Robot::ROBOT_HOIST;

  board.RobotGlomp.type = board.VatorGlomp.type;
  board.RobotGlomp.state = GLOMP_DONOTHING;
  kaboom.Orb[1] = kaboom.Orb[0];
  board.VatorGlomp.type = GLOMP_EMPTY;
  board.VatorGlomp.dy = 0.5;

  board.GlompsUsed += 1;
  // Each entry grows by one per shot, and the fired kind then restarts at 0, so the ageing has to
  // come before the reset.
  for (int& seen : board.LastSeen) seen += 1;
  if (BoardKind(type)) board.LastSeen[type] = 0;
}

void GlompSprite::HandleFlying() {
  const float tf = Tf();
  x += dx * tf * 0.8;
  y += dy * tf * 0.8;
  // A path without segments has no next point to compare with, so the glomp locks in at once.
  if (maxsteps <= 0) {
    HandleLockin();
    return;
  }
  // The shot flies towards smaller y, so passing the next point's y ends the segment. With
  // maxsteps 3 and targetstep 0, points 1 and 2 are bounces and passing point 3 locks the glomp
  // in.
  if (y < targety[targetstep + 1]) {
    targetstep += 1;
    if (targetstep >= maxsteps) {
      HandleLockin();
      return;
    }
    // Snapping to the corner drops the overshoot of the last step, so the flight does not drift
    // from the computed path. Only dx changes at a bounce; dy stays.
    x = targetx[targetstep];
    y = targety[targetstep];
    dx = targetdx[targetstep];
    if (GameBoard* board = GameBoard::Board()) board->PlaySound("SOUND_DOING");
  }
  rotation = static_cast<float>((RandomGenerator::NewRand() % 11) - 5);
  Draw();
}

void GlompSprite::HandleAimer() {
  GameBoard* board = GameBoard::Board();
  if (board == nullptr || board->Mode == MODE_BONUS || board->WeDied) {
    removeAimer();
    return;
  }
  const DrawingRoutines& geometry = DrawingRoutines::Instance();
  GlobalMembers::ColorMod += 0.2f * Tf();
  SetPath();
  // The angle must be taken before the first point is overwritten. The line then begins 2.6 units
  // from the gun's centre along the first segment.
  const float angle = static_cast<float>(std::atan2(targety[1] - targety[0], targetx[1] - targetx[0]));
  targetx[0] = geometry.CenterX + 2.6 * std::cos(angle);
  targety[0] = geometry.CenterY + 2.6 * std::sin(angle);
  // If the first corner lies within those 2.6 units, the shifted start would be past it, so the
  // struts are hidden while the crosshair is still requested.
  const double reach = std::hypot(targetx[1] - geometry.CenterX, targety[1] - geometry.CenterY);
  if (OverlayHook) {
    OverlayHook(*this, reach > 2.6 ? Overlay::AimingLine : Overlay::HideAimingLine);
    OverlayHook(*this, Overlay::Crosshair);
  }
}

void GlompSprite::HandleTransporting() {
  const float tf = Tf();
  rotation += 10 * tf;
  Blink(10, 2);
  counter -= 4 * tf;
  // At factor 1 the first frame draws at 96 / 90, about 1.07, and the size then shrinks towards
  // zero.
  scale = counter / 90;
  DrawScale(scale);
  if (OverlayHook) OverlayHook(*this, Overlay::TransportBox);
  if (counter < 0) {
    if (OverlayHook) OverlayHook(*this, Overlay::HideTransportBox);
    state = GLOMP_DONOTHING;
    type = GLOMP_EMPTY;
  }
}

void GlompSprite::HandleFalling() {
  const float tf = Tf();
  x += dx * tf * 0.4;
  y += dy * tf * 0.4;
  // The position moves with the old speed before gravity adds to dy, so the first frame uses the
  // launch speed unchanged.
  dy += 0.04 * tf;
  // Gone once it passes the floor under the gun: below it lie the danger bar and, in
  // portrait, the black outside the play field's frame.
  const double floor = std::min(20.0, static_cast<double>(DrawingRoutines::Instance().OrthoBottom) + 0.5);
  if (y > floor) {
    state = GLOMP_DONOTHING;
    // Draw below sees the empty kind and hides the picture in this same frame.
    type = GLOMP_EMPTY;
  }
  rotation += rotspeed * tf;
  Draw();
}

void GlompSprite::HandleSinkOrRise(bool sinking) {
  GameBoard* board = GameBoard::Board();
  const float tf = Tf();
  NoSinkers = false;
  counter -= 20 * tf;
  // A timer above 100 acts as a delay: from 160 at factor 1 the first two frames, at 140 and 120,
  // only draw the start position.
  if (counter > 100) {
    Draw();
    return;
  }
  const bool armageddonTop = dy == -3 && board != nullptr && board->StoredDifficulty() == DIFF_ARMAGEDDON;
  if (counter < 0) {
    if (OverlayHook) OverlayHook(*this, Overlay::HideSinkingTrails);
    // Finishing sprites add to one shared sum, so a whole wall does not whoosh once per glomp: at
    // factor 1 every eleventh one plays the sound.
    GlobalMembers::WhooshCounter += tf;
    if (GlobalMembers::WhooshCounter > 10) {
      if (board != nullptr) board->PlaySound("SOUND_WHOOSH");
      GlobalMembers::WhooshCounter = 0;
    }
    x += dx;
    // The counter has overshot zero, so the exact end height is set instead of using the curve: 0
    // for the row from -3, one row down for sinking, the stored distance up for rising.
    y = dy == -3 ? 0 : (sinking ? dy + 1 : dy - scale);
    Draw();
    if (board != nullptr && board->WeDied) {
      // If the board was lost meanwhile, the cell is worked out from the final position, so x and
      // y must be settled first.
      SetupGameOver(GlobalMembers::GetCol(static_cast<float>(x), static_cast<float>(y)),
                    GlobalMembers::GetRow(static_cast<float>(y)), 3);
    } else {
      state = GLOMP_DONOTHING;
      type = GLOMP_EMPTY;
    }
    return;
  }
  // Eases from 0 to 1 and slows towards the end: counter 100 gives 0, 50 gives 0.75 and 0 gives 1.
  const double c = 1.0 - static_cast<double>(counter) * counter / 10000.0;
  if (armageddonTop) {
    y = dy + 3 * c;
  } else {
    y = sinking ? dy + c : dy - scale * c;
  }
  if (sinking && !armageddonTop && OverlayHook) OverlayHook(*this, Overlay::SinkingTrails);
  // The sideways slide is measured from the start column, so x is shifted just for drawing and
  // then restored; otherwise the offsets would add up frame by frame.
  const double startX = x;
  x = startX + dx * c;
  Draw();
  x = startX;
}

void GlompSprite::HandleVator() {
  GameBoard* board = GameBoard::Board();
  const DrawingRoutines& geometry = DrawingRoutines::Instance();
  // A positive dy lowers the platform to two units below the gun's height, where a new glomp is
  // picked and dy turns negative. Back at CenterY dy becomes 0, which HandleWaiting reads as ready
  // to unload.
  y += dy * Tf();
  if (y > geometry.CenterY + 2) {
    dy = -0.5;
    y = geometry.CenterY + 2;
    if (board != nullptr) {
      type = board->NextGlomp();
      if (type == GLOMP_STONE) {
        board->PlayLoop("SOUND_STONESOUND");
        auto& row = KaboomSprite::Instance().Orb[0];
        // Row 0 is the elevator's orbiter row; its three orbiters are set around the new stone so
        // that they do not start from an earlier position.
        row[0]->x = x - 1;
        row[0]->y = y - 1;
        row[1]->x = x;
        row[1]->y = y + 1;
        row[2]->x = x + 1;
        row[2]->y = y - 1;
      }
    }
  } else if (y < geometry.CenterY) {
    dy = 0;
    y = geometry.CenterY;
  }
  Draw();
  if (!geometry.Landscape && y + 0.5 > geometry.OrthoBottom) {
    // Draw has just marked the glomp as shown, so hiding it below the portrait board must come
    // afterwards.
    shown = false;
    if (OverlayHook) OverlayHook(*this, Overlay::HideElevator);
  } else if (OverlayHook) {
    OverlayHook(*this, Overlay::ElevatorPlatform);
  }
}

void GlompSprite::HandleGameOver() {
  counter -= 20 * Tf();
  if (counter < 1) {
    rotation = 0;
    state = GLOMP_JIGGLE;
    type = GLOMP_SKULL;
    rotspeed = 0;
    // Skulls at height kBallRows or lower get a jiggle speed from 0.4 to 1.0; the others keep 0
    // and stay still.
    if (y >= DrawingRoutines::Instance().kBallRows) {
      rotspeed = static_cast<float>((RandomGenerator::NewRand() % 7) + 4) / 10.0f;
    }
    // From here on dx and dy hold the resting place that HandleJiggle swings around, not a speed.
    dx = x;
    dy = y;
  }
  Blink(20, 2);
  Draw();
}

void GlompSprite::HandleJiggle() {
  if (rotspeed > 0) {
    // scalespeed serves as the phase angle. The sine offsets stay within 0.05 of the resting
    // place, and y runs 1.5 times as fast as x.
    scalespeed += rotspeed * Tf();
    x = dx + 0.05 * std::sin(scalespeed);
    y = dy + 0.05 * std::sin(1.5 * scalespeed);
  }
  Blink(20, 2);
  Draw();
}

void GlompSprite::HandleRobotWaiting() {
  const DrawingRoutines& geometry = DrawingRoutines::Instance();
  x = geometry.CenterX;
  y = geometry.CenterY;
  rotation = static_cast<float>((RandomGenerator::NewRand() % 7) - 3);
  Blink(100, 10);
  Draw();
}

void GlompSprite::HandlePauseHint() {
  const float speed = PlayerData::GameSpeed();
  // scale is the hint's clock: from 0 at factor 1 and speed 1 it gains 0.075 per frame and passes
  // 23 after 307 frames. A speed of zero or less ends the hint at once and avoids the division.
  if (speed > 0) scale += Tf() * 1.5f * 0.05f / speed;
  if (scale > 23 || speed <= 0) state = GLOMP_DONOTHING;
}

void GlompSprite::HandleRowBuilding() {
  GameBoard* board = GameBoard::Board();
  if (board == nullptr) return;
  const int cols = DrawingRoutines::Instance().kBallColumns;
  counter += 5 * Tf();
  dx = x;
  SetBallObjectActive(false);
  static constexpr int kSpin[5] = {90, 45, 0, -45, -90};
  for (int k = -2; k <= 2; ++k) {
    const int col = stopx + k;
    if (col < 0 || col >= cols) continue;
    GlompSprite& part = board->AnimRowBuilder[k + 2];
    // The five parts spread out from the centre: at counter 50 the part with k = 2 is one column
    // to the right, at 100 two. The spin unwinds meanwhile, from 450 degrees at counter 0 to 0 for
    // the leftmost part.
    part.x = dx + counter * k / 100.0;
    part.y = y;
    part.rotation = (100 - counter) * static_cast<float>(kSpin[k + 2]) * 0.05f;
    part.type = type;
    part.Draw();
  }
  x = dx;
  if (counter <= 100) return;

  for (int k = -2; k <= 2; ++k) {
    const int col = stopx + k;
    if (col < 0 || col >= cols || !InGrid(col, stopy)) continue;
    // Filling an empty cell raises the total, while replacing a glomp leaves it alone and only
    // moves one count from the old kind to the new.
    const GlompType old = board->MapValue[col][stopy];
    if (old == GLOMP_EMPTY) {
      board->TotalGlomps += 1;
    } else if (BoardKind(old)) {
      board->GlompCount[old] -= 1;
    }
    if (BoardKind(type)) board->GlompCount[type] += 1;
    board->MapValue[col][stopy] = type;
  }
  for (GlompSprite& part : board->AnimRowBuilder) {
    part.state = GLOMP_DONOTHING;
    part.type = GLOMP_EMPTY;
  }
  const DrawingRoutines& geometry = DrawingRoutines::Instance();
  // The same sprite becomes the gun glomp again with the robot's kind. This must follow the loop
  // above, which still writes the old type into the cells.
  state = GLOMP_WAITING;
  type = board->RobotGlomp.type;
  x = geometry.CenterX;
  y = geometry.CenterY;
  board->RobotGlomp.type = GLOMP_EMPTY;
  board->RobotGlomp.state = GLOMP_DONOTHING;
  if (board->IsGameWon()) board->RunWonBoardSequence();
}

void GlompSprite::HandleFlashing() {
  rotation = 0;
  counter -= 4 * Tf();
  // The size stays at 1 down to counter 85, then pulses twice to 1.2 and back in four legs of
  // 21.25 counts: 1.2 at 63.75, 1 at 42.5, 1.2 at 21.25 and 1 at 0.
  float s = 1;
  if (counter > 85) {
    s = 1;
  } else if (counter > 63.75f) {
    s = 1 + 0.2f * (85 - counter) / 21.25f;
  } else if (counter > 42.5f) {
    s = 1.2f - 0.2f * (63.75f - counter) / 21.25f;
  } else if (counter > 21.25f) {
    s = 1 + 0.2f * (42.5f - counter) / 21.25f;
  } else if (counter >= 0) {
    s = 1.2f - 0.2f * (21.25f - counter) / 21.25f;
  }
  DrawScale(s);
  if (counter < 0) {
    if (OverlayHook) OverlayHook(*this, Overlay::HideTransportBox);
    state = GLOMP_DONOTHING;
    type = GLOMP_EMPTY;
  }
}

// ---------------------------------------------------------------------------------------
// Drawing

GlompType GlompSprite::ShownKind() const {
  if (type == GLOMP_WILDCARD) return static_cast<GlompType>(RandomGenerator::NewRand() % 7);
  return type;
}

void GlompSprite::SetBallObjectActive(bool active) {
  shown = active;
  // A picture left showing after its animation ends stays on screen where it stopped: a
  // still glomp hidden for a wall drop would double its sinking copy, and a glomp that fell
  // off the board would stay below it.
  if (!active && OverlayHook) OverlayHook(*this, Overlay::HidePicture);
}

void GlompSprite::Draw() {
  SetBallObjectActive(type != GLOMP_EMPTY);
  // The kind is chosen before the hook is tested, because a wildcard uses up a random draw here;
  // inside the test, the sequence would depend on whether drawing is installed.
  const GlompType kind = ShownKind();
  if (DrawGlompHook) DrawGlompHook(kind, pose, *this, x, y, 1.0f, rotation);
  if (type == GLOMP_STONE) DrawStoneOrbiters();
}

// Unlike Draw, this leaves the shown flag as it is and moves no stone orbiters.
void GlompSprite::DrawScale(float drawScale) {
  const GlompType kind = ShownKind();
  if (DrawGlompHook) DrawGlompHook(kind, pose, *this, x, y, drawScale, rotation);
}

void GlompSprite::DrawStoneOrbiters() {
  switch (state) {
    case GLOMP_DONOTHING:
    case GLOMP_ROBOTWAITING:
      whichorbs = 1;
      break;
    case GLOMP_WAITING:
      whichorbs = 2;
      break;
    case GLOMP_FLYING:
      whichorbs = 3;
      break;
    case GLOMP_VATOR:
      whichorbs = 0;
      break;
    // Other states, such as falling, keep the row that the last drawn stone selected, since
    // whichorbs is shared.
    default:
      break;
  }
  KaboomSprite& kaboom = KaboomSprite::Instance();
  const float tf = Tf();
  for (int j = 0; j < 3; ++j) {
    GlompSprite& o = *kaboom.Orb[whichorbs][j];
    // Each orbiter is accelerated towards the stone on both axes, so it overshoots and swings
    // back. Beyond 1.5 units the gap also shrinks by 5 percent per call, from 2 to 1.9 for
    // example, which lets it keep up with a moving stone.
    o.dx += o.x < x ? tf : -tf;
    o.dy += o.y < y ? tf : -tf;
    if (std::fabs(o.x - x) > 1.5) o.x = x + 0.95 * (o.x - x);
    if (std::fabs(o.y - y) > 1.5) o.y = y + 0.95 * (o.y - y);
    o.x += 0.01 * o.dx;
    o.y += 0.01 * o.dy;
    KaboomSprite::AdvanceSparks(o, tf);
  }
  kaboom.SetOrbitersActive(true);
  if (KaboomSprite::DrawHook) KaboomSprite::DrawHook(kaboom, KaboomSprite::Drawn::StoneOrbiters, whichorbs);
}

void GlompSprite::removeAimer() {
  if (OverlayHook) OverlayHook(*this, Overlay::RemoveAimer);
}
