#pragma once
// Leaderboards whose every answer a test gives: each call waits in its list until the test
// completes it, on the test's thread, as a worker's completion would arrive.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/services/LeaderboardService.h"

namespace plat {

class ScriptedLeaderboards final : public LeaderboardService {
 public:
  struct Load {
    std::string boardId;
    int first = 0, count = 0;
    std::function<void(const LeaderboardPage&)> done;
  };
  struct Report {
    std::int64_t score = 0;
    std::string boardId;
    std::function<void(bool)> done;
  };

  // ---- what the test scripts ----
  LeaderboardUser localUser{"me-on-the-platform", "Local Hero", nullptr};
  // Profiles LoadUsers answers with, by id (ids without one get none).
  std::map<std::string, LeaderboardUser> profiles;
  std::deque<std::function<void(bool)>> signIns;
  std::deque<Load> loads;
  std::deque<std::pair<std::vector<std::string>, std::function<void(const std::vector<LeaderboardUser>&)>>> userLoads;
  std::deque<Report> reports;
  std::vector<std::string> shown;
  std::vector<std::string> loadOrder;  // board ids in the order their loads were asked

  void CompleteSignIn(bool success) {
    if (signIns.empty()) return;
    auto done = std::move(signIns.front());
    signIns.pop_front();
    signedIn_ = signedIn_ || success;
    if (done) done(success);
  }
  // Answers the oldest score load with these scores (and the local user's, if given).
  void CompleteLoad(std::vector<LeaderboardScore> scores, std::optional<LeaderboardScore> mine = std::nullopt,
                    std::string error = "") {
    if (loads.empty()) return;
    Load load = std::move(loads.front());
    loads.pop_front();
    LeaderboardPage page;
    page.error = std::move(error);
    page.scores = std::move(scores);
    page.localUserScore = std::move(mine);
    if (load.done) load.done(page);
  }
  // Answers the oldest profile load from `profiles`.
  void CompleteUserLoad() {
    if (userLoads.empty()) return;
    auto [ids, done] = std::move(userLoads.front());
    userLoads.pop_front();
    std::vector<LeaderboardUser> found;
    for (const auto& id : ids)
      if (auto it = profiles.find(id); it != profiles.end()) found.push_back(it->second);
    if (done) done(found);
  }
  void CompleteReport(bool success) {
    if (reports.empty()) return;
    auto done = std::move(reports.front().done);
    reports.pop_front();
    if (done) done(success);
  }

  // ---- the service ----
  void Authenticate(std::function<void(bool)> done) override { signIns.push_back(std::move(done)); }
  std::optional<LeaderboardUser> LocalUser() const override {
    if (!signedIn_) return std::nullopt;
    return localUser;
  }
  void LoadScores(const std::string& boardId, int first, int count,
                  std::function<void(const LeaderboardPage&)> done) override {
    loadOrder.push_back(boardId);
    loads.push_back({boardId, first, count, std::move(done)});
  }
  void LoadUsers(const std::vector<std::string>& ids,
                 std::function<void(const std::vector<LeaderboardUser>&)> done) override {
    userLoads.emplace_back(ids, std::move(done));
  }
  void ReportScore(std::int64_t score, const std::string& boardId, std::function<void(bool)> done) override {
    reports.push_back({score, boardId, std::move(done)});
  }
  void ShowLeaderboardUI(const std::string& boardId, std::function<void(bool)> done) override {
    shown.push_back(boardId);
    if (done) done(true);
  }

 private:
  bool signedIn_ = false;
};

}  // namespace plat
