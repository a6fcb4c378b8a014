/*
 * Holds at most one subscription to the backend's push tokens and messages and moves what arrives
 * to the main thread. SubscribeToFCM registers both callbacks, OnMain queues their work, and the
 * two receiving methods then pass tokens to the topic manager and messages to the installed
 * handler.
 */
#include "online/PushMessaging.h"

#include <memory>

#include "flow/GameManager.h"
#include "foundation/PlayerData.h"
#include "online/PushTopicManager.h"
#include "platform/core/MainThreadDispatcher.h"

namespace {

struct Subscription {
  plat::ScopedConnection token, messages;
  // Handovers queued before an unsubscribe find it gone and do nothing.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

std::unique_ptr<Subscription>& Current() {
  static std::unique_ptr<Subscription> s;
  return s;
}

void OnMain(const std::shared_ptr<bool>& alive, std::function<void()> action) {
  // The queued action holds only a weak reference, so waiting in the queue does not keep the flag
  // alive. The test is made when the action runs, not when it is queued.
  std::weak_ptr<bool> weak = alive;
  plat::MainThreadDispatcher::Instance().Enqueue([weak, action = std::move(action)] {
    if (!weak.expired()) action();
  });
}

}  // namespace

bool PushMessaging::Subscribed() { return Current() != nullptr; }

void PushMessaging::SubscribeToFCM() {
  // A call while already subscribed changes nothing, so the callbacks are not registered twice.
  if (!PlayerData::FcmActivated() || PlayerData::UserDisabledPushNotifications() || Current()) return;
  auto push = plat::GetBackend();
  if (!push) return;
  auto s = std::make_unique<Subscription>();
  std::shared_ptr<bool> alive = s->alive;
  s->token = push->SubscribePushToken([alive](const std::string& token) {
    OnMain(alive, [token] { OnTokenReceived(token); });
  });
  s->messages = push->SubscribePushMessages([alive](const plat::PushMessage& message) {
    OnMain(alive, [message] { OnMessageReceived(message); });
  });
  Current() = std::move(s);
}

void PushMessaging::UnsubscribeFromFCM() {
  if (!PlayerData::FcmActivated()) return;
  Current().reset();
}

void PushMessaging::OnTokenReceived(const std::string& token) {
  // Tested again because activation may have changed while the token waited in the queue.
  if (PlayerData::FcmActivated()) GlompSpace::PushTopicManager::instance().receivedFCMToken(token);
}

void PushMessaging::OnMessageReceived(const plat::PushMessage& message) {
  if (!PlayerData::FcmActivated()) return;
  const auto silent = message.data.find("silent");
  // Only the exact text "1" silences a message; "0" or "true" goes on to the handler.
  if (silent != message.data.end() && silent->second == "1") return;  // dropped whole
  if (handleFCMMessageReceived) handleFCMMessageReceived(message);
}

void PushMessaging::InstallHooks() {
  GameManager::hooks.SubscribeToFCM = [] { SubscribeToFCM(); };
  GameManager::hooks.UnsubscribeFromFCM = [] { UnsubscribeFromFCM(); };
}
