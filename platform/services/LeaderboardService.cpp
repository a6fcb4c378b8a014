/*
 * Holds the leaderboard service in use behind one mutex. GetLeaderboards makes a backend-based one
 * when the slot is empty and hands out shared ownership, so a caller's service outlives its
 * replacement.
 */
#include "platform/services/LeaderboardService.h"

#include <mutex>

#include "platform/services/BackendLeaderboards.h"

namespace plat {

namespace {
std::mutex& SlotMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<LeaderboardService>& Slot() {
  static std::shared_ptr<LeaderboardService> service;
  return service;
}
}  // namespace

std::shared_ptr<LeaderboardService> GetLeaderboards() {
  std::lock_guard lock(SlotMutex());
  // Both lambdas look up their source when called, so a name function installed later still
  // counts.
  if (!Slot()) Slot() = std::make_shared<BackendLeaderboards>([] { return GetBackend(); },
                                                  [] { return LeaderboardLocalPlayerName ? LeaderboardLocalPlayerName() : std::string(); });
  return Slot();
}

std::shared_ptr<LeaderboardService> SetLeaderboards(std::shared_ptr<LeaderboardService> service) {
  std::lock_guard lock(SlotMutex());
  auto old = std::move(Slot());
  Slot() = std::move(service);
  return old;
}

}  // namespace plat
