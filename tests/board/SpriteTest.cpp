// The glomp sprite's states: flight, the board-cell animations, the elevator and the gun.
#include <cmath>

#include "board/testing/HeadlessGame.h"
#include "tests/board/SpriteTestFixture.h"

namespace {

// Drives single sprites frame by frame through Handle and checks where they move, when they change
// state and what they leave on the board. The fixture fixes the time factor at 1, so frame counts
// and distances can be stated exactly. Gun, elevator and robot share the board's glomp slots: a
// glomp passes from VatorGlomp to RobotGlomp to CurrentGlomp, and the gun fires only once it holds
// one. Most loops carry a frame limit, so a sprite that never finishes fails its test instead of
// hanging it.
class SpriteTest : public SpriteFixture {
 protected:
  void TearDown() override {
    // The hook is static and may hold a lambda that refers to a test's local vector, so it must
    // not outlive the test.
    GlompSprite::OverlayHook = nullptr;
    SpriteFixture::TearDown();
  }
  // Steps a sprite until it rests; the last position it reached before resting.
  static std::pair<double, double> RunToRest(GlompSprite& sprite) {
    // Covers a sprite already at rest, for which the loop never runs. Otherwise the result is the
    // position after the last Handle, including the one that brings it to rest.
    std::pair<double, double> last{sprite.x, sprite.y};
    for (int frame = 0; frame < 1000 && sprite.state != GLOMP_DONOTHING && sprite.state != GLOMP_JIGGLE; ++frame) {
      sprite.Handle();
      last = {sprite.x, sprite.y};
    }
    return last;
  }
};

TEST_F(SpriteTest, AShotFliesItsPathSnappingOntoEachBounce) {
  Aim(0.6f, -0.8f);
  GlompSprite& shot = B().CurrentGlomp;
  shot.type = GLOMP_TUMO;
  shot.SetPath();
  shot.state = GLOMP_FLYING;
  shot.x = Geometry().CenterX;
  shot.y = Geometry().CenterY;
  shot.Handle();
  // One frame covers 0.8 units along the aim, so x grows by 0.48 and y falls by 0.64.
  EXPECT_NEAR(shot.x, 3.75 + 0.6f * 0.8, 1e-6);
  EXPECT_NEAR(shot.y, 10.75 - 0.8f * 0.8, 1e-6);

  bool snapped = false;
  for (int frame = 0; frame < 100 && shot.state == GLOMP_FLYING; ++frame) {
    shot.Handle();
    // The bounce lies 6.25 units away, not a whole number of 0.8 steps, so equality with the path
    // point holds only if the sprite is placed on it. The flag limits the check to the first frame
    // of the new leg, as later frames have moved on.
    if (shot.targetstep == 1 && !snapped) {
      snapped = true;
      EXPECT_EQ(shot.x, shot.targetx[1]);
      EXPECT_EQ(shot.y, shot.targety[1]);
      EXPECT_NEAR(shot.y, 5.75, 1e-5);
      EXPECT_LT(shot.dx, 0);
    }
  }
  EXPECT_TRUE(snapped);
  EXPECT_EQ(std::count(B().sounds.begin(), B().sounds.end(), "SOUND_DOING"), 1);
  EXPECT_EQ(shot.state, GLOMP_WAITING);
  EXPECT_EQ(B().MapValue[3][0], GLOMP_TUMO);
}

TEST_F(SpriteTest, AfterAWallDropEveryGlompEndsOneRowLower) {
  Lay(B(), {"01234560", "1234560"});
  B().WallDrops = 1;
  for (auto [c, r] : {std::pair{2, 0}, std::pair{5, 1}}) {
    GlompSprite& sprite = B().AnimGlomp[c][r];
    sprite.SetupSinking(c, r, 150);
    // With one drop, cell (2, 0) starts at y 0 and ends at 1, and (5, 1) goes from 1 to 2: each
    // sinks exactly one row.
    EXPECT_EQ(sprite.y, r + B().WallDrops - 1);
    const auto [x, y] = RunToRest(sprite);
    EXPECT_EQ(y, r + B().WallDrops);
    EXPECT_EQ(x, GlobalMembers::GetX(c, r));
    // The animation sprite gives up its type once the glomp has settled.
    EXPECT_EQ(sprite.type, GLOMP_EMPTY);
  }
}

TEST_F(SpriteTest, AnArmageddonTopRowFallsFromThreeRowsUpWithoutTrails) {
  B().difficulty = DIFF_ARMAGEDDON;
  Lay(B(), {"01234560", "1234560"});
  std::vector<GlompSprite::Overlay> overlays;
  // Records the overlays drawn while the top row falls, so that the missing trails can be counted
  // afterwards.
  GlompSprite::OverlayHook = [&](GlompSprite&, GlompSprite::Overlay o) { overlays.push_back(o); };
  GlompSprite& top = B().AnimGlomp[2][0];
  top.SetupSinking(2, 0, 100);
  EXPECT_EQ(top.y, -3);
  EXPECT_EQ(RunToRest(top).second, 0);
  EXPECT_EQ(std::count(overlays.begin(), overlays.end(), GlompSprite::Overlay::SinkingTrails), 0);

  // A pushed glomp changes row parity and slides half a column into its new cell.
  GlompSprite& pushed = B().AnimGlomp[3][1];
  pushed.SetupSinking(3, 1, 100);
  EXPECT_EQ(pushed.x, 3);
  EXPECT_EQ(RunToRest(pushed).first, GlobalMembers::GetX(3, 1));
}

TEST_F(SpriteTest, SkullsJiggleOnlyBelowTheLastRow) {
  Lay(B(), {"01234560", "", "", "", "", "", "", "", "", "0"});
  B().WallDrops = 1;
  GlompSprite& above = B().AnimGlomp[2][0];
  above.SetupGameOver(2, 0, 3);
  GlompSprite& below = B().AnimGlomp[0][9];
  below.SetupGameOver(0, 9, 3);
  EXPECT_EQ(B().MapValue[0][9], GLOMP_EMPTY);
  above.Handle();
  below.Handle();
  ASSERT_EQ(above.state, GLOMP_JIGGLE);
  ASSERT_EQ(below.state, GLOMP_JIGGLE);
  EXPECT_EQ(above.type, GLOMP_SKULL);
  EXPECT_EQ(above.rotspeed, 0);
  EXPECT_GE(below.rotspeed, 0.4f);
  EXPECT_LE(below.rotspeed, 1.0f);
  double widest = 0;
  for (int frame = 0; frame < 200; ++frame) {
    above.Handle();
    below.Handle();
    // While jiggling, dx holds the x the skull swings around, not a speed. The bounds below ask
    // for a swing that nearly reaches 0.05 and does not pass it.
    widest = std::max(widest, std::fabs(below.x - below.dx));
  }
  EXPECT_EQ(above.x, 2);
  EXPECT_GT(widest, 0.04);
  EXPECT_LE(widest, 0.05 + 1e-9);
}

TEST_F(SpriteTest, ACarriedAwayGlompShrinksForTwentyFiveUnits) {
  Lay(B(), {"01234560"});
  GlompSprite& sprite = B().AnimGlomp[1][0];
  sprite.SetupTransport(1, 0);
  EXPECT_EQ(sprite.type, GLOMP_VUG);
  int frames = 0;
  while (sprite.state == GLOMP_TRANSPORTING && frames < 100) {
    sprite.Handle();
    ++frames;
  }
  // At one unit a frame the sprite is still shrinking after frame 25, and frame 26 ends the state.
  EXPECT_EQ(frames, 26);
  EXPECT_EQ(sprite.type, GLOMP_EMPTY);
}

TEST_F(SpriteTest, TheElevatorFetchesAtTheBottomAndStopsAtTheTop) {
  Lay(B(), {"01234560"});
  B().SetupGlompSequence();
  GlompSprite& vator = B().VatorGlomp;
  vator.state = GLOMP_VATOR;
  vator.type = GLOMP_EMPTY;
  vator.y = Geometry().CenterY;
  vator.dy = 0.5;
  int frames = 0;
  while (vator.type == GLOMP_EMPTY && frames++ < 100) vator.Handle();
  EXPECT_EQ(frames, 5);  // holds a glomp again about four units after the launch
  // Positive dy moves down, so two rows at 0.5 a frame take four units and the fifth frame does
  // the fetch. The elevator must sit exactly on the turning point.
  EXPECT_EQ(vator.y, Geometry().CenterY + 2);
  while (vator.dy != 0 && frames++ < 100) vator.Handle();
  EXPECT_EQ(vator.y, Geometry().CenterY);
  EXPECT_NE(vator.type, GLOMP_EMPTY);
}

// An empty gun is never fired; it is loaded from the elevator through the robot instead.
TEST_F(SpriteTest, AnEmptyGunWaitsForTheNextGlomp) {
  B().VatorGlomp.type = GLOMP_WENDREL;
  Lay(B(), {"01234560"});
  GlompSprite& gun = B().CurrentGlomp;
  gun.state = GLOMP_WAITING;
  gun.type = GLOMP_EMPTY;
  B().VatorGlomp.state = GLOMP_VATOR;
  B().VatorGlomp.type = GLOMP_WENDREL;
  B().VatorGlomp.dy = 0;
  // The click stays set throughout, so the same click that could not fire the empty gun launches
  // the glomp once it is loaded.
  B().MouseClick = true;
  Aim(0, -1);
  gun.Handle();
  EXPECT_EQ(gun.state, GLOMP_WAITING);
  EXPECT_EQ(B().GlompsUsed, 0);
  EXPECT_EQ(B().RobotGlomp.type, GLOMP_WENDREL);
  EXPECT_EQ(B().VatorGlomp.type, GLOMP_EMPTY);
  Robot& robot = Robot::Instance();
  EXPECT_EQ(robot.action, Robot::ROBOT_HOIST);
  // The robot needs frames of its own to hoist; the gun can take the glomp only when the robot has
  // moved on to ROBOT_RIGHT.
  for (int frame = 0; frame < 200 && robot.action != Robot::ROBOT_RIGHT; ++frame) robot.Handle();
  gun.Handle();
  EXPECT_EQ(gun.type, GLOMP_WENDREL);
  EXPECT_EQ(B().RobotGlomp.type, GLOMP_EMPTY);
  EXPECT_EQ(HeadlessGame::CountMismatch(B()), "");
  // Loading and firing take separate frames: the Handle before this one only filled the gun.
  gun.Handle();
  EXPECT_EQ(gun.state, GLOMP_FLYING);
}

TEST_F(SpriteTest, TheGunHoldsItsFireWhileNoCellIsFree) {
  // Twelve full rows cover the gun itself, since y 10.75 lies in row 11, which spans 10.5 to 11.5.
  Lay(B(), {"00000000", "11111111", "22222222", "33333333", "44444444", "55555555", "66666666", "00000000",
            "11111111", "22222222", "33333333", "44444444"});
  GlompSprite& gun = B().CurrentGlomp;
  gun.state = GLOMP_WAITING;
  gun.type = GLOMP_VUG;
  B().MouseClick = true;
  Timing::Instance().ReadyToLaunch = false;
  Aim(0, -1);
  gun.Handle();
  EXPECT_EQ(gun.state, GLOMP_WAITING);
  EXPECT_FALSE(Timing::Instance().ReadyToLaunch);
  // The click is not used up by the refused shot.
  EXPECT_TRUE(B().MouseClick);
}

TEST_F(SpriteTest, TheGunWaitsOutTheFirstFrameOfALevel) {
  GlompSprite& gun = B().CurrentGlomp;
  gun.state = GLOMP_WAITING;
  gun.type = GLOMP_VUG;
  B().MouseClick = true;
  B().FirstTimeWait = true;
  Aim(0, -1);
  gun.Handle();
  EXPECT_EQ(gun.state, GLOMP_WAITING);
  B().FirstTimeWait = false;
  // The click from before is still pending, so clearing the flag is enough to fire.
  gun.Handle();
  EXPECT_EQ(gun.state, GLOMP_FLYING);
}

}  // namespace
