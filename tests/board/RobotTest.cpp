// The loader robot's walk and the hand-over of the sequence through the elevator.
#include "board/testing/HeadlessGame.h"
#include "tests/board/SpriteTestFixture.h"

namespace {

// Drives the loader robot on the shared sprite fixture: its home stop and speed for a board width,
// a full trip to the gun and back, and what a launch does to a trip under way. The last test plays
// whole headless games and checks that the kinds seen on the elevator are the kinds shot later, in
// the same order. The tests that step sprites set the robot and glomp fields by hand before
// calling Handle, so they rely on no earlier trip.
class RobotTest : public SpriteFixture {};

// The speed follows the home stop: 8 columns give a stop of 6 and a speed of 30, 17 columns give
// 15 and 75.
TEST_F(RobotTest, LivesBesideTheGunByBoardWidth) {
  struct Case {
    int columns, home;
  };
  for (const Case c : {Case{8, 6}, Case{4, 3}, Case{17, 15}}) {
    Geometry().kBallColumns = c.columns;
    Robot& robot = Robot::Instance();
    robot.Init();
    EXPECT_EQ(robot.RobotRightStop, c.home) << c.columns;
    EXPECT_EQ(robot.x, c.home) << c.columns;
    EXPECT_FLOAT_EQ(robot.RobotSpeed, c.home * 5.0f) << c.columns;
  }
}

TEST_F(RobotTest, SwingsWalksToTheGunLeavesTheGlompAndWalksBack) {
  Robot& robot = Robot::Instance();
  robot.action = Robot::ROBOT_HOIST;
  B().RobotGlomp.type = GLOMP_VUG;
  for (int step = 0; step < 6; ++step) robot.Handle();
  EXPECT_FLOAT_EQ(robot.armrotate, 180);  // 6 time units on a board of 8 columns
  EXPECT_EQ(robot.action, Robot::ROBOT_HOIST);
  robot.Handle();
  EXPECT_EQ(robot.action, Robot::ROBOT_LEFT);

  int steps = 0;
  // The step limit turns a robot that never arrives into a failed expectation rather than an
  // endless loop. The count carries on into the walk back.
  while (robot.action == Robot::ROBOT_LEFT && steps++ < 1000) {
    robot.Handle();
    if (robot.action == Robot::ROBOT_LEFT) {
      // The glomp hangs from the claw, over the gun side of the robot.
      EXPECT_NEAR(B().RobotGlomp.x, robot.x - 1.5, 1e-4);
    }
  }
  EXPECT_EQ(robot.action, Robot::ROBOT_RIGHT);
  EXPECT_FLOAT_EQ(robot.x, Geometry().CenterX + 1.5f);
  EXPECT_EQ(B().RobotGlomp.state, GLOMP_ROBOTWAITING);

  while (robot.action == Robot::ROBOT_RIGHT && steps++ < 2000) robot.Handle();
  EXPECT_EQ(robot.action, Robot::ROBOT_WAIT);
  EXPECT_EQ(robot.x, 6);
  EXPECT_EQ(robot.armrotate, 0);
}

TEST_F(RobotTest, ALaunchSendsTheRobotBackHomeAndTheElevatorDown) {
  Lay(B(), {"00000000"});
  Robot& robot = Robot::Instance();
  robot.action = Robot::ROBOT_LEFT;
  // Short of the home stop of 6 and with the arm turned over, so the 6 and 0 expected below show
  // that the launch ends the trip at once.
  robot.x = 4.2f;
  robot.armrotate = 180;
  GlompSprite& gun = B().CurrentGlomp;
  gun.state = GLOMP_WAITING;
  gun.type = GLOMP_GLINT;
  B().VatorGlomp.type = GLOMP_PRONG;
  B().VatorGlomp.state = GLOMP_VATOR;
  B().MouseClick = true;
  Aim(0, -1);
  gun.Handle();
  EXPECT_EQ(gun.state, GLOMP_FLYING);
  EXPECT_EQ(robot.action, Robot::ROBOT_HOIST);
  EXPECT_EQ(robot.x, 6);
  EXPECT_EQ(robot.armrotate, 0);
  EXPECT_EQ(B().RobotGlomp.type, GLOMP_PRONG);
  EXPECT_EQ(B().VatorGlomp.type, GLOMP_EMPTY);
  EXPECT_EQ(B().VatorGlomp.dy, 0.5);
  EXPECT_FALSE(B().MouseClick);
  EXPECT_EQ(B().GlompsUsed, 1);
  EXPECT_EQ(B().LastSeen[GLOMP_GLINT], 0);
  EXPECT_EQ(B().LastSeen[GLOMP_TOBB], 1);
}

// Every glomp the elevator fetches reaches the gun, in the order fetched.
TEST(RobotAndElevator, HandOutTheSequenceInOrder) {
  for (Difficulty difficulty : {DIFF_CHILD, DIFF_HARD}) {
    HeadlessGame::Options options;
    options.difficulty = difficulty;
    options.gameNumber = 4242;
    options.angles = {1.3f, 1.8f, 1.0f, 2.1f};
    options.maxShots = 25;
    HeadlessGame game(options);
    std::vector<GlompType> loaded;
    GlompType lastVator = GLOMP_EMPTY;
    bool first = true;
    auto result = game.Run([&](const GameBoard& board) {
      if (first) {
        // The gun and the elevator are both loaded when the observer first runs, so their two
        // kinds head the list.
        loaded.push_back(game.Board().startCurrentGlompType);
        loaded.push_back(game.Board().startVatorGlompType);
        lastVator = board.VatorGlomp.type;
        first = false;
        return;
      }
      if (board.VatorGlomp.type != lastVator && board.VatorGlomp.type != GLOMP_EMPTY) {
        loaded.push_back(board.VatorGlomp.type);
      }
      // Updated on empty as well, so two equal kinds in a row, with an empty elevator between
      // them, are recorded as two.
      lastVator = board.VatorGlomp.type;
    });
    // Without a minimum of shots the comparison below could pass on an almost empty game.
    ASSERT_GE(result.shots.size(), 5u) << difficulty;
    for (std::size_t i = 0; i < result.shots.size(); ++i) {
      ASSERT_LT(i, loaded.size());
      EXPECT_EQ(result.shots[i].kind, loaded[i]) << "difficulty " << difficulty << " shot " << i + 1;
    }
  }
}

}  // namespace
