/*
 * Moves the robot through a cycle of hoist, walk left, walk right and wait, one step per Handle
 * call, and draws it after each step. ROBOT_WAIT has no exit of its own: a trip starts when action
 * is set to ROBOT_HOIST. Steps scale with the clock's timefactor and RobotSpeed. Draw derives the
 * pose fields from the arm and leg angles, then passes the carried glomp and the robot to the
 * drawing hooks.
 */
#include "board/Robot.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "board/DrawRobotMeshes.h"
#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/KaboomSprite.h"
#include "board/Timing.h"
#include "foundation/RandomGenerator.h"

namespace {
std::unique_ptr<Robot>& Slot() {
  static std::unique_ptr<Robot> instance;
  return instance;
}
constexpr float kDegrees = 3.14159f / 180.0f;
}  // namespace

Robot::Robot() { Init(); }

// Its meshes stay with the scene; only the drawing's record of them goes.
Robot::~Robot() { RobotDrawing::Forget(*this); }

void Robot::SetActive(bool on) {
  active = on;
  RobotDrawing::SetActive(*this, on);
}

Robot& Robot::Instance() {
  std::unique_ptr<Robot>& slot = Slot();
  if (!slot) slot.reset(new Robot());
  return *slot;
}

// Destroys the shared robot, so references taken from Instance are dead afterwards. The next
// Instance call builds a new one, waiting at home.
void Robot::setAsNull() { Slot().reset(); }

void Robot::Init() {
  const DrawingRoutines& geometry = DrawingRoutines::Instance();
  bodyy = 0;
  armrotate = 0;
  legrotate = 0;
  action = ROBOT_WAIT;
  // Eight columns give a stop at 6; boards under five columns keep 3.
  RobotRightStop = geometry.kBallColumns < 5 ? 3 : geometry.kBallColumns - 2;
  // Speed grows with the distance: a stop at 6 gives 30, a stop at 3 gives 15.
  RobotSpeed = static_cast<float>(RobotRightStop) * 15.0f / 3.0f;
  x = static_cast<float>(RobotRightStop);
  y = geometry.CenterY - 0.17f;
}

void Robot::ResetDrawMeshFlags() {
  headCreated = bodyCreated = armCreated = armTriangleCreated = clawCreated = legAndFootCreated = false;
}

void Robot::Handle() {
  const float tf = Timing::Instance().timefactor;
  const float r = RobotSpeed;
  const DrawingRoutines& geometry = DrawingRoutines::Instance();
  switch (action) {
    case ROBOT_WAIT:
      break;
    case ROBOT_HOIST:
      armrotate += r * tf;
      if (armrotate > 180) {
        armrotate = 180;
        action = ROBOT_LEFT;
      }
      break;
    case ROBOT_LEFT:
      legrotate -= 0.038f * r * tf;
      // The sine makes the walk uneven: the body stands still when legrotate is a multiple of pi
      // and moves fastest halfway between. The absolute value keeps it from sliding backwards.
      x -= 0.012f * r * tf * std::fabs(std::sin(legrotate));
      if (x < geometry.CenterX + 1.5f) {
        action = ROBOT_RIGHT;
        x = geometry.CenterX + 1.5f;
        if (GameBoard* board = GameBoard::Board()) board->RobotGlomp.state = GLOMP_ROBOTWAITING;
        KaboomSprite& kaboom = KaboomSprite::Instance();
        kaboom.Orb[KaboomSprite::ORB_ROBOT] = kaboom.Orb[KaboomSprite::ORB_VATOR];
      }
      break;
    case ROBOT_RIGHT:
      legrotate += 0.038f * r * tf;
      x += 0.012f * r * tf * std::fabs(std::sin(legrotate));
      // The arm comes down during the walk back and rests at 0 even if the walk takes longer.
      armrotate = std::max(0.0f, armrotate - r * tf);
      if (x > static_cast<float>(RobotRightStop)) {
        x = static_cast<float>(RobotRightStop);
        armrotate = 0;
        action = ROBOT_WAIT;
      }
      break;
  }
  Draw();
}

void Robot::Draw() {
  // The carried glomp hangs from the claw while the arm swings and the robot walks left.
  if (action == ROBOT_HOIST || action == ROBOT_LEFT) {
    if (GameBoard* board = GameBoard::Board()) {
      GlompSprite& carried = board->RobotGlomp;
      // The arm is 1.5 long. At 0 degrees the glomp is to the right of the robot, at 180 to the
      // left, so at the left stop of CenterX + 1.5 it hangs exactly at CenterX.
      carried.x = x + 1.5 * std::cos(armrotate * kDegrees);
      carried.y = y - 1.5 * std::sin(armrotate * kDegrees);
      const int carriedPose = RandomGenerator::NewRand() % 2;
      carried.SetBallObjectActive(carried.type != GLOMP_EMPTY);
      if (GlompSprite::DrawGlompHook) {
        GlompSprite::DrawGlompHook(carried.type, carriedPose, carried, carried.x, carried.y, 1.0f, 0.0f);
      }
    }
  }
  if (action == ROBOT_LEFT || action == ROBOT_RIGHT) {
    const float s = std::sin(legrotate);
    const float c = std::cos(legrotate);
    // The doubled angle makes the body bob twice for each full turn of the legs.
    bodyy = 0.07f * std::sin(2 * legrotate + 0.785398f);
    footLift = 0.05f * s;
    strideOffset = 0.25f * c;
    legAngle = -15 * c;
  } else {
    bodyy = action == ROBOT_HOIST ? 0.3f : 0.0f;
    footLift = 0.04f;
    strideOffset = 0.25f;
    legAngle = 0;
  }
  if (DrawHook) DrawHook(*this);
}
