#pragma once
// The platform game services' leaderboards as the game uses them: sign-in of the local
// user, the top scores of a board (all time, every player), the profiles of players, score
// reports and the platform's own board screen.
//
// Every completion arrives on a worker thread of the service, as the hosted SDKs deliver
// them; the game hands them to the main thread before touching its state.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Texture.h"

namespace plat {

struct LeaderboardUser {
  std::string id;
  std::string userName;
  // The player's picture; none when the player has none (or it is not loaded yet).
  std::shared_ptr<eng::Sprite> image;
};

struct LeaderboardScore {
  std::string userId;
  std::int64_t value = 0;
  int rank = 0;  // from 1
};

// The answer of a score load: an error, or the scores of the range asked for, best first,
// and the local user's own score wherever it ranks (none when the user has none there).
struct LeaderboardPage {
  std::string error;
  std::vector<LeaderboardScore> scores;
  std::optional<LeaderboardScore> localUserScore;
  bool Ok() const { return error.empty(); }
};

class LeaderboardService {
 public:
  virtual ~LeaderboardService() = default;

  // Signs the local user in; done tells whether that succeeded.
  virtual void Authenticate(std::function<void(bool success)> done) = 0;
  // The signed-in local user; none before the sign-in.
  virtual std::optional<LeaderboardUser> LocalUser() const = 0;
  // The scores ranked first .. first + count - 1 of a board.
  virtual void LoadScores(const std::string& boardId, int first, int count,
                          std::function<void(const LeaderboardPage&)> done) = 0;
  // The profiles of the players asked for that have one, in the order asked.
  virtual void LoadUsers(const std::vector<std::string>& ids,
                         std::function<void(const std::vector<LeaderboardUser>&)> done) = 0;
  // Reports a score; the board keeps each player's best.
  virtual void ReportScore(std::int64_t score, const std::string& boardId, std::function<void(bool success)> done) = 0;
  // Opens the platform's own screen of one board; done tells whether it was shown.
  virtual void ShowLeaderboardUI(const std::string& boardId, std::function<void(bool shown)> done) = 0;
};

// The name the local player goes by on the configured service, installed by the game;
// "" while none is installed.
inline std::function<std::string()> LeaderboardLocalPlayerName;

// The service in use: until one is installed, leaderboards kept on the configured backend
// (the in-process one by default: the local player's scores; the backend server when the
// deployment settings name one: every player of that server). Thread-safe.
std::shared_ptr<LeaderboardService> GetLeaderboards();
// Installs a service (nullptr: the configured one is made again on next use); returns the old.
std::shared_ptr<LeaderboardService> SetLeaderboards(std::shared_ptr<LeaderboardService> service);

}  // namespace plat
