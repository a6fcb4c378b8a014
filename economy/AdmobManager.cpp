/*
 * Connects the shared ad service to the game through one replaceable wrapper. Service callbacks
 * arrive on another thread, so most are turned into steps queued for the main thread, where they
 * report analytics and raise the game's events. Each queued step carries a weak liveness token and
 * is dropped if the wrapper that queued it is gone. The service is shared and can outlive the
 * wrapper, so a scene load may discard one wrapper and a later call to instance() wires up a new
 * one. A flag, cleared when a video is shown, limits payment to one reward per show.
 */
#include "economy/AdmobManager.h"

#include "flow/GameManager.h"
#include "flow/LoadGameManagerScene.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "platform/core/DeploymentConfig.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"

std::string AdmobManager::MEDIATION_APP_KEY() {
  return plat::GetDeploymentConfig().Get(plat::DeploymentConfig::kMediationAppKey);
}

// Set-up runs after _instance is assigned, because queued steps reach the wrapper through that
// pointer.
AdmobManager& AdmobManager::instance() {
  if (!_instance) {
    _instance.reset(new AdmobManager());
    _instance->initMediation();
  }
  return *_instance;
}

// Drops only the wrapper; the next call to instance() makes and wires another.
void AdmobManager::setAsNull() { _instance.reset(); }

AdmobManager::AdmobManager() : service_(plat::SharedRewardedVideo()) {}

AdmobManager::~AdmobManager() {
  // Steps already queued for the main thread find the wrapper gone and do nothing.
  alive_.reset();
  wiring_.clear();
  userIdWait_.Disconnect();
}

void AdmobManager::initMediation() {
  const std::string userId = PlayerData::FirebaseAuthUserId();
  if (userId.empty()) {
    // Sign-in may finish after start-up, so the id is passed on when it arrives. The connection
    // stays until the wrapper is destroyed, so later changes of id reach the service too.
    userIdWait_ = PlayerData::onFirebaseAuthUserIdChangedEvent.Connect([alive = std::weak_ptr<bool>(alive_), this](
                                                                          std::string id) {
      if (alive.lock()) OnFirebaseAuthUserIdChangedEvent(id);
    });
  } else {
    service_->SetUserId(userId);
  }
  service_->SetMetaData(kCacheFlagKey, kCacheFlagValue);
  service_->ShouldTrackNetworkState(true);
  // Handlers are connected before the ad units start, so that an early callback, such as the
  // completed initialization that requests the first interstitial, is not missed.
  addMediationEvents();
  const std::string key = MEDIATION_APP_KEY();
  service_->InitAdUnit(key, plat::AdUnit::RewardedVideo);
  service_->InitAdUnit(key, plat::AdUnit::Interstitial);
}

// Static and given the token by value, so it can be called from the service's thread without
// touching a wrapper that may be on its way out. The token is tested when the step runs, not when
// it is queued.
void AdmobManager::OnMainThread(std::weak_ptr<bool> alive, void (AdmobManager::*step)()) {
  plat::MainThreadDispatcher::Instance().Enqueue([alive, step] {
    // The wrapper may have been dropped (and another made) since the callback came.
    if (alive.lock() && _instance) (_instance.get()->*step)();
  });
}

void AdmobManager::addMediationEvents() {
  plat::MediationCallbacks& c = service_->Callbacks();
  // These run on the service's thread, perhaps while the main thread drops this wrapper:
  // they touch nothing of it and only queue main-thread steps.
  std::weak_ptr<bool> alive = alive_;
  // Makes a callback that holds only the token and the member to run, not the wrapper itself.
  auto step = [alive](void (AdmobManager::*s)()) { return [alive, s] { OnMainThread(alive, s); }; };
  wiring_.emplace_back(c.rewardedAvailable.Connect(step(&AdmobManager::HandleRewardBasedVideoLoadedMainThread)));
  wiring_.emplace_back(
      c.rewardedUnavailable.Connect(step(&AdmobManager::HandleRewardBasedVideoAdUnavailableMainThread)));
  // The service's one opened callback stands for two analytics steps, queued in this order.
  wiring_.emplace_back(c.rewardedOpened.Connect([alive] {
    OnMainThread(alive, &AdmobManager::HandleRewardBasedVideoOpenedMainThread);
    OnMainThread(alive, &AdmobManager::HandleRewardBasedVideoLeftApplicationMainThread);
  }));
  wiring_.emplace_back(c.rewardedRewarded.Connect(step(&AdmobManager::HandleRewardBasedVideoRewardedMainThread)));
  wiring_.emplace_back(c.rewardedClosed.Connect(step(&AdmobManager::HandleRewardBasedVideoClosedMainThread)));
  wiring_.emplace_back(c.rewardedShowFailed.Connect(step(&AdmobManager::HandleRewardedVideoAdShowFailedMainThread)));
  wiring_.emplace_back(c.interstitialReady.Connect(step(&AdmobManager::HandleAdLoadedMainThread)));
  wiring_.emplace_back(c.interstitialLoadFailed.Connect(step(&AdmobManager::HandleAdFailedToLoadMainThread)));
  wiring_.emplace_back(c.interstitialOpened.Connect(step(&AdmobManager::HandleAdOpenedMainThread)));
  wiring_.emplace_back(c.interstitialShowSucceeded.Connect(step(&AdmobManager::HandleAdLeftApplicationMainThread)));
  wiring_.emplace_back(c.interstitialClosed.Connect(step(&AdmobManager::HandleAdClosedMainThread)));
  // Acted on where they arrive: asking for an interstitial is safe on any thread, and so is
  // the ad-revenue event. The service is held by value, never through the wrapper.
  std::weak_ptr<plat::RewardedVideoService> service = service_;
  wiring_.emplace_back(c.initializationCompleted.Connect([service] {
    if (auto s = service.lock()) s->LoadInterstitial();
  }));
  wiring_.emplace_back(c.impressionData.Connect([](const std::optional<plat::ImpressionData>& data) {
    // A callback without data has no revenue to report.
    if (!data) return;
    AnalyticsComponent::AdImpression(kMediationPlatformName, data->adNetwork, data->adUnit, data->instanceName, "USD",
                                     data->revenue, data->precision, data->country, data->lifetimeRevenue);
  }));
}

bool AdmobManager::IsRewardedVideoLoaded() const { return service_->IsRewardedVideoLoaded(); }

// Returns false, leaving the reward flag as it was, when no video is loaded; true means that a
// show was requested, not that it succeeded.
bool AdmobManager::showRewardedVideoAd() {
  if (!IsRewardedVideoLoaded()) return false;
  // Cleared before the show, so that a reward arriving early is not followed by a late clear that
  // would let a second one be paid.
  rewardPaidForShow_ = false;
  service_->ShowRewardedVideo();
  return true;
}

bool AdmobManager::IsInterstitialVideoLoaded() const { return service_->IsInterstitialReady(); }

// A missing interstitial is requested for a later call, and this call returns false. A ready one
// is shown only if the caller passes ignoreConstraints.
bool AdmobManager::serveInterstitialFromCampaign(bool ignoreConstraints) {
  if (!IsInterstitialVideoLoaded()) {
    initInterstitial();
    return false;
  }
  if (!ignoreConstraints) return false;
  service_->ShowInterstitial();
  return true;
}

void AdmobManager::initInterstitial() { service_->LoadInterstitial(); }

void AdmobManager::OnFirebaseAuthUserIdChangedEvent(const std::string& userID) {
  // An empty id, as after a sign-out, does not replace the one the service already has.
  if (!userID.empty()) service_->SetUserId(userID);
}

void AdmobManager::OnApplicationPause(bool paused) { service_->OnApplicationPause(paused); }

// ---- main-thread steps ----

void AdmobManager::HandleRewardBasedVideoLoadedMainThread() { AnalyticsComponent::HandleAdLoadedReward(); }

void AdmobManager::HandleRewardBasedVideoAdUnavailableMainThread() { AnalyticsComponent::HandleRewardAdUnavailable(); }

void AdmobManager::HandleRewardBasedVideoOpenedMainThread() { AnalyticsComponent::HandleAdOpenedReward(); }

void AdmobManager::HandleRewardBasedVideoLeftApplicationMainThread() {
  AnalyticsComponent::HandleAdLeftApplicationReward();
}

void AdmobManager::HandleRewardBasedVideoRewardedMainThread() {
  AnalyticsComponent::HandleRewardBasedVideoRewarded();
  // Tested before the paid flag is set, so a reward that nobody is listening for does not count as
  // paid.
  if (OnAdRewardedEvent.HandlerCount() == 0) {
    AnalyticsComponent::AdRewardedEventFiredButNotSubscribedTo();
    return;
  }
  if (rewardPaidForShow_) {
    // A second reward for one video, or one with no video shown: reported, never paid.
    plat::LogWarning("ad mediation: a reward with no shown video to pay for was ignored");
    return;
  }
  // Set before the handlers run, so that a handler which starts another video clears it for the
  // new show and the flag is not set again afterwards.
  rewardPaidForShow_ = true;
  OnAdRewardedEvent.Invoke();
  RewardedEventFired = true;
}

void AdmobManager::HandleRewardBasedVideoClosedMainThread() {
  AnalyticsComponent::HandleAdClosedReward();
  OnRewardBasedVideoAdClosedEvent.Invoke();
}

void AdmobManager::HandleRewardedVideoAdShowFailedMainThread() { OnRewardedVideoAdShowFailedEvent.Invoke(); }

void AdmobManager::HandleAdLoadedMainThread() { AnalyticsComponent::HandleAdLoadedInterstitial(); }

void AdmobManager::HandleAdFailedToLoadMainThread() { AnalyticsComponent::HandleAdFailedToLoadInterstital(); }

void AdmobManager::HandleAdOpenedMainThread() {
  AnalyticsComponent::HandleAdOpenedInterstital();
  OnAdOpeningEvent.Invoke();
}

void AdmobManager::HandleAdLeftApplicationMainThread() { AnalyticsComponent::HandleAdLeftApplicationInterstital(); }

void AdmobManager::HandleAdClosedMainThread() {
  AnalyticsComponent::HandleAdClosedInterstital();
  OnAdClosedEvent.Invoke();
  // A shown interstitial is used up, so the next one is requested once the closed handlers have
  // run.
  initInterstitial();
}

void AdmobManager::InstallHooks() {
  auto& s = GameManager::shellHooks;
  // The first use of instance() here creates and wires the wrapper.
  s.StartAdManager = [] { AdmobManager::instance().init(); };
  GameManager::hooks.AdPause = [](bool paused) {
    // Checks the pointer instead of calling instance(), so a pause does not create a wrapper as a
    // side effect.
    if (_instance) _instance->OnApplicationPause(paused);
  };
  LoadGameManagerScene::hooks.AdmobManager = [] { setAsNull(); };
}
