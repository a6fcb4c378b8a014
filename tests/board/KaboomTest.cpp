// The stone explosion from the lock-in to the blast.
#include "board/testing/HeadlessGame.h"
#include "tests/board/SpriteTestFixture.h"

namespace {

class KaboomTest : public SpriteFixture {
 protected:
  void LockStone(int x, int y) {
    GlompSprite& shot = B().CurrentGlomp;
    shot.type = GLOMP_STONE;
    shot.state = GLOMP_FLYING;
    shot.stopx = x;
    shot.stopy = y;
    shot.HandleLockin();
  }
  // Steps the explosion until it has blown up; the number of steps it took.
  int RunToBlast() {
    KaboomSprite& kaboom = KaboomSprite::Instance();
    int steps = 0;
    while (kaboom.active && steps < 1000) {
      kaboom.Handle();
      ++steps;
      if (steps == 20) radiusAt20 = kaboom.rad;
    }
    return steps;
  }
  float radiusAt20 = 0;
};

TEST_F(KaboomTest, TheBlastComesFiftyUnitsAfterTheLockInAndClearsTheNeighbours) {
  Lay(B(), {"00000000", "1111111.", "222.2222"});
  LockStone(3, 2);
  EXPECT_EQ(Geometry().CounterInterval, 6);
  EXPECT_EQ(RunToBlast(), 51);
  EXPECT_FLOAT_EQ(radiusAt20, 1.1f);
  EXPECT_EQ(Rows(B(), 3), (std::vector<std::string>{"00000000", "11..111.", "22...222"}));
  // One step for the shot: counted at the lock-in, taken back and counted again.
  EXPECT_EQ(Geometry().CounterInterval, 6);
  EXPECT_TRUE(B().Played("SOUND_STONEBOOM"));
  EXPECT_EQ(B().loopsStopped.back(), "SOUND_STONERISE");
  EXPECT_EQ(HeadlessGame::CountMismatch(B()), "");
  EXPECT_EQ(B().Mode, MODE_PLAYGAME);
}

TEST_F(KaboomTest, ABlastThatClearsTheBoardStartsTheBonusWithTheGoodieBarShown) {
  Lay(B(), {"0......."});
  LockStone(0, 1);
  RunToBlast();
  EXPECT_EQ(B().Mode, MODE_BONUS);
  EXPECT_TRUE(B().Played("SOUND_GAMEWON"));
  EXPECT_TRUE(B().goodieBar.empty());
}

TEST_F(KaboomTest, AStoneInTheElevatorStartsItsLoopAgainAfterTheBlast) {
  Lay(B(), {"00000000"});
  LockStone(3, 1);
  B().VatorGlomp.type = GLOMP_STONE;
  B().loopsStarted.clear();
  RunToBlast();
  EXPECT_EQ(B().loopsStarted, std::vector<std::string>{"SOUND_STONESOUND"});
}

TEST_F(KaboomTest, TheGunWaitsWhileAStoneExplodes) {
  Lay(B(), {"00000000"});
  LockStone(3, 1);
  GlompSprite& gun = B().CurrentGlomp;
  gun.type = GLOMP_VUG;
  B().MouseClick = true;
  Aim(0, -1);
  gun.Handle();
  EXPECT_EQ(gun.state, GLOMP_WAITING);
  RunToBlast();
  EXPECT_FALSE(B().MouseClick);  // the blast's match test drops a waiting command
  B().MouseClick = true;
  gun.Handle();
  EXPECT_EQ(gun.state, GLOMP_FLYING);
}

}  // namespace
