#pragma once
// A PlayerData test runs on its own preference file, closed and reopened to stand for a
// restart of the game, and on a fake clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <type_traits>
#include <vector>
#include <memory>
#include <random>
#include <string>

#include "foundation/PlayerData.h"
#include "platform/core/Clock.h"
#include "platform/core/FilePreferenceStore.h"
#include "platform/core/PreferenceStore.h"

// One stored property in a key table: its default on a fresh store, whether reading it
// writes that default, and a value that must survive a restart.
struct KeyCase {
  std::string key;
  std::function<std::string()> read;
  std::function<void()> writeSample;
  std::string defaultValue;
  std::string sampleValue;
  bool readWritesDefault;
};

inline std::string Show(bool v) { return v ? "true" : "false"; }
inline std::string Show(std::int32_t v) { return std::to_string(v); }
inline std::string Show(std::int64_t v) { return std::to_string(v); }
inline std::string Show(float v) { return std::to_string(v); }
inline std::string Show(const std::string& v) { return '"' + v + '"'; }
template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
std::string Show(E v) { return std::to_string(static_cast<long long>(v)); }

// Form D: default returned, nothing written; form W: default written by the first read.
enum Form { D, W };

template <typename T>
KeyCase Key(const char* key, T (*get)(), void (*set)(T), T def, T sample, Form form) {
  return KeyCase{key, [get] { return Show(get()); }, [set, sample] { set(sample); }, Show(def), Show(sample),
                 form == W};
}
inline KeyCase TextKey(const char* key, std::string (*get)(), void (*set)(const std::string&), std::string def,
                       std::string sample, Form form) {
  return KeyCase{key, [get] { return Show(get()); }, [set, sample] { set(sample); }, Show(def), Show(sample),
                 form == W};
}

class PlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("playerdata_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
            std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
    clock_ = std::make_shared<plat::FakeClock>(plat::CivilToTicks({2026, 3, 15, 10, 30}));
    previousClock_ = plat::SetClock(clock_);
    previousStore_ = plat::SetPreferenceStore(nullptr);
    Open();
  }

  void TearDown() override {
    plat::SetPreferenceStore(previousStore_);
    store_.reset();
    PlayerData::ForgetProcessState();
    PlayerData::Hooks::UpdateIsDifficultyLocked = nullptr;
    PlayerData::Hooks::LandscapeZoomModeChanged = nullptr;
    PlayerData::Hooks::ChallengeRewardCheckRequested = nullptr;
    PlayerData::Hooks::JourneyStage = nullptr;
    plat::SetClock(previousClock_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // A new process on the same file: the store is written, closed and read again, and the
  // facade forgets its caches and runs its start-up check again on first use.
  void Restart() {
    plat::SetPreferenceStore(nullptr);
    store_.reset();
    Open();
  }

  bool Has(const std::string& key) const { return store_->HasKey(key); }
  std::string Text(const std::string& key) const { return store_->GetString(key); }
  std::int32_t Int(const std::string& key) const { return store_->GetInt(key); }

  // Every key reads its default on the current store, is written by that read only for
  // form W, and keeps a written value across a restart.
  void CheckKeyTable(const std::vector<KeyCase>& cases) {
    PlayerData::TexFilter();  // the start-up check runs on this first access
    for (const auto& c : cases) {
      const bool before = Has(c.key);
      EXPECT_EQ(c.read(), c.defaultValue) << c.key;
      if (!before) {
        EXPECT_EQ(Has(c.key), c.readWritesDefault) << c.key << " written by its read";
      }
    }
    for (const auto& c : cases) c.writeSample();
    Restart();
    for (const auto& c : cases) {
      EXPECT_TRUE(Has(c.key)) << c.key;
      EXPECT_EQ(c.read(), c.sampleValue) << c.key << " after a restart";
    }
  }

  std::shared_ptr<plat::FilePreferenceStore> store_;
  std::shared_ptr<plat::FakeClock> clock_;

 private:
  void Open() {
    store_ = std::make_shared<plat::FilePreferenceStore>((dir_ / "preferences.json").string());
    plat::SetPreferenceStore(store_);
    PlayerData::ForgetProcessState();
  }

  std::filesystem::path dir_;
  std::shared_ptr<plat::Clock> previousClock_;
  std::shared_ptr<plat::PreferenceStore> previousStore_;
};

