/*
 * Checks the static helpers that turn counts, times and challenge states into the menu's words.
 * They are called directly with plain values, without a shell or a frame, and the current time is
 * passed in, so the results don't depend on the clock. The challenge panel combines two of the
 * other parts tested here: the words of its challenge type and the format of the time left.
 */
#include <gtest/gtest.h>

#include "platform/engine/Text.h"

#include "flow/BetweenGamesClass.h"

namespace {

// Ten million ticks make a second, so one tick is 100 nanoseconds. The longer units are built from
// this one, and a day comes to 864,000,000,000 ticks, beyond 32 bits.
constexpr plat::Ticks kSecond = 10'000'000;
constexpr plat::Ticks kMinute = 60 * kSecond;
constexpr plat::Ticks kHour = 60 * kMinute;
constexpr plat::Ticks kDay = 24 * kHour;

// Units above the first non-zero one are dropped, those below it stay even at zero: a day and 5
// minutes reads "1d 0h 5min". Leftover seconds are cut, not rounded, so 59min 59s stays at 59min.
// Under a minute the seconds stand as a bare number, and half a second gives "0".
TEST(MenuTexts, TimeLeftUsesTheLargestNonZeroUnit) {
  const struct {
    plat::Ticks span;
    const char* text;
  } cases[] = {
      {kDay + 5 * kMinute, "1d 0h 5min"},
      {2 * kDay + 23 * kHour + 59 * kMinute + 59 * kSecond, "2d 23h 59min"},
      {3 * kHour, "3h 0min"},
      {kHour + 30 * kSecond, "1h 0min"},
      {12 * kMinute + 40 * kSecond, "12min"},
      {59 * kSecond, "59"},
      {kSecond / 2, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(BetweenGamesClass::getTimeLeftFormat(c.span), c.text) << c.text;
}

// Custom is never a result, but it is a valid start: both Evil and Custom lead to Puzzle.
// Armageddon, the last, goes back to Child.
TEST(MenuTexts, DifficultySignSkipsCustomAndWraps) {
  const struct {
    Difficulty from, to;
  } cases[] = {
      {DIFF_CHILD, DIFF_EASY}, {DIFF_EVIL, DIFF_PUZZLE}, {DIFF_CUSTOM, DIFF_PUZZLE},
      {DIFF_PUZZLE, DIFF_JOURNEY}, {DIFF_JOURNEY, DIFF_ARMAGEDDON}, {DIFF_ARMAGEDDON, DIFF_CHILD},
  };
  for (const auto& c : cases) EXPECT_EQ(BetweenGamesClass::NextDifficulty(c.from), c.to) << c.from;
}

// A played count of zero or below hides the percentage, which also keeps the division from meeting
// a zero.
TEST(MenuTexts, PercentWonRoundsHalfUpAndHidesWithoutGames) {
  const struct {
    std::int64_t won, played;
    bool shown;
    int percent;
  } cases[] = {
      {2, 3, true, 67}, {1, 3, true, 33}, {1, 8, true, 13},  // 12.5 goes up
      {0, 5, true, 0}, {5, 5, true, 100}, {0, 0, false, 0}, {3, -2, false, 0},
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, so a helper that returns true without writing the
    // percentage is caught.
    int percent = -1;
    EXPECT_EQ(BetweenGamesClass::PercentWon(c.won, c.played, percent), c.shown) << c.won << "/" << c.played;
    if (c.shown) {
      EXPECT_EQ(percent, c.percent) << c.won << "/" << c.played;
    }
  }
}

TEST(MenuTexts, ChallengePanelFollowsStateAndTimeLeft) {
  // A fixed, large day count; in ticks it is about 6 × 10^17, well within 64 bits. The end lies 3
  // hours after it, which gives the "3h 0min" below.
  const plat::Ticks now = 700000 * kDay;
  BetweenGamesClass::ChallengeState running;
  running.enabled = true;
  running.activeAndNotExpired = true;
  running.endDatePlusOneDay = now + 3 * kHour;
  running.type = GlompChallengeType::FALLING;
  running.collected = 4;
  running.toCollect = 10;

  auto panel = BetweenGamesClass::ChallengePanelFor(running, now);
  EXPECT_TRUE(panel.visible);
  EXPECT_EQ(panel.text, "Drop 4/10 Glomps");
  EXPECT_EQ(panel.timeLeft, "3h 0min");

  // Completion shows the target on both sides of the slash: collected is still 4 here, yet the
  // text reads 10/10. The verb changes to its past form and the time left moves into a sentence.
  auto completed = running;
  completed.completed = true;
  panel = BetweenGamesClass::ChallengePanelFor(completed, now);
  EXPECT_TRUE(panel.visible);
  EXPECT_EQ(panel.text, "Dropped 10/10 Glomps");
  EXPECT_EQ(panel.timeLeft, "Completed with 3h 0min to go!");

  // A character's tag stands in for the verb and its noun is empty, which is why the text ends in
  // a space.
  auto character = running;
  character.type = GlompChallengeType::TOBB;
  EXPECT_EQ(BetweenGamesClass::ChallengePanelFor(character, now).text, "<sprite name=tobb0> 4/10 ");

  // Every case that hides the panel.
  auto off = running;
  off.enabled = false;
  auto inactive = running;
  inactive.activeAndNotExpired = false;
  auto completedHidden = completed;
  completedHidden.showCompleted = false;
  auto noTimeLeft = running;
  // The end equal to now leaves no time at all, and that already hides the panel; it doesn't wait
  // for a negative rest.
  noTimeLeft.endDatePlusOneDay = now;
  for (const auto& s : {off, inactive, completedHidden, noTimeLeft})
    EXPECT_FALSE(BetweenGamesClass::ChallengePanelFor(s, now).visible);
}

// Types without words of their own give empty strings, so callers can join the parts without a
// special case.
TEST(MenuTexts, WordsOfEveryChallengeType) {
  EXPECT_EQ(BetweenGamesClass::WordsFor(GlompChallengeType::PRONG).verb, "<sprite name=prong0>");
  EXPECT_EQ(BetweenGamesClass::WordsFor(GlompChallengeType::ANY_GLOMP).pastVerb, "Saved");
  EXPECT_EQ(BetweenGamesClass::WordsFor(GlompChallengeType::WINS).noun, "Games");
  EXPECT_EQ(BetweenGamesClass::WordsFor(GlompChallengeType::GAMES).pastVerb, "Played");
  EXPECT_EQ(BetweenGamesClass::WordsFor(GlompChallengeType::RANDOM_GLOMP).verb, "");
  // The panel shows a glomp kind's tag as a dot of the kind's colour, not as the tag's text.
  const auto runs = eng::ParseRichText(BetweenGamesClass::WordsFor(GlompChallengeType::PRONG).verb, eng::TextRun{});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "\u25CF");
  EXPECT_GT(runs[0].color.r, runs[0].color.b) << "Prong is orange";
  EXPECT_EQ(BetweenGamesClass::WordsFor(GlompChallengeType::NONE).noun, "");
}

}  // namespace
