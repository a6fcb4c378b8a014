#pragma once
// The game's one door to the ad-mediation service. It starts the service, keeps the
// service's user id in step with the backend sign-in, answers whether a rewarded video or an
// interstitial is ready and shows them. Every callback of the service, which arrives on the
// service's own thread, becomes one step on the main thread that reports to analytics and
// raises one of the events below; the screens offering a video subscribe while it runs.
//
// One reward per shown video: a second reward callback for the same show, or one with no
// show behind it, is reported and raises nothing. Dropping the wrapper unwires it from the
// service, so steps still queued or callbacks still to come never reach a destroyed wrapper.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/services/RewardedVideoService.h"

class AdmobManager {
 public:
  using OnAdRewardedDelegate = plat::Event<>;
  using OnRewardBasedVideoAdClosedDelegate = plat::Event<>;
  using OnAdClosedDelegate = plat::Event<>;
  using OnAdOpeningDelegate = plat::Event<>;

  // The application key from the deployment settings.
  static std::string MEDIATION_APP_KEY();
  // The mediated network's cache flag passed to the service at start.
  static constexpr const char* kCacheFlagKey = "AdNetwork_CacheFlag";
  static constexpr const char* kCacheFlagValue = "IMAGE";
  // The mediation platform's name in the impression events.
  static constexpr const char* kMediationPlatformName = "glomp_mediation";

  // The wrapper, made and started on first use.
  static AdmobManager& instance();
  static bool Exists() { return _instance != nullptr; }
  // Drops the wrapper (the restart scene); the next use makes and starts a new one.
  static void setAsNull();
  void init() {}

  OnAdRewardedDelegate OnAdRewardedEvent;
  OnRewardBasedVideoAdClosedDelegate OnRewardBasedVideoAdClosedEvent;
  OnRewardBasedVideoAdClosedDelegate OnRewardedVideoAdShowFailedEvent;
  OnAdClosedDelegate OnAdClosedEvent;
  OnAdOpeningDelegate OnAdOpeningEvent;
  // A reward reached a subscriber; the flow handling the matching close clears it.
  bool RewardedEventFired = false;
  bool LastRewardBasedVideoFailedToLoad() const { return lastRewardBasedVideoFailedToLoad_; }

  bool IsRewardedVideoLoaded() const;
  // Asks the service to show a loaded rewarded video; false (and nothing follows) when none is.
  bool showRewardedVideoAd();
  bool IsInterstitialVideoLoaded() const;
  // Shows a ready interstitial only when the caller ignores the pacing; requests a load
  // when none is ready.
  bool serveInterstitialFromCampaign(bool ignoreConstraints);
  void initInterstitial();
  void initInterstitialAndPreLoadAd() { initInterstitial(); }
  void preLoadRewardedVideo() { lastRewardBasedVideoFailedToLoad_ = false; }
  void initRewardedVideo() {}
  void OnFirebaseAuthUserIdChangedEvent(const std::string& userID);
  void OnApplicationPause(bool paused);

  // ---- main-thread steps of the service's callbacks ----
  void HandleRewardBasedVideoLoadedMainThread();
  void HandleRewardBasedVideoAdUnavailableMainThread();
  void HandleRewardBasedVideoOpenedMainThread();
  void HandleRewardBasedVideoLeftApplicationMainThread();
  void HandleRewardBasedVideoRewardedMainThread();
  void HandleRewardBasedVideoClosedMainThread();
  void HandleRewardedVideoAdShowFailedMainThread();
  void HandleAdLoadedMainThread();
  void HandleAdFailedToLoadMainThread();
  void HandleAdOpenedMainThread();
  void HandleAdLeftApplicationMainThread();
  void HandleAdClosedMainThread();

  ~AdmobManager();
  AdmobManager(const AdmobManager&) = delete;
  AdmobManager& operator=(const AdmobManager&) = delete;

  // Fills the controller's ad hooks (start, application pause).
  static void InstallHooks();

 private:
  AdmobManager();
  void initMediation();
  void addMediationEvents();
  // Hands a step to the main thread; it runs only while this wrapper lives.
  static void OnMainThread(std::weak_ptr<bool> alive, void (AdmobManager::*step)());

  std::shared_ptr<plat::RewardedVideoService> service_;
  std::vector<plat::ScopedConnection> wiring_;
  plat::ScopedConnection userIdWait_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool lastRewardBasedVideoFailedToLoad_ = false;
  // A shown video may pay once; cleared by each show the service accepts.
  bool rewardPaidForShow_ = true;
  static inline std::unique_ptr<AdmobManager> _instance;
};
