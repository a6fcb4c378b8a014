/*
 * Runs set-up actions that need the backend. An action runs at once if the default app can be
 * taken; otherwise it waits for the dependency check and runs on the main thread if the status is
 * Available. The other managers, the remote settings and analytics all come through
 * InitializeFirebaseAsyncWorkaround.
 */
#include "online/FirebaseManager.h"

#include "foundation/AnalyticsComponent.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/MainThreadDispatcher.h"

namespace {
std::unique_ptr<FirebaseManager>& Slot() {
  static std::unique_ptr<FirebaseManager> slot;
  return slot;
}
}  // namespace

FirebaseManager& FirebaseManager::instance() {
  if (!Slot()) Slot().reset(new FirebaseManager());
  return *Slot();
}

void FirebaseManager::ResetInstance() {
  if (Slot()) *Slot()->alive_ = false;
  Slot().reset();
}

void FirebaseManager::InitializeFirebaseAsyncWorkaround(std::function<void()> action) {
  std::shared_ptr<plat::BackendService> backend = plat::GetBackend();
  try {
    if (!backend) throw plat::BackendInitializationError("no backend service");
    backend->TakeDefaultApp();
    app = backend;
    dependencyStatus = plat::BackendDependencyStatus::Available;
    // Runs inside the try: if the action throws the initialization error, it is run again from its
    // start after the check, so it must tolerate a partial first run.
    if (action) action();
    return;
  } catch (const plat::BackendInitializationError&) {
    // Not ready yet (or the action found it so): the dependency check decides below.
  }
  // With no backend there is nothing to check, and the action is dropped.
  if (!backend) return;
  std::weak_ptr<bool> alive = alive_;
  backend->CheckAndFixDependenciesAsync([this, alive, action = std::move(action)](plat::BackendDependencyStatus s) {
    plat::MainThreadDispatcher::Instance().Enqueue([this, alive, action, s] {
      // Tested when the task runs, since ResetInstance may have destroyed the object while it was
      // queued.
      if (alive.expired()) return;
      dependencyStatus = s;
      if (s == plat::BackendDependencyStatus::Available && action) action();
    });
  });
}

void FirebaseManager::InstallHooks() {
  // The remote settings hand the guard an action of their own, which does nothing.
  GlompSpace::RemoteConfigSettings::OnInstanceCreated = [] {
    FirebaseManager::instance().InitializeFirebaseAsyncWorkaround([] {});
  };
  AnalyticsComponent::Hooks::WhenBackendReady = [](std::function<void()> action) {
    FirebaseManager::instance().InitializeFirebaseAsyncWorkaround(std::move(action));
  };
}
