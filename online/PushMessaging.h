#pragma once
// The controller's subscription to the push service: the device's token goes to the push
// topics, and every message that is not silent to the message handler. The service calls
// back on its worker; both are handed to the main thread first.
#include <functional>

#include "platform/services/BackendService.h"

class PushMessaging {
 public:
  // While push messaging is on and the player has not switched it off.
  static void SubscribeToFCM();
  static void UnsubscribeFromFCM();
  static bool Subscribed();

  static void OnTokenReceived(const std::string& token);
  static void OnMessageReceived(const plat::PushMessage& message);

  // What a message asks of the game (its links, its analytics event), installed by the
  // link handling. Empty: messages are received and dropped.
  static inline std::function<void(const plat::PushMessage&)> handleFCMMessageReceived;

  static void InstallHooks();
};
