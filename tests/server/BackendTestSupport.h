/*
 * Turns the callback interface of a backend into plain calls that a test can make one after
 * another. Each helper starts one operation, hands the callback's result through a promise and
 * waits for it with a time limit, so a lost callback becomes a failed check instead of a hang.
 * Inbox does the same for callbacks that fire more than once, such as a listen. FreshDir gives a
 * test a folder that no other run shares.
 */
#pragma once
// Waiting for what a backend reports on its worker thread, with a bound on every wait.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/services/BackendService.h"

namespace backend_test {

inline constexpr auto kWait = std::chrono::seconds(10);

// A folder of its own for each test, removed afterwards.
inline std::filesystem::path FreshDir(const std::string& tag) {
  // There is test info only while a test is running, SetUp included, so FreshDir must not be
  // called from anywhere else.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Tag, suite and test name make the folder easy to recognise, and the random number keeps
  // repeated runs apart.
  std::string name = tag + "-" + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(std::random_device{}());
  // Parameterized tests have slashes in their names, which would make nested folders.
  for (char& c : name)
    if (c == '/') c = '_';
  auto dir = std::filesystem::path(::testing::TempDir()) / name;
  std::filesystem::create_directories(dir);
  return dir;
}

// Values handed over from another thread, taken in order.
template <class T>
class Inbox {
 public:
  // May be called from any thread. The lock is released before the notify, so a woken reader does
  // not run straight into it.
  void Put(T value) {
    {
      std::lock_guard lock(mutex_);
      items_.push_back(std::move(value));
    }
    cv_.notify_all();
  }
  // Takes the oldest value, waiting up to the given time, or returns nullopt if none came. The
  // condition is checked under the lock, so a value put before the call is found at once.
  std::optional<T> Next(std::chrono::milliseconds wait = kWait) {
    std::unique_lock lock(mutex_);
    if (!cv_.wait_for(lock, wait, [this] { return !items_.empty(); })) return std::nullopt;
    T v = std::move(items_.front());
    items_.pop_front();
    return v;
  }
  std::size_t Size() const {
    std::lock_guard lock(mutex_);
    return items_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<T> items_;
};

// Returns the backend's error text, "" for success. A wait that runs out gives "timed out", so it
// never looks like success.
inline std::string Write(plat::BackendService& b, const std::string& path, const nlohmann::json& v) {
  std::promise<std::string> p;
  b.SetValueAsync(path, v, [&](const std::string& e) { p.set_value(e); });
  auto f = p.get_future();
  if (f.wait_for(kWait) != std::future_status::ready) return "timed out";
  return f.get();
}
inline std::string Update(plat::BackendService& b, const std::string& path, const nlohmann::json& v) {
  std::promise<std::string> p;
  b.UpdateChildrenAsync(path, v, [&](const std::string& e) { p.set_value(e); });
  auto f = p.get_future();
  if (f.wait_for(kWait) != std::future_status::ready) return "timed out";
  return f.get();
}
inline std::string Remove(plat::BackendService& b, const std::string& path) {
  std::promise<std::string> p;
  b.RemoveValueAsync(path, [&](const std::string& e) { p.set_value(e); });
  auto f = p.get_future();
  if (f.wait_for(kWait) != std::future_status::ready) return "timed out";
  return f.get();
}
inline plat::BackendSnapshot Read(plat::BackendService& b, const std::string& path) {
  std::promise<plat::BackendSnapshot> p;
  b.GetValueAsync(path, [&](const plat::BackendSnapshot& s) { p.set_value(s); });
  auto f = p.get_future();
  // The error text is set, so a timeout differs from a node that is simply empty.
  if (f.wait_for(kWait) != std::future_status::ready) return {"timed out", nullptr};
  return f.get();
}
// The bool says whether the value was removed, apart from the error: a value that differs from
// expected need not be an error.
inline std::pair<std::string, bool> CompareAndRemove(plat::BackendService& b, const std::string& path,
                                                     const nlohmann::json& expected) {
  std::promise<std::pair<std::string, bool>> p;
  b.CompareAndRemoveAsync(path, expected, [&](const std::string& e, bool removed) { p.set_value({e, removed}); });
  auto f = p.get_future();
  if (f.wait_for(kWait) != std::future_status::ready) return {"timed out", false};
  return f.get();
}
inline plat::SignInResult SignIn(plat::BackendService& b) {
  std::promise<plat::SignInResult> p;
  b.SignInAnonymouslyAsync([&](const plat::SignInResult& r) { p.set_value(r); });
  auto f = p.get_future();
  // Reported as a failed sign-in with an empty user, so a caller that checks the uid notices it.
  if (f.wait_for(kWait) != std::future_status::ready) return {plat::SignInOutcome::Failed, {}, "timed out"};
  return f.get();
}
inline std::string Topic(plat::BackendService& b, const std::string& topic, bool subscribe) {
  std::promise<std::string> p;
  auto done = [&](const std::string& e) { p.set_value(e); };
  if (subscribe) b.SubscribeTopicAsync(topic, done); else b.UnsubscribeTopicAsync(topic, done);
  auto f = p.get_future();
  if (f.wait_for(kWait) != std::future_status::ready) return "timed out";
  return f.get();
}

}  // namespace backend_test
