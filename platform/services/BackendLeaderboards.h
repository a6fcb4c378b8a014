#pragma once
// Leaderboards kept in the backend's tree, so that they follow the backend in use: on the
// in-process backend they hold the local player's scores only, on the backend server every
// player's. One row per player and board under "leaderboards/BOARD/ID" ({"score", "name"}),
// one public profile per player under "leaderboard_players/ID" ({"name"}); the server lets
// each player write only its own. The local user is the backend's anonymous account.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/services/BackendService.h"
#include "platform/services/LeaderboardService.h"

namespace plat {

class BackendLeaderboards final : public LeaderboardService {
 public:
  // backend: asked at each call (so it follows the service installed); localName: the name
  // the local player goes by, asked at sign-in.
  BackendLeaderboards(std::function<std::shared_ptr<BackendService>()> backend,
                      std::function<std::string()> localName);

  // The longest name kept; longer ones are cut.
  static constexpr std::size_t kMaxNameBytes = 64;

  void Authenticate(std::function<void(bool success)> done) override;
  std::optional<LeaderboardUser> LocalUser() const override;
  void LoadScores(const std::string& boardId, int first, int count,
                  std::function<void(const LeaderboardPage&)> done) override;
  void LoadUsers(const std::vector<std::string>& ids,
                 std::function<void(const std::vector<LeaderboardUser>&)> done) override;
  void ReportScore(std::int64_t score, const std::string& boardId, std::function<void(bool success)> done) override;
  void ShowLeaderboardUI(const std::string& boardId, std::function<void(bool shown)> done) override;

  // The rows of a board node as read, ranked best first (ties by id); rows that are no
  // object with a whole-number score are passed over.
  static std::vector<LeaderboardScore> Rank(const nlohmann::json& board);

 private:
  struct State {
    std::mutex mutex;
    std::optional<LeaderboardUser> user;
  };
  std::function<std::shared_ptr<BackendService>()> backend_;
  std::function<std::string()> localName_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace plat
