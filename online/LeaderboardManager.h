#pragma once
// The platform leaderboards, one board per difficulty but Custom: the local player's
// sign-in, a first-in-first-out queue of score loads (one in flight at a time), the
// profiles of the players met on the boards, score reports, and names and pictures for the
// rows. A lazily made process-wide singleton; a restart drops it (sign-in, queue, profiles).
// Everything runs on the main thread except the queue, which is also continued from the
// service's completions; one re-entrant lock guards it.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/GameEnums.h"
#include "platform/services/LeaderboardService.h"

// A loaded board: its id and what the platform answered.
struct LeaderboardBoard {
  std::string id;
  plat::LeaderboardPage page;
};

class LeaderboardManager {
 public:
  using BoardLoadedEvent = std::function<void(const LeaderboardBoard&)>;
  struct LoadScoreRequest {
    std::string _id;
    std::vector<std::string> _userIds;  // the queue stores none
    BoardLoadedEvent _callback;
  };
  // The method text of the sign-up, login and failed-login events.
  static constexpr const char* kSignInMethod = "platform_game_services";
  static constexpr int kSpriteCount = 16;

  static LeaderboardManager& Instance();
  static bool Exists();
  static void setAsNull();

  bool authenticated = false;
  bool _loadScoreRequestPending = false;
  std::deque<LoadScoreRequest> _loadScoreRequests;
  std::string LeaderboardUserId;
  std::string LeaderboardUserIdInScore;
  std::optional<plat::LeaderboardUser> socialUserProfile;
  std::map<std::string, plat::LeaderboardUser> userIDToUserProfile;
  std::array<std::string, kDifficultyCount> leaderboardName;
  std::map<std::string, Difficulty> leaderboardIdToDifficulty;
  // Tobb, Glint, Vug, Tumo, Orlanthe, Wendrel, the skull and Prong in pose 0, then pose 1.
  std::array<std::shared_ptr<eng::Sprite>, kSpriteCount> sprites{};

  void Authenticate();
  void ProcessAuthentication(bool success);
  void CreateAndLoadLeaderBoard(Difficulty d, BoardLoadedEvent callback);
  void SendNextScoreRequest();
  // Reports the score (always); true when it beat the stored personal best.
  bool ReportScore(std::int64_t score, Difficulty d, std::function<void(bool success)> callback);
  // A tournament game's score: true when it beat the stored tournament best.
  bool ReportTourneyScore(std::int64_t score, Difficulty d);
  std::string GetUserNameByUsrId(const std::string& id) const;
  std::shared_ptr<eng::Sprite> GetUserImageByUsrId(const std::string& id) const;
  std::shared_ptr<eng::Sprite> getUsersGlompIcon(const std::string& id) const;
  // The fallback picture's index of an id: the absolute value of its 32-bit hash, taken in
  // unsigned arithmetic (so the smallest integer has one too), modulo 15.
  static int GlompIconIndex(const std::string& id);
  bool IsMyUserId(const std::string& id) const;
  std::string GetLeaderboardId(Difficulty d) const;
  Difficulty getLeaderboardDifficulty(const LeaderboardBoard& board) const;
  void SetUserProfileToIdIfExists(const std::string& id);

  // Fills the score flow's, the controller's and the database's slots.
  static void InstallHooks();

 private:
  LeaderboardManager();
  void OnScoresLoaded(const LoadScoreRequest& request, const LeaderboardBoard& board);
  void OnProfilesLoaded(const LoadScoreRequest& request, const LeaderboardBoard& board,
                        const std::vector<plat::LeaderboardUser>& users);
  void fireCallbackAndSendNextRequest(const LoadScoreRequest& request, const LeaderboardBoard& board);
  void AddProfile(const plat::LeaderboardUser& user);

  std::recursive_mutex queueLock_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
