/*
 * Carries one video request from its subscriptions to a single ending, either a handled close or a
 * failed show. The ad service's handlers own the watch, and whichever ending comes first sets
 * handled_ and drops them, after which later events do nothing. The service's RewardedEventFired
 * flag, not rewarded_, decides whether a close has to wait.
 */
#include "economy/RewardedVideoWatch.h"

#include "economy/AdmobManager.h"
#include "flow/GameManager.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace {

bool RewardFired() { return AdmobManager::Exists() && AdmobManager::instance().RewardedEventFired; }

}  // namespace

// The routine holds the watch, so that it lives until the close is handled.
eng::Routine RewardedVideoWatch::WaitForLateReward(std::shared_ptr<RewardedVideoWatch> keep, double deadline) {
  // The wait ends at the reward or the deadline, whichever is first. The bare this stays valid
  // because the coroutine's frame owns keep.
  co_await eng::WaitWhile([this, deadline] { return eng::Time::realtimeSinceStartup() < deadline && !Fired(); });
  keep->HandleClose();
}

bool RewardedVideoWatch::Fired() const { return RewardFired(); }

void RewardedVideoWatch::Start(Steps steps) { std::make_shared<RewardedVideoWatch>(std::move(steps))->Begin(); }

void RewardedVideoWatch::Begin() {
  AdmobManager& ads = AdmobManager::instance();
  // The handlers keep the watch alive until they are withdrawn.
  auto keep = shared_from_this();
  subscriptions_.emplace_back(ads.OnAdRewardedEvent.Connect([keep] { keep->OnReward(); }));
  subscriptions_.emplace_back(ads.OnRewardBasedVideoAdClosedEvent.Connect([keep] { keep->OnClose(); }));
  subscriptions_.emplace_back(ads.OnRewardedVideoAdShowFailedEvent.Connect([keep] { keep->OnShowFailed(); }));
  // The handlers are connected before this call so that an event raised while the video is being
  // shown is not missed.
  if (!ads.showRewardedVideoAd()) OnShowFailed();
}

void RewardedVideoWatch::OnReward() {
  if (rewarded_ || handled_) return;
  rewarded_ = true;
  if (steps_.reward) steps_.reward();
}

void RewardedVideoWatch::OnClose() {
  // During the wait handled_ is still false, so closing_ is what stops a second close from
  // starting a second wait.
  if (closing_ || handled_) return;
  closing_ = true;
  GameManager* gm = GameManager::Instance();
  if (RewardFired() || !gm) {
    HandleClose();
    return;
  }
  const double deadline =
      eng::Time::realtimeSinceStartup() +
      static_cast<double>(GlompSpace::RemoteConfigSettings::instance().RewardedVideoEventFiredTimeoutInSeconds());
  gm->StartCoroutine(WaitForLateReward(shared_from_this(), deadline));
}

void RewardedVideoWatch::HandleClose() {
  if (handled_) return;
  handled_ = true;
  if (AdmobManager::Exists()) AdmobManager::instance().RewardedEventFired = false;
  // Clearing the subscriptions can release the last other owner, so this pointer keeps steps_
  // alive until the closed step has returned.
  auto keep = shared_from_this();
  subscriptions_.clear();
  if (steps_.closed) steps_.closed();
}

void RewardedVideoWatch::OnShowFailed() {
  if (handled_) return;
  handled_ = true;
  auto keep = shared_from_this();
  subscriptions_.clear();
  if (steps_.failed) steps_.failed();
}
