#pragma once
// The backend's link store: links left for this player under "links/UID" (by the backend
// server's operator) are taken away one by one while the game listens, and each goes to the
// link receiver as an opened link. A link is taken by a compare-and-remove, so that of two
// games of one player only one takes it, and a newer link written meanwhile stays.
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/Event.h"
#include "platform/services/BackendService.h"

class LinkStore {
 public:
  static constexpr const char* kRoot = "links";

  static LinkStore& instance();
  // Listens on the backend in use for the signed-in player, and again for each new sign-in.
  void Start();
  // No link is taken after this returns.
  void Stop();

 private:
  LinkStore() = default;
  void Follow();

  std::mutex mutex_;
  bool running_ = false;
  std::shared_ptr<plat::BackendService> backend_;
  plat::Connection auth_, listen_;
  std::string uid_;
};
