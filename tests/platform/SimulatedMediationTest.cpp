/*
 * Drives plat::SimulatedMediation through loading, showing and closing ads and checks which
 * callbacks arrive, in what order and on which thread. Heard subscribes to the service's events
 * and logs a name for each one, while the test thread polls or copies that log under a mutex. A
 * test connects its Heard before calling InitAdUnit, so that the first load is already recorded.
 * Outcomes come from a scripted list of steps, from the load options, or from pressing the close
 * button of the on-screen player under a headless backend.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/core/MainThreadDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Selectable.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/RewardedVideoService.h"

namespace {

using plat::AdCallback;

// Every callback of the service, in the order and on the thread it arrived.
struct Heard {
  // Guards names, which the service's thread appends to while the test thread reads it.
  std::mutex mutex;
  std::vector<std::string> names;
  // Starts true and drops to false for good once a callback runs on the thread that constructed
  // this object.
  bool offMainThread = true;
  // Declared after mutex and names, so the connections are destroyed before the data their
  // handlers write to.
  std::vector<plat::ScopedConnection> wiring;
  std::thread::id main = std::this_thread::get_id();

  // The handlers capture this, so the object has to stay in place while connected. rewardedClicked
  // is not wired here and therefore never shows up in names.
  void Listen(plat::MediationCallbacks& c) {
    auto add = [this](plat::Event<>& e, const char* name) {
      wiring.emplace_back(e.Connect([this, name] { Record(name); }));
    };
    add(c.rewardedAvailable, "available");
    add(c.rewardedUnavailable, "unavailable");
    add(c.rewardedOpened, "opened");
    add(c.rewardedRewarded, "rewarded");
    add(c.rewardedClosed, "closed");
    add(c.rewardedShowFailed, "show failed");
    add(c.interstitialReady, "interstitial ready");
    add(c.interstitialOpened, "interstitial opened");
    add(c.interstitialClosed, "interstitial closed");
    add(c.interstitialShowFailed, "interstitial show failed");
    add(c.initializationCompleted, "initialised");
    // This event carries an optional payload, so it cannot go through add; the recorded name tells
    // whether data came with it.
    wiring.emplace_back(c.impressionData.Connect(
        [this](const std::optional<plat::ImpressionData>& d) { Record(d ? "impression" : "impression without data"); }));
  }
  void Record(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex);
    names.push_back(name);
    if (std::this_thread::get_id() == main) offMainThread = false;
  }
  // Waits (at most two seconds) until `name` has been heard `times` times.
  bool WaitFor(const std::string& name, int times = 1) {
    for (int i = 0; i < 200; ++i) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (std::count(names.begin(), names.end(), name) >= times) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Returns a copy of the log from the first occurrence of the name, included, to the end. A name
  // that was never heard gives an empty list.
  std::vector<std::string> Since(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = std::find(names.begin(), names.end(), name);
    return {it, names.end()};
  }
};

plat::SimulatedMediation::Options Quick(bool overlay = false) {
  plat::SimulatedMediation::Options o;
  o.loadDelaySeconds = 0.01;
  o.overlay = overlay;
  return o;
}

TEST(SimulatedMediation, ScriptedOrdersArriveInOrderOnTheServiceThread) {
  struct Case {
    const char* name;
    std::vector<plat::SimulatedMediation::Step> script;
    std::vector<std::string> expected;
  };
  // Each step pairs a callback with a delay in seconds. In the first case "closed" has 0.01 and
  // "rewarded" 0.02, yet "rewarded" is expected first, so the delays cannot all count from the
  // moment of the show.
  const Case cases[] = {
      {"reward then close",
       {{AdCallback::RewardedOpened, 0}, {AdCallback::RewardedRewarded, 0.02}, {AdCallback::RewardedClosed, 0.01}},
       {"opened", "rewarded", "closed"}},
      {"close, then a late reward",
       {{AdCallback::RewardedOpened, 0}, {AdCallback::RewardedClosed, 0.01}, {AdCallback::RewardedRewarded, 0.05}},
       {"opened", "closed", "rewarded"}},
      {"the show fails", {{AdCallback::RewardedShowFailed, 0}}, {"show failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::SimulatedMediation service(Quick());
    Heard heard;
    heard.Listen(service.Callbacks());
    service.InitAdUnit("5e1f0c2a", plat::AdUnit::RewardedVideo);
    ASSERT_TRUE(heard.WaitFor("available"));
    EXPECT_TRUE(service.IsRewardedVideoLoaded());
    service.ScriptRewarded(c.script);
    service.ShowRewardedVideo();
    ASSERT_TRUE(heard.WaitFor(c.expected.back()));
    // The shown video is used up and the next one loads.
    ASSERT_TRUE(heard.WaitFor("available", 2));
    std::vector<std::string> seen;
    // Showing a video makes it unavailable, so the log is read from there. Only availability and
    // initialisation names are dropped; an unexpected extra callback, such as an impression, would
    // still fail the comparison.
    for (const std::string& n : heard.Since("unavailable"))
      if (n != "available" && n != "unavailable" && n != "initialised") seen.push_back(n);
    EXPECT_EQ(seen, c.expected);
    EXPECT_TRUE(heard.offMainThread);
  }
}

TEST(SimulatedMediation, NoFillFailsTheShowAndTheInterstitialPlaysOnce) {
  plat::SimulatedMediation::Options o = Quick();
  // Turns off rewarded videos only; the interstitial further down still loads.
  o.rewardedFill = false;
  plat::SimulatedMediation service(o);
  Heard heard;
  heard.Listen(service.Callbacks());
  service.InitAdUnit("k", plat::AdUnit::RewardedVideo);
  ASSERT_TRUE(heard.WaitFor("unavailable"));
  EXPECT_FALSE(service.IsRewardedVideoLoaded());
  EXPECT_TRUE(service.LastLoadFailed());
  service.ShowRewardedVideo();
  ASSERT_TRUE(heard.WaitFor("show failed"));

  EXPECT_FALSE(service.IsInterstitialReady());
  service.LoadInterstitial();
  ASSERT_TRUE(heard.WaitFor("interstitial ready"));
  service.ShowInterstitial();
  ASSERT_TRUE(heard.WaitFor("interstitial closed"));
  // One load allows one show: after closing, nothing is ready until LoadInterstitial is called
  // again, so the next show fails.
  EXPECT_FALSE(service.IsInterstitialReady());
  service.ShowInterstitial();
  ASSERT_TRUE(heard.WaitFor("interstitial show failed"));
  EXPECT_EQ(heard.Since("interstitial opened"),
            (std::vector<std::string>{"interstitial opened", "impression", "interstitial closed",
                                      "interstitial show failed"}));
}

TEST(SimulatedMediation, ThePlayerWatchesTheVideoToTheEndOrClosesItEarly) {
  for (const bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watched" : "closed early");
    // Declared before the service so that it outlives it; the player is looked up among the game
    // objects.
    eng::HeadlessBackend backend;
    plat::SimulatedMediation service(Quick(true));
    Heard heard;
    heard.Listen(service.Callbacks());
    service.InitAdUnit("k", plat::AdUnit::RewardedVideo);
    ASSERT_TRUE(heard.WaitFor("available"));
    service.ShowRewardedVideo();
    // Checked without waiting, because the player must be up as soon as the show call returns.
    ASSERT_TRUE(service.VideoShowing());
    ASSERT_NE(eng::GameObject::Find("SimulatedAdPlayer"), nullptr);
    // A second show while one plays fails.
    service.ShowRewardedVideo();
    ASSERT_TRUE(heard.WaitFor("show failed"));
    // The step count decides the outcome: after 120 steps the reward has been earned before the
    // close button is pressed, after 20 it has not. The button must exist in both cases.
    backend.Step(watch ? 120 : 20, 50);
    eng::GameObject* close = eng::GameObject::Find("AdPlayerCloseButton");
    ASSERT_NE(close, nullptr);
    close->GetComponent<eng::Button>()->Press();
    // The press is followed by one more step before the player is expected to be gone.
    backend.Step(1);
    EXPECT_FALSE(service.VideoShowing());
    EXPECT_EQ(eng::GameObject::Find("SimulatedAdPlayer"), nullptr);
    ASSERT_TRUE(heard.WaitFor("closed"));
    std::vector<std::string> seen;
    // Leaves out "show failed" from the refused second show, as well as the availability names,
    // whose position is not under test here.
    for (const std::string& n : heard.Since("opened"))
      if (n == "opened" || n == "rewarded" || n == "closed" || n == "impression") seen.push_back(n);
    EXPECT_EQ(seen, watch ? (std::vector<std::string>{"opened", "impression", "rewarded", "closed"})
                          : (std::vector<std::string>{"opened", "impression", "closed"}));
  }
}

TEST(SimulatedMediation, WaitUntilIdleReturnsOnceEveryCallbackDueByNowHasRun) {
  plat::SimulatedMediation::Options o = Quick();
  // With no delay, a load is due at once and so falls within what WaitUntilIdle has to wait for.
  o.loadDelaySeconds = 0;
  plat::SimulatedMediation service(o);
  Heard heard;
  heard.Listen(service.Callbacks());
  service.InitAdUnit("k", plat::AdUnit::RewardedVideo);
  service.WaitUntilIdle();
  EXPECT_EQ(heard.Since("initialised"), (std::vector<std::string>{"initialised", "available"}));
  // A callback that runs a while must have finished, not only have been taken off the queue.
  std::atomic<bool> slowDone{false};
  plat::ScopedConnection slow = service.Callbacks().rewardedClicked.Connect([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    slowDone = true;
  });
  service.ScriptRewarded({{AdCallback::RewardedOpened, 0}, {AdCallback::RewardedClicked, 0},
                          {AdCallback::RewardedRewarded, 0}, {AdCallback::RewardedClosed, 0}});
  service.ShowRewardedVideo();
  service.WaitUntilIdle();
  EXPECT_TRUE(slowDone);
  // The final "available" is the next video, whose load is also due immediately. The click is
  // missing because Heard does not listen for it.
  EXPECT_EQ(heard.Since("unavailable"),
            (std::vector<std::string>{"unavailable", "opened", "rewarded", "closed", "available"}));
  // What is due later is not waited for.
  service.ScriptRewarded({{AdCallback::RewardedRewarded, 600}});
  service.ShowRewardedVideo();
  service.WaitUntilIdle();
  std::lock_guard<std::mutex> lock(heard.mutex);
  EXPECT_EQ(std::count(heard.names.begin(), heard.names.end(), "rewarded"), 1);
}

}  // namespace
