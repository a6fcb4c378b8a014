// The play step: the aim and fire controls of one frame, the play screen, every sprite of
// the board advanced through its state, and the end of a lost game after its skulls.
#include <algorithm>
#include <cmath>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/KaboomSprite.h"
#include "board/Robot.h"
#include "board/Timing.h"
#include "foundation/RandomGenerator.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

namespace {
int ColumnsInUse() { return std::clamp(DrawingRoutines::Instance().kBallColumns, 0, GameBoard::kGridSize); }

void Probe() {
  Timing& clock = Timing::Instance();
  clock.IncStepTime(clock.tstep++);
}

void SetGunDirection(float gunAngle) {
  DrawingRoutines& geometry = DrawingRoutines::Instance();
  geometry.AngleX = std::cos(gunAngle - 3.14159f);
  geometry.AngleY = std::sin(gunAngle - 3.14159f);
}
}  // namespace

bool GameBoard::AimerInUse() const {
  return UseAimer() || (StoredDifficulty() == DIFF_CHILD && !NoChildAimer());
}

void GameBoard::RunGame() {
  ShowPlayFieldObjects();
  Probe();
  MouseMove();
  SetGunDirection(GunAngle);
  DrawPlayScreen();
  Probe();

  for (GlompSprite& part : AnimRowBuilder) part.Handle();
  CurrentGlomp.Handle();
  VatorGlomp.Handle();
  RobotGlomp.Handle();
  KaboomSprite::Instance().Handle();
  if (AimerInUse()) Aimer.Handle();
  Probe();

  GlompSprite::NoSinkers = true;
  const int cols = ColumnsInUse();
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < kGridSize; ++r) AnimGlomp[c][r].Handle();
  }

  if (WeDied) {
    HideTutorial();
    EndTimer += Timing::Instance().timefactor;
    if (EndTimer > END_TIMER_LIMIT) {
      SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
      CheckHighScore();
      MouseClick = false;
    }
  }

  PauseHint.Handle();
  Probe();
  ShowTutorial();
}

void GameBoard::AdjustAimerFlow() {
  ShowPlayFieldObjects();
  MouseMove();
  // Taps only try out the aim here.
  MouseClick = false;
  SetGunDirection(GunAngle);
  DrawPlayScreen();
  CurrentGlomp.Handle();
  VatorGlomp.Handle();
  RobotGlomp.Handle();
  KaboomSprite::Instance().Handle();
  if (AimerInUse()) Aimer.Handle();
}

// Headless and windowed play take the same step: the wall's and the danger bar's
// animations (and the revive's sink timer) advance with the drawing of the screen.
void GameBoard::DrawPlayScreen() { DrawingRoutines::Instance().DrawGameScreen(*this); }

GameBoard::AimInput GameBoard::ReadAimInput() {
  AimInput in;
  in.gyroAiming = GyroAiming();
  in.steeringWheelRotation = in.gyroAiming ? SteeringWheelRotation() : 0.0f;
  in.touchCount = eng::Input::touchCount();
  if (in.touchCount > 0) in.firstTouchDeltaX = eng::Input::GetTouch(0).deltaPosition.x;
  in.screenWidth = DrawingRoutines::SCREEN_WIDTH();
  in.pressed = eng::Input::GetMouseButtonDown(0);
  in.released = eng::Input::GetMouseButtonUp(0);
  in.clickIsntOnGameButton = ClickIsntOnGameButton();
  // Only a press or a release asks whether it is over the fire button, and the question
  // is a look through the whole scene.
  in.pointerOverFireZone = (in.pressed || in.released) && PointerOverFireZone();
  in.firezoneEnabled = FirezoneEnabled();
  in.tap = GestureTap();
  in.time = eng::Time::time();
  in.hasFocus = ApplicationHasFocus();
  return in;
}

void GameBoard::MouseMove() { MouseMove(ReadAimInput()); }

bool GameBoard::IsPointerOverFireZoneObject(const AimInput& input) const {
  return Mode == MODE_BONUS || input.pointerOverFireZone;
}

void GameBoard::MouseMove(const AimInput& in) {
  Timing& clock = Timing::Instance();

  float a = 0;
  if (in.gyroAiming) {
    a = 4 * in.steeringWheelRotation;
  } else {
    a = in.mouseAxisX;
    if (in.touchCount > 0) {
      const float movement = in.firstTouchDeltaX;
      // The first movement of a drag can carry the jump from where the finger landed.
      const float used = lastTouchDeltaX == 0 ? std::clamp(movement, -1.0f, 1.0f) : movement;
      a = in.screenWidth > 0 ? used / in.screenWidth * 2 : 0;
      lastTouchDeltaX = movement;
    }
  }

  const bool overFireZone = IsPointerOverFireZoneObject(in);
  if (in.pressed && in.clickIsntOnGameButton) {
    if (!mouseButtonDown && !(overFireZone && in.firezoneEnabled)) mouseButtonDown = true;
    clock.MouseClickStarttime = in.time;
  }

  if (in.released) {
    mouseButtonDown = false;
    if (in.clickIsntOnGameButton && (!in.firezoneEnabled || overFireZone)) {
      clock.MouseClickEndtime = in.time;
      if (in.tap && clock.IsMouseTap()) MouseClick = true;
    }
  }

  const float magnitude = std::fabs(a);
  if (a == 0 || magnitude > 1 || magnitude < 0.0003f || (!in.gyroAiming && !mouseButtonDown)) return;
  GunAngle = std::clamp(GunAngle + 2 * a * AimSensitivity, GUN_ANGLE_MIN, GUN_ANGLE_MAX);

  if (!in.hasFocus) {
    // Taken over the sensitivity overlay (or a pause screen), the pause keeps the mode the
    // player paused from, so resuming never lands in the overlay's mode with it gone.
    if (Mode != MODE_ADJUST_AIM_SENSITIVITY && Mode != MODE_PAUSE) PauseMode = Mode;
    SetMode(MODE_PAUSE, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
    ReportEvent("PauseGame", "");
    ReportEvent("TrackScreen", "paused");
  }
}

void GameBoard::RemoveAimer() { Aimer.removeAimer(); }

void GameBoard::DrawBoardGlomps() {
  const int cols = ColumnsInUse();
  const float tf = Timing::Instance().timefactor;
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < kGridSize; ++r) {
      GlompSprite& still = GlompOnGlompBoard[c][r];
      const GlompState animated = AnimGlomp[c][r].state;
      if (animated == GLOMP_SINKING || animated == GLOMP_UNSINKING || animated == GLOMP_FLASHING) {
        still.SetBallObjectActive(false);
      } else {
        still.type = MapValue[c][r];
        still.pose = Pose[c][r];
        still.x = (r % 2) != 0 ? c + 0.5 : c;
        still.y = WallDrops + r;
        still.SetBallObjectActive(still.type != GLOMP_EMPTY);
        if (GlompSprite::DrawGlompHook) GlompSprite::DrawGlompHook(still.type, still.pose, still, still.x, still.y, 1, 0);
      }
      // The blink follows the coarse values of the generator, not a uniform 0 to 999.
      if (tf > static_cast<float>(RandomGenerator::NewRand() % 1000)) Pose[c][r] = Pose[c][r] == 0 ? 1 : 0;
    }
  }
}

void GameBoard::RunWonBoardSequence() {
  StopLoop("SOUND_STONESOUND");
  ReportEvent("TrackScreen", "bonus");
  ShowGoodieBar(false);
  HideTutorial();
  SetMode(MODE_BONUS, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  PlaySound("SOUND_GAMEWON");
  BonusTimer = 0;
  BonusStep = 0;
}
