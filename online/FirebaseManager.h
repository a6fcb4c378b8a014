#pragma once
// The start-up guard of the backend: every part of the game that uses the backend hands it
// the action that sets up its own service, and the guard runs that action on the main
// thread once the backend is usable (at once when it is ready, after its dependency check
// when that reports "available"), in the order of the calls; never when it is unavailable.
// A process-wide singleton that a scene reload keeps.
#include <functional>
#include <memory>

#include "platform/services/BackendService.h"

class FirebaseManager {
 public:
  static constexpr const char* NAME = "FirebaseManager";

  static FirebaseManager& instance();
  // Forgets the singleton, for tests that start the process anew.
  static void ResetInstance();

  // Runs the action once the backend can be used. Each call makes its own attempt and,
  // when needed, its own check; a check that does not report "available" drops the action.
  void InitializeFirebaseAsyncWorkaround(std::function<void()> action);

  std::shared_ptr<plat::BackendService> app;
  plat::BackendDependencyStatus dependencyStatus = plat::BackendDependencyStatus::UnavailableOther;

  // Installs the guard where the remote settings and the analytics wait for it.
  static void InstallHooks();

 private:
  FirebaseManager() = default;
  // Each instance's pending checks end with it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
