#pragma once
// One rewarded video that a screen offers, from the request to the handled close: it holds
// the screen's subscriptions to the ad service, runs the screen's reward step at most once,
// and after a close without a reward waits a little (on the controller's frames, so that it
// outlives the screen's row) for a reward that comes late. Then it withdraws everything.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Routine.h"

class RewardedVideoWatch : public std::enable_shared_from_this<RewardedVideoWatch> {
 public:
  struct Steps {
    std::function<void()> reward;  // the video paid out
    std::function<void()> closed;  // the close was handled, after any late reward
    std::function<void()> failed;  // nothing was shown
  };
  // Subscribes and asks for the video; a refused request runs `failed` at once.
  static void Start(Steps steps);

  explicit RewardedVideoWatch(Steps steps) : steps_(std::move(steps)) {}

 private:
  void Begin();
  void OnReward();
  void OnClose();
  void HandleClose();
  void OnShowFailed();
  eng::Routine WaitForLateReward(std::shared_ptr<RewardedVideoWatch> keep, double deadline);
  bool Fired() const;

  Steps steps_;
  std::vector<plat::ScopedConnection> subscriptions_;
  bool rewarded_ = false, closing_ = false, handled_ = false;
};
