/*
 * Checks how the next glomp is chosen: from a prepared sequence that passes over kinds with no
 * count left, or as a special one once the shot count reaches the next point of a second table.
 * SetupGlompSequence fills both tables and has to run before NextGlomp. Tests then steer the
 * choice through GlompCount, GlompsUsed and the two step fields, and NextGlomp itself moves the
 * steps and the counts on.
 */
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "foundation/RandomGenerator.h"

namespace {

class GlompSequence : public BoardFixture {};

bool IsSpecial(GlompType t) { return t == GLOMP_ROWBUILDER || t == GLOMP_STONE || t == GLOMP_WILDCARD; }

TEST_F(GlompSequence, KindsNoLongerInPlayAreSkipped) {
  TestBoard board;
  RandomGenerator::PutSeed(9);
  board.SetupGlompSequence();
  // Zeroed after the setup, so the sequence still holds the other kinds and NextGlomp has to pass
  // over them.
  board.GlompCount.fill(0);
  board.GlompCount[GLOMP_VUG] = 1;
  board.GlompCount[GLOMP_PRONG] = 2;
  for (int i = 0; i < 300; ++i) {
    const GlompType next = board.NextGlomp();
    ASSERT_TRUE(next == GLOMP_VUG || next == GLOMP_PRONG) << i;
  }
  // A glomp handed out is counted at once: the 1 + 2 set above plus 300 draws.
  EXPECT_EQ(board.GlompCount[GLOMP_VUG] + board.GlompCount[GLOMP_PRONG], 3 + 300);
}

TEST_F(GlompSequence, NothingInPlayGivesColourZeroAfterAFullRead) {
  TestBoard board;
  board.SetupGlompSequence();
  board.GlompCount.fill(0);
  board.SequenceStep = 17;
  EXPECT_EQ(board.NextGlomp(), GLOMP_TOBB);
  EXPECT_EQ(board.SequenceStep, 17);  // all 1000 entries read, back where it started
  EXPECT_EQ(board.GlompCount[GLOMP_TOBB], 1);
  // A step carried in from outside the table is read inside it.
  board.SequenceStep = -12345;
  board.GlompCount.fill(1);
  board.NextGlomp();
  EXPECT_GE(board.SequenceStep, 0);
  EXPECT_LT(board.SequenceStep, GameBoard::kSequenceLength);
}

TEST_F(GlompSequence, SpecialGlompsByFrequency) {
  struct Case {
    int frequency;
    // Upper bound for the first point and also for the gap between neighbouring points; a gap of 0
    // is allowed.
    int maxFirstPoint;
  } cases[] = {{1, 800}, {2, 200}, {3, 40}, {4, 10}};
  for (const auto& c : cases) {
    TestBoard board;
    board.magicFrequency = c.frequency;
    board.GlompCount.fill(5);
    RandomGenerator::PutSeed(c.frequency * 31);
    board.SetupGlompSequence();
    EXPECT_GE(board.MagicGlompPoint[0], 0);
    EXPECT_LE(board.MagicGlompPoint[0], c.maxFirstPoint);
    for (int k = 1; k < GameBoard::kMagicPoints; ++k) {
      const int gap = board.MagicGlompPoint[k] - board.MagicGlompPoint[k - 1];
      ASSERT_GE(gap, 0);
      ASSERT_LE(gap, c.maxFirstPoint);
    }
    // At each point the next glomp is special, and only then.
    board.GlompsUsed = board.MagicGlompPoint[0];
    EXPECT_TRUE(IsSpecial(board.NextGlomp()));
    EXPECT_EQ(board.MagicStep, 1);
  }
  // magicFrequency is left as the board sets it, and no special glomp may then appear at any shot
  // count.
  TestBoard none;
  none.GlompCount.fill(5);
  none.SetupGlompSequence();
  for (int shot = 0; shot < 2000; ++shot) {
    none.GlompsUsed = shot;
    ASSERT_FALSE(IsSpecial(none.NextGlomp()));
  }
}

TEST_F(GlompSequence, SpecialTableWrapsAtTheShotCountOfTheWrap) {
  TestBoard board;
  board.magicFrequency = 4;
  board.GlompCount.fill(5);
  board.SetupGlompSequence();
  // The last entry of the table, so using it sends the step back to 0.
  board.MagicStep = 99;
  // Three shots late on purpose: the wrap has to record the real shot count, not the table's
  // point.
  board.GlompsUsed = board.MagicGlompPoint[99] + 3;
  EXPECT_TRUE(IsSpecial(board.NextGlomp()));
  EXPECT_EQ(board.MagicStep, 0);
  EXPECT_EQ(board.MagicWrap, board.GlompsUsed);
  board.GlompsUsed = board.MagicWrap + board.MagicGlompPoint[0] - 1;
  // A first point of 0 would put this count before the wrap, where there is nothing to check. With
  // a wrap at 500 and a first point of 6, shot 505 is ordinary and 506 is special.
  if (board.GlompsUsed >= board.MagicWrap) {
    EXPECT_FALSE(IsSpecial(board.NextGlomp()));
  }
  board.GlompsUsed = board.MagicWrap + board.MagicGlompPoint[0];
  EXPECT_TRUE(IsSpecial(board.NextGlomp()));
}

}  // namespace
