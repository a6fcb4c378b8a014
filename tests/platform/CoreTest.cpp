#include "platform/core/Clock.h"
#include "platform/core/Event.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/PreferenceStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

namespace {

TEST(Clock, CivilRoundTripAndKnownTicks) {
  EXPECT_EQ(plat::CivilToTicks({1970, 1, 1}), plat::kUnixEpochTicks);
  EXPECT_EQ(plat::CivilToTicks({1, 1, 1}), 0);
  EXPECT_EQ(plat::CivilToTicks({9999, 12, 31, 23, 59, 59, 999}) + 9999, plat::kMaxTicks);
  const plat::CivilDate d{2024, 2, 29, 13, 5, 9, 250};
  const auto back = plat::TicksToCivil(plat::CivilToTicks(d));
  EXPECT_EQ(back.year, 2024);
  EXPECT_EQ(back.month, 2);
  EXPECT_EQ(back.day, 29);
  EXPECT_EQ(back.hour, 13);
  EXPECT_EQ(back.minute, 5);
  EXPECT_EQ(back.second, 9);
  EXPECT_EQ(back.millisecond, 250);
}

TEST(Clock, FakeClockSleepAdvancesTime) {
  plat::FakeClock clock(plat::CivilToTicks({2026, 5, 1}));
  const auto start = clock.UtcNow();
  clock.SleepMillis(1500);
  EXPECT_EQ(clock.SteadyMillis(), 1500);
  EXPECT_EQ(clock.UtcNow() - start, 1500 * plat::kTicksPerMillisecond);
}

TEST(Event, DisconnectDuringRaiseAndScopedConnections) {
  plat::Event<int> ev;
  int a = 0, b = 0;
  plat::Connection ca;
  ca = ev.Connect([&](int v) {
    a += v;
    ca.Disconnect();
  });
  {
    plat::ScopedConnection cb = ev.Connect([&](int v) { b += v; });
    ev.Invoke(2);
    ev.Invoke(3);
  }
  ev.Invoke(4);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(ev.HandlerCount(), 0u);
}

// Services connect from their own threads while the main thread raises: every handler
// that stays connected runs on each raise, and the list ends empty when all have gone.
TEST(Event, HandlersComeAndGoFromOtherThreadsWhileItIsRaised) {
  plat::Event<int> ev;
  std::atomic<long> stayed{0};
  plat::Connection staying = ev.Connect([&](int v) { stayed += v; });
  std::atomic<bool> done{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        auto payload = std::make_shared<std::vector<int>>(64, i);
        plat::Connection c = ev.Connect([payload](int) { (void)payload->at(63); });
        c.Disconnect();
      }
    });
  }
  std::thread clearing([&] {
    while (!done) ev.HandlerCount();
  });
  int raises = 0;
  for (; raises < 4000; ++raises) ev.Invoke(1);
  for (auto& t : threads) t.join();
  done = true;
  clearing.join();
  EXPECT_EQ(stayed.load(), raises);
  EXPECT_EQ(ev.HandlerCount(), 1u);
  staying.Disconnect();
  EXPECT_EQ(ev.HandlerCount(), 0u);
}

TEST(MainThreadDispatcher, RunsQueuedWorkInOrderOnTheCallingThread) {
  auto& d = plat::MainThreadDispatcher::Instance();
  d.Clear();
  std::vector<int> seen;
  std::thread t([&] {
    d.Enqueue([&] { seen.push_back(1); });
    d.Enqueue([&] { seen.push_back(2); });
  });
  t.join();
  d.Enqueue([&] {
    seen.push_back(3);
    d.Enqueue([&] { seen.push_back(4); });  // waits for the next pass
  });
  d.RunPending();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  d.RunPending();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
}

// A service's worker thread may still answer while the process exits; its hand-over must
// find a queue, not freed memory (the sanitizers end the child with an error otherwise).
TEST(MainThreadDispatcherDeathTest, AnAnswerDuringExitFindsTheQueue) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        auto& d = plat::MainThreadDispatcher::Instance();
        std::atomic<bool> running{false};
        std::thread([&d, &running] {
          running = true;
          for (int i = 0; i < 300000; ++i) d.Enqueue([] {});
        }).detach();
        while (!running) std::this_thread::yield();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

// Readers keep what they made from the store while its revision stands, so every change
// must move it, a repeated write must not, and no two stores may share one.
TEST(PreferenceStore, RevisionMovesWithEveryChangeAndOnlyThen) {
  plat::MemoryPreferenceStore store;
  store.SetInt("n", 1);
  store.SetString("s", "a");
  const struct {
    const char* what;
    std::function<void()> step;
    bool moves;
  } cases[] = {
      {"the same integer again", [&] { store.SetInt("n", 1); }, false},
      {"the same text again", [&] { store.SetString("s", "a"); }, false},
      {"another integer", [&] { store.SetInt("n", 2); }, true},
      {"the same number as a real", [&] { store.SetFloat("n", 2.0f); }, true},
      {"another text", [&] { store.SetString("s", "b"); }, true},
      {"a new key", [&] { store.SetInt("m", 0); }, true},
      {"removing a key", [&] { store.DeleteKey("m"); }, true},
      {"removing an absent key", [&] { store.DeleteKey("m"); }, false},
      {"removing everything", [&] { store.DeleteAll(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint64_t before = store.Revision();
    c.step();
    EXPECT_EQ(store.Revision() != before, c.moves);
  }
  plat::MemoryPreferenceStore other;
  EXPECT_NE(other.Revision(), store.Revision());
}
