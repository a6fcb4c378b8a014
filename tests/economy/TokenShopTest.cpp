/*
 * Opens the token shop by pressing the balance button, then checks the rows on show, the tokens
 * granted and the analytics sent for different ad, remote-config and balance states. A test sets
 * those states before opening, because the rows are laid out then and a later change shows only at
 * the click or the next opening. Ads run on a scripted video source: a test fires the callbacks
 * itself and steps frames so that the game can react. The token balance, the info window and the
 * event log are then compared with what the scenario should leave behind.
 */
#include <gtest/gtest.h>

#include "economy/AdConstraintChecker.h"
#include "economy/AdmobManager.h"
#include "economy/NagScreenHandler.h"
#include "economy/NagsAndPoems.h"
#include "economy/TokenBalance.h"
#include "tests/economy/EconomyTestSupport.h"

namespace {

using plat::AdCallback;
using Action = NagScreenButtonHandler::NagButtonActionType;

class TokenShop : public EconomyTest {
 protected:
  // The video counts as loaded by default, so a test that wants the interstitial or the free row
  // has to switch it off before it opens the shop.
  void SetUp() override {
    EconomyTest::SetUp();
    video_->loaded = true;
  }
  // The ad manager is dropped before the base tear-down, so no handlers or reward flags from this
  // test carry over to the next.
  void TearDown() override {
    AdmobManager::setAsNull();
    EconomyTest::TearDown();
  }
  // Goes through the real button, so the shop's set-up and its impression events run as they do
  // for a player. The assertions leave only this helper when they fail; the calling test carries
  // on.
  void Open() {
    ASSERT_TRUE(gm->TokenBalanceButton);
    gm->TokenBalanceButton->GetComponent<eng::Button>()->Press();
    ASSERT_TRUE(NagsAndPoems::Instance().IsNagScreenShowing());
  }
  // Looks the row up on the current handler at each call, because a reference kept from an earlier
  // opening could be out of date. A bad index throws through at().
  static NagScreenButtonHandler& Row(int i) { return *NagScreenHandler::Current()->NagScreenButtonHandlers.at(i); }
  static bool Shown(int i) { return Row(i).NagOption->activeSelf(); }
  static std::string Caption(int i) { return Row(i).ButtonText->text(); }
  static std::string RewardLine(int i) { return Row(i).RewardText->text(); }
  static void Click(int i) { Row(i).NagButton->Press(); }
  // Called without an argument this reads the balance; the same name with an argument, as used in
  // the tests, sets it.
  static int Tokens() { return PlayerData::GamesLeftToPlayBeforeBlock(); }
  // Which of the five first-row impressions the last set-up sent.
  std::vector<std::string> FirstRowImpressions() const {
    // The result is grouped by event name in the order of the list below, not by time. An event
    // sent twice appears twice, so comparing with a one-element vector also proves that no second
    // impression went out.
    std::vector<std::string> seen;
    for (const char* e : {"rv_token_impression", "interstitial_rv_token_impression", "free_tokens_instd_of_rv_impression",
                          "no_free_tokens_optn_available", "timer_to_rv_token_impression"})
      for (std::size_t i = 0; i < analytics_->Events(e).size(); ++i) seen.push_back(e);
    return seen;
  }
  // Starts collecting at the first event called `first`, that one included, and gives an empty
  // list if it was never sent.
  std::vector<std::string> EventsSince(const std::string& first) const {
    std::vector<std::string> names;
    bool on = false;
    for (const auto& r : analytics_->Records()) {
      if (r.kind != plat::AnalyticsRecord::Kind::Event) continue;
      if (r.name == first) on = true;
      // Ad loading and impressions, the currency event and mode reports are left out, so that an
      // expected list holds just the steps of the click being tested.
      if (on && r.name.find("impression") == std::string::npos && r.name.find("loaded") == std::string::npos &&
          r.name.find("inavailable") == std::string::npos && r.name != "earn_virtual_currency" &&
          r.name != "set_mode")
        names.push_back(r.name);
    }
    return names;
  }
};

// Which offer fills row 0 depends on ad readiness, balance and pacing, while the three gold packs
// stay the same in each case. A ready interstitial pays at a balance of 1 but not at 2, where the
// row is hidden.
TEST_F(TokenShop, DefaultRowsAndTheFirstRowByOffer) {
  struct Case {
    const char* name;
    bool video, interstitial;
    int balance;
    bool paced;
    const char* impression;
    const char* caption;  // "" when row 0 is hidden
  };
  const Case cases[] = {
      {"video", true, true, 0, false, "rv_token_impression", "Watch"},
      {"interstitial instead", false, true, 1, false, "interstitial_rv_token_impression", "Watch"},
      {"free tokens", false, false, 1, false, "free_tokens_instd_of_rv_impression", "\tFREE"},
      {"balance of two or more", false, true, 2, false, "no_free_tokens_optn_available", ""},
      {"paced out", true, true, 0, true, "timer_to_rv_token_impression", "00H 10M"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(c, &cases[0]);
    ToMenu();
    video_->loaded = c.video;
    video_->interstitialReady = c.interstitial;
    PlayerData::GamesLeftToPlayBeforeBlock(c.balance);
    // Recording an offer as shown starts the wait, so the row stays visible but counts down from
    // ten minutes and cannot be pressed, even though a video is loaded.
    if (c.paced) AdConstraintChecker::instance().OnRewardedVideoOfferShown();
    // Reaching the menu sends events of its own; clearing here leaves just those of the opening.
    analytics_->Clear();
    Open();
    EXPECT_EQ(FirstRowImpressions(), std::vector<std::string>{c.impression});
    ASSERT_EQ(analytics_->Events("open_token_shop").size(), 1u);
    EXPECT_EQ(Shown(0), std::string(c.caption) != "");
    if (Shown(0)) {
      EXPECT_EQ(Caption(0), c.caption);
      EXPECT_EQ(RewardLine(0), "5 Tokens");
      EXPECT_EQ(Row(0).NagButton->interactable, !c.paced);
    }
    const char* prices[] = {"10", "30", "50"};
    const char* lines[] = {"10 Tokens", "50 Tokens", "100 Tokens"};
    for (int i = 1; i <= 3; ++i) {
      EXPECT_TRUE(Shown(i));
      EXPECT_EQ(Caption(i), prices[i - 1]);
      EXPECT_EQ(RewardLine(i), lines[i - 1]);
    }
    EXPECT_FALSE(Shown(4));
  }
}

// An amount of 1 takes the singular, while a price of 0 or a negative amount hides that pack and
// leaves its neighbour in place. The video amount is then set to 0 between two openings, which
// shows that it is read again for each set-up.
TEST_F(TokenShop, AmountsOfOneOrNothingAndFreePricesAreHandled) {
  remote_->SetRemoteValue("TokenRVAmount", 1);
  remote_->SetRemoteValue("TokenPack1Price", 0);
  remote_->SetRemoteValue("TokenPack2Amount", -5);
  ToMenu();
  Open();
  EXPECT_EQ(RewardLine(0), "1 Token");
  EXPECT_FALSE(Shown(1));
  EXPECT_FALSE(Shown(2));
  EXPECT_TRUE(Shown(3));
  gm->OnNagScreenDismissButtonPressed();
  remote_->SetRemoteValue("TokenRVAmount", 0);
  Open();
  EXPECT_FALSE(Shown(0));
}

// Each case fires one batch of callbacks, waits, fires a second batch and then checks the outcome.
// The reward may come shortly after the close: 0.5 seconds later still pays 5 tokens, 2 seconds
// later pays nothing. Repeated rewards pay once.
TEST_F(TokenShop, EventOrdersOfOneVideoAndWhatEachGrants) {
  struct Case {
    const char* name;
    bool loadedAtClick;
    std::vector<AdCallback> first;
    double secondsBetween;
    std::vector<AdCallback> second;
    int tokens;
    const char* window;
  };
  const Case cases[] = {
      {"reward then close", true, {AdCallback::RewardedOpened, AdCallback::RewardedRewarded, AdCallback::RewardedClosed},
       0, {}, 5, "Congratulations!\n5 Tokens have been added."},
      {"close, reward within the wait", true, {AdCallback::RewardedOpened, AdCallback::RewardedClosed}, 0.5,
       {AdCallback::RewardedRewarded}, 5, "Congratulations!\n5 Tokens have been added."},
      {"close, reward past the wait", true, {AdCallback::RewardedOpened, AdCallback::RewardedClosed}, 2,
       {AdCallback::RewardedRewarded}, 0, ""},
      {"two rewards", true, {AdCallback::RewardedRewarded, AdCallback::RewardedRewarded, AdCallback::RewardedClosed},
       0, {AdCallback::RewardedRewarded}, 5, "Congratulations!\n5 Tokens have been added."},
      {"show failed", true, {AdCallback::RewardedShowFailed}, 0, {}, 0, "Failed to show video"},
      {"no fill", false, {}, 0, {}, 0, "Failed to show video"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(c, &cases[0]);
    video_->loaded = true;
    ToMenu();
    Open();
    ASSERT_EQ(Caption(0), "Watch");
    // Changed after the row was set up as "Watch", so the "no fill" case meets a video that has
    // gone by the time of the click.
    video_->loaded = c.loadedAtClick;
    analytics_->Clear();
    Click(0);
    if (c.loadedAtClick) {
      // Busy while the video runs: rows and the dismiss button ignore clicks.
      EXPECT_FALSE(Row(1).enabled());
      EXPECT_FALSE(NagScreenHandler::Current()->NagScreenDismissButton->IsInteractable());
    }
    video_->Fire(c.first);
    Frames(1);
    // The frames' real time, not their count: a frame may take longer than it is stepped.
    const double until = eng::Time::realtimeSinceStartup() + c.secondsBetween;
    while (eng::Time::realtimeSinceStartup() < until) backend_->Step(1, 10);
    video_->Fire(c.second);
    // Enough frames for a late reward or a failure to be handled before the balance and window are
    // read.
    Frames(30);
    EXPECT_EQ(Tokens(), c.tokens);
    EXPECT_EQ(InfoText(), c.window);
    EXPECT_FALSE(AdmobManager::instance().RewardedEventFired);
    // Paid videos start the wait for the next token video; the rest leave it.
    EXPECT_EQ(AdConstraintChecker::instance().IsRewardedVideoEnabled(RewardedVideoType::REWARDED_VIDEO_TOKEN),
              c.tokens == 0);
    // A paid video closes the shop; a failed or unpaid one leaves it open, with its rows usable
    // again.
    EXPECT_EQ(NagsAndPoems::Instance().IsNagScreenShowing(), c.tokens == 0);
    if (c.tokens == 0) {
      EXPECT_TRUE(Row(1).enabled());
      EXPECT_TRUE(NagScreenHandler::Current()->NagScreenDismissButton->IsInteractable());
    }
    // A handler left subscribed would let the next video's reward be paid twice.
    EXPECT_EQ(AdmobManager::instance().OnAdRewardedEvent.HandlerCount(), 0u);
  }
}

TEST_F(TokenShop, APaidVideoSendsItsEventsInOrder) {
  ToMenu();
  Open();
  analytics_->Clear();
  Click(0);
  video_->Fire({AdCallback::RewardedOpened, AdCallback::RewardedRewarded, AdCallback::RewardedClosed});
  Frames(3);
  EXPECT_EQ(EventsSince("token_rv_click"),
            (std::vector<std::string>{"token_rv_click", "handle_ad_opened_reward", "handle_ad_left_application_reward",
                                      "handle_ad_rewarded_reward", "token_rv_awarded", "handle_ad_closed_reward",
                                      "token_rv_closed"}));
}

TEST_F(TokenShop, TheInterstitialRowTakesOneSubscriptionAndPaysOnce) {
  video_->loaded = false;
  video_->interstitialReady = true;
  ToMenu();
  Open();
  ASSERT_EQ(Row(0).ActionType, Action::InterstitialInsteadOfRewardedVideo);
  Click(0);
  // The second click must neither show another ad nor subscribe again; a second subscription would
  // turn the 5 tokens checked below into 10.
  Click(0);
  EXPECT_EQ(video_->interstitialShows, 1);
  video_->Fire({AdCallback::InterstitialOpened, AdCallback::InterstitialClosed, AdCallback::InterstitialClosed});
  Frames(3);
  EXPECT_EQ(Tokens(), 5);
  EXPECT_EQ(InfoText(), "Congratulations!\n5 Tokens have been added.");
  gm->InfoOKButton->Press();

  // An interstitial that never closes: the rows of the next set-up drop its subscription,
  // and a late close pays nothing.
  PlayerData::rewardedVideoTimeToResetConstraints(0);
  PlayerData::GamesLeftToPlayBeforeBlock(0);
  Open();
  Click(0);
  gm->OnNagScreenDismissButtonPressed();
  Open();
  video_->Fire({AdCallback::InterstitialClosed});
  Frames(3);
  EXPECT_EQ(Tokens(), 0);
  // Not ready at the click: nothing shown, nothing granted.
  video_->interstitialReady = false;
  // Compared with a stored count because earlier clicks in this test have already shown
  // interstitials.
  const int shows = video_->interstitialShows;
  Click(0);
  EXPECT_EQ(video_->interstitialShows, shows);
  EXPECT_EQ(InfoText(), "Failed to show video");
}

// Starts with 40 gold: the 50-gold pack is refused and leaves the balance alone, then the 30-gold
// pack leaves 10 and adds 50 tokens.
TEST_F(TokenShop, PacksSpendGoldAndTheFreeRowWaitsADay) {
  video_->loaded = false;
  ToMenu();
  PlayerData::CoinBalance(40);
  Open();
  Click(3);  // 50 gold: too little, the gold shop opens over the token shop
  EXPECT_TRUE(Inventory().IsCoinShopShowing());
  EXPECT_TRUE(NagsAndPoems::Instance().IsNagScreenShowing());
  EXPECT_EQ(PlayerData::CoinBalance(), 40);
  Inventory().HideCoinShopPanel();
  Click(2);
  EXPECT_EQ(PlayerData::CoinBalance(), 10);
  EXPECT_EQ(Tokens(), 50);
  EXPECT_FALSE(NagsAndPoems::Instance().IsNagScreenShowing());
  EXPECT_EQ(InfoText(), "Congratulations!\n50 Tokens have been added.");
  const auto spent = analytics_->Events("spend_virtual_currency");
  ASSERT_FALSE(spent.empty());
  gm->InfoOKButton->Press();

  // The free row is not offered at a balance of two or more, so the 50 tokens just bought have to
  // go first.
  PlayerData::GamesLeftToPlayBeforeBlock(0);
  Open();
  ASSERT_EQ(Caption(0), "\tFREE");
  Click(0);
  EXPECT_EQ(Tokens(), 5);
  EXPECT_EQ(analytics_->Events("free_tokens_granted").size(), 1u);
  gm->InfoOKButton->Press();
  // With the balance back at 0, only the free grant already taken can be what hides the row.
  PlayerData::GamesLeftToPlayBeforeBlock(0);
  Open();
  EXPECT_FALSE(Shown(0));
}

TEST_F(TokenShop, DismissalLeadsByMode) {
  ToMenu();
  Open();
  gm->OnNagScreenDismissButtonPressed();
  EXPECT_FALSE(NagsAndPoems::Instance().IsNagScreenShowing());
  EXPECT_EQ(gm->Mode, MODE_POPUP_BEFORE_MENU);
  // The back key presses the dismiss button.
  RunQueueToMenu();
  Open();
  gm->keyup(eng::KeyCode::Escape);
  EXPECT_FALSE(NagsAndPoems::Instance().IsNagScreenShowing());
}

// Opening the shop once puts the tooltip away, and it stays away after the shop closes until
// Reset() brings it back.
TEST_F(TokenShop, TheTooltipShowsForAFreeOfferUntilPressed) {
  video_->loaded = false;
  ToMenu();
  Frames(2);
  TokenBalance* balance = TokenBalance::Instance();
  ASSERT_TRUE(balance->TokenBalanceToolTip);
  EXPECT_TRUE(balance->TokenBalanceToolTip->activeSelf());
  Open();
  gm->OnNagScreenDismissButtonPressed();
  Frames(2);
  EXPECT_FALSE(balance->TokenBalanceToolTip->activeSelf());
  TokenBalance::Reset();
  Frames(2);
  EXPECT_TRUE(balance->TokenBalanceToolTip->activeSelf());
}

}  // namespace
