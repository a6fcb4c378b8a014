// Matching, falling and scoring on small hand-built boards.
#include "tests/board/RulesTest.h"

namespace {

// Runs CheckForScore on boards written as text and compares the score, danger counter, cells,
// sprites and sounds with what the rules should give. The usual path is that Lay fills the cells
// and counts, the test sets whatever else the shot depends on, CheckForScore resolves the lock
// cell, and the recording board shows the outcome. A test that writes a cell after Lay has to
// raise the total itself. Loops over cases reuse one board, so each pass first resets what the
// pass before it may have changed.
struct MatchCase {
  const char* name;
  std::vector<std::string> before;  // the lock cell already holds the new glomp
  int lockx, locky, color;
  int score;
  int counterAfter;  // the counter starts at 5
  std::vector<std::string> after;
};
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }


class RulesMatch : public RulesFixture, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(RulesMatch, RemovesGroupsAndDropsWhatNoLongerHangs) {
  const MatchCase& tc = GetParam();
  Lay(B(), tc.before);
  B().CheckForScore(tc.lockx, tc.locky, tc.color);
  // A match of three gives 10 and one of four 17. In these rows the fallen add 10 times their
  // number squared, and the match award counts twice when something falls: two fallen give 10 + 10
  // + 40 = 60, ten give 10 + 10 + 1000. The stone has no match award, so the one glomp it drops
  // gives 10.
  EXPECT_EQ(B().Score, tc.score);
  // In these rows a shot adds one step to the starting 5 and a fallen glomp takes two off, with 0
  // as the floor: no fall gives 6, one fallen 4, two 2 and ten 0. The unknown kind takes no step
  // and leaves 5.
  EXPECT_EQ(Geometry().CounterInterval, tc.counterAfter);
  EXPECT_EQ(Rows(B(), static_cast<int>(tc.after.size())), tc.after);
  // Removal has to lower the counts along with the cells; a count left behind would still pass the
  // text comparison above.
  ExpectCountsMatchBoard(B());
  EXPECT_TRUE(B().ScoreTwinsAgree());
}

// Hex rows: odd rows sit half a ball to the right, so (0, 1) touches (0, 0), (1, 0), (0, 2)
// and (1, 2); (0, 2) touches (0, 3); (4, 4) touches (4, 3).
INSTANTIATE_TEST_SUITE_P(
    Boards, RulesMatch,
    ::testing::Values(
        MatchCase{"GroupOfTwoStays", {"0.......", "0......."}, 0, 1, 0, 0, 6, {"0.......", "0......."}},
        MatchCase{"GroupOfThreeGoes", {"00......", "0......."}, 0, 1, 0, 10, 6, {"........", "........"}},
        MatchCase{"GroupOfFourScoresSeventeen", {"000.....", "0......."}, 0, 1, 0, 17, 6, {"........", "........"}},
        MatchCase{"MatchDroppingTwoScoresItsAwardTwice",
                  {"00......", "0.......", "1.......", "1......."}, 0, 1, 0, 60, 2,
                  {"........", "........", "........", "........"}},
        // The left arm of the U hangs on only through its bottom row and the right arm.
        MatchCase{"UHangingFromItsOtherArmStays",
                  {"00..1...", "0...1...", "1...1...", "1...1...", "11111..."}, 0, 1, 0, 10, 6,
                  {"....1...", "....1...", "1...1...", "1...1...", "11111..."}},
        MatchCase{"UCutFreeFalls",
                  {"00......", "0...1...", "1...1...", "1...1...", "11111..."}, 0, 1, 0, 10 + 10 + 1000, 0,
                  {"........", "........", "........", "........", "........"}},
        MatchCase{"AColourNeverMatchesSkulls", {"SS......", "0......."}, 0, 1, 0, 0, 6, {"SS......", "0......."}},
        // The blast takes the stone and every neighbour, skulls too; what hung from them
        // falls and scores the fall award alone.
        MatchCase{"StoneBlastsSkullsAndDropsWhatHung",
                  {"0.SS....", ".S*1....", "..S2....", "..0....."}, 2, 1, GLOMP_STONE, 10, 4,
                  {"0.......", "........", "........", "........"}},
        MatchCase{"StoneAloneScoresNothing", {"0.......", ".*......"}, 1, 1, GLOMP_STONE, 0, 6,
                  {"0.......", "........"}},
        MatchCase{"UnknownKindDoesNothing", {"00......", "0......."}, 0, 1, GLOMP_ROWBUILDER, 0, 5,
                  {"00......", "0......."}}),
    [](const auto& info) { return std::string(info.param.name); });

// A kind passed as 100 plus its value is a wildcard trial, which tests the cell as that kind. With
// a match it scores and clears like a shot, but the counter stays at 5 where an ordinary shot of
// three would move it to 6.
TEST_F(RulesFixture, WildcardTrialMatchesEveryKindWithoutADangerStep) {
  for (int kind = GLOMP_TOBB; kind <= GLOMP_SKULL; ++kind) {
    SCOPED_TRACE(kind);
    const char ch = CharOf(static_cast<GlompType>(kind));
    // The board is shared by all the kinds, so score, sounds and counter go back to their start
    // before each trial.
    B().SetScoreWithTwins(0);
    B().sounds.clear();
    Geometry().CounterInterval = 5;
    // The two laid at (0, 0) and (1, 0) both touch the tried cell (0, 1), which makes a group of
    // three and the award of 10.
    Lay(B(), {std::string(2, ch) + "......"});
    // The lock-in puts the tried kind into the cell and counts it as a glomp first.
    B().MapValue[0][1] = static_cast<GlompType>(kind);
    B().TotalGlomps += 1;
    // Set so that the check below can show that a matching trial uses up the pending click.
    B().MouseClick = true;
    B().CheckForScore(0, 1, 100 + kind);
    EXPECT_EQ(B().Score, 10);
    EXPECT_EQ(Rows(B(), 2), (std::vector<std::string>{"........", "........"}));
    EXPECT_EQ(B().TotalGlomps, 0);
    EXPECT_EQ(Geometry().CounterInterval, 5);
    EXPECT_FALSE(B().MouseClick);
    EXPECT_FALSE(B().Played("SOUND_LOCKIN"));
  }
}

// A trial without a match changes nothing, and the tried kind is still in its cell afterwards:
// CheckForScore does not take it out again.
TEST_F(RulesFixture, WildcardTrialWithoutMatchLeavesBoardAndCounter) {
  Lay(B(), {"01......"});
  B().MapValue[0][1] = GLOMP_TOBB;
  B().TotalGlomps += 1;
  B().CheckForScore(0, 1, 100 + GLOMP_TOBB);
  EXPECT_EQ(B().Score, 0);
  EXPECT_EQ(Geometry().CounterInterval, 5);
  EXPECT_EQ(Rows(B(), 2), (std::vector<std::string>{"01......", "0......."}));
  EXPECT_FALSE(B().Played("SOUND_LOCKIN"));
  EXPECT_FALSE(B().WeDied);
}

// Six rows of 17 form one group of 102, large enough to reach the limit. Nothing is left over to
// fall, so the score is the match award alone.
TEST_F(RulesFixture, MatchAwardIsCappedAtTenThousand) {
  Geometry().kBallColumns = 17;
  Lay(B(), std::vector<std::string>(6, std::string(17, '0')));
  B().CheckForScore(0, 5, GLOMP_TOBB);
  EXPECT_EQ(B().Score, 10000);
  EXPECT_EQ(B().TotalGlomps, 0);
}

// The rules empty the cells at once, so the sprites carry what the player still sees: the three
// matched ones go to TRANSPORTING, and the one that lost its hold goes to FALLING and keeps its
// own kind.
TEST_F(RulesFixture, RemovedAndFallenGlompsAnimate) {
  Lay(B(), {"00......", "0.......", "1......."});
  B().CheckForScore(0, 1, GLOMP_TOBB);
  EXPECT_EQ(B().AnimGlomp[0][0].state, GLOMP_TRANSPORTING);
  EXPECT_EQ(B().AnimGlomp[0][1].state, GLOMP_TRANSPORTING);
  EXPECT_EQ(B().AnimGlomp[0][2].state, GLOMP_FALLING);
  EXPECT_EQ(B().AnimGlomp[0][2].type, GLOMP_VUG);
}

// Three glomps hang below the match and fall with it, which plays the first fanfare and sets
// PlayFanfare for the second.
TEST_F(RulesFixture, ThirdFallenGlompQueuesSecondFanfare) {
  Lay(B(), {"00......", "0.......", "1.......", "1.......", "1......."});
  B().CheckForScore(0, 1, GLOMP_TOBB);
  EXPECT_TRUE(B().Played("SOUND_FANFARE"));
  EXPECT_TRUE(B().PlayFanfare);
  // Exactly 800 on the clock is still too early and 801 is enough. Playing the second fanfare
  // clears the flag, so it is not due again.
  clock_->Advance(800);
  B().HandleFanfare();
  EXPECT_FALSE(B().Played("SOUND_FANFARE2"));
  clock_->Advance(1);
  B().HandleFanfare();
  EXPECT_TRUE(B().Played("SOUND_FANFARE2"));
  EXPECT_FALSE(B().PlayFanfare);
}

TEST_F(RulesFixture, DongWhenTheLastGlompOfAColourLeavesPlay) {
  struct Case {
    const char* name;
    GlompType gun;
    bool noDong;
    bool dong;
  };
  for (const Case& tc : {Case{"LastOfColour", GLOMP_EMPTY, false, true}, Case{"ColourStillInGun", GLOMP_TOBB, false, false},
                         Case{"SwitchedOff", GLOMP_EMPTY, true, false}}) {
    SCOPED_TRACE(tc.name);
    PlayerData::NoDong(tc.noDong);
    B().sounds.clear();
    // Set before Lay, which adds the gun's kind to GlompCount. With a TOBB in the gun the match
    // takes that count from 4 to 1, so the colour is still in play and no dong is due.
    B().CurrentGlomp.type = tc.gun;
    Lay(B(), {"00..1...", "0...1..."});
    B().CheckForScore(0, 1, GLOMP_TOBB);
    EXPECT_EQ(B().Played("SOUND_DONG"), tc.dong);
  }
}

// Skulls need not be cleared: a board of skulls alone is won, as is an empty one, while a single
// colour left denies the win.
TEST_F(RulesFixture, IsGameWonWhenOnlySkullsAreLeft) {
  struct Case {
    std::vector<std::string> rows;
    bool won;
  };
  for (const Case& tc : {Case{{"SSSS...."}, true}, Case{{"........"}, true}, Case{{"SSS1...."}, false}}) {
    Lay(B(), tc.rows);
    EXPECT_EQ(B().IsGameWon(), tc.won) << tc.rows[0];
  }
  // Clearing the last colours next to anchored skulls wins the board.
  Lay(B(), {"00SS....", "0.S....."});
  // The three 0s go, and the skull at (2, 1) still hangs from (2, 0) and (3, 0), so the win does
  // not depend on the skulls falling.
  B().CheckForScore(0, 1, GLOMP_TOBB);
  EXPECT_TRUE(B().IsGameWon());
}

// One lock-in near the bottom of the 10-row board: where it lands, how far the wall has dropped,
// and whether a match or a revive can prevent the loss. No case expects both a loss and an offer.
struct DeathCase {
  const char* name;
  int locky;
  int wallDrops;
  bool completesMatch;
  bool reviveAvailable;
  bool died;
  bool reviveOffered;
};
void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }


class RulesLockInDeath : public RulesFixture, public ::testing::WithParamInterface<DeathCase> {};

// The loss comes when the lock row plus the wall drops reaches 10: row 9 survives with no drop and
// loses after one, and row 10 loses without any. Completing a match in row 10 saves the game, and
// an available revive is offered in place of the loss.
TEST_P(RulesLockInDeath, LockInAtOrBelowLastRowLosesUnlessItMatches) {
  const DeathCase& tc = GetParam();
  B().WallDrops = tc.wallDrops;
  B().reviveAvailable = tc.reviveAvailable;
  std::vector<std::string> rows(19, "........");
  // A column of 1s down to the lock row keeps the new glomp attached, and a single 0 at its end
  // matches nothing.
  for (int r = 0; r <= tc.locky; ++r) rows[r] = "1.......";
  rows[tc.locky] = "0.......";
  // Two 0s in the row above touch the lock cell and complete three.
  if (tc.completesMatch) rows[tc.locky - 1] = "00......";
  if (tc.completesMatch) rows[tc.locky] = "0.......";
  Lay(B(), rows);
  B().CheckForScore(0, tc.locky, GLOMP_TOBB);
  EXPECT_EQ(B().WeDied, tc.died);
  EXPECT_EQ(B().Played("SOUND_DIEDSONG"), tc.died);
  // Stops the test on a wrong size, because the block below reads the first offer.
  ASSERT_EQ(B().reviveOffers.size(), tc.reviveOffered ? 1u : 0u);
  if (tc.reviveOffered) {
    EXPECT_EQ(B().reviveOffers[0], (std::array<int, 2>{0, tc.locky}));
    EXPECT_EQ(Geometry().CounterInterval, 5);  // the step ends with the offer
  }
  if (tc.died) {
    EXPECT_EQ(B().AnimGlomp[0][tc.locky].state, GLOMP_GAMEOVER);
    EXPECT_FALSE(B().loopsStopped.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, RulesLockInDeath,
                         ::testing::Values(DeathCase{"BelowLastRow", 10, 0, false, false, true, false},
                                           DeathCase{"LastRow", 9, 0, false, false, false, false},
                                           DeathCase{"LastRowAfterADrop", 9, 1, false, false, true, false},
                                           DeathCase{"MatchBelowLastRow", 10, 0, true, false, false, false},
                                           DeathCase{"ReviveOffered", 10, 0, false, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counter already stands at its limit of 8 and the shot makes only a pair, so the step to 9
// overflows. The wall drops by one, the counter and the creep start again from 0, and the sprites
// sink to their new places.
TEST_F(RulesFixture, DangerOverflowDropsTheWall) {
  Geometry().CounterInterval = 8;
  Timing::Instance().DangerCreep = 0.5f;
  Timing::Instance().DangerCreepTime = 1234;
  Lay(B(), {"01......", "1......."});
  B().CheckForScore(0, 1, GLOMP_VUG);
  EXPECT_EQ(B().WallDrops, 1);
  EXPECT_EQ(Geometry().CounterInterval, 0);
  EXPECT_EQ(Timing::Instance().DangerCreep, 0);
  EXPECT_EQ(Timing::Instance().DangerCreepTime, 0);
  EXPECT_EQ(B().AnimGlomp[0][0].state, GLOMP_SINKING);
  EXPECT_EQ(B().AnimGlomp[0][1].state, GLOMP_SINKING);
  EXPECT_FLOAT_EQ(B().SinkTimer, 200);
}

// The same overflow at this difficulty inserts a row at the top: the old row 0 is found again in
// row 1. What the new row holds is left open, but its glomps must have been added to the counts.
TEST_F(RulesFixture, ArmageddonOverflowPushesARowInsteadOfDroppingTheWall) {
  B().difficulty = DIFF_ARMAGEDDON;
  B().LastDifficulty = DIFF_ARMAGEDDON;
  Geometry().CounterInterval = 8;
  Lay(B(), {"01234560", "1......."});
  B().CheckForScore(0, 1, GLOMP_VUG);
  EXPECT_EQ(B().WallDrops, 0);
  EXPECT_EQ(Geometry().CounterInterval, 0);
  EXPECT_EQ(Rows(B(), 3)[1], "01234560");
  ExpectCountsMatchBoard(B());
}

// Going over the allowance is answered in two stages: a warning at warnAt, then ten shots later a
// second sound and DangerIncrements cut to 1. EASY with 100 allowed warns at 200, HARD with 200 at
// 300 and EVIL with 301 at 451. JOURNEY warns at the allowance itself, and the remaining three at
// 500.
TEST_F(RulesFixture, AllowanceWarningsByDifficulty) {
  struct Case {
    Difficulty diff;
    int allowed;
    int warnAt;
  };
  for (const Case& tc : {Case{DIFF_EASY, 100, 200}, Case{DIFF_HARD, 200, 300}, Case{DIFF_EVIL, 301, 451},
                         Case{DIFF_JOURNEY, 100, 100}, Case{DIFF_CUSTOM, 30, 500}, Case{DIFF_PUZZLE, 30, 500},
                         Case{DIFF_ARMAGEDDON, 500, 500}}) {
    SCOPED_TRACE(DifficultyName(tc.diff));
    B().LastDifficulty = tc.diff;
    B().GlompsAllowed = tc.allowed;
    for (int used : {tc.warnAt - 1, tc.warnAt, tc.warnAt + 10}) {
      B().sounds.clear();
      // The last count of a pass leaves this at 1, so it is set back to 8 before each shot.
      Geometry().DangerIncrements = 8;
      Geometry().CounterInterval = 0;
      B().GlompsUsed = used;
      Lay(B(), {"01......"});
      // A TUMO next to a lone 1 matches nothing, so the sounds checked below depend on GlompsUsed
      // and not on a removal.
      B().MapValue[1][1] = GLOMP_TUMO;
      B().TotalGlomps += 1;
      B().CheckForScore(1, 1, GLOMP_TUMO);
      EXPECT_EQ(B().Played("SOUND_ENDITNOW"), used == tc.warnAt) << used;
      EXPECT_EQ(B().Played("SOUND_TIMEFORPAIN"), used == tc.warnAt + 10) << used;
      EXPECT_EQ(Geometry().DangerIncrements, used == tc.warnAt + 10 ? 1 : 8) << used;
    }
  }
}

// The shot matches three TOBB and drops two VUG. Colour and any-glomp challenges count only the
// matched ones, so VUG gets 0 in spite of the two that fall and ANY_GLOMP gets 3, not 5. FALLING
// gets the 2.
TEST_F(RulesFixture, ChallengeCountsMatchesOfItsColourAndFalls) {
  struct Case {
    const char* name;
    bool counting;
    GlompChallengeType type;
    int collected;
  };
  for (const Case& tc : {Case{"OwnColour", true, GlompChallengeType::TOBB, 3},
                         Case{"OtherColour", true, GlompChallengeType::VUG, 0},
                         Case{"AnyGlomp", true, GlompChallengeType::ANY_GLOMP, 3},
                         Case{"Falling", true, GlompChallengeType::FALLING, 2},
                         Case{"RandomGlompCountsNothingHere", true, GlompChallengeType::RANDOM_GLOMP, 0},
                         Case{"NotRunning", false, GlompChallengeType::TOBB, 0}}) {
    SCOPED_TRACE(tc.name);
    B().challengeCounting = tc.counting;
    B().challenge = tc.type;
    B().challengeCollected = 0;
    Lay(B(), {"00......", "0.......", "1.......", "1......."});
    B().CheckForScore(0, 1, GLOMP_TOBB);
    EXPECT_EQ(B().challengeCollected, tc.collected);
  }
}

// A VUG in (1, 1) would join (2, 0) and (3, 0), so the hint flashes the free cell and those two.
// Cell (1, 0) would complete three as well, but its row comes later in the search.
TEST_F(RulesFixture, TutorialHintFlashesWhereTheRobotGlompWouldMatch) {
  B().tutorialFlow = true;
  B().RobotGlomp.type = GLOMP_VUG;
  Lay(B(), {"0.11....", "........"});
  B().MapValue[0][1] = GLOMP_TOBB;  // the shot that just locked in, matching nothing
  B().TotalGlomps += 1;
  B().GlompCount[GLOMP_TOBB] += 1;
  B().CheckForScore(0, 1, GLOMP_TOBB);
  // The first free cell, by columns and from the lowest rows up, that completes three.
  EXPECT_EQ(B().AnimGlomp[1][1].state, GLOMP_FLASHING);
  EXPECT_EQ(B().AnimGlomp[2][0].state, GLOMP_FLASHING);
  EXPECT_EQ(B().AnimGlomp[3][0].state, GLOMP_FLASHING);
  EXPECT_EQ(B().AnimGlomp[0][0].state, GLOMP_DONOTHING);

  // An empty robot hand hints nothing, not even a group of empty cells.
  B().AnimGlomp[1][1].state = GLOMP_DONOTHING;
  // The state of (1, 1) was reset just before, so a flash left over from the first hint is not
  // mistaken for one made by this call.
  EXPECT_FALSE(B().FlashGroupOfGlompsThatMatchesColor(GLOMP_EMPTY));
  EXPECT_EQ(B().AnimGlomp[1][1].state, GLOMP_DONOTHING);
}

// AddScore takes an award only while the score and both twins agree and, in normal play, while the
// award is plausible: 20000 passes and 1,000,000 does not, although bonus mode accepts it. A
// refusal adds nothing and moves the game to MODE_BADSCORE.
TEST_F(RulesFixture, ScoreGuard) {
  struct Case {
    const char* name;
    int tamper;  // 0 none, 1 the first twin, 2 the second, 3 the score itself
    GameMode mode;
    int inc;
    bool added;
  };
  for (const Case& tc : {Case{"Plain", 0, MODE_PLAYGAME, 20000, true},
                         Case{"TamperedTwin", 1, MODE_PLAYGAME, 10, false},
                         Case{"TamperedSecondTwin", 2, MODE_PLAYGAME, 10, false},
                         Case{"TamperedScore", 3, MODE_PLAYGAME, 10, false},
                         Case{"ImplausibleInPlay", 0, MODE_PLAYGAME, 1'000'000, false},
                         Case{"BonusAwardsExempt", 0, MODE_BONUS, 1'000'000, true}}) {
    SCOPED_TRACE(tc.name);
    B().SetScoreWithTwins(100);
    // A saved or linked game stores the second twin as a copy of the first.
    EXPECT_EQ(B().OldScore, B().CryptScore);
    EXPECT_NE(B().CryptScore, 100);
    // Set for each case, since a refused award leaves MODE_BADSCORE behind.
    B().Mode = tc.mode;
    if (tc.tamper == 1) B().CryptScore += 1;
    if (tc.tamper == 2) B().OldScore += 1;
    if (tc.tamper == 3) B().Score += 1;
    B().AddScore(tc.inc);
    // A score changed to 101 stays 101 when the award is refused; it is not put back to 100.
    EXPECT_EQ(B().Score, tc.added ? 100 + tc.inc : 100 + (tc.tamper == 3 ? 1 : 0));
    EXPECT_EQ(B().Mode == MODE_BADSCORE, !tc.added);
    if (tc.added) {
      EXPECT_EQ(B().IncScore, tc.inc);
      EXPECT_TRUE(B().ScoreTwinsAgree());
    }
  }
}

}  // namespace
