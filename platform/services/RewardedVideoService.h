#pragma once
// The ad-mediation service: rewarded videos and interstitials. The game starts it with an
// application key per ad unit, asks whether an ad is ready and asks it to show one; the
// service answers through the callbacks of `MediationCallbacks`, which it raises on a thread
// of its own, as real mediation services do. Whoever listens must hand the work to the main
// thread, and must disconnect before it goes away.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Event.h"

namespace plat {

enum class AdUnit { RewardedVideo, Interstitial };

// What the service reports about one shown ad.
struct ImpressionData {
  std::string adNetwork, adUnit, instanceName, country, precision;
  double revenue = 0, lifetimeRevenue = 0;
};

// The service's callbacks. Raised on the service's own thread; connecting and disconnecting
// are safe from any thread.
struct MediationCallbacks {
  Event<> rewardedAvailable, rewardedUnavailable, rewardedOpened, rewardedRewarded, rewardedClosed,
      rewardedShowFailed, rewardedClicked;
  Event<> interstitialReady, interstitialLoadFailed, interstitialOpened, interstitialShowSucceeded,
      interstitialClosed, interstitialClicked, interstitialShowFailed;
  Event<> initializationCompleted;
  // Empty when the service had no data for the impression.
  Event<const std::optional<ImpressionData>&> impressionData;
};

class RewardedVideoService {
 public:
  virtual ~RewardedVideoService() = default;
  // Starts the service (the start-up chain's call when no ad wrapper is installed).
  virtual void Init(const std::string& userId) = 0;
  virtual bool IsRewardedVideoLoaded() const = 0;
  virtual bool LastLoadFailed() const = 0;
  virtual void OnApplicationPause(bool paused) = 0;

  // ---- mediation ----
  virtual void SetUserId(const std::string& /*userId*/) {}
  virtual void SetMetaData(const std::string& /*key*/, const std::string& /*value*/) {}
  virtual void ShouldTrackNetworkState(bool /*track*/) {}
  // Starts one ad unit with the application key; the first start reports the completed
  // initialisation.
  virtual void InitAdUnit(const std::string& /*appKey*/, AdUnit unit) {
    if (unit == AdUnit::RewardedVideo) Init("");
  }
  // Shows the loaded rewarded video; the outcome arrives as callbacks.
  virtual void ShowRewardedVideo() {}
  virtual bool IsInterstitialReady() const { return false; }
  virtual void LoadInterstitial() {}
  virtual void ShowInterstitial() {}

  // Safe to keep across a service swap only as long as the service lives.
  MediationCallbacks& Callbacks() { return *callbacks_; }

 protected:
  std::shared_ptr<MediationCallbacks> callbacks_ = std::make_shared<MediationCallbacks>();
};

// No ad network on this device: starting it makes one load attempt, which fails at once
// because there is no video to offer.
class LocalRewardedVideo : public RewardedVideoService {
 public:
  void Init(const std::string& userId) override;
  bool IsRewardedVideoLoaded() const override { return false; }
  bool LastLoadFailed() const override { return started_; }
  void OnApplicationPause(bool) override {}

 private:
  bool started_ = false;
};

// One kind of callback, for scripts and for the record a test reads.
enum class AdCallback {
  RewardedAvailable,
  RewardedUnavailable,
  RewardedOpened,
  RewardedRewarded,
  RewardedClosed,
  RewardedShowFailed,
  RewardedClicked,
  InterstitialReady,
  InterstitialLoadFailed,
  InterstitialOpened,
  InterstitialShowSucceeded,
  InterstitialClosed,
  InterstitialClicked,
  InterstitialShowFailed,
  InitializationCompleted,
  Impression,
  ImpressionWithoutData,
};
// The callback's name ("RewardedClosed").
std::string AdCallbackName(AdCallback callback);

// Raises one callback on the calling thread.
void RaiseAdCallback(MediationCallbacks& callbacks, AdCallback callback);

// A mediation service whose every answer a test gives: availability as set, shows counted,
// and callbacks raised on a worker thread of their own when the test fires them (each
// Fire returns once the callback has run there).
class ScriptedRewardedVideo : public RewardedVideoService {
 public:
  void Init(const std::string&) override { started = true; }
  bool IsRewardedVideoLoaded() const override { return loaded; }
  bool LastLoadFailed() const override { return failed; }
  void OnApplicationPause(bool) override {}
  void SetUserId(const std::string& id) override { userIds.push_back(id); }
  void SetMetaData(const std::string& key, const std::string& value) override { metaData.emplace_back(key, value); }
  void ShouldTrackNetworkState(bool track) override { trackingNetworkState = track; }
  void InitAdUnit(const std::string& appKey, AdUnit unit) override {
    started = true;
    unitsStarted.emplace_back(appKey, unit);
  }
  void ShowRewardedVideo() override { ++rewardedShows; }
  bool IsInterstitialReady() const override { return interstitialReady; }
  void LoadInterstitial() override { ++interstitialLoads; }
  void ShowInterstitial() override { ++interstitialShows; }
  // Raises the callbacks in order on a worker thread.
  void Fire(std::vector<AdCallback> callbacks);

  bool started = false, loaded = false, failed = false, interstitialReady = false, trackingNetworkState = false;
  int rewardedShows = 0, interstitialShows = 0, interstitialLoads = 0;
  std::vector<std::string> userIds;
  std::vector<std::pair<std::string, std::string>> metaData;
  std::vector<std::pair<std::string, AdUnit>> unitsStarted;
};

// The mediation service on this device: a simulated one that behaves as a real one does.
// Its first rewarded video is there as soon as the service starts, the next one after a load
// delay, and an interstitial after the load delay once asked for (unless switched off);
// showing one plays the next scripted outcome, a list of callbacks each after its own
// delay, in any order (a reward after the close, a close without a reward, a failed show);
// with no script, a video overlay in the window plays the ad: the player watches it to the
// end (opened, then rewarded and closed) or closes it early (opened, closed). Callbacks are
// raised on the service's timer thread.
class SimulatedMediation : public RewardedVideoService {
 public:
  struct Step {
    AdCallback callback;
    double delaySeconds = 0;  // after the step before it
  };
  struct Options {
    bool rewardedFill = true;      // a rewarded video loads
    bool interstitialFill = true;  // an interstitial loads
    double loadDelaySeconds = 0.5;
    double videoSeconds = 5;  // the overlay's video length
    bool overlay = true;
  };
  explicit SimulatedMediation(Options options);
  ~SimulatedMediation() override;

  void Init(const std::string& userId) override;
  bool IsRewardedVideoLoaded() const override;
  bool LastLoadFailed() const override;
  void OnApplicationPause(bool) override {}
  void SetUserId(const std::string& userId) override;
  void SetMetaData(const std::string& key, const std::string& value) override;
  void ShouldTrackNetworkState(bool) override {}
  void InitAdUnit(const std::string& appKey, AdUnit unit) override;
  void ShowRewardedVideo() override;
  bool IsInterstitialReady() const override;
  void LoadInterstitial() override;
  void ShowInterstitial() override;

  // ---- for scripts, tests and the overlay ----
  // Outcomes of the next shown rewarded videos and interstitials, oldest first.
  void ScriptRewarded(std::vector<Step> steps);
  void ScriptInterstitial(std::vector<Step> steps);
  // Availability from now on; a change is reported by the available/unavailable callbacks.
  void SetRewardedFill(bool fill);
  std::string UserId() const;
  // The overlay's answers: the video played to its end, or closed before it.
  void FinishVideo();
  void CloseVideo();
  bool VideoShowing() const;
  // Returns once every callback due by now has been raised and none is running (callbacks
  // without a delay included), so that a test or a fuzz target can step the service.
  void WaitUntilIdle();

 private:
  void After(double seconds, std::function<void()> action);
  void Play(std::vector<Step> steps);
  // Loads one kind of ad after the load delay; its fill is read from the options then.
  void StartLoad(bool& loaded, bool& loading, bool Options::*fill, AdCallback ready, AdCallback failed);
  // Takes a loaded ad for showing (its scripted steps, or `unwatched` when no overlay can be
  // watched); false when none is loaded or an ad is already on screen.
  bool TakeLoadedAd(bool& loaded, std::deque<std::vector<Step>>& script, std::vector<Step> unwatched,
                    std::vector<Step>& steps);
  void Raise(AdCallback callback);
  void ShowOverlay(bool rewarded);
  void HideOverlay();
  void StartRewardedLoad();

  Options options_;
  mutable std::mutex mutex_;
  bool rewardedLoaded_ = false, rewardedLoading_ = false, interstitialLoaded_ = false, interstitialLoading_ = false;
  bool initialised_ = false;
  std::string userId_;
  std::deque<std::vector<Step>> rewardedScript_, interstitialScript_;
  // The overlay lives on the main thread.
  struct OverlayState;
  std::shared_ptr<OverlayState> overlay_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  struct Timer {
    std::mutex mutex;
    std::condition_variable wake;
    // By due time; actions due at one time keep the order they were added in.
    std::multimap<double, std::function<void()>> due;
    bool stop = false, running = false;
    std::condition_variable idle;
    std::thread thread;
  };
  std::unique_ptr<Timer> timer_;
};

// The service in use: the simulated mediation until another is installed. Main thread only.
RewardedVideoService& GetRewardedVideo();
// The same service, shared, for a user that must keep the one it started with.
std::shared_ptr<RewardedVideoService> SharedRewardedVideo();
std::shared_ptr<RewardedVideoService> SetRewardedVideo(std::shared_ptr<RewardedVideoService> service);

}  // namespace plat
