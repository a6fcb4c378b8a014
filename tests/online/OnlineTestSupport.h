#pragma once
// The game's online side on a scripted backend (over an in-process tree in a folder of the
// test), a memory preference store, scripted remote settings and a fake clock. The
// backend's answers arrive through the main-thread dispatcher, which Pump drains.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <random>
#include <thread>

#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "online/FireBaseAuthenticationManager.h"
#include "online/FireBaseRealTimeDatabaseManager.h"
#include "online/FirebaseManager.h"
#include "online/OnlineWiring.h"
#include "online/PushMessaging.h"
#include "online/PushTopicManager.h"
#include "platform/core/Clock.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/RemoteConfigScripted.h"
#include "platform/services/ScriptedBackend.h"
#include "tests/support/TempDataDir.h"

class OnlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("online-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
            std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
    clock_ = std::make_shared<plat::FakeClock>(plat::CivilToTicks({2026, 3, 15, 10, 30}));
    previousClock_ = plat::SetClock(clock_);
    store_ = std::make_shared<plat::MemoryPreferenceStore>();
    previousStore_ = plat::SetPreferenceStore(store_);
    remote_ = std::make_shared<plat::ScriptedRemoteConfig>();
    previousRemote_ = plat::SetRemoteConfig(remote_);
    Forget();
    online::InstallHooks();
    StartProcess();
  }
  void TearDown() override {
    Forget();
    backend_.reset();
    plat::SetBackend(nullptr);
    plat::SetRemoteConfig(previousRemote_);
    plat::SetPreferenceStore(previousStore_);
    plat::SetClock(previousClock_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // A new start of the game on the same stored data and the same backend folder.
  void StartProcess() {
    Forget();
    backend_.reset();
    plat::SetBackend(nullptr);
    backend_ = std::make_shared<plat::ScriptedBackend>((dir_ / "backend").string());
    plat::SetBackend(backend_);
  }

  // The controller's start-up: the backend managers, then the player record.
  void StartBackend() {
    GameManager::shellHooks.StartBackend();
    GameManager::hooks.WriteNewUser();
  }

  // Drains the main-thread queue until the condition holds (bounded in time).
  bool Pump(const std::function<bool()>& until, int millis = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    for (;;) {
      plat::MainThreadDispatcher::Instance().RunPending();
      if (until()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Lets every answer in flight arrive (for checks that something did not happen).
  void Settle(int millis = 200) { Pump([] { return false; }, millis); }

  nlohmann::json Tree(const std::string& path) {
    std::promise<nlohmann::json> p;
    backend_->Inner().GetValueAsync(path, [&](const plat::BackendSnapshot& s) { p.set_value(s.value); });
    return p.get_future().get();
  }
  void Put(const std::string& path, const nlohmann::json& value) {
    std::promise<std::string> p;
    backend_->Inner().SetValueAsync(path, value, [&](const std::string& e) { p.set_value(e); });
    ASSERT_EQ(p.get_future().get(), "");
  }

  TempDataDir dataDir_;
  std::filesystem::path dir_;
  std::shared_ptr<plat::FakeClock> clock_;
  std::shared_ptr<plat::MemoryPreferenceStore> store_;
  std::shared_ptr<plat::ScriptedRemoteConfig> remote_;
  std::shared_ptr<plat::ScriptedBackend> backend_;

 private:
  static void Forget() {
    PushMessaging::UnsubscribeFromFCM();
    FireBaseRealTimeDatabaseManager::ResetInstance();
    FireBaseAuthenticationManager::ResetInstance();
    FirebaseManager::ResetInstance();
    GlompSpace::PushTopicManager::ResetInstance();
    FireBaseRealTimeDatabaseManager::HandleDeepLink = nullptr;
    FireBaseRealTimeDatabaseManager::loadChallenges = nullptr;
    GameManager::shellHooks.ResetExpiredChallenges = nullptr;
    PushMessaging::handleFCMMessageReceived = nullptr;
    plat::MainThreadDispatcher::Instance().Clear();
    PlayerData::ForgetProcessState();
  }
  std::shared_ptr<plat::Clock> previousClock_;
  std::shared_ptr<plat::PreferenceStore> previousStore_;
  std::shared_ptr<plat::RemoteConfigService> previousRemote_;
};
