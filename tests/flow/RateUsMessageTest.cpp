/*
 * Tests when the rating dialog is due and where its answers lead. The date rule is checked
 * directly against a fake clock. The other tests install the dialog's hooks, start the game until
 * the queue before the menu opens the panel, and press its buttons. The same two buttons serve
 * different steps, so RateUsMsgType tells what a press will mean. Showing the dialog stores its
 * date at once, and hiding it runs an action that releases the queue.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "flow/FeedbackMail.h"
#include "flow/RateUsMessage.h"
#include "foundation/AnalyticsComponent.h"
#include "platform/core/Clock.h"
#include "platform/core/DeploymentConfig.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

using A = AnalyticsComponent;

class RateUs : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // SetClock returns the clock it replaces, which TearDown puts back so that later tests do not
    // run on the fake one.
    previousClock_ = plat::SetClock(clock_);
  }
  void TearDown() override {
    // The hooks are static and would otherwise stay installed for the tests that follow.
    GameManager::shellHooks.ShouldShowRateUsFlow = nullptr;
    GameManager::shellHooks.ShowRateUsFlow = nullptr;
    plat::SetClock(previousClock_);
    ShellTest::TearDown();
  }
  std::shared_ptr<plat::FakeClock> clock_ = std::make_shared<plat::FakeClock>();
  std::shared_ptr<plat::Clock> previousClock_;
};

TEST_F(RateUs, DueOnlyAfterTheActiveDaysAndStrictlyMoreThanTheDaysBetweenShowings) {
  const plat::Ticks now = clock_->UtcNow();
  const plat::Ticks minute = plat::kTicksPerSecond * 60;
  const plat::Ticks days180 = 180 * plat::kTicksPerDay;
  struct Case {
    const char* what;
    std::int32_t activeDays;
    plat::Ticks lastShown;
    std::int64_t remoteActiveDays;
    bool due;
  };
  // Both limits are strict: 4 active days pass a minimum of 3 but 3 do not, and exactly 180 days
  // since the last showing is still too soon. A last showing of 0 lies far enough back to pass. A
  // date in the future gives a negative distance, which is never more than 180 days.
  const Case cases[] = {
      {"fresh install, four active days", 4, 0, 3, true},
      {"three active days", 3, 0, 3, false},
      {"180 days and a minute ago", 4, now - days180 - minute, 3, true},
      {"exactly 180 days ago", 4, now - days180, 3, false},
      {"shown yesterday", 10, now - plat::kTicksPerDay, 3, false},
      {"shown in the future (clock set back)", 10, now + minute, 3, false},
      {"remote 0 active days, first active day", 1, 0, 0, true},
      {"remote 0 active days, no active day", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    remote_->SetRemoteValue("RateUsNumberOfActiveDaysBeforeShowing", c.remoteActiveDays);
    PlayerData::TotalActiveDaysSinceInstall(c.activeDays);
    PlayerData::LastRateUsFlowDate(c.lastShown);
    EXPECT_EQ(RateUsMessage::ShouldShowRateUsFlow(), c.due) << c.what;
  }
  // A remote minimum too large for the clock is never due rather than overflowing.
  EXPECT_FALSE(RateUsMessage::IsDue(10, 0, now, 3, std::numeric_limits<std::int64_t>::max()));
}

TEST_F(RateUs, QueueShowsTheDialogAndNoLeadsToTheFeedbackMailThenTheMenu) {
  PlayerData::TotalActiveDaysSinceInstall(4);
  // Must come before the start, because the queue consults the hooks while the game is starting.
  RateUsMessage::InstallHooks();
  StartReturningPlayer([this] {
    eng::GameObject* panel = eng::GameObject::Find("rateUsMessagePanel");
    // The null check matters in early frames, in which the panel may not exist yet.
    return panel != nullptr && panel->activeInHierarchy();
  });
  auto* dialog = eng::GameObject::Find("RateUsMessage")->GetComponent<RateUsMessage>();
  ASSERT_TRUE(dialog->IsShowing());
  EXPECT_EQ(dialog->RateUsMsgType, RateUsMessage::ENJOYING_APP);
  // The frames run on the fake clock, which moves on after the showing.
  EXPECT_GT(PlayerData::LastRateUsFlowDate(), clock_->UtcNow() - plat::kTicksPerSecond * 10)
      << "the showing counts when shown";
  EXPECT_EQ(Count(A::EVT_RATE_US_FLOW_IMPRESSION), 1);
  EXPECT_FALSE(InMenu());

  dialog->Button2->Press();  // "NO"
  EXPECT_EQ(dialog->RateUsMsgType, RateUsMessage::SORRY_TO_HEAR);
  EXPECT_FALSE(Shown(dialog->Button2->gameObject())) << "only Email and the close button remain";
  EXPECT_EQ(dialog->rateUsMessageTitle->text(), "Sorry to hear");
  dialog->Button1->Press();  // "Email"
  EXPECT_FALSE(dialog->IsShowing());
  const auto& urls = backend_->openedUrls();
  ASSERT_FALSE(urls.empty());
  EXPECT_EQ(urls.back().back(), FeedbackMail::Link(FeedbackMail::RATE_US_SUBJECT));
  EXPECT_EQ(urls.back().back().rfind("mailto:", 0), 0u);
  EXPECT_NE(urls.back().back().find("subject=Glomp%20Original%20App%20Feedback"), std::string::npos);
  ASSERT_GE(RunUntil([this] { return InMenu(); }, 5), 0) << "the hide action lets the queue go on";

  // A second hide runs no action again.
  dialog->hiderateUsMessagePanel();
  EXPECT_TRUE(InMenu());
}

TEST_F(RateUs, YesLeadsToTheStorePageOfThisBuild) {
  PlayerData::TotalActiveDaysSinceInstall(4);
  RateUsMessage::InstallHooks();
  StartReturningPlayer([this] {
    eng::GameObject* panel = eng::GameObject::Find("rateUsMessagePanel");
    return panel != nullptr && panel->activeInHierarchy();
  });
  auto* dialog = eng::GameObject::Find("RateUsMessage")->GetComponent<RateUsMessage>();
  dialog->Button1->Press();  // "YES"
  EXPECT_EQ(dialog->RateUsMsgType, RateUsMessage::RATE_US);
  EXPECT_FALSE(Shown(dialog->Button2->gameObject()));
  // The same button as before now opens the store, since the first press changed the step.
  dialog->Button1->Press();  // "Rate"
  EXPECT_EQ(backend_->openedUrls().back().back(),
            "market://details?id=" + plat::GetDeploymentConfig().Get(plat::DeploymentConfig::kApplicationId));
  EXPECT_EQ(Count(A::EVT_RATE_US_THANK_YOU_RATE_CLICKED), 1);
  EXPECT_FALSE(dialog->IsShowing());
}

TEST_F(RateUs, ALinkGameTakesBackAnUnansweredFirstQuestionButLeavesAnAnsweredOne) {
  for (const bool answered : {false, true}) {
    if (answered) {
      // The second round needs a fresh start, so the fixture is taken down and set up again inside
      // the test. The calls stay paired, because the framework's own TearDown closes the second
      // SetUp.
      TearDown();
      remote_ = std::make_shared<plat::ScriptedRemoteConfig>();
      SetUp();
    }
    // 200 days is beyond the limit of 180, so the dialog is due. The value also serves as the date
    // that must come back if the question is withdrawn.
    const plat::Ticks before = clock_->UtcNow() - 200 * plat::kTicksPerDay;
    PlayerData::LastRateUsFlowDate(before);
    PlayerData::TotalActiveDaysSinceInstall(4);
    RateUsMessage::InstallHooks();
    StartReturningPlayer([this] {
      eng::GameObject* panel = eng::GameObject::Find("rateUsMessagePanel");
      return panel != nullptr && panel->activeInHierarchy();
    });
    auto* dialog = eng::GameObject::Find("RateUsMessage")->GetComponent<RateUsMessage>();
    if (answered) dialog->Button1->Press();  // "YES"
    const plat::Ticks shown = PlayerData::LastRateUsFlowDate();
    // Proves that the showing changed the date; otherwise the check for its return would pass
    // without anything having been restored.
    ASSERT_NE(shown, before);
    ASSERT_TRUE(gm->popupBeforeMenuShowing);
    RateUsMessage::CloseUnansweredBeforeLinkGame();
    // Unanswered, the dialog closes and the old date returns, so it can be due again. After YES it
    // stays open and keeps the new date.
    EXPECT_EQ(dialog->IsShowing(), answered);
    EXPECT_EQ(PlayerData::LastRateUsFlowDate(), answered ? shown : before) << "an unanswered question is no showing";
    EXPECT_TRUE(gm->popupBeforeMenuShowing) << "the hide action did not run";
  }
}

}  // namespace
