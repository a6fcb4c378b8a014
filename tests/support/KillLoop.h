#pragma once
// Kill tests: a child process does its writing until it is killed with SIGKILL at a random
// moment, then the test reads what a next start would find. Bounded in count and in time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace kill_loop {

struct Options {
  int maxKills = 200;
  std::chrono::seconds budget{60};
  // The kill comes this long after the child signals it has started its writing.
  std::chrono::microseconds minDelay{0}, maxDelay{20000};
  unsigned seed = 12345;
};

// For each round: forks a child that runs write(ready) (ready() says the writing is under
// way; write must never return of its own accord sooner than the kill, but is ended after a
// few seconds regardless), kills it with SIGKILL after a random delay, reaps it, then calls
// check(round). Stops at the first failure, at maxKills rounds or when the budget is spent.
// Returns the number of kills done.
inline int Run(const Options& o, const std::function<void(const std::function<void()>& ready)>& write,
               const std::function<void(int round)>& check) {
  std::mt19937 random(o.seed);
  const auto stop = std::chrono::steady_clock::now() + o.budget;
  int kills = 0;
  for (int round = 0; round < o.maxKills && std::chrono::steady_clock::now() < stop; ++round) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
      ADD_FAILURE() << "no pipe";
      return kills;
    }
    const pid_t child = ::fork();
    if (child < 0) {
      ADD_FAILURE() << "no fork";
      return kills;
    }
    if (child == 0) {
      ::close(pipeEnds[0]);
      bool told = false;
      // A parent that died leaves no child behind for long.
      ::alarm(10);
      write([&] {
        if (!told && ::write(pipeEnds[1], "x", 1) != 1) ::_exit(2);
        told = true;
      });
      ::_exit(0);
    }
    ::close(pipeEnds[1]);
    char c = 0;
    const bool started = ::read(pipeEnds[0], &c, 1) == 1;
    ::close(pipeEnds[0]);
    const auto span = static_cast<unsigned>((o.maxDelay - o.minDelay).count()) + 1;
    std::this_thread::sleep_for(o.minDelay + std::chrono::microseconds(random() % span));
    ::kill(child, SIGKILL);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
      ADD_FAILURE() << "round " << round << ": the child was not reaped";
      return kills;
    }
    EXPECT_TRUE(started) << "round " << round << ": the child ended before it started writing";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "round " << round << ": the child ended before the kill";
    ++kills;
    SCOPED_TRACE(::testing::Message() << "after kill " << kills);
    check(round);
    if (::testing::Test::HasFailure()) return kills;
  }
  return kills;
}

}  // namespace kill_loop
