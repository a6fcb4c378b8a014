/*
 * Runs the daily reward popup inside a started game and checks what it shows, what a claim grants
 * and how a rewarded video doubles it. The popup is opened either by the queue that runs before
 * the menu or directly by a test, then closed with a key press, a claim or a plain hide. The
 * streak, the flag for an unclaimed reward and the token count are kept in PlayerData, so tests
 * set or read them there. The bonus arrives through the shared ad wrapper, whose callbacks come
 * from the scripted video service.
 */
#include <gtest/gtest.h>

#include "economy/AdmobManager.h"
#include "economy/DailyReward.h"
#include "tests/economy/EconomyTestSupport.h"

namespace {

using plat::AdCallback;

class DailyRewardPopup : public EconomyTest {
 protected:
  void TearDown() override {
    // The wrapper is dropped before the base fixture takes down what it is wired to, so the next
    // test gets a new one.
    AdmobManager::setAsNull();
    EconomyTest::TearDown();
  }
  // The current popup is dereferenced without a check, so the game must have been built before
  // this is used.
  static DailyReward& Popup() { return *DailyReward::Current(); }
  // Looks at the whole parent chain, so a button inside a hidden container counts as not shown.
  static bool Shown(const eng::Ref<eng::Button>& b) { return b->gameObject()->activeInHierarchy(); }
  static int Tokens() { return PlayerData::GamesLeftToPlayBeforeBlock(); }
  // Sets the clock to a UTC time of the fixture's day.
  void At(int hour, int minute, int second) {
    // The time of day is cut off first, so calls do not add up: each one sets a time on the
    // clock's present day.
    backend_->clock().SetUtc(plat::DateOnly(backend_->clock().UtcNow()) + hour * plat::kTicksPerHour +
                             (minute * 60 + second) * plat::kTicksPerSecond);
  }
};

TEST_F(DailyRewardPopup, TheFirstRunShowsItInTheQueueAndTheClaimGrantsIt) {
  // No earlier visit is on record, so this start counts as a new day and the reward falls due. It
  // has to be set before the game is built.
  PlayerData::LastActiveDate(0);
  ReturningPlayer();
  ServicesAnswer();
  Build();
  // The popup may not exist in the first frames, so the pointer is tested before IsShowing. A
  // negative result means that the time ran out.
  ASSERT_GE(RunUntil([] { return DailyReward::Current() && DailyReward::Current()->IsShowing(); }, 10), 0);
  EXPECT_EQ(gm->Mode, MODE_POPUP_BEFORE_MENU);
  EXPECT_TRUE(PlayerData::ShowDailyReward());
  EXPECT_EQ(Popup().SecondaryTitle->text(), "1 Day Streak!");
  EXPECT_EQ(Popup().DailyRewardTokenText->text(), "X 1");
  EXPECT_FALSE(Popup().DailyRewardGoldContainer->activeSelf());
  EXPECT_EQ(Popup().DayTextForEachDay[0]->text(), "Today");
  EXPECT_TRUE(Popup().DailyRewardDayBackgroundOutlineForEachDay[0]->enabled());
  for (int i = 1; i < 7; ++i) {
    EXPECT_EQ(Popup().DayTextForEachDay[i]->text(), "Day " + std::to_string(i + 1));
    // Unreached slots alternate between two pictures: odd indexes show Skull1, even ones Skull,
    // including the last slot.
    EXPECT_EQ(Popup().GlompImagesForEachDay[i]->sprite ? Popup().GlompImagesForEachDay[i]->sprite->name : "",
              i % 2 == 0 ? "Skull" : "Skull1");
  }
  // No video loaded: only the claim button; the back key presses it.
  EXPECT_TRUE(Shown(Popup().DailyRewardClaimButton));
  EXPECT_FALSE(Shown(Popup().DailyRewardDoubleBonusButton));
  ASSERT_EQ(analytics_->Events("show_daily_reward").size(), 1u);
  gm->keyup(eng::KeyCode::Escape);
  EXPECT_FALSE(Popup().IsShowing());
  EXPECT_EQ(Tokens(), 1);
  // Only the claim clears the flag. Until then the reward counts as still owed.
  EXPECT_FALSE(PlayerData::ShowDailyReward());
  // The claim also has to let the queue go on, or the game would stay in the popup mode.
  EXPECT_GE(RunUntil([this] { return InMenu(); }, 5), 0);
}

TEST_F(DailyRewardPopup, StreakDaysFillTheSlotsAndAmounts) {
  struct Case {
    int days;
    const char* title;
    const char* tokens;
    bool gold;
    int today;  // -1: no slot says "Today"
  };
  // The stored count starts at 0, so 5 is shown as the sixth day. A negative count is treated as
  // 0. A count of 9 is past the seven slots, so none is marked as today while the amount stays at
  // that of the seventh day.
  const Case cases[] = {{5, "6 Day Streak!", "X 2", true, 5},
                        {6, "7 Day Streak!", "X 3", false, 6},
                        {9, "10 Day Streak!", "X 3", false, -1},
                        {-3, "1 Day Streak!", "X 1", false, 0}};
  ToMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    PlayerData::ActiveDaysInARow(c.days);
    Popup().ShowDailyReward();
    EXPECT_EQ(Popup().SecondaryTitle->text(), c.title);
    EXPECT_EQ(Popup().DailyRewardTokenText->text(), c.tokens);
    EXPECT_EQ(Popup().DailyRewardGoldContainer->activeSelf(), c.gold);
    if (c.gold) {
      EXPECT_EQ(Popup().DailyRewardGoldText->text(), "X 1");
    }
    // For a count of 5 this gives 6, so slots 0 to 5 are solid and only slot 6 is faded. For 9 it
    // gives 10 and no slot is faded.
    const int shownDays = std::max(c.days, 0) + 1;
    for (int i = 0; i < 7; ++i) {
      const bool today = i == c.today;
      EXPECT_EQ(Popup().DayTextForEachDay[i]->text(), today ? "Today" : "Day " + std::to_string(i + 1)) << i;
      EXPECT_EQ(Popup().DailyRewardDayBackgroundOutlineForEachDay[i]->enabled(), today) << i;
      const bool future = i >= shownDays;
      EXPECT_EQ(Popup().GlompImagesForEachDay[i]->color.a < 1, future) << i;
    }
    // The last slot changes its picture once the seventh day is reached.
    EXPECT_EQ(Popup().GlompImagesForEachDay[6]->sprite->name, c.days >= 6 ? "Tumo" : "Skull");
    Popup().hideDailyReward();
  }
}

TEST_F(DailyRewardPopup, TheCountdownRunsToTheNextUtcMidnight) {
  EXPECT_EQ(DailyReward::TimeLeftText(plat::CivilToTicks({2026, 5, 4}) + 22 * plat::kTicksPerHour +
                                      (59 * 60 + 30) * plat::kTicksPerSecond),
            "Come back for your next reward in: 1:00:30");
  // At midnight itself a whole day remains, shown as 24:00:00 rather than 0:00:00. Hours have no
  // leading zero, as the 1:00:30 above shows.
  EXPECT_EQ(DailyReward::TimeLeftText(plat::CivilToTicks({2026, 5, 4})), "Come back for your next reward in: 24:00:00");
  ToMenu();
  // The clock is set just before the popup opens and no frame runs before the check, so the text
  // can be compared to the second.
  At(22, 59, 30);
  Popup().ShowDailyReward();
  EXPECT_EQ(Popup().DailyRewardTimer->text(), "Come back for your next reward in: 1:00:30");
}

TEST_F(DailyRewardPopup, TheDoubleBonusDoublesOnceAndOnlyWithinTheWait) {
  struct Case {
    const char* name;
    std::vector<AdCallback> first;
    double secondsBetween;
    std::vector<AdCallback> second;
    int tokensClaimed;
  };
  const Case cases[] = {
      {"reward then close", {AdCallback::RewardedRewarded, AdCallback::RewardedClosed}, 0, {}, 2},
      {"close, reward within the wait", {AdCallback::RewardedClosed}, 0.5, {AdCallback::RewardedRewarded}, 2},
      {"close, reward past the wait", {AdCallback::RewardedClosed}, 2, {AdCallback::RewardedRewarded}, 1},
      {"show failed", {AdCallback::RewardedShowFailed}, 0, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(c, &cases[0]);
    // The amount for this day is fixed at 1, so a doubled claim is 2 and cannot be mistaken for a
    // plain one.
    remote_->SetRemoteValue("DRNumOfTokensOnDay2", 1);
    ToMenu();
    // The video must be loaded before the popup opens, as that decides whether the bonus button is
    // offered. The claim button beside it is then a different one from the usual.
    video_->loaded = true;
    PlayerData::ActiveDaysInARow(2);
    // As the popup queue opens it.
    gm->SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
    gm->popupBeforeMenuShowing = true;
    Popup().ShowDailyReward();
    ASSERT_TRUE(Shown(Popup().DailyRewardDoubleBonusButton));
    ASSERT_TRUE(Shown(Popup().DailyRewardClaimIfDoubleAvailableButton));
    EXPECT_FALSE(Shown(Popup().DailyRewardClaimButton));
    Popup().DailyRewardDoubleBonusButton->Press();
    video_->Fire(c.first);
    Frames(1);
    // The wait runs in real time, not game time, so frames are stepped until that clock has moved
    // on. A reward after 0.5 s still counts and one after 2 s is too late.
    const double until = eng::Time::realtimeSinceStartup() + c.secondsBetween;
    while (eng::Time::realtimeSinceStartup() < until) backend_->Step(1, 10);
    video_->Fire(c.second);
    Frames(30);
    const bool doubled = c.tokensClaimed == 2;
    EXPECT_EQ(Popup().DailyRewardTokenText->text(), doubled ? "X 2" : "X 1");
    EXPECT_FALSE(Popup().DailyRewardGoldContainer->activeSelf());
    // A doubled reward leaves just the plain claim button. When no bonus came, the offer stays
    // open.
    EXPECT_EQ(Shown(Popup().DailyRewardClaimButton), doubled);
    EXPECT_EQ(Shown(Popup().DailyRewardDoubleBonusButton), !doubled);
    const auto awarded = analytics_->Events("daily_rwrd_awarded_rv_bonus_x2");
    // Fatal, because the first record is indexed below. The parameters are compared by position,
    // so their order in the event matters as well as their values.
    ASSERT_EQ(awarded.size(), doubled ? 1u : 0u);
    if (doubled) {
      EXPECT_EQ(std::get<std::int64_t>(awarded[0].params.at(0).second), 2);
      EXPECT_EQ(std::get<std::int64_t>(awarded[0].params.at(1).second), 2);
      EXPECT_EQ(std::get<std::int64_t>(awarded[0].params.at(2).second), 0);
    }
    // The confirm key presses the first claim button shown.
    gm->keyup(eng::KeyCode::Return);
    EXPECT_FALSE(Popup().IsShowing());
    EXPECT_EQ(Tokens(), c.tokensClaimed);
    // Once closed, the popup must no longer listen for rewards, or a late one could reach it after
    // the claim.
    EXPECT_EQ(AdmobManager::instance().OnAdRewardedEvent.HandlerCount(), 0u);
  }
}

TEST_F(DailyRewardPopup, AnUnclaimedRewardComesBackAtTheNextPass) {
  ToMenu();
  // The flag is set by hand to give the state left behind when a popup was shown but not claimed.
  // The pass before the menu has to open it again on the strength of the flag alone.
  PlayerData::ShowDailyReward(true);
  gm->SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  gm->popupsBeforeMenu();
  EXPECT_TRUE(Popup().IsShowing());
  EXPECT_EQ(analytics_->Events("show_daily_reward").size(), 1u);
}

}  // namespace
