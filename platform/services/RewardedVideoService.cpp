#include "platform/services/RewardedVideoService.h"

#include "platform/core/Log.h"

namespace plat {

void LocalRewardedVideo::Init(const std::string&) {
  if (!started_) LogInfo("rewarded video: local stand-in, no videos to show");
  started_ = true;
}

namespace {
std::shared_ptr<RewardedVideoService>& Slot() {
  static std::shared_ptr<RewardedVideoService> service = std::make_shared<LocalRewardedVideo>();
  return service;
}
}  // namespace

RewardedVideoService& GetRewardedVideo() { return *Slot(); }

std::shared_ptr<RewardedVideoService> SetRewardedVideo(std::shared_ptr<RewardedVideoService> service) {
  auto old = Slot();
  Slot() = service ? std::move(service) : std::make_shared<LocalRewardedVideo>();
  return old;
}

}  // namespace plat
