// The game clock on a fake clock: the frame close, taps, the Armageddon creep and row push.
#include <functional>

#include "tests/board/RulesTest.h"

namespace {

// Checks the game clock by advancing a fake clock and closing frames with TimerCycle, so lengths
// and time factors come out exact. A frame shorter than its mode's period sleeps the rest, and the
// time factor is the final length over 30 ms, times the game speed while a game is being played.
// The same cycle feeds the Armageddon creep: danger steps raise a counter until a new row is
// pushed in at the top. Later tests call the push and the revive directly on laid boards.
struct FrameCase {
  const char* name;
  GameMode mode;
  bool died;
  float gameSpeed;
  int workMs;    // time spent in the frame before it closes
  int frameMs;   // the frame's measured length
  float factor;  // the time factor
};
// Google Test finds this overload by argument type and prints the case name in failures instead of
// raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }


class TimingFrame : public RulesFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(TimingFrame, ClosesTheFrameWithItsSleepAndTimeFactor) {
  const FrameCase& tc = GetParam();
  PlayerData::GameSpeed(tc.gameSpeed);
  B().Mode = tc.mode;
  B().WeDied = tc.died;
  Timing& clock = Timing::Instance();
  const std::int64_t start = Timing::timeGetTime();
  clock_->Advance(tc.workMs);
  clock.TimerCycle();
  EXPECT_EQ(clock.LastCycle, tc.frameMs);
  // The fake clock also moves during the sleep: 5 ms of work in play is followed by 15 ms of
  // sleep, so 20 ms pass in total.
  EXPECT_EQ(Timing::timeGetTime() - start, tc.frameMs);
  EXPECT_FLOAT_EQ(clock.timefactor, tc.factor);
  // The next frame is measured from here, after the sleep, so the sleep is not counted twice.
  EXPECT_EQ(clock.OldStartTime, Timing::timeGetTime());
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TimingFrame,
    ::testing::Values(FrameCase{"PlayAtSpeedOne", MODE_PLAYGAME, false, 1, 45, 45, 1.5f},
                      FrameCase{"PlayAtSpeedTwo", MODE_PLAYGAME, false, 2, 45, 45, 3.0f},
                      FrameCase{"BonusAtSpeedTwo", MODE_BONUS, false, 2, 45, 45, 3.0f},
                      FrameCase{"LostGameIgnoresSpeed", MODE_PLAYGAME, true, 2, 45, 45, 1.5f},
                      FrameCase{"ShortPlayFrameSleepsToThePeriod", MODE_PLAYGAME, false, 1, 5, 20, 20.0f / 30},
                      FrameCase{"MenuFrameLastsAHundredMs", MODE_BETWEENGAMES, false, 1, 10, 100, 100.0f / 30},
                      FrameCase{"LongMenuFrameIsNotStretched", MODE_BETWEENGAMES, false, 1, 150, 150, 5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RulesFixture, FrameAverageStartsAtTheSecondFrame) {
  Timing& clock = Timing::Instance();
  for (int work : {45, 30, 60}) {
    clock_->Advance(work);
    clock.TimerCycle();
  }
  // The first cycle is not counted, which leaves (30 + 60) / 2 = 45 over two frames. All three are
  // longer than the play period.
  EXPECT_EQ(clock.Frames, 2);
  EXPECT_DOUBLE_EQ(clock.FrameAvg, 45.0);
}

TEST_F(RulesFixture, TapLimitComesFromAndGoesToTheStoredSetting) {
  PlayerData::MaxMouseTapTime(0.4f);
  Timing& clock = Timing::Instance();
  EXPECT_FLOAT_EQ(clock.MaxMouseTapTime(), 0.4f);
  struct Case {
    float start, end;
    bool tap;
  };
  // With the limit at 0.4, a press of 0.3 counts as a tap and one of 0.45 does not.
  for (const Case& tc : {Case{1.0f, 1.3f, true}, Case{1.0f, 1.45f, false}}) {
    clock.MouseClickStarttime = tc.start;
    clock.MouseClickEndtime = tc.end;
    EXPECT_EQ(clock.IsMouseTap(), tc.tap) << tc.end;
  }
  clock.MaxMouseTapTime(0.3f);
  EXPECT_FLOAT_EQ(PlayerData::MaxMouseTapTime(), 0.3f);
}

class Armageddon : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    Fresh();
  }
  // Also called inside loops, so that each case starts from a new board and does not inherit the
  // rows or counters of the case before.
  void Fresh() {
    NewBoard();
    B().difficulty = DIFF_ARMAGEDDON;
    B().LastDifficulty = DIFF_ARMAGEDDON;
    Geometry().kBallColumns = 12;
    Geometry().kBallRows = 14;
    Geometry().DangerIncrements = 10;
    Lay(B(), {"012345601234", "0..........."});
    Timing::Instance().ReadyToLaunch = true;
  }
  // Frames of 625 ms, an exact eighth of a danger step at the starting divisor, for the
  // given time; true when a row was pushed meanwhile.
  bool Play(int ms) {
    // A successful push shortens the divisor, so a changed value is the sign that a row came in.
    // Play stops on that frame, before more time can build up.
    const float divisor = Timing::Instance().DangerCreepDivisor;
    for (int t = 0; t < ms; t += 625) {
      clock_->Advance(625);
      Timing::Instance().TimerCycle();
      if (Timing::Instance().DangerCreepDivisor != divisor) return true;
    }
    return false;
  }
};

TEST_F(Armageddon, CreepPushesARowAfterItsShareOfPlay) {
  struct Case {
    int counter;
    int seconds;
  };
  // A step takes 5 s and the push comes when the counter reaches DangerIncrements, 10. From 9 that
  // is one step, or 5 s; from 0 it is ten steps, or 50 s.
  for (const Case& tc : {Case{9, 5}, Case{0, 50}}) {
    SCOPED_TRACE(tc.counter);
    Fresh();
    Geometry().CounterInterval = tc.counter;
    ASSERT_FALSE(Play(625));  // the first eligible frame only starts the count
    // Stops one frame short: for 5 s this plays seven frames of 625 ms, and the eighth, on the
    // next line, completes the step.
    EXPECT_FALSE(Play(tc.seconds * 1000 - 625));
    EXPECT_TRUE(Play(625));
    EXPECT_EQ(Geometry().CounterInterval, 0);
    EXPECT_FLOAT_EQ(Timing::Instance().DangerCreepDivisor, 4500);
    EXPECT_EQ(Rows(B(), 3)[1], "012345601234");
    // A push moves the glomps down within the map and leaves the walls where they are.
    EXPECT_EQ(B().WallDrops, 0);
    ExpectCountsMatchBoard(B());
  }
}

TEST_F(Armageddon, CreepPausesWhileTheBoardCannotPlay) {
  struct Case {
    const char* name;
    std::function<void(RulesBoard&)> hold;
  };
  const std::vector<Case> cases = {
      {"OtherDifficulty", [](RulesBoard& b) { b.difficulty = DIFF_EVIL; }},
      {"Paused", [](RulesBoard& b) { b.Mode = MODE_PAUSE; }},
      {"Lost", [](RulesBoard& b) { b.WeDied = true; }},
      {"GunNotReady", [](RulesBoard&) { Timing::Instance().ReadyToLaunch = false; }},
      {"StoneExploding", [](RulesBoard&) { KaboomSprite::Instance().active = true; }},
      {"WallSinking", [](RulesBoard& b) { b.AnimGlomp[0][0].state = GLOMP_SINKING; }},
      {"OnlySkullsLeft", [](RulesBoard& b) { Lay(b, {"SSSS........"}); }},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    Fresh();
    Geometry().CounterInterval = 9;
    // Applied after Fresh and the counter, which would otherwise overwrite the condition under
    // test.
    tc.hold(B());
    // Longer than the 5 s that a counter of 9 needs, so a creep that was still running would show
    // up as a push.
    EXPECT_FALSE(Play(8000));
    // For a board of skulls the test asks only that no row is pushed, not that the counter stands
    // still.
    if (std::string(tc.name) != "OnlySkullsLeft") {
      EXPECT_EQ(Geometry().CounterInterval, 9);
    }
  }
}

TEST_F(Armageddon, PushNeverDrawsAColourGoneFromPlay) {
  Lay(B(), {"333.........", "3..........."});
  Timing::Instance().ArmageddonDrop();
  const std::string top = Rows(B(), 1)[0];
  // Colour 3 is the only one on the board, so the new row may hold nothing but 3s and skulls.
  EXPECT_EQ(top.find_first_not_of("3S"), std::string::npos) << top;
  EXPECT_EQ(Rows(B(), 3)[1], "333.........");
  ExpectCountsMatchBoard(B());
}

TEST_F(Armageddon, PushWithoutAColourOrAGlompDoesNothing) {
  for (const std::vector<std::string>& rows :
       {std::vector<std::string>{"SSS........."}, std::vector<std::string>{"............"}}) {
    Lay(B(), rows);
    const float divisor = Timing::Instance().DangerCreepDivisor;
    Timing::Instance().ArmageddonDrop();
    EXPECT_EQ(Rows(B(), 2), (std::vector<std::string>{rows[0], "............"}));
    // A push that adds no row must not speed up the creep either.
    EXPECT_EQ(Timing::Instance().DangerCreepDivisor, divisor);
  }
}

TEST_F(Armageddon, PushReachingTheLastRowLoses) {
  struct Case {
    int lowest;
    bool revive;
    bool died;
    bool offered;
  };
  // With 14 rows the last index is 13. A glomp at 13 is pushed to 14 and loses, one at 12 lands on
  // 13 and plays on. When a revive is available, the same overrun makes an offer instead of ending
  // the game.
  for (const Case& tc : {Case{13, false, true, false}, Case{12, false, false, false}, Case{13, true, false, true}}) {
    SCOPED_TRACE(std::to_string(tc.lowest) + (tc.revive ? " revive" : ""));
    Fresh();
    std::vector<std::string> rows(19, "............");
    rows[0] = "012345601234";
    // An unbroken column from the top keeps the lowest glomp attached, so it cannot fall away
    // before the check.
    for (int r = 1; r <= tc.lowest; ++r) rows[r][0] = '1';
    Lay(B(), rows);
    B().reviveAvailable = tc.revive;
    Timing::Instance().ArmageddonDrop();
    EXPECT_EQ(B().WeDied, tc.died);
    EXPECT_EQ(B().reviveOffers.size(), tc.offered ? 1u : 0u);
    EXPECT_EQ(B().WallDrops, 0);
  }
}

TEST_F(Armageddon, PushDropsWhatOnlyHungThroughTheOldRowParity) {
  // (6, 1) hangs from (7, 0). Pushed down to the even row 2, it touches (5, 1) and (6, 1)
  // above, the old (5, 0) and (6, 0), which are empty: it falls.
  Lay(B(), {"0......1....", "......1....."});
  Timing::Instance().ArmageddonDrop();
  // The old (7, 0) stays attached to the new top row, while its former neighbour leaves the map
  // and lives on only as a falling sprite.
  EXPECT_EQ(B().MapValue[7][1], GLOMP_VUG);
  EXPECT_EQ(B().MapValue[6][2], GLOMP_EMPTY);
  EXPECT_EQ(B().AnimGlomp[6][2].state, GLOMP_FALLING);
  ExpectCountsMatchBoard(B());
}

TEST_F(Armageddon, ReviveClearsTheLowestRowsAndThreeAbove) {
  std::vector<std::string> rows(19, "............");
  for (int r = 0; r <= 8; ++r) rows[r] = "11..........";
  Lay(B(), rows);
  Timing::Instance().ArmageddonExplodeBottomRows(3);
  const auto after = Rows(B(), 10);
  // The lowest filled row is 8, and three above it reach up to 8 - 3 = 5, so rows 5 to 8 go and
  // rows 0 to 4 stay.
  for (int r = 0; r <= 4; ++r) EXPECT_EQ(after[r], "11..........") << r;
  for (int r = 5; r <= 9; ++r) EXPECT_EQ(after[r], "............") << r;
  EXPECT_EQ(B().AnimGlomp[0][5].state, GLOMP_FALLING);
  ExpectCountsMatchBoard(B());
}

}  // namespace

namespace {

TEST_F(Armageddon, ANewGameStartsTheCreepAfresh) {
  // All three values are moved away from their starting state first, the divisor by the push and
  // the other two by hand, so the checks below can only pass if SetupNewGame resets them.
  ASSERT_TRUE(Play(40000));  // a row push speeds the creep up
  Timing::Instance().DangerCreep = 0.7f;
  Timing::Instance().DangerCreepTime = 12345;
  B().SetupNewGame();
  EXPECT_EQ(Timing::Instance().DangerCreep, 0.0f);
  EXPECT_EQ(Timing::Instance().DangerCreepTime, 0);
  EXPECT_EQ(Timing::Instance().DangerCreepDivisor, Timing::kStartDangerCreepDivisor);
}

}  // namespace
