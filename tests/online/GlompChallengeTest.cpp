// Collection challenges: the record's dates, id and validity, which challenge runs on which
// day, and the table applied to each difficulty's stored challenge.
#include "OnlineTestSupport.h"
#include "flow/Prefs.h"
#include "online/GlompChallenge.h"
#include "online/UrlCryptography.h"
#include "platform/services/Analytics.h"

namespace {

using nlohmann::json;

// Gives the start of the day, so adding hours to it stays within the same date.
plat::Ticks Day(int y, int m, int d) { return plat::CivilToTicks({y, m, d}); }

// Builds a one-window record without the recurrence fields. The reward is plain filler text, which
// is enough because validity and the table treat it as an opaque string.
json Record(const std::string& start, const std::string& end, int amount = 10, int type = 9) {
  return json{{"startTime", start}, {"endTime", end}, {"RewardsJson", "sealed"}, {"GlompChallengeType", type},
              {"AmountToCollect", amount}};
}

// The duration is the number of days an occurrence runs and the period is the distance between two
// starts. With 3 and 7, days 0 to 2 run and days 3 to 6 rest.
json Recurring(const std::string& start, const std::string& end, int duration, int period) {
  json r = Record(start, end);
  r["IsRecurringChallenge"] = true;
  r["DurationInDaysForRecurring"] = duration;
  r["RecurreEveryXDays"] = period;
  return r;
}

TEST(GlompChallengeRecord, DatesIdAndValidity) {
  const GlompChallenge c = GlompChallenge::FromJson(Recurring("20260301", "20261231", 3, 7));
  EXPECT_EQ(c.StartTime(), Day(2026, 3, 1));
  EXPECT_EQ(c.EndTime(), Day(2026, 12, 31));
  // The id reads as start 260301, end 261231, then 3 for the duration, 1 for recurring, 9 for the
  // type and 10 for the amount. The period of 7 does not appear in it.
  EXPECT_EQ(c.Id(), "26030126123131910");
  EXPECT_TRUE(c.IsValid());

  struct Case {
    const char* what;
    json record;
    bool valid;
  };
  json noReward = Record("20260301", "20260310");
  noReward.erase("RewardsJson");
  // Fields of the wrong JSON kind have to be read without an exception, which would end the test
  // here, and leave a record that is merely invalid.
  json wrongKinds = Record("20260301", "20260310");
  wrongKinds["AmountToCollect"] = "ten";
  wrongKinds["RewardsJson"] = 5;
  // Each row breaks one rule or sits on its edge: a period of 2 is too short for 3 days, while 3
  // for 3 and 0 for 0 pass.
  const Case cases[] = {
      {"one day", Record("20260301", "20260301"), true},
      {"ends before it starts", Record("20260302", "20260301"), false},
      {"no reward", noReward, false},
      {"a reward of the wrong kind", wrongKinds, false},
      {"start that is no date", Record("2026-03-01", "20260310"), false},
      {"the 30th of February", Record("20260230", "20260310"), false},
      {"end that is no date", Record("20260301", "tomorrow"), false},
      {"no dates at all", json{{"RewardsJson", "sealed"}}, false},
      {"period shorter than an occurrence", Recurring("20260301", "20260310", 3, 2), false},
      {"period as long as an occurrence", Recurring("20260301", "20260310", 3, 3), true},
      {"period zero with no duration", Recurring("20260301", "20260310", 0, 0), true},
  };
  for (const Case& tc : cases) EXPECT_EQ(GlompChallenge::FromJson(tc.record).IsValid(), tc.valid) << tc.what;

  // Unreadable dates take the latest start and the earliest end, and so make their own id.
  const GlompChallenge bad = GlompChallenge::FromJson(Record("x", "y", 5, 1));
  EXPECT_EQ(bad.StartTime(), plat::DateOnly(plat::kMaxTicks));
  EXPECT_EQ(bad.EndTime(), 0);
  // The start 9999-12-31 gives 991231 and tick 0, the first day of year 1, gives 010101. Two zeros
  // follow for no duration and no recurrence, then type 1 and amount 5.
  EXPECT_EQ(bad.Id(), "9912310101010015");
  GlompChallenge set;
  set.StartTime(Day(2027, 1, 2));
  // The setter writes the eight-digit text form that FromJson reads.
  EXPECT_EQ(set.startTime, "20270102");
}

TEST(GlompChallengeRecord, RunningDaysOfWindowsAndOccurrences) {
  // For a recurring record the expected end is the last day of the current occurrence, not the end
  // of the whole challenge.
  struct Case {
    const char* what;
    json record;
    plat::Ticks today;
    std::optional<plat::Ticks> end;  // none: not running
  };
  const json plain = Record("20260310", "20260320");
  const json weekly = Recurring("20260301", "20261231", 3, 7);  // day 0 is the 1st
  // A period of zero means no repeat, so this one runs from 1 to 3 March although its window lasts
  // until December.
  const json once = Recurring("20260301", "20261231", 3, 0);
  // The occurrence starting on 8 March would last until the 10th, one day past the window, so it
  // is left out entirely and not cut short.
  const json tight = Recurring("20260301", "20260309", 3, 7);
  // Take 9 March in the weekly rows: it is day 8, 8 mod 7 is 1, and 1 is below the duration of 3.
  // That occurrence began on the 8th, so it ends on 8 + 3 - 1 = 10 March.
  const Case cases[] = {
      {"window: first day", plain, Day(2026, 3, 10), Day(2026, 3, 20)},
      {"window: last day, late in the day", plain, Day(2026, 3, 20) + 23 * plat::kTicksPerHour, Day(2026, 3, 20)},
      {"window: the day before", plain, Day(2026, 3, 9), std::nullopt},
      {"window: the day after", plain, Day(2026, 3, 21), std::nullopt},
      {"weekly: day 0", weekly, Day(2026, 3, 1), Day(2026, 3, 3)},
      {"weekly: day 2", weekly, Day(2026, 3, 3), Day(2026, 3, 3)},
      {"weekly: day 3 is a rest day", weekly, Day(2026, 3, 4), std::nullopt},
      {"weekly: day 6 is a rest day", weekly, Day(2026, 3, 7), std::nullopt},
      {"weekly: day 7 starts again", weekly, Day(2026, 3, 8), Day(2026, 3, 10)},
      {"weekly: day 8 ends on day 9", weekly, Day(2026, 3, 9), Day(2026, 3, 10)},
      {"period zero: runs once from the start", once, Day(2026, 3, 2), Day(2026, 3, 3)},
      {"period zero: never again", once, Day(2026, 3, 8), std::nullopt},
      {"occurrence past the end, even on its first day", tight, Day(2026, 3, 8), std::nullopt},
      {"occurrence inside the end", tight, Day(2026, 3, 2), Day(2026, 3, 3)},
  };
  for (const Case& tc : cases) EXPECT_EQ(GlompChallenge::FromJson(tc.record).RunningEndDate(tc.today), tc.end) << tc.what;

  // Durations and periods at the ends of the 32-bit range neither wrap nor overflow.
  EXPECT_EQ(GlompChallenge::FromJson(Recurring("20260301", "99991231", INT32_MAX, INT32_MAX)).RunningEndDate(Day(2026, 3, 2)),
            std::nullopt);
  EXPECT_EQ(GlompChallenge::FromJson(Recurring("20260301", "20260310", INT32_MIN, INT32_MIN)).RunningEndDate(Day(2026, 3, 2)),
            std::nullopt);
}

// The table applied to the stored challenges (the clock of the fixture stands on 2026-03-15).
class ChallengeTableTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    analytics_ = std::make_shared<plat::RecordingAnalytics>();
    // The swap hands back the service in use before, which TearDown puts back so that later tests
    // do not report into this recorder.
    previousAnalytics_ = plat::SetAnalytics(analytics_);
    GameManager::InstallChallengeHooks();
    Prefs::InstallHooks();
  }
  void TearDown() override {
    plat::SetAnalytics(previousAnalytics_);
    OnlineTest::TearDown();
  }
  // Passes the table by address because the loader takes a pointer, with null standing for a
  // failed read.
  static void Apply(const GameManager::ChallengeRecords& table) { GameManager::loadChallenges(&table); }
  std::shared_ptr<plat::RecordingAnalytics> analytics_;
  std::shared_ptr<plat::AnalyticsService> previousAnalytics_;
};

TEST_F(ChallengeTableTest, EachDifficultyTakesItsFirstValidChallengeOfTodayAndKeepsItsProgress) {
  const json invalid = Record("20260316", "20260301");
  const json easy = Record("20260301", "20260331", 40, 9);
  // Easy's list is tried in order: the first entry ends before it starts, the second begins in
  // April, and the third runs today. The fourth runs today too, with 99 to collect, and must lose
  // to the third. Hard has one past and one future entry.
  GameManager::ChallengeRecords table = {
      {DIFF_EASY, {invalid, Record("20260401", "20260430"), easy, Record("20260301", "20260331", 99)}},
      {DIFF_HARD, {Record("20260101", "20260201"), Record("20260401", "20260501")}},
  };
  Apply(table);
  const std::string id = GlompChallenge::FromJson(easy).Id();
  EXPECT_EQ(PlayerData::GlompChallengeLastIdGet(DIFF_EASY), id);
  EXPECT_TRUE(PlayerData::GlompChallengeIsActiveGet(DIFF_EASY));
  EXPECT_EQ(PlayerData::GlompChallengeAmountToCollectGet(DIFF_EASY), 40);
  EXPECT_EQ(PlayerData::GlompChallengeTypeGet(DIFF_EASY), GlompChallengeType::ANY_GLOMP);
  EXPECT_EQ(PlayerData::GlompChallengeCurrentEndDateGet(DIFF_EASY), Day(2026, 3, 31));
  EXPECT_EQ(PlayerData::GlompChallengeEncryptedRewardParametersGet(DIFF_EASY), "sealed");
  EXPECT_FALSE(PlayerData::GlompChallengeIsActiveGet(DIFF_HARD)) << "nothing of Hard runs today";
  EXPECT_EQ(analytics_->Events("GLOMP_CHALLENGE_NEW_ACTIVE").size(), 1u);
  EXPECT_EQ(analytics_->Events("GLOMP_CHALLENGE_RESET").size(), 7u);

  // The same table again keeps the progress and the completed flag.
  PlayerData::GlompChallengeAmountCollectedSet(DIFF_EASY, 25);
  PlayerData::GlompChallengeCompletedSet(DIFF_EASY, true);
  Apply(table);
  EXPECT_EQ(PlayerData::GlompChallengeAmountCollectedGet(DIFF_EASY), 25);
  EXPECT_TRUE(PlayerData::GlompChallengeCompletedGet(DIFF_EASY));
  EXPECT_EQ(analytics_->Events("GLOMP_CHALLENGE_NEW_ACTIVE").size(), 2u) << "reported again while running";

  // A changed amount is a new challenge, from nothing.
  table[DIFF_EASY][2]["AmountToCollect"] = 41;
  // The amount is part of the id, so going from 40 to 41 gives a different id, and that clears the
  // 25 collected and the completed flag.
  Apply(table);
  EXPECT_NE(PlayerData::GlompChallengeLastIdGet(DIFF_EASY), id);
  EXPECT_EQ(PlayerData::GlompChallengeAmountCollectedGet(DIFF_EASY), 0);
  EXPECT_FALSE(PlayerData::GlompChallengeCompletedGet(DIFF_EASY));
  EXPECT_EQ(PlayerData::GlompChallengeAmountToCollectGet(DIFF_EASY), 41);

  // The menu's cache follows the current difficulty.
  PlayerData::difficulty(DIFF_EASY);
  EXPECT_TRUE(Prefs::glompChallengeIsActive);
  EXPECT_EQ(Prefs::GlompChallengeAmountToCollect, 41);

  // No table (a failed read) ends every challenge; the amount to collect stays.
  GameManager::loadChallenges(nullptr);
  EXPECT_FALSE(PlayerData::GlompChallengeIsActiveGet(DIFF_EASY));
  EXPECT_EQ(PlayerData::GlompChallengeLastIdGet(DIFF_EASY), "");
  EXPECT_EQ(PlayerData::GlompChallengeTypeGet(DIFF_EASY), GlompChallengeType::NONE);
  EXPECT_EQ(PlayerData::GlompChallengeCurrentEndDateGet(DIFF_EASY), 0);
  // A leftover amount means that a nonzero value does not show a challenge is running; the active
  // flag does.
  EXPECT_EQ(PlayerData::GlompChallengeAmountToCollectGet(DIFF_EASY), 41);
  EXPECT_FALSE(Prefs::glompChallengeIsActive);
}

TEST_F(ChallengeTableTest, ARandomGlompChallengeStoresOneCharacterAndKeepsIt) {
  // Type 8 asks for a random character, so the stored type is a concrete one from TOBB to PRONG
  // and not the 8 of the record.
  const GameManager::ChallengeRecords table = {{DIFF_MEDIUM, {Record("20260301", "20260331", 12, 8)}}};
  Apply(table);
  const GlompChallengeType type = PlayerData::GlompChallengeTypeGet(DIFF_MEDIUM);
  EXPECT_GE(static_cast<int>(type), static_cast<int>(GlompChallengeType::TOBB));
  EXPECT_LE(static_cast<int>(type), static_cast<int>(GlompChallengeType::PRONG));
  // If each Apply drew again, twenty rounds would almost surely change the character at least
  // once. The unchanged record keeps its id, and with it the first draw.
  for (int i = 0; i < 20; ++i) {
    Apply(table);
    ASSERT_EQ(PlayerData::GlompChallengeTypeGet(DIFF_MEDIUM), type);
  }
}

TEST_F(ChallengeTableTest, ARecurringChallengeMovesItsEndAndExpiredOnesEnd) {
  // Day 0 is the 14th: on the 15th (day 1) the occurrence ends on the 16th.
  const GameManager::ChallengeRecords table = {{DIFF_EVIL, {Recurring("20260314", "20261231", 3, 7)}}};
  Apply(table);
  // Three days from the 14th are the 14th, 15th and 16th, so the stored end is the 16th and not
  // the challenge's own end in December.
  EXPECT_EQ(PlayerData::GlompChallengeCurrentEndDateGet(DIFF_EVIL), Day(2026, 3, 16));
  // A nonzero count makes the restart visible in the last check of this test.
  PlayerData::GlompChallengeAmountCollectedSet(DIFF_EVIL, 7);

  GameManager::shellHooks.ResetExpiredChallenges();
  EXPECT_TRUE(PlayerData::GlompChallengeIsActiveGet(DIFF_EVIL));
  clock_->Advance(24 * 3600 * 1000);  // the 16th, the last day
  // The end date is inclusive: a reset on the 16th leaves the challenge active, and only the 17th
  // ends it.
  GameManager::shellHooks.ResetExpiredChallenges();
  EXPECT_TRUE(PlayerData::GlompChallengeIsActiveGet(DIFF_EVIL));
  clock_->Advance(24 * 3600 * 1000);  // the 17th: over
  GameManager::shellHooks.ResetExpiredChallenges();
  EXPECT_FALSE(PlayerData::GlompChallengeIsActiveGet(DIFF_EVIL));

  // On the 21st (day 7) the next occurrence runs; its progress restarted with the reset.
  clock_->Advance(4 * 24 * 3600 * 1000);
  FireBaseRealTimeDatabaseManager::loadChallenges(table);  // through the reader's slot
  EXPECT_TRUE(PlayerData::GlompChallengeIsActiveGet(DIFF_EVIL));
  EXPECT_EQ(PlayerData::GlompChallengeCurrentEndDateGet(DIFF_EVIL), Day(2026, 3, 23));
  // The record is the same in both occurrences and so is its id, so the 0 depends on the reset
  // made on the 17th; otherwise the 7 could carry over.
  EXPECT_EQ(PlayerData::GlompChallengeAmountCollectedGet(DIFF_EVIL), 0);
}

TEST_F(ChallengeTableTest, RewardIsUnescapedOnceAndOpenedUnderTheLinkPassphrase) {
  const std::string passphrase = GlompSpace::RemoteConfigSettings::instance().EncryptionKey();
  const auto sealed = GlompSpace::UrlCryptography::OpenSSLEncrypt("url_type=bonuspack&gold=5", passphrase);
  // Stops the test here on failure, because the lines below dereference the result.
  ASSERT_TRUE(sealed);
  auto& decipher = GameManager::shellHooks.DecipherChallengeReward;
  EXPECT_EQ(decipher(*sealed), "url_type=bonuspack&gold=5");
  // Both the raw and the escaped form must open to the same text, so the unescaping may not damage
  // a reward that was never escaped.
  EXPECT_EQ(decipher(GlompUtilities::MyEscapeURL(*sealed)), "url_type=bonuspack&gold=5");
  // Text that cannot be opened gives an empty string and no exception.
  EXPECT_EQ(decipher("not enciphered"), "");
}

}  // namespace
