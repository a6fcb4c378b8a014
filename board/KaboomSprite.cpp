/*
 * Animates a stone's last moments in its cell and then scores the blast. Setup stores the cell and
 * resets the animation state; each Handle call then ages it by the time factor, moves the
 * orbiters, lets AdvanceSparks extend their trails and passes the result to the drawing hooks.
 * When life drops below zero, Handle clears active, runs the match test and switches to the bonus
 * mode if that won the game.
 */
#include "board/KaboomSprite.h"

#include <algorithm>
#include <cmath>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/GlobalMembers.h"
#include "board/Timing.h"
#include "foundation/RandomGenerator.h"

namespace {
std::unique_ptr<KaboomSprite>& Slot() {
  static std::unique_ptr<KaboomSprite> instance;
  return instance;
}
}  // namespace

// Orb points into this object's own orbiters_, three per row, so a copy would still refer to the
// original's sprites.
KaboomSprite::KaboomSprite() {
  for (int row = 0; row < 5; ++row) {
    for (int j = 0; j < 3; ++j) Orb[row][j] = &orbiters_[row * 3 + j];
  }
}

KaboomSprite& KaboomSprite::Instance() {
  std::unique_ptr<KaboomSprite>& slot = Slot();
  if (!slot) slot.reset(new KaboomSprite());
  return *slot;
}

void KaboomSprite::setAsNull() { Slot().reset(); }

void KaboomSprite::AdvanceSparks(GlompSprite& o, float tf) {
  o.counter += tf;
  // The counter restarts at 0 instead of keeping the excess, so one call lays at most one spark,
  // however large tf is. The index wraps round, so the new spark replaces the oldest.
  if (o.counter > 1) {
    o.counter = 0;
    o.targetstep = (o.targetstep + 1) % kSparks;
    o.targetx[o.targetstep] = o.x;
    o.targety[o.targetstep] = o.y;
    o.targetdx[o.targetstep] = 0.1;
  }
  for (int j = 0; j < kSparks; ++j) o.targetdx[j] -= 0.01 * tf;
}

void KaboomSprite::Setup(int kx, int ky, GlompSprite* glompSprite) {
  stoneSprite = glompSprite;
  mapx = kx;
  mapy = ky;
  x = GlobalMembers::GetX(kx, ky);
  y = GlobalMembers::GetY(ky);
  active = true;
  life = kLife;
  erad.fill(0);
  rad = 0.1f;
  rotang = 0;
  drot = 0.1f;
  // Pointers are copied, not sprites: both rows now refer to the same three orbiters, which keep
  // the spark trail they already had.
  Orb[ORB_EXPLOSION] = Orb[ORB_FLYING];
  if (GameBoard* board = GameBoard::Board()) {
    board->StopLoop("SOUND_STONESOUND");
    board->PlayLoop("SOUND_STONERISE");
  }
}

void KaboomSprite::Handle() {
  GameBoard* board = GameBoard::Board();
  if (board == nullptr) return;
  const float tf = Timing::Instance().timefactor;
  const bool stoneDelivered = board->CurrentGlomp.type == GLOMP_STONE || board->VatorGlomp.type == GLOMP_STONE ||
                              board->RobotGlomp.type == GLOMP_STONE;
  if (!stoneDelivered) deactivateMeshStoneSparks();
  if (!active) {
    SetExplosionsActive(false);
    deactivateMeshExplosionSparks();
    // The orbiter images also serve a stone being delivered, so they stay up while there is one.
    if (!stoneDelivered) SetOrbitersActive(false);
    return;
  }

  life -= tf;
  if (life < 0) {
    // Handle does not return after the blast but finishes this frame; the next call finds active
    // false and hides the images.
    active = false;
    deactivateMeshExplosionSparks();
    board->StopLoop("SOUND_STONERISE");
    board->PlaySound("SOUND_STONEBOOM");
    if (board->VatorGlomp.type == GLOMP_STONE || board->CurrentGlomp.type == GLOMP_STONE) {
      board->PlayLoop("SOUND_STONESOUND");
    }
    // The lock-in counted this shot already; the blast's own match test counts it again.
    DrawingRoutines::Instance().CounterInterval -= 1;
    board->CheckForScore(mapx, mapy, GLOMP_STONE);
    if (board->IsGameWon()) {
      board->HideTutorial();
      board->SetMode(MODE_BONUS, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
      board->ReportEvent("TrackScreen", "bonus");
      board->StopLoop("SOUND_STONESOUND");
      board->PlaySound("SOUND_GAMEWON");
      board->BonusTimer = 0;
      board->BonusStep = 0;
    }
  }

  // The flames grow outward as one ring and start again.
  for (float& r : erad) {
    r += 0.04f * tf;
    if (r > 1) r = 0;
  }
  SetExplosionsActive(true);

  rad = std::min(1.1f, rad + 0.05f * tf);
  rotang += drot * tf;
  drot += 0.4f * tf;

  for (int i = 0; i < 3; ++i) {
    GlompSprite& o = *Orb[ORB_EXPLOSION][i];
    const double theta = (rotang + 120.0 * i) * 3.14159 / 180.0;
    o.x = x + rad * std::cos(theta);
    o.y = y + rad * std::sin(theta);
    AdvanceSparks(o, tf);
  }
  SetOrbitersActive(true);
  explosionSparksShown = true;

  // The stone shakes harder as the orbit speeds up.
  const int r1 = RandomGenerator::NewRand();
  const int r2 = RandomGenerator::NewRand();
  const int r3 = RandomGenerator::NewRand();
  // After 50 time units rotang is near 500, so spread falls from 10000 to about 2500 and the
  // largest offset grows from 0.05 to 0.2.
  const double spread = 10000.0 - 15.0 * rotang;
  stoneDrawX = x + ((r1 % 1000) - 500) / spread;
  stoneDrawY = y + ((r2 % 1000) - 500) / spread;
  if (stoneSprite != nullptr && GlompSprite::DrawGlompHook) {
    GlompSprite::DrawGlompHook(GLOMP_STONE, r3 % 2, *stoneSprite, stoneDrawX, stoneDrawY, 1.0f, 0.0f);
  }
  if (DrawHook) DrawHook(*this, Drawn::Explosion, ORB_EXPLOSION);
}
