#pragma once
// The push topics that describe the player (push allowed, beta, install day, last active
// day, days active since the install). Work asked for before the device's first push token
// waits here and runs when the token comes. Main thread only; a process-wide singleton.
#include <string>

#include "platform/core/Clock.h"

namespace GlompSpace {

class PushTopicManager {
 public:
  static constexpr const char* TOPIC_OPTED_IN_PUSH = "OptedInPush";
  static constexpr const char* TOPIC_BETA_PLAYER = "BetaPlayer";
  static constexpr const char* TOPIC_INSTALL_FORMAT = "Install_{0}";        // {0}: yyyyMMdd (UTC)
  static constexpr const char* TOPIC_LAST_ACTIVE_PREFIX = "LastActive_";   // + yyyyMMdd (UTC)
  static constexpr const char* TOPIC_ACTIVE_ON_DAY_PREFIX = "ActiveOnDay";  // + 0 to 6
  static constexpr const char* TOPIC_ACTIVE_ON_DAY_0_TO_6 = "ActiveOnDay0To6";
  static constexpr const char* TOPIC_ACTIVE_ON_DAY_1_TO_6 = "ActiveOnDay1To6";
  static constexpr const char* TOPIC_ACTIVE_ON_DAY_7_TO_13 = "ActiveOnDay7To13";
  static constexpr const char* TOPIC_ACTIVE_ON_DAY_14_TO_20 = "ActiveOnDay14To20";
  static constexpr const char* TOPIC_ACTIVE_ON_DAY_21_TO_27 = "ActiveOnDay21To27";
  static constexpr const char* TOPIC_ACTIVE_AFTER_DAY_6 = "ActiveAfterDay6";
  static constexpr const char* TOPIC_ACTIVE_AFTER_DAY_27 = "ActiveAfterDay27";

  static PushTopicManager& instance();
  static void ResetInstance();  // for tests that start the process anew
  void init() {}

  void receivedFCMToken(const std::string& token);
  void SubscribeNewInstall();
  void SubscribeActivity(plat::Ticks utcNow, double daysSinceInstall);
  void OptInToPush();
  void OptOutOfPush();
  void MarkAsBeta();
  void UnMarkAsBeta();

  void subscribeToTopic(const std::string& topic);
  void unSubscribeFromTopic(const std::string& topic);
  void subscribeToTopicIfNotSubscribed(const std::string& topic);
  void unSubscribeFromTopicIfSubscribed(const std::string& topic);
  void unSubscribeFromTopicWithPrefix(const std::string& prefix);

  bool runNewInstallAfterReceivingToken = false;
  bool runNewActivityAfterReceivingToken = false;
  double daysSinceInstallActivityThatNeedsToBeSubscribed = 0;
  plat::Ticks UTCNowActivityThatNeedsToBeSubscribed = 0;

  // Installs the activity check's topic calls.
  static void InstallHooks();

 private:
  PushTopicManager() = default;
};

}  // namespace GlompSpace
