/*
 * Keeps the player's push topics in step with the settings, the install and the latest activity,
 * through the backend and a record in PlayerData. The hooks call SubscribeNewInstall and
 * SubscribeActivity, which put themselves off through flags while no token is stored;
 * receivedFCMToken stores the first token and then runs what was put off. The conditional
 * subscribe and unsubscribe methods consult the record, so repeated calls are cheap.
 */
#include "online/PushTopicManager.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "flow/GameManager.h"
#include "flow/MainSettingsScreen.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/GlompUtilities.h"
#include "foundation/PlayerData.h"
#include "platform/services/BackendService.h"

namespace GlompSpace {
namespace {

std::unique_ptr<PushTopicManager>& Slot() {
  static std::unique_ptr<PushTopicManager> slot;
  return slot;
}

std::string DateId(plat::Ticks utc) {
  char text[16];
  std::snprintf(text, sizeof text, "%08d", GlompUtilities::GetDateAsDateID(utc));
  return text;
}

std::string DayTopic(int day) { return PushTopicManager::TOPIC_ACTIVE_ON_DAY_PREFIX + std::to_string(day); }

}  // namespace

PushTopicManager& PushTopicManager::instance() {
  // The constructor is private, so std::make_unique could not reach it.
  if (!Slot()) Slot().reset(new PushTopicManager());
  return *Slot();
}

// Work still waiting for a token is dropped with the instance. References from earlier instance()
// calls dangle afterwards; the hooks below ask for the instance at each call and so get the new
// one.
void PushTopicManager::ResetInstance() { Slot().reset(); }

void PushTopicManager::subscribeToTopic(const std::string& topic) {
  if (!PlayerData::FcmActivated()) return;
  // The service's answer is not examined: the record changes either way.
  if (auto push = plat::GetBackend()) push->SubscribeTopicAsync(topic, nullptr);
  PlayerData::AddSubscribedToPushTopic(topic);
}

void PushTopicManager::unSubscribeFromTopic(const std::string& topic) {
  if (!PlayerData::FcmActivated()) return;
  if (auto push = plat::GetBackend()) push->UnsubscribeTopicAsync(topic, nullptr);
  PlayerData::RemoveSubscribedToPushTopic(topic);
}

void PushTopicManager::subscribeToTopicIfNotSubscribed(const std::string& topic) {
  if (!PlayerData::IsSubscribedToPushTopic(topic)) subscribeToTopic(topic);
}

void PushTopicManager::unSubscribeFromTopicIfSubscribed(const std::string& topic) {
  if (PlayerData::IsSubscribedToPushTopic(topic)) unSubscribeFromTopic(topic);
}

void PushTopicManager::unSubscribeFromTopicWithPrefix(const std::string& prefix) {
  for (const auto& topic : PlayerData::GetSubscribedToPushTopicsWithPrefix(prefix)) unSubscribeFromTopic(topic);
}

void PushTopicManager::OptInToPush() { subscribeToTopicIfNotSubscribed(TOPIC_OPTED_IN_PUSH); }
void PushTopicManager::OptOutOfPush() { unSubscribeFromTopicIfSubscribed(TOPIC_OPTED_IN_PUSH); }
void PushTopicManager::MarkAsBeta() { subscribeToTopicIfNotSubscribed(TOPIC_BETA_PLAYER); }
void PushTopicManager::UnMarkAsBeta() { unSubscribeFromTopicIfSubscribed(TOPIC_BETA_PLAYER); }

void PushTopicManager::receivedFCMToken(const std::string& token) {
  const std::string old = PlayerData::fcmToken();
  AnalyticsComponent::OnFCMTokenReceived(old, token);
  // Stored before the waiting work runs, since both subscribe methods would put themselves off
  // again while the stored token is empty.
  PlayerData::fcmToken(token);
  // Only the first token releases waiting work; one that replaces an earlier token is just
  // reported and stored.
  if (!old.empty()) return;
  if (runNewInstallAfterReceivingToken) {
    // Cleared before the call, so that if the call puts itself off again its new flag is not
    // wiped.
    runNewInstallAfterReceivingToken = false;
    SubscribeNewInstall();
  }
  if (runNewActivityAfterReceivingToken) {
    runNewActivityAfterReceivingToken = false;
    SubscribeActivity(UTCNowActivityThatNeedsToBeSubscribed, daysSinceInstallActivityThatNeedsToBeSubscribed);
  }
}

void PushTopicManager::SubscribeNewInstall() {
  if (PlayerData::fcmToken().empty()) {
    runNewInstallAfterReceivingToken = true;
    return;
  }
  // Both outcomes act, so a topic recorded under an earlier setting is left as well as the right
  // one joined.
  if (PlayerData::UserDisabledPushNotifications())
    OptOutOfPush();
  else
    OptInToPush();
  if (PlayerData::IsBeta())
    MarkAsBeta();
  else
    UnMarkAsBeta();
  subscribeToTopic("Install_" + DateId(plat::GetClock().UtcNow()));
}

void PushTopicManager::SubscribeActivity(plat::Ticks utcNow, double days) {
  if (PlayerData::fcmToken().empty()) {
    // The activity's own time is kept, so the topics describe that moment and not the token's
    // arrival. A later call before the token overwrites these values: only the latest activity is
    // subscribed.
    UTCNowActivityThatNeedsToBeSubscribed = utcNow;
    daysSinceInstallActivityThatNeedsToBeSubscribed = days;
    runNewActivityAfterReceivingToken = true;
    return;
  }
  // Must come before the subscribe, because the new topic carries the same prefix and would be
  // removed with the old ones.
  unSubscribeFromTopicWithPrefix(TOPIC_LAST_ACTIVE_PREFIX);
  subscribeToTopic(TOPIC_LAST_ACTIVE_PREFIX + DateId(utcNow));
  // NaN needs its own test: comparisons such as days < 7 are false for it, so it would end in the
  // topic for after day 27. The last-active topic has already been renewed at this point.
  if (std::isnan(days) || days < 0) return;
  if (days < 7) {
    const int day = static_cast<int>(days);
    subscribeToTopicIfNotSubscribed(TOPIC_ACTIVE_ON_DAY_0_TO_6);
    if (days != 0) subscribeToTopicIfNotSubscribed(TOPIC_ACTIVE_ON_DAY_1_TO_6);
    subscribeToTopicIfNotSubscribed(DayTopic(day));
    for (int earlier = 0; earlier < days; ++earlier) unSubscribeFromTopicIfSubscribed(DayTopic(earlier));
    return;
  }
  // The player may last have been seen on any day of the first week, so all seven day topics are
  // tried; those not on record cost no request.
  for (int day = 0; day <= 6; ++day) unSubscribeFromTopicIfSubscribed(DayTopic(day));
  unSubscribeFromTopicIfSubscribed(TOPIC_ACTIVE_ON_DAY_1_TO_6);
  unSubscribeFromTopicIfSubscribed(TOPIC_ACTIVE_ON_DAY_0_TO_6);
  subscribeToTopicIfNotSubscribed(TOPIC_ACTIVE_AFTER_DAY_6);
  // Upper bounds are exclusive: 13.9 still gives days 7 to 13, while 14 gives days 14 to 20.
  const char* week = days < 14   ? TOPIC_ACTIVE_ON_DAY_7_TO_13
                     : days < 21 ? TOPIC_ACTIVE_ON_DAY_14_TO_20
                     : days < 28 ? TOPIC_ACTIVE_ON_DAY_21_TO_27
                                 : TOPIC_ACTIVE_AFTER_DAY_27;
  // All passed weeks are tried, not just the previous one. A player seen on day 8 and next on day
  // 22 leaves 7 to 13, has no 14 to 20 on record to leave, and joins 21 to 27.
  if (days >= 14) unSubscribeFromTopicIfSubscribed(TOPIC_ACTIVE_ON_DAY_7_TO_13);
  if (days >= 21) unSubscribeFromTopicIfSubscribed(TOPIC_ACTIVE_ON_DAY_14_TO_20);
  if (days >= 28) unSubscribeFromTopicIfSubscribed(TOPIC_ACTIVE_ON_DAY_21_TO_27);
  subscribeToTopicIfNotSubscribed(week);
}

void PushTopicManager::InstallHooks() {
  GameManager::appHooks.MarkAsBeta = [] { PushTopicManager::instance().MarkAsBeta(); };
  AnalyticsComponent::Hooks::SubscribeNewInstallTopic = [] { PushTopicManager::instance().SubscribeNewInstall(); };
  AnalyticsComponent::Hooks::SubscribeActivityTopics = [](plat::Ticks now, double days) {
    PushTopicManager::instance().SubscribeActivity(now, days);
  };
  MainSettingsScreen::hooks.OptInToPush = [] { PushTopicManager::instance().OptInToPush(); };
  MainSettingsScreen::hooks.OptOutOfPush = [] { PushTopicManager::instance().OptOutOfPush(); };
}

}  // namespace GlompSpace
