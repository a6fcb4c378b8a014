// Undoing one shot: the snapshot at the launch, the exact restore, and the refusals.
#include "tests/board/RulesTest.h"

namespace {

// Checks that undoing a shot brings back the state saved at its launch, and that undo is refused
// or ignored when it may not run. Launch poses the gun and elevator glomps, lays the board and
// takes the snapshot; Reload imitates what happens after the lock-in. The tests then call
// RunMulliganOrShowProperMsg, which decides whether to undo, or RunMulligan directly, which skips
// that decision. Launch must come before Reload, since the snapshot has to hold the state before
// the shot.
class Mulligan : public RulesFixture {
 protected:
  // A shot about to be fired from a waiting gun, with the snapshot taken at its launch.
  void Launch(const std::vector<std::string>& rows, GlompType gun, GlompType next) {
    B().CurrentGlomp.type = gun;
    B().VatorGlomp.type = next;
    Lay(B(), rows);
    B().CurrentGlomp.state = GLOMP_WAITING;
    // The snapshot comes before the shot is counted, so an undo also gives the shot back: 12 used,
    // 13 after the launch, 12 again after the undo.
    B().SetupMulligan();
    B().GlompsUsed += 1;
  }
  // The hand-over and the elevator's next fetch after a lock-in.
  void Reload(GlompType gun, GlompType fetched) {
    B().CurrentGlomp.type = gun;
    B().VatorGlomp.type = fetched;
    B().GlompCount[fetched] += 1;
    // The step wraps at kSequenceLength, so the undo has to wrap the other way when it steps back
    // from 0.
    B().SequenceStep = (B().SequenceStep + 1) % GameBoard::kSequenceLength;
    B().CurrentGlomp.state = GLOMP_WAITING;
  }
};

TEST_F(Mulligan, RestoresBoardCountersAndScoreExactly) {
  Geometry().CounterInterval = 8;
  B().SetScoreWithTwins(250);
  B().WallDrops = 1;
  B().SequenceStep = 40;
  B().GlompsUsed = 12;
  // The shot will land at (1, 1), next to the three 0s at (0, 0), (1, 0) and (0, 1). All four then
  // clear together.
  const std::vector<std::string> rows = {"00SS....", "0.2.....", "1.......", "3......."};
  // The last red on the board is in the gun: after the match it is gone from play.
  Launch(rows, GLOMP_TOBB, GLOMP_ORLANTHE);
  // Both are read after Launch and before the shot lands, which is exactly the state the undo must
  // bring back.
  const auto counts = B().GlompCount;
  const int total = B().TotalGlomps;

  // The landing is done by hand: the cell and the total must be updated before CheckForScore looks
  // for a group there.
  B().MapValue[1][1] = GLOMP_TOBB;
  B().TotalGlomps += 1;
  B().CheckForScore(1, 1, GLOMP_TOBB);
  Reload(GLOMP_ORLANTHE, GLOMP_VUG);
  // These two assertions prove that the shot really changed the score and the counts. Without them
  // the restore could pass by doing nothing.
  ASSERT_NE(B().Score, 250);
  ASSERT_EQ(B().GlompCount[GLOMP_TOBB], 0);

  B().RunMulliganOrShowProperMsg();

  EXPECT_EQ(Rows(B(), 4), rows);
  EXPECT_EQ(B().GlompCount, counts);
  EXPECT_EQ(B().TotalGlomps, total);
  EXPECT_EQ(B().CurrentGlomp.type, GLOMP_TOBB);
  // The elevator gets back the glomp it held at the launch, and the VUG fetched by Reload leaves
  // play again.
  EXPECT_EQ(B().VatorGlomp.type, GLOMP_ORLANTHE);
  EXPECT_EQ(Geometry().CounterInterval, 8);
  EXPECT_EQ(B().WallDrops, 1);
  EXPECT_EQ(B().Score, 250);
  EXPECT_TRUE(B().ScoreTwinsAgree());
  EXPECT_EQ(B().IncScore, 0);
  EXPECT_EQ(B().GlompsUsed, 12);
  EXPECT_EQ(B().SequenceStep, 40);
  // The undo leaves its own marks, which are not rolled back: the flag that blocks a second undo,
  // the score mark and one goodie taken.
  EXPECT_TRUE(B().JustMulliganed);
  EXPECT_TRUE(B().CheesyScore);
  EXPECT_EQ(B().goodiesTaken, 1);
  EXPECT_EQ(B().events, std::vector<std::string>{"RunMulligan"});
  ExpectCountsMatchBoard(B());

  // Play goes on from the restored score.
  B().AddScore(10);
  EXPECT_EQ(B().Score, 260);
  EXPECT_NE(B().Mode, MODE_BADSCORE);
}

TEST_F(Mulligan, SequenceReadGivenBackWrapsToTheEnd) {
  Launch({"1......."}, GLOMP_VUG, GLOMP_VUG);
  // Set after Launch, as if the last read had just wrapped round. Stepping back from 0 must give
  // the last index, not -1.
  B().SequenceStep = 0;
  B().RunMulligan();
  EXPECT_EQ(B().SequenceStep, GameBoard::kSequenceLength - 1);
}

TEST_F(Mulligan, StoneInTheGunRestartsItsLoop) {
  Launch({"1......."}, GLOMP_STONE, GLOMP_VUG);
  // The gun now holds a VUG, so the undo has to put the stone back and start its sound again. The
  // lists must match exactly: one stop and one start.
  Reload(GLOMP_VUG, GLOMP_VUG);
  B().RunMulligan();
  EXPECT_EQ(B().loopsStopped, std::vector<std::string>{"SOUND_STONESOUND"});
  EXPECT_EQ(B().loopsStarted, std::vector<std::string>{"SOUND_STONESOUND"});
}

TEST_F(Mulligan, RefusalsExplainWhy) {
  struct Case {
    const char* name;
    bool shotTaken;
    bool justMulliganed;
    bool tourney;
    const char* reason;
  };
  // The first case also sets justMulliganed, which proves the order of the checks: with no shot
  // taken, that reason wins over the one about a second undo.
  for (const Case& tc : {Case{"BeforeFirstShot", false, true, false, "You haven't taken a shot yet!"},
                         Case{"SecondUndo", true, true, false, "You can't undo more than one shot."},
                         Case{"Tournament", true, false, true, "Mulligans aren't allowed during tournaments."}}) {
    SCOPED_TRACE(tc.name);
    // The cases share one board, so messages, mode and shot count are reset before each one.
    B().messages.clear();
    B().Mode = MODE_PLAYGAME;
    B().GlompsUsed = 0;
    // Launch raises GlompsUsed from 0 to 1. Lay alone leaves it at 0, which is how the board knows
    // that no shot was taken.
    if (tc.shotTaken) Launch({"1......."}, GLOMP_VUG, GLOMP_VUG);
    else Lay(B(), {"1......."});
    B().CurrentGlomp.state = GLOMP_WAITING;
    B().JustMulliganed = tc.justMulliganed;
    B().tourney = tc.tourney;
    const int used = B().GlompsUsed;
    B().RunMulliganOrShowProperMsg();
    ASSERT_EQ(B().messages.size(), 1u);
    EXPECT_EQ(B().messages[0].first, "You can't take a mulligan now.");
    EXPECT_EQ(B().messages[0].second, tc.reason);
    EXPECT_EQ(B().Mode, MODE_MESSAGE);
    // The previous mode is kept so that play can go on once the message is closed.
    EXPECT_EQ(B().OldMode, MODE_PLAYGAME);
    EXPECT_EQ(B().GlompsUsed, used);
    EXPECT_EQ(B().goodiesTaken, 0);
  }
}

TEST_F(Mulligan, IgnoredUnlessTheGunWaitsOnALiveBoard) {
  struct Case {
    const char* name;
    GlompState gun;
    bool died;
    std::vector<std::string> rows;
  };
  for (const Case& tc : {Case{"GlompInFlight", GLOMP_FLYING, false, {"1......."}},
                         Case{"GameLost", GLOMP_WAITING, true, {"1......."}},
                         Case{"BoardCleared", GLOMP_WAITING, false, {"........"}},
                         // The blast would otherwise be scored on the restored board.
                         Case{"StoneExploding", GLOMP_WAITING, false, {"1*......"}}}) {
    // The case name switches the explosion on, so a new name for that case needs the same change
    // here. It is written for each case because the sprite is a shared instance.
    KaboomSprite::Instance().active = std::string(tc.name) == "StoneExploding";
    SCOPED_TRACE(tc.name);
    B().Mode = MODE_PLAYGAME;
    Launch({"11......"}, GLOMP_VUG, GLOMP_VUG);
    // The board now differs from the "11......" saved by Launch, so an undo that ran by mistake
    // would show up in the row check below.
    Lay(B(), tc.rows);
    B().CurrentGlomp.state = tc.gun;
    B().WeDied = tc.died;
    B().RunMulliganOrShowProperMsg();
    EXPECT_EQ(Rows(B(), 1)[0], tc.rows[0]);
    EXPECT_EQ(B().Mode, MODE_PLAYGAME);
    EXPECT_EQ(B().goodiesTaken, 0);
    EXPECT_FALSE(B().JustMulliganed);
  }
}

}  // namespace
