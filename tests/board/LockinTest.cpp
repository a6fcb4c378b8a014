// What each kind of glomp does when it locks into its stop cell.
#include "board/testing/HeadlessGame.h"
#include "tests/board/SpriteTestFixture.h"

namespace {

// Checks what the board looks like right after a shot locks into a cell, without flying it there.
// A test lays rows as text, calls LockIn to pose the gun and robot glomps and run HandleLockin,
// then reads the map, score, danger counter and sounds. ExpectGunReloaded covers the hand-over
// from robot to gun. A row builder needs more: its shot must be stepped with Handle until it
// leaves its building state, and only then is the gun reloaded.
class LockinTest : public SpriteFixture {
 protected:
  // The gun glomp has flown to (x, y) and locks in; the robot brings `next`.
  void LockIn(GlompType kind, int x, int y, GlompType next = GLOMP_TUMO) {
    GlompSprite& shot = B().CurrentGlomp;
    shot.type = kind;
    shot.state = GLOMP_FLYING;
    shot.stopx = x;
    shot.stopy = y;
    B().RobotGlomp.type = next;
    B().RobotGlomp.state = GLOMP_ROBOTWAITING;
    // Both were counted when the elevator fetched them.
    for (GlompType k : {kind, next}) {
      // Only types up to GLOMP_SKULL have a count to raise; a kind ordered after it is skipped. If
      // both glomps share a type, its count rises by two, once for each.
      if (k <= GLOMP_SKULL) B().GlompCount[k] += 1;
    }
    shot.HandleLockin();
  }
  void ExpectGunReloaded(GlompType next) {
    EXPECT_EQ(B().CurrentGlomp.state, GLOMP_WAITING);
    EXPECT_EQ(B().CurrentGlomp.type, next);
    EXPECT_EQ(B().CurrentGlomp.x, Geometry().CenterX);
    // The robot's glomp has moved into the gun, so the robot must be left empty and idle, or the
    // same glomp would be in two places.
    EXPECT_EQ(B().RobotGlomp.type, GLOMP_EMPTY);
    EXPECT_EQ(B().RobotGlomp.state, GLOMP_DONOTHING);
  }
};

TEST_F(LockinTest, AColourJoinsTheBoardAndMatches) {
  Lay(B(), {"00.11111"});
  // The gap in column 2 touches the two 0s on its left. The shot makes a group of three, which
  // clears for 10 points and leaves the five 1s alone.
  LockIn(GLOMP_TOBB, 2, 0);
  EXPECT_EQ(Rows(B(), 1)[0], "...11111");
  EXPECT_EQ(B().Score, 10);
  // The interval starts at 5, so one lock-in takes it to 6, even when the shot scored.
  EXPECT_EQ(Geometry().CounterInterval, 6);
  ExpectGunReloaded(GLOMP_TUMO);
  EXPECT_EQ(HeadlessGame::CountMismatch(B()), "");
}

TEST_F(LockinTest, AWildcardClearsEveryGroupItCompletes) {
  Lay(B(), {"00.11.22"});
  // The wildcard counts in both groups at once: with the 0s on its left and with the 1s on its
  // right. The 2s stay because column 5 is empty and the wildcard never touches them.
  LockIn(GLOMP_WILDCARD, 2, 0);
  EXPECT_EQ(Rows(B(), 1)[0], "......22");
  EXPECT_EQ(B().Score, 20);  // two groups of three
  EXPECT_EQ(Geometry().CounterInterval, 6);
  EXPECT_FALSE(B().Played("SOUND_DOH"));
  EXPECT_FALSE(GameBoard::NoLockin);
  ExpectGunReloaded(GLOMP_TUMO);
  EXPECT_EQ(HeadlessGame::CountMismatch(B()), "");
}

TEST_F(LockinTest, AWildcardMatchesSkulls) {
  Lay(B(), {"SS....33"});
  LockIn(GLOMP_WILDCARD, 2, 0);
  EXPECT_EQ(Rows(B(), 1)[0], "......33");
  EXPECT_EQ(B().Score, 10);
  EXPECT_EQ(HeadlessGame::CountMismatch(B()), "");
}

TEST_F(LockinTest, AWildcardThatMatchesNothingFallsAway) {
  Lay(B(), {"01234560"});
  // The cell lies in the second row, under a row without two equal neighbours, so the wildcard can
  // complete no group of three.
  LockIn(GLOMP_WILDCARD, 3, 1);
  EXPECT_EQ(B().MapValue[3][1], GLOMP_EMPTY);
  // The map cell is already empty while the animation slot with the same indices carries the
  // falling wildcard, so the fall no longer takes part in matching.
  EXPECT_EQ(B().AnimGlomp[3][1].state, GLOMP_FALLING);
  EXPECT_EQ(B().AnimGlomp[3][1].type, GLOMP_WILDCARD);
  EXPECT_TRUE(B().Played("SOUND_DOH"));
  EXPECT_EQ(B().Score, 0);
  EXPECT_EQ(Geometry().CounterInterval, 6);
  EXPECT_EQ(HeadlessGame::CountMismatch(B()), "");
}

TEST_F(LockinTest, AWildcardCanOverflowTheDangerCounter) {
  Lay(B(), {"01234560"});
  // One more step from 8 does not give 9: the counter returns to 0 and the wall drops once.
  Geometry().CounterInterval = 8;
  LockIn(GLOMP_WILDCARD, 3, 1);
  EXPECT_EQ(B().WallDrops, 1);
  EXPECT_EQ(Geometry().CounterInterval, 0);
}

TEST_F(LockinTest, AStoneStaysAndStartsItsExplosion) {
  Lay(B(), {"00000000"});
  // The eight 0s are neither cleared nor scored by the lock-in itself; the stone only starts the
  // explosion at its own cell, so the score is still 0 here.
  LockIn(GLOMP_STONE, 4, 1);
  EXPECT_EQ(B().MapValue[4][1], GLOMP_STONE);
  KaboomSprite& kaboom = KaboomSprite::Instance();
  EXPECT_TRUE(kaboom.active);
  EXPECT_EQ(kaboom.mapx, 4);
  EXPECT_EQ(kaboom.mapy, 1);
  // The explosion points at the gun's own sprite object, which the reload below has already given
  // the next type. Don't read the stone's type through this pointer.
  EXPECT_EQ(kaboom.stoneSprite, &B().CurrentGlomp);
  EXPECT_EQ(Geometry().CounterInterval, 6);
  EXPECT_EQ(B().Score, 0);
  ExpectGunReloaded(GLOMP_TUMO);
  EXPECT_EQ(HeadlessGame::CountMismatch(B()), "");
}

TEST_F(LockinTest, ARowBuilderLaysFiveOfOneColourAndThenReloads) {
  Lay(B(), {"01234560", "1111111"});
  LockIn(GLOMP_ROWBUILDER, 4, 2);
  GlompSprite& shot = B().CurrentGlomp;
  EXPECT_EQ(shot.state, GLOMP_ROWBUILDING);
  EXPECT_TRUE(B().Played("SOUND_ROWBUILD"));
  // Copied now because the reload at the end of the build overwrites shot.type with the next
  // glomp.
  const GlompType colour = shot.type;
  ASSERT_LE(colour, GLOMP_PRONG);
  EXPECT_EQ(B().MapValue[4][2], GLOMP_EMPTY);  // laid only when the row has spread
  // The limit of 21 frames keeps a row that never finishes from hanging the test; the checks below
  // fail instead.
  for (int frame = 0; frame < 21 && shot.state == GLOMP_ROWBUILDING; ++frame) shot.Handle();
  const std::string expected = std::string("..") + std::string(5, static_cast<char>('0' + colour)) + ".";
  EXPECT_EQ(Rows(B(), 3)[2], expected);
  EXPECT_EQ(Geometry().CounterInterval, 5);  // no danger step
  ExpectGunReloaded(GLOMP_TUMO);
  EXPECT_EQ(HeadlessGame::CountMismatch(B()), "");
  for (const GlompSprite& part : B().AnimRowBuilder) EXPECT_EQ(part.type, GLOMP_EMPTY);
}

TEST_F(LockinTest, ARowBuilderAtTheEdgeFillsOnlyTheBoard) {
  Lay(B(), {"01234560"});
  // Five cells centred on column 0 would span columns -2 to 2. Only 0, 1 and 2 exist, so three are
  // laid and the rest of the row stays empty.
  LockIn(GLOMP_ROWBUILDER, 0, 1);
  GlompSprite& shot = B().CurrentGlomp;
  while (shot.state == GLOMP_ROWBUILDING) shot.Handle();
  const std::string row = Rows(B(), 2)[1];
  EXPECT_EQ(row.substr(3), ".....");
  EXPECT_NE(row[0], '.');
  EXPECT_EQ(row[0], row[2]);
  EXPECT_EQ(HeadlessGame::CountMismatch(B()), "");
}

TEST_F(LockinTest, ARowBuilderBelowTheLastRowLosesAtOnce) {
  Lay(B(), {"01234560"});
  B().WallDrops = 2;
  // With two wall drops, row 8 is past the last row. The loss comes from the lock-in itself,
  // before a single building frame has run.
  LockIn(GLOMP_ROWBUILDER, 3, 8);
  EXPECT_TRUE(B().WeDied);
  EXPECT_TRUE(B().Played("SOUND_DIEDSONG"));
}

TEST_F(LockinTest, ALockInThatClearsTheBoardStartsTheBonus) {
  Lay(B(), {"00......"});
  // The shot clears the last two 0s with itself. The gun must still be reloaded, here with a type
  // other than the default, although the game has been won.
  LockIn(GLOMP_TOBB, 2, 0, GLOMP_VUG);
  EXPECT_EQ(B().Mode, MODE_BONUS);
  EXPECT_TRUE(B().Played("SOUND_GAMEWON"));
  // Calling back() on an empty container is undefined, so the test has to stop here if nothing was
  // added.
  ASSERT_FALSE(B().goodieBar.empty());
  EXPECT_FALSE(B().goodieBar.back());
  ExpectGunReloaded(GLOMP_VUG);
}

}  // namespace
