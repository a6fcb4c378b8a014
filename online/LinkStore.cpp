/*
 * Follows the signed-in player and hands the links stored under that player's node to
 * DynamicLinkManager. Start subscribes to sign-in changes, each change runs Follow, which moves
 * the listener to the new player's node, and Take handles the snapshots that the listener
 * delivers. The mutex guards the running flag, the backend, the connections and the player id;
 * connections are cut only after it is released.
 */
#include "online/LinkStore.h"

#include <utility>

#include "online/DynamicLinkManager.h"
#include "platform/core/Log.h"
#include "platform/services/BackendTree.h"

namespace {

// Takes each waiting link that is still as notified; a taken link goes to the receiver.
void Take(const std::weak_ptr<plat::BackendService>& weak, const std::string& root, const plat::BackendSnapshot& s) {
  if (!s.Ok()) {
    plat::LogWarning("link store: " + s.error);
    return;
  }
  if (!s.value.is_object()) return;
  const auto backend = weak.lock();
  if (!backend) return;
  for (auto it = s.value.begin(); it != s.value.end(); ++it) {
    if (!it->is_string()) continue;
    const std::string link = it->get<std::string>();
    // The removal depends on the stored value still being the link just read. No error with
    // removed false therefore means there was nothing to take, and the link is not delivered.
    backend->CompareAndRemoveAsync(root + "/" + it.key(), link, [link](const std::string& error, bool removed) {
      if (!error.empty()) plat::LogWarning("link store: a link was not taken: " + error);
      if (removed) DynamicLinkManager::instance().OnDynamicLink(link);
    });
  }
}

}  // namespace

LinkStore& LinkStore::instance() {
  static LinkStore store;
  return store;
}

void LinkStore::Start() {
  std::shared_ptr<plat::BackendService> backend;
  {
    std::lock_guard lock(mutex_);
    if (running_) return;
    running_ = true;
    backend_ = plat::GetBackend();
    backend = backend_;
  }
  // Raised once soon after subscribing, and at every change of the signed-in player.
  plat::Connection auth = backend->SubscribeAuthStateChanged([this] { Follow(); });
  plat::Connection late;
  {
    // Stop may have run while the subscription was being made; the connection is then cut below
    // instead of being stored after the stop.
    std::lock_guard lock(mutex_);
    if (running_ && backend_ == backend) auth_ = std::move(auth);
    else late = std::move(auth);  // stopped meanwhile
  }
  late.Disconnect();
}

void LinkStore::Follow() {
  plat::Connection old;
  {
    std::lock_guard lock(mutex_);
    if (!running_ || !backend_) return;
    const auto user = backend_->CurrentUser();
    const std::string uid = user && plat::BackendTree::ValidKey(user->uid) ? user->uid : "";
    if (uid == uid_) return;
    uid_ = uid;
    old = std::exchange(listen_, plat::Connection());
    if (!uid.empty()) {
      const std::string root = std::string(kRoot) + "/" + uid;
      // Weak, so that the listener's callback does not itself keep the backend alive.
      std::weak_ptr<plat::BackendService> weak = backend_;
      listen_ = backend_->Listen(root, [weak, root](const plat::BackendSnapshot& s) { Take(weak, root, s); });
    }
  }
  // Outside the lock: a disconnect waits for a notification under way.
  old.Disconnect();
}

void LinkStore::Stop() {
  plat::Connection auth, listen;
  {
    std::lock_guard lock(mutex_);
    running_ = false;
    auth = std::exchange(auth_, plat::Connection());
    listen = std::exchange(listen_, plat::Connection());
    // Without this, a restart for the same player would match the old id in Follow and never
    // listen.
    uid_.clear();
    backend_.reset();
  }
  auth.Disconnect();
  listen.Disconnect();
}
