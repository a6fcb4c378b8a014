// The wall's drop and raise, and the skullification of a lost board.
#include "tests/board/RulesTest.h"

namespace {

// A column of glomps from row 0 down to `lowest` in column 0 (skulls or colours).
std::vector<std::string> ColumnDownTo(int lowest, char kind) {
  std::vector<std::string> rows(19, "........");
  // Both ends are included, so `lowest` 9 fills ten cells. The strings are indexed row first,
  // while AnimGlomp in the tests below is indexed column first.
  for (int r = 0; r <= lowest; ++r) rows[r][0] = kind;
  return rows;
}

// The fields up to reviveAvailable set up the board before the drop; those from died on are what
// SetupWallDrop must make of it.
struct DropCase {
  const char* name;
  int lowest;          // lowest occupied row
  int wallDropsAfter;  // WallDrops as the caller left it
  char kind;
  bool diedBefore;
  bool reviveAvailable;
  bool died;
  bool reviveOffered;
  bool sinks;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }


class WallDrop : public RulesFixture, public ::testing::WithParamInterface<DropCase> {};

// With a colour glomp on the board, a drop loses once the lowest row plus WallDrops reaches 10: 6
// + 4 loses, 8 + 1 survives. WallDrops is set before the call and already counts the drop being
// made.
TEST_P(WallDrop, DropPushingTheLowestGlompBelowTheLastRowLoses) {
  const DropCase& tc = GetParam();
  Lay(B(), ColumnDownTo(tc.lowest, tc.kind));
  B().WallDrops = tc.wallDropsAfter;
  B().WeDied = tc.diedBefore;
  B().reviveAvailable = tc.reviveAvailable;
  // Set to -1 so that a timer left alone can be told from one that was started; the cases that
  // neither sink nor lose expect -1 back.
  B().SinkTimer = -1;
  B().SetupWallDrop();
  // A board lost earlier keeps WeDied, but its `died` is false, so the song must not play again.
  EXPECT_EQ(B().WeDied, tc.died || tc.diedBefore);
  EXPECT_EQ(B().Played("SOUND_DIEDSONG"), tc.died);
  using Offers = std::vector<std::array<int, 2>>;
  // An offer takes the place of the loss: in that case WeDied stays false, no song plays and
  // nothing sinks.
  const Offers offered = tc.reviveOffered ? Offers{{-1, -1}} : Offers{};
  EXPECT_EQ(B().reviveOffers, offered);
  EXPECT_EQ(B().AnimGlomp[0][0].state == GLOMP_SINKING, tc.sinks);
  // Sinking takes 100 per row and losing 50: surviving with lowest row 8 gives 8 * 100 + 100 =
  // 900, losing with row 9 gives 9 * 50 + 50 = 500.
  const float timer = tc.sinks ? tc.lowest * 100.0f + 100.0f : tc.died ? tc.lowest * 50.0f + 50.0f : -1.0f;
  EXPECT_FLOAT_EQ(B().SinkTimer, timer);
}

// Ten playable rows: a glomp in row 9 before the drop ends at row 10 after it.
INSTANTIATE_TEST_SUITE_P(
    Boards, WallDrop,
    ::testing::Values(DropCase{"LowestRowPushedOut", 9, 1, '1', false, false, true, false, false},
                      DropCase{"OneRowHigherSurvives", 8, 1, '1', false, false, false, false, true},
                      DropCase{"LaterDropsCountToo", 6, 4, '1', false, false, true, false, false},
                      DropCase{"SkullsAloneNeverDie", 9, 5, 'S', false, false, false, false, true},
                      DropCase{"AlreadyLostChangesNothing", 4, 1, '1', true, false, false, false, false},
                      DropCase{"ReviveOfferedInstead", 9, 1, '1', false, true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RulesFixture, DropStaggersRowsFromTheBottomUp) {
  Lay(B(), {"11......", "1.......", "1.......", "1.......", "1.......", "11......"});
  B().WallDrops = 1;
  B().SetupWallDrop();
  for (int r = 0; r <= 5; ++r) {
    SCOPED_TRACE(r);
    const float counter = B().AnimGlomp[0][r].counter;
    EXPECT_EQ(B().AnimGlomp[0][r].state, GLOMP_SINKING);
    // Row 5, the lowest, gets 100 to 199 and row 0 gets 600 to 699. The range leaves room for a
    // spread of up to 100 within a row.
    EXPECT_GE(counter, (5 - r) * 100 + 100);
    EXPECT_LT(counter, (5 - r) * 100 + 200);
  }
  EXPECT_EQ(B().AnimGlomp[1][5].state, GLOMP_SINKING);
  // Column 2 is empty in row 0, and an empty cell must not be set in motion.
  EXPECT_EQ(B().AnimGlomp[2][0].state, GLOMP_DONOTHING);
  EXPECT_FLOAT_EQ(B().SinkTimer, 600);
}

TEST_F(RulesFixture, RaiseNeverGoesAboveTheTopAndStaggersFromTheTop) {
  struct Case {
    int before, levels, after;
  };
  // Raising 2 drops by 3 levels stops at 0 instead of -1. The last case has nothing to raise, yet
  // the glomps still animate and the timer still starts.
  for (const Case& tc : {Case{2, 3, 0}, Case{5, 3, 2}, Case{0, 3, 0}}) {
    SCOPED_TRACE(tc.before);
    Lay(B(), {"1.......", "1.......", "1......."});
    B().WallDrops = tc.before;
    B().SetupWallRaise(tc.levels);
    EXPECT_EQ(B().WallDrops, tc.after);
    for (int r = 0; r <= 2; ++r) {
      EXPECT_EQ(B().AnimGlomp[0][r].state, GLOMP_UNSINKING);
      EXPECT_GE(B().AnimGlomp[0][r].counter, r * 100 + 100);
      EXPECT_LT(B().AnimGlomp[0][r].counter, r * 100 + 200);
    }
    // The lowest of the three rows sets it: 2 * 100 + 100 = 300, whatever the number of levels.
    EXPECT_FLOAT_EQ(B().SinkTimer, 300);
  }
}

TEST_F(RulesFixture, SkullificationTurnsEveryGlompFromTheBottomRowUp) {
  Lay(B(), {"1S......", "2.......", "3......."});
  B().EndTimer = 7;
  B().SetupSkullification();
  EXPECT_EQ(B().goodieBar, std::vector<bool>{false});
  EXPECT_TRUE(B().Played("SOUND_DIEDSONG"));
  EXPECT_EQ(B().EndTimer, 0);
  // Pairs are column, row. The skull at 1,0 is turned along with the coloured glomps.
  for (auto [c, r] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{0, 2}}) {
    SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
    const GlompSprite& sprite = B().AnimGlomp[c][r];
    EXPECT_EQ(sprite.state, GLOMP_GAMEOVER);
    // Rows are 50 apart here: row 2 gets 50 to 99, row 0 gets 150 to 199.
    EXPECT_GE(sprite.counter, (2 - r) * 50 + 50);
    EXPECT_LT(sprite.counter, (2 - r) * 50 + 100);
  }
  // Only the state changes; the sprite still knows which kind of glomp it was.
  EXPECT_EQ(B().AnimGlomp[0][0].type, GLOMP_VUG);
  // The animation sprites carry the board from here on.
  EXPECT_EQ(Rows(B(), 3), (std::vector<std::string>{"........", "........", "........"}));
}

}  // namespace
