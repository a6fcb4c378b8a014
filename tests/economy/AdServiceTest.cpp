/*
 * Checks the ad wrapper and the pacing of video offers without a real ad network or real waiting.
 * The wrapper tests fire callbacks on a scripted service, run the main thread's queue, and then
 * compare what subscribers heard with the analytics events recorded. The wrapper is one shared
 * instance that wires itself to the service, so the scripted service has to be installed before
 * the first instance() call and the wrapper dropped before the old service returns. The pacing
 * tests move a fake clock and watch the waits, which are kept in PlayerData.
 */
#include <gtest/gtest.h>

#include "economy/AdConstraintChecker.h"
#include "economy/AdmobManager.h"
#include "economy/EconomyWiring.h"
#include "foundation/PlayerData.h"
#include "platform/core/Clock.h"
#include "platform/services/RewardedVideoService.h"
#include "tests/flow/FlowTestSupport.h"

namespace {

using plat::AdCallback;

class AdService : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    economy::InstallHooks();
    previous_ = plat::SetRewardedVideo(service_);
  }
  void TearDown() override {
    // The wrapper goes first, while the service it is wired to is still the current one. Left in
    // place, it would carry its state into the next test.
    AdmobManager::setAsNull();
    plat::SetRewardedVideo(previous_);
    FlowTest::TearDown();
  }
  static void Turns(int n = 3) {
    // Several passes are made so that a step queued while another step runs also gets its turn
    // before the checks.
    for (int i = 0; i < n; ++i) plat::MainThreadDispatcher::Instance().RunPending();
  }
  // The ad events sent, in order.
  std::vector<std::string> AdEvents() const {
    // Other analytics records are skipped, so a test can compare the whole list without knowing
    // what else the game reports.
    std::vector<std::string> names;
    for (const auto& r : analytics_->Records())
      if (r.kind == plat::AnalyticsRecord::Kind::Event &&
          (r.name.rfind("handle_ad", 0) == 0 || r.name == "RV_event_fired_no_subscribers" || r.name == "ad_impression"))
        names.push_back(r.name);
    return names;
  }
  std::shared_ptr<plat::ScriptedRewardedVideo> service_ = std::make_shared<plat::ScriptedRewardedVideo>();
  std::shared_ptr<plat::RewardedVideoService> previous_;
};

TEST_F(AdService, StartsTheServiceOnceWithTheKeyAndFollowsTheBackendId) {
  PlayerData::FirebaseAuthUserId("");
  AdmobManager& ads = AdmobManager::instance();
  AdmobManager::instance().init();
  // Getting the instance and then calling init() again must still start just the two units, once
  // each.
  ASSERT_EQ(service_->unitsStarted.size(), 2u);
  EXPECT_EQ(service_->unitsStarted[0], std::make_pair(std::string("5e1f0c2a"), plat::AdUnit::RewardedVideo));
  EXPECT_EQ(service_->unitsStarted[1].second, plat::AdUnit::Interstitial);
  EXPECT_EQ(service_->metaData.size(), 1u);
  EXPECT_TRUE(service_->trackingNetworkState);
  EXPECT_TRUE(service_->userIds.empty());
  // The first non-empty id stored by the sign-in becomes the service's; an empty one is ignored.
  PlayerData::FirebaseAuthUserId("");
  PlayerData::FirebaseAuthUserId("player-1");
  EXPECT_EQ(service_->userIds, std::vector<std::string>{"player-1"});
  EXPECT_FALSE(ads.LastRewardBasedVideoFailedToLoad());

  // A new wrapper with the id already stored passes it at once.
  AdmobManager::setAsNull();
  AdmobManager::instance();
  // The second entry comes from the new wrapper alone: the stored id did not change, so no change
  // notice could have delivered it.
  EXPECT_EQ(service_->userIds, (std::vector<std::string>{"player-1", "player-1"}));
}

TEST_F(AdService, EachCallbackIsOneMainThreadStepWithItsEvent) {
  AdmobManager& ads = AdmobManager::instance();
  int opening = 0, closed = 0;
  // The scoped connections end with the test body, so the handlers do not outlive the local
  // counters they write to.
  plat::ScopedConnection a = ads.OnAdOpeningEvent.Connect([&] { ++opening; });
  plat::ScopedConnection b = ads.OnAdClosedEvent.Connect([&] { ++closed; });
  // Making the wrapper may already have asked for an interstitial, so loads are counted from here.
  const int loadsBefore = service_->interstitialLoads;
  service_->Fire({AdCallback::RewardedAvailable, AdCallback::RewardedUnavailable, AdCallback::RewardedOpened,
                  AdCallback::InterstitialReady, AdCallback::InterstitialLoadFailed, AdCallback::InterstitialOpened,
                  AdCallback::InterstitialShowSucceeded, AdCallback::InterstitialClosed, AdCallback::RewardedClicked,
                  AdCallback::InterstitialClicked, AdCallback::InterstitialShowFailed, AdCallback::Impression,
                  AdCallback::ImpressionWithoutData, AdCallback::InitializationCompleted});
  // Nothing reaches the game before the main thread's turn, except the two acted on at once.
  EXPECT_EQ(opening + closed, 0);
  EXPECT_EQ(AdEvents(), std::vector<std::string>{"ad_impression"});
  // One load is requested during Fire itself, before any turn of the main thread.
  EXPECT_EQ(service_->interstitialLoads, loadsBefore + 1);
  Turns();
  // The steps keep the order in which the callbacks fired. Opening a rewarded video accounts for
  // two of the events, opened and left application. The spellings are part of the event names and
  // must match as they stand.
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"ad_impression", "handle_ad_loaded_reward",
                                                  "handle_ad_inavailable_reward", "handle_ad_opened_reward",
                                                  "handle_ad_left_application_reward", "handle_ad_loaded_interstitial",
                                                  "handle_ad_failed_to_load_interstital", "handle_ad_opened_interstital",
                                                  "handle_ad_left_application_interstital",
                                                  "handle_ad_closed_interstital"}));
  // A rewarded video and an interstitial both opened, yet the opening event is raised only once.
  EXPECT_EQ(opening, 1);
  EXPECT_EQ(closed, 1);
  // A closed interstitial asks for the next one.
  EXPECT_EQ(service_->interstitialLoads, loadsBefore + 2);
  const auto impression = analytics_->Events("ad_impression");
  // Two impression callbacks were fired, with and without data, and only one event may come of
  // them.
  ASSERT_EQ(impression.size(), 1u);
}

// A shown video arms one reward. A reward uses it up, so a second one, or one that arrives with no
// video shown, is not passed on. Whether the close comes before or after makes no difference to
// the count.
TEST_F(AdService, OneRewardPerShownVideoWhateverTheOrder) {
  struct Case {
    const char* name;
    bool subscribed;
    bool shown;
    std::vector<AdCallback> callbacks;
    std::vector<std::string> heard;  // by the subscriber, with the flag at each close
  };
  const Case cases[] = {
      {"reward then close", true, true, {AdCallback::RewardedRewarded, AdCallback::RewardedClosed},
       {"reward", "close fired=1"}},
      {"close then reward", true, true, {AdCallback::RewardedClosed, AdCallback::RewardedRewarded},
       {"close fired=0", "reward"}},
      {"two rewards for one video", true, true,
       {AdCallback::RewardedRewarded, AdCallback::RewardedRewarded, AdCallback::RewardedClosed},
       {"reward", "close fired=1"}},
      {"a reward with no video shown", true, false, {AdCallback::RewardedRewarded}, {}},
      {"a reward nobody listens to", false, true, {AdCallback::RewardedRewarded}, {}},
      {"show failed", true, true, {AdCallback::RewardedShowFailed}, {"failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new wrapper, because a shown video or a fired flag left over from the case
    // before would change the result.
    AdmobManager::setAsNull();
    analytics_->Clear();
    AdmobManager& ads = AdmobManager::instance();
    std::vector<std::string> heard;
    // The list ends with each pass of the loop, so the handlers are disconnected before the
    // wrapper is dropped at the top of the next one.
    std::vector<plat::ScopedConnection> subscriptions;
    if (c.subscribed) {
      subscriptions.emplace_back(ads.OnAdRewardedEvent.Connect([&] { heard.push_back("reward"); }));
      // The flag is read inside the handler, at the moment of the close. It is 1 when the reward
      // came first and 0 when a reward may still follow, which is how a subscriber can tell the
      // two orders apart.
      subscriptions.emplace_back(ads.OnRewardBasedVideoAdClosedEvent.Connect(
          [&] { heard.push_back(std::string("close fired=") + (ads.RewardedEventFired ? "1" : "0")); }));
      subscriptions.emplace_back(ads.OnRewardedVideoAdShowFailedEvent.Connect([&] { heard.push_back("failed"); }));
    }
    service_->loaded = true;
    if (c.shown) {
      ASSERT_TRUE(ads.showRewardedVideoAd());
    }
    // All callbacks are fired before a turn is run, so the steps wait in the queue together and
    // are handled in firing order.
    for (AdCallback cb : c.callbacks) service_->Fire({cb});
    Turns();
    EXPECT_EQ(heard, c.heard);
    // The event marks a reward that was due but had no listener. A reward refused because no video
    // was shown does not send it.
    EXPECT_EQ(static_cast<int>(analytics_->Events("RV_event_fired_no_subscribers").size()), c.subscribed ? 0 : 1);
    if (!c.subscribed) {
      // With nobody to hear the reward, the flag must not stay set.
      EXPECT_FALSE(ads.RewardedEventFired);
    }
  }
  // No video loaded: no show, and nothing will follow.
  service_->loaded = false;
  // The count shows that the refusal happens in the wrapper, before the service is asked to show
  // anything.
  const int shows = service_->rewardedShows;
  EXPECT_FALSE(AdmobManager::instance().showRewardedVideoAd());
  EXPECT_EQ(service_->rewardedShows, shows);
}

TEST_F(AdService, InterstitialsShowOnlyWhenTheCallerIgnoresPacingAndOneIsReady) {
  AdmobManager& ads = AdmobManager::instance();
  const int loads = service_->interstitialLoads;
  EXPECT_FALSE(ads.serveInterstitialFromCampaign(true));
  // With no interstitial ready the request fails, but it asks for one to be loaded so that a later
  // request can succeed.
  EXPECT_EQ(service_->interstitialLoads, loads + 1);
  service_->interstitialReady = true;
  // An interstitial is ready by now, so this refusal comes from the argument alone.
  EXPECT_FALSE(ads.serveInterstitialFromCampaign(false));
  EXPECT_EQ(service_->interstitialShows, 0);
  EXPECT_TRUE(ads.serveInterstitialFromCampaign(true));
  EXPECT_EQ(service_->interstitialShows, 1);
}

TEST_F(AdService, ADroppedWrapperIsUnwiredAndItsQueuedStepsDoNothing) {
  int rewards = 0;
  {
    AdmobManager& ads = AdmobManager::instance();
    plat::Connection c = ads.OnAdRewardedEvent.Connect([&] { ++rewards; });
    service_->loaded = true;
    ads.showRewardedVideoAd();
    // The callbacks are fired but no turn is run, so their steps are still queued when the wrapper
    // is dropped below.
    service_->Fire({AdCallback::RewardedRewarded, AdCallback::RewardedOpened});
  }
  // Steps of the old wrapper are queued; the restart drops it and a new one is made.
  AdmobManager::setAsNull();
  // The service outlives the wrapper, so a handler left behind would call into an object that is
  // gone.
  EXPECT_EQ(service_->Callbacks().rewardedRewarded.HandlerCount(), 0u);
  EXPECT_EQ(service_->Callbacks().impressionData.HandlerCount(), 0u);
  AdmobManager& fresh = AdmobManager::instance();
  EXPECT_EQ(service_->Callbacks().rewardedRewarded.HandlerCount(), 1u);
  Turns();
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(AdEvents().empty());
  // The queued reward belonged to the old wrapper and must not mark the new one as having fired.
  EXPECT_FALSE(fresh.RewardedEventFired);
  // Callbacks after the drop reach only the new wrapper, once.
  service_->Fire({AdCallback::RewardedOpened});
  Turns();
  // One opened video gives exactly these two events. A wrapper wired twice would send each of them
  // twice.
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"handle_ad_opened_reward", "handle_ad_left_application_reward"}));
}

// ---- pacing ----

class AdPacing : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The clock starts five minutes before midnight on 1 March 2026, so a wait of 600 s runs into
    // the next day and a comparison by time of day alone would fail.
    clock_ = std::make_shared<plat::FakeClock>(plat::CivilToTicks({2026, 3, 1}) + 23 * plat::kTicksPerHour +
                                                  55 * 60 * plat::kTicksPerSecond,
                                              2 * plat::kTicksPerHour);
    previousClock_ = plat::SetClock(clock_);
  }
  void TearDown() override {
    plat::SetClock(previousClock_);
    FlowTest::TearDown();
  }
  // Moves the clock on from where it stands, so successive calls add up.
  void Advance(std::int64_t seconds) { clock_->SetUtc(clock_->UtcNow() + seconds * plat::kTicksPerSecond); }
  std::shared_ptr<plat::FakeClock> clock_;
  std::shared_ptr<plat::Clock> previousClock_;
};

TEST_F(AdPacing, TheTokenVideoWaitsAcrossMidnightAndTheRemainingTimeIsShown) {
  AdConstraintChecker& pacing = AdConstraintChecker::instance();
  using T = RewardedVideoType;
  EXPECT_TRUE(pacing.IsRewardedVideoEnabled(T::REWARDED_VIDEO_TOKEN));
  EXPECT_TRUE(pacing.IsFreeTokensEnabled(T::REWARDED_VIDEO_TOKEN));
  EXPECT_FALSE(pacing.IsFreeTokensEnabled(T::REWARDED_VIDEO_REVIVE));
  // 23:55 local (UTC+2): the wait of 600 s ends at 00:05 the next day.
  pacing.OnRewardedVideoOfferShown();
  EXPECT_FALSE(pacing.IsRewardedVideoEnabled(T::REWARDED_VIDEO_TOKEN));
  // The wait holds back the token video only. The revive video stays available, and the free-token
  // check above refuses it whatever the time.
  EXPECT_TRUE(pacing.IsRewardedVideoEnabled(T::REWARDED_VIDEO_REVIVE));
  struct Step {
    std::int64_t advance;
    bool enabled;
    const char* left;
  };
  // The advances add up to 0, 30, 330, 490, 590 and 600 s, leaving 600, 570, 270, 110, 10 and 0 s.
  // Minutes are rounded down, so 570 s shows 09M, but the last 10 s still show 01M rather than
  // 00M. At exactly 0 the offer is open again.
  const Step steps[] = {{0, false, "00H 10M"},   {30, false, "00H 09M"}, {300, false, "00H 04M"},
                        {160, false, "00H 01M"}, {100, false, "00H 01M"}, {10, true, ""}};
  for (const Step& s : steps) {
    Advance(s.advance);
    SCOPED_TRACE(s.left);
    EXPECT_EQ(pacing.IsRewardedVideoEnabled(T::REWARDED_VIDEO_TOKEN), s.enabled);
    if (!s.enabled) {
      EXPECT_EQ(pacing.GetTimeToNextRewardedVideoAsString(), s.left);
    }
  }
  // The passed reset time went back to the minimum date.
  EXPECT_EQ(PlayerData::rewardedVideoTimeToResetConstraints(), 0);

  // Free tokens wait a day: refused just before, allowed at the minute the day is over.
  pacing.OnFreeTokensGranted();
  // One second short of 86400 is still refused. The single second added next reaches the limit,
  // which already counts as over.
  Advance(86400 - 1);
  EXPECT_FALSE(pacing.IsFreeTokensEnabled(T::REWARDED_VIDEO_TOKEN));
  Advance(1);
  EXPECT_TRUE(pacing.IsFreeTokensEnabled(T::REWARDED_VIDEO_TOKEN));

  // A wait of a day or more shows no remaining time until less than a day is left; a
  // shorter setting never shortens a stored wait.
  pacing.SetRewardedVideoConstraintsWithRelativeTimeInSeconds(2 * 86400);
  EXPECT_FALSE(pacing.IsRewardedVideoEnabled(T::REWARDED_VIDEO_TOKEN));
  EXPECT_EQ(pacing.GetTimeToNextRewardedVideoAsString(), "");
  // This would set a wait of 600 s, but the stored one of two days is longer and stays.
  pacing.OnRewardedVideoOfferShown();
  // 90000 s of the 172800 have passed, leaving 82800 s, which is 23 hours and so under the one day
  // limit for showing a time.
  Advance(86400 + 3600);
  EXPECT_EQ(pacing.GetTimeToNextRewardedVideoAsString(), "23H 00M");
  // The device clock set forward ends the wait early.
  Advance(86400);
  EXPECT_TRUE(pacing.IsRewardedVideoEnabled(T::REWARDED_VIDEO_TOKEN));
}

TEST_F(AdPacing, TheRemoteSwitchRefusesWithoutTouchingTheWaitAndNothingIsWrittenTwice) {
  // Counts every write the preference store takes.
  struct Counting : plat::MemoryPreferenceStore {
    int writes = 0;
    void Changed() override { ++writes; }
  };
  auto store = std::make_shared<Counting>();
  auto previous = plat::SetPreferenceStore(store);
  AdConstraintChecker& pacing = AdConstraintChecker::instance();
  EXPECT_TRUE(pacing.IsRewardedVideoEnabled(RewardedVideoType::REWARDED_VIDEO_TOKEN));
  // The first check on the new store may write its starting state, so later writes are counted
  // from here.
  const int afterFirst = store->writes;
  for (int frame = 0; frame < 5; ++frame) {
    // These checks may be asked every frame, so they must write only when a stored value really
    // changes. Five rounds add a single write.
    pacing.IsRewardedVideoEnabled(RewardedVideoType::REWARDED_VIDEO_TOKEN);
    pacing.IsFreeTokensEnabled(RewardedVideoType::REWARDED_VIDEO_TOKEN);
  }
  EXPECT_EQ(store->writes, afterFirst + 1);  // the free-token flag, once

  pacing.OnRewardedVideoOfferShown();
  const plat::Ticks wait = PlayerData::rewardedVideoTimeToResetConstraints();
  remote_->SetRemoteValue("RewardedVideoOfferOn", false);
  // The wait of 600 s is over by now, so the refusal that follows can come only from the remote
  // switch.
  Advance(601);
  EXPECT_FALSE(pacing.IsRewardedVideoEnabled(RewardedVideoType::REWARDED_VIDEO_TOKEN));
  EXPECT_FALSE(PlayerData::rewardedVideoEnabled());
  // With the switch on, an expired wait is reset to 0 at the next check. With it off, the stored
  // time must stay as it was.
  EXPECT_EQ(PlayerData::rewardedVideoTimeToResetConstraints(), wait);
  // The remote switch leaves the revive video alone, just as the wait does.
  EXPECT_TRUE(pacing.IsRewardedVideoEnabled(RewardedVideoType::REWARDED_VIDEO_REVIVE));
  plat::SetPreferenceStore(previous);
}

}  // namespace
