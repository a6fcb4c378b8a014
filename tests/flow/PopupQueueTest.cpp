/*
 * Exercises the queue of pop-ups that runs between a game and the menu. The fixture replaces the
 * shell hooks with functions that append to one list, and the tests call popupsBeforeMenu step by
 * step and compare the list with the expected order. A pop-up holds the queue until it is closed,
 * so a test alternates between running passes and closing what is open. When nothing is due any
 * more, the mode changes to MODE_BETWEENGAMES and further passes do nothing.
 */
#include <gtest/gtest.h>

#include "tests/flow/StartupTestSupport.h"

namespace {

class PopupQueue : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartReturningPlayer([this] { return LeftTitle(); });
    // Every pop-up of the queue, recording itself; each holds the queue until it is closed.
    auto& h = GameManager::shellHooks;
    h.GrantIAP = [this](const std::string& id) {
      calls.push_back("grant " + id);
      // Opens a real info window, so the queue waits for OK after a grant before it moves to the
      // next one.
      gm->ShowInfoWindow(id + " granted", GameManager::InfoAction{}, "OK");
    };
    // The answer stays the same until a test changes it, so newDay has to be set to false by hand
    // once the day has been handled.
    h.CheckActivity = [this] { return newDay; };
    h.ShowDailyReward = [this] { calls.push_back("daily reward"); };
    h.loadChallenge = [this] { calls.push_back("load challenge"); };
    h.ApplyFetchedChallenges = [this] {
      if (!fetched) return false;
      // Fetched challenges can be applied once; the next call returns false and the queue can move
      // on.
      fetched = false;
      calls.push_back("apply challenges");
      return true;
    };
    h.ShouldShowRateUsFlow = [this] { return rateUsDue; };
    h.ShowRateUsFlow = [this](GameManager::InfoAction hide) {
      rateUsDue = false;
      calls.push_back("rate us");
      // Keeps the closing action instead of running it. The rating dialog thus counts as open
      // until a test calls hideRateUs.
      hideRateUs = std::move(hide);
    };
    h.handleResumeSavedGame = [this] { calls.push_back("resume offer"); };
  }
  // Runs the queue's step until the mode leaves it or `passes` have run.
  void Passes(int passes) {
    // Tests often ask for more passes than the queue needs. If a pop-up holds it, the extra passes
    // must change nothing, and once the menu is reached the loop ends early.
    for (int i = 0; i < passes && gm->Mode == MODE_POPUP_BEFORE_MENU; ++i) gm->popupsBeforeMenu();
  }
  void EnterQueue() { gm->SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU); }

  std::vector<std::string> calls;
  // Everything is due by default; a test switches off what it does not want to see.
  bool newDay = true, fetched = true, rateUsDue = true;
  GameManager::InfoAction hideRateUs;
};

TEST_F(PopupQueue, ShowsEachDuePopupInOrderOneAtATime) {
  PlayerData::AddIAPToBeGrantedInModePopupBeforeMenu("10_coins");
  PlayerData::AddIAPToBeGrantedInModePopupBeforeMenu("bundle1");
  gm->CheckForRestoredPurchases(true);
  gm->checkedResumeSavedGame = false;
  EnterQueue();

  Passes(3);
  ASSERT_TRUE(gm->PlainInfoWindowOpen());
  EXPECT_EQ(gm->InfoLabel->text(), "Restore Purchases");
  EXPECT_TRUE(calls.empty()) << "nothing is granted while the window is open";
  for (const char* id : {"10_coins", "bundle1"}) {
    // The first press closes the restore window and the passes after it grant the first purchase.
    // The second press closes that grant's window and lets the next purchase through.
    gm->InfoOKButton->Press();
    Passes(3);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), std::string("grant ") + id);
  }
  // The window of the last grant is still open here, so a purchase leaves the list when it is
  // granted, not when its window is closed.
  EXPECT_TRUE(PlayerData::IapsToBeGranted().empty());
  gm->InfoOKButton->Press();

  Passes(3);
  EXPECT_FALSE(Shown(gm->RestoreIapContainer));
  EXPECT_FALSE(gm->CheckForRestoredPurchases());
  // The daily reward was recorded just before this: both happen in the same pass, with the fetch
  // last.
  EXPECT_EQ(calls.back(), "load challenge");
  newDay = false;
  Passes(3);  // the daily reward holds the queue until it is claimed
  EXPECT_EQ(calls.back(), "load challenge");
  gm->OnClaimSevenDayReward();
  // A single pass, because a second one would already go on to the rating dialog.
  Passes(1);
  EXPECT_EQ(calls.back(), "apply challenges");
  Passes(3);
  EXPECT_EQ(calls.back(), "rate us");
  EXPECT_EQ(gm->Mode, MODE_POPUP_BEFORE_MENU);
  hideRateUs();  // closed before the resume offer: the next pass ends in the menu with the offer
  Passes(3);
  EXPECT_EQ(gm->Mode, MODE_BETWEENGAMES);
  EXPECT_EQ(calls, (std::vector<std::string>{"grant 10_coins", "grant bundle1", "daily reward", "load challenge",
                                             "apply challenges", "rate us", "resume offer"}));
  EXPECT_EQ(Count("saved_iap_granted_at_b4_menu"), 2);

  // A second game on the same day: straight to the menu, no second resume offer.
  calls.clear();
  EnterQueue();
  Passes(3);
  EXPECT_EQ(gm->Mode, MODE_BETWEENGAMES);
  // The first run has used up the resume check, which is why no second offer appears although
  // nothing here sets checkedResumeSavedGame.
  EXPECT_TRUE(calls.empty());
}

TEST_F(PopupQueue, DailyRewardFollowsThePurchaseSwitchButTheChallengesAreStillFetched) {
  const struct {
    bool noIaps, pendingReward;
    std::vector<std::string> expected;
  } cases[] = {
      {false, false, {"daily reward", "load challenge"}},
      {true, false, {"load challenge"}},
  };
  for (const auto& c : cases) {
    calls.clear();
    PlayerData::NoIaps(c.noIaps);
    gm->CheckForRestoredPurchases(false);
    newDay = true;
    fetched = rateUsDue = false;
    EnterQueue();
    // One pass is enough for both entries, and with purchases switched off the fetch still takes
    // place in it.
    Passes(1);
    EXPECT_EQ(calls, c.expected) << c.noIaps;
    newDay = false;
    // Stands in for closing the reward, which would otherwise hold the queue and keep the mode
    // from changing.
    gm->popupBeforeMenuShowing = false;
    Passes(3);
    EXPECT_EQ(gm->Mode, MODE_BETWEENGAMES) << c.noIaps;
  }
}

TEST_F(PopupQueue, AnUnclaimedDailyRewardShowsAgain) {
  gm->CheckForRestoredPurchases(false);
  newDay = fetched = rateUsDue = false;
  // The stored flag alone brings the reward back, without a new day. No challenge fetch is
  // expected, as that goes with the new day, and three passes record one showing because the
  // reward holds the queue.
  PlayerData::ShowDailyReward(true);
  EnterQueue();
  Passes(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"daily reward"}));
  EXPECT_TRUE(gm->popupBeforeMenuShowing);
}

TEST_F(PopupQueue, RateUsClosedAfterTheResumeOfferGoesStraightToTheMenu) {
  gm->CheckForRestoredPurchases(false);
  gm->checkedResumeSavedGame = true;
  newDay = fetched = false;
  EnterQueue();
  Passes(1);
  ASSERT_TRUE(hideRateUs);
  // With the resume check already done, closing the dialog changes the mode itself; no further
  // pass runs before the check below.
  hideRateUs();
  EXPECT_EQ(gm->Mode, MODE_BETWEENGAMES);
  EXPECT_FALSE(gm->popupBeforeMenuShowing);
}

// Each purchase is granted on its own, also two of one product.
TEST_F(PopupQueue, TwoPurchasesOfOneProductAreTwoGrants) {
  for (const char* id : {"10_coins", "bundle1", "10_coins"}) PlayerData::AddIAPToBeGrantedInModePopupBeforeMenu(id);
  gm->CheckForRestoredPurchases(true);
  gm->checkedResumeSavedGame = true;
  newDay = fetched = rateUsDue = false;
  EnterQueue();
  Passes(3);
  ASSERT_EQ(gm->InfoLabel->text(), "Restore Purchases");
  // Four presses are needed: one for the restore window and one for each of the three grants. The
  // bound also ends the loop if a window should never close.
  for (int i = 0; i < 4 && gm->PlainInfoWindowOpen(); ++i) {
    gm->InfoOKButton->Press();
    Passes(3);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"grant 10_coins", "grant bundle1", "grant 10_coins"}));
  EXPECT_TRUE(PlayerData::IapsToBeGranted().empty());
}

// A challenge reward is paid only for a running challenge with a target above zero that
// has been reached; the check is used up either way.
TEST_F(PopupQueue, OnlyAnActiveChallengeWithATargetCompletesAndPays) {
  struct Case {
    const char* what;
    bool active;
    int target, collected;
    bool completes;
  };
  // Reaching the target is not enough on its own: 0 of 0 and 0 of -3 are both reached by number,
  // yet neither may pay. Collecting 9 of 5 still completes the challenge.
  const std::vector<Case> cases = {
      {"active and reached", true, 5, 5, true},
      {"active, beyond the target", true, 5, 9, true},
      {"active, not reached", true, 5, 4, false},
      {"inactive", false, 5, 5, false},
      {"target of zero", true, 0, 0, false},
      {"negative target", true, -3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh(c, &cases.front());
    remote_->SetRemoteValue("EnableGlompChallenges", true);
    int dispatched = 0;
    auto& h = GameManager::shellHooks;
    h.ChallengeRewardCheckPending = [] { return true; };
    // Returns the same plain text for whatever is stored, so the test covers the path from reward
    // text to deep link and not the cipher.
    h.DecipherChallengeReward = [](const std::string&) { return std::string("gold=50"); };
    h.HandleDeepLink = [&dispatched](const std::map<std::string, std::string>& pairs) {
      // Counts the call only if the text "gold=50" arrived as a pair with the key gold.
      dispatched += pairs.count("gold") != 0 ? 1 : 0;
      return true;
    };
    const Difficulty d = PlayerData::difficulty();
    PlayerData::GlompChallengeIsActiveSet(d, c.active);
    PlayerData::GlompChallengeAmountToCollectSet(d, c.target);
    PlayerData::GlompChallengeAmountCollectedSet(d, c.collected);
    PlayerData::GlompChallengeCheckIfNeedToGiveRewardSet(d, true);
    PlayerData::GlompChallengeEncryptedRewardParametersSet(d, "sealed");
    gm->CheckForRestoredPurchases(false);
    newDay = fetched = rateUsDue = false;
    EnterQueue();
    gm->popupsBeforeMenu();
    EXPECT_EQ(PlayerData::GlompChallengeCompletedGet(d), c.completes);
    EXPECT_EQ(dispatched, c.completes ? 1 : 0);
    // The flag is cleared in the failing cases too, so a reward that was not earned is not checked
    // again on the next pass.
    EXPECT_FALSE(PlayerData::GlompChallengeCheckIfNeedToGiveRewardGet(d));
  }
}

}  // namespace
