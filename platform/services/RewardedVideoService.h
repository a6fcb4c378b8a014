#pragma once
// Rewarded videos of the ad-mediation service, as far as start-up needs them: starting the
// service, whether a video is loaded, and whether the last load failed.
#include <memory>
#include <string>

namespace plat {

class RewardedVideoService {
 public:
  virtual ~RewardedVideoService() = default;
  virtual void Init(const std::string& userId) = 0;
  virtual bool IsRewardedVideoLoaded() const = 0;
  virtual bool LastLoadFailed() const = 0;
  virtual void OnApplicationPause(bool paused) = 0;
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

// Rewarded videos whose loading a test scripts.
class ScriptedRewardedVideo : public RewardedVideoService {
 public:
  void Init(const std::string&) override { started = true; }
  bool IsRewardedVideoLoaded() const override { return loaded; }
  bool LastLoadFailed() const override { return failed; }
  void OnApplicationPause(bool) override {}
  bool started = false, loaded = false, failed = false;
};

// The service in use: the local one until another is installed. Main thread only.
RewardedVideoService& GetRewardedVideo();
std::shared_ptr<RewardedVideoService> SetRewardedVideo(std::shared_ptr<RewardedVideoService> service);

}  // namespace plat
