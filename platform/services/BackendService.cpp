/*
 * Holds the one backend service the program shares and supplies the default answers for links.
 * GetBackend builds the configured service on first use, and SetBackend swaps it; both work on the
 * same slot under one mutex.
 */
#include "platform/services/BackendService.h"

#include <mutex>

#include "platform/core/DeploymentConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Crypto.h"
#include "platform/core/Files.h"
#include "platform/services/LocalBackend.h"
#include "platform/services/RemoteBackend.h"

namespace plat {

namespace {
std::mutex& SlotMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<BackendService>& Slot() {
  static std::shared_ptr<BackendService> service;
  return service;
}
}  // namespace

void BackendService::ShortenLinkAsync(const std::string&, LinkDone done) {
  // Runs done on the calling thread before returning.
  if (done) done("short links need a backend server", "");
}

void BackendService::ResolveLinkAsync(const std::string& link, LinkDone done) {
  if (done) done("", link);
}

std::shared_ptr<BackendService> MakeConfiguredBackend() {
  const std::string address = GetDeploymentConfig().Get(DeploymentConfig::kBackendAddress);
  if (!address.empty()) {
    LogInfo("backend: the server at " + address);
    // One account per server: the folder is named after the address.
    return std::make_shared<RemoteBackend>(address, PersistentDataPath() + "/backend-client/" + Md5Hex(address));
  }
  return std::make_shared<LocalBackend>(LocalBackend::DefaultFolder());
}

std::shared_ptr<BackendService> GetBackend() {
  std::lock_guard lock(SlotMutex());
  // Built with the lock held, so threads racing on first use get the same service. The mutex is
  // not recursive, so building a backend must not call GetBackend.
  if (!Slot()) Slot() = MakeConfiguredBackend();
  return Slot();
}

std::shared_ptr<BackendService> SetBackend(std::shared_ptr<BackendService> service) {
  std::lock_guard lock(SlotMutex());
  // Handing the old service to the caller keeps its destructor from running under the lock.
  auto old = std::move(Slot());
  Slot() = std::move(service);
  return old;
}

}  // namespace plat
