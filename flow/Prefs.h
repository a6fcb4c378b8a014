#pragma once
// The end of a game and the local high-score tables: scoring an ended game (into the local
// table with a name entry, or to the difficulty's leaderboard with the after-game screen),
// deleting its saved game and reporting its end; the menu's table with the last entered
// row highlighted; the Puzzle unlock congratulation; the cache of the current difficulty's
// collection challenge. Everything is static and runs on the main thread.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "foundation/GameEnums.h"
#include "platform/core/Clock.h"

class Prefs {
 public:
  static constexpr const char* ANONYMOUS = "Anonymous";
  // "None" for the highlighted row and the pending name entry.
  static constexpr std::int32_t kNoRank = 99;
  // The longest name the table keeps (the start-up check of stored values cuts to it too).
  static constexpr int kMaxNameLength = 29;

  // The row of each difficulty's table to highlight; kNoRank for none. Memory only.
  static inline std::array<std::int32_t, kDifficultyCount> LastRanks = [] {
    std::array<std::int32_t, kDifficultyCount> a{};
    a.fill(kNoRank);
    return a;
  }();

  // Leaderboard rows per difficulty (user id -> row of "score", "user", "user_id"), filled
  // by the platform leaderboards and the seeded tournament, read by the leaderboard list.
  using LeaderboardRows = std::map<std::string, std::map<std::string, std::string>>;
  static inline std::array<std::optional<LeaderboardRows>, kDifficultyCount> leaderboardHighscores{};
  static inline std::array<std::optional<LeaderboardRows>, kDifficultyCount> tourneyLeaderboardHighscores{};

  // The current difficulty's collection challenge, as the board and the menu read it.
  static inline bool GlompChallengeCompleted = false;
  static inline bool glompChallengeIsActive = false;
  static inline plat::Ticks GlompChallengeCurrentEndDatePlusOneDay = 0;
  static inline GlompChallengeType glompChallengeType = GlompChallengeType::NONE;
  static inline std::int32_t GlompChallengeAmountCollected = 0;
  static inline std::int32_t GlompChallengeAmountToCollect = 0;
  static inline bool GlompChallengeCheckIfNeedToGiveReward = false;

  // Every difficulty is open.
  static inline bool IsDifficultyLocked = false;
  static inline bool IsNextDifficultyLocked = false;

  // What the flow needs of the leaderboards and the economy. Empty slots: nothing is
  // reported (the after-game line reads "Score: {0}"), no list is drawn, no tokens granted.
  struct Hooks {
    // LeaderboardManager::ReportScore: reports, calls `done` with the outcome (maybe on a
    // later frame) and answers whether the score beat the stored personal best.
    std::function<bool(std::int64_t score, Difficulty d, std::function<void(bool succeeded)> done)> ReportScore;
    // LeaderboardManager::ReportTourneyScore: answers whether it is a new tournament best.
    std::function<bool(std::int64_t score, Difficulty d)> ReportTourneyScore;
    // Leaderboards::DrawFBLeaderBoard on the after-game list.
    std::function<void()> DrawAfterGameLeaderBoard;
    // GameManager::GrantTokens.
    std::function<void(int tokens)> GrantTokens;
  };
  static inline Hooks hooks;

  // Installs the score flow where the controller's shell hooks wait for it.
  static void InstallHooks();
  // Forgets what lives in memory only, as a new start of the application does.
  static void Reset();

  // ---- the end of a game ----
  static void CheckHighScore();
  static void CheckHighScoreLocal();
  static void CheckHighScoreWithLeaderboard();
  static void onScoreReportedToLeaderboard(bool succeeded);
  // The name entry's two endings (the text entry's Return and Escape).
  static void ConfirmNameEntry(const std::string& typed);
  static void CancelNameEntry();
  // Where a score enters a table of ten, best first: below every equal score; -1 when it
  // does not enter (not above the tenth).
  static int RankForScore(const std::array<std::int32_t, 10>& table, std::int32_t score);

  // ---- the menu ----
  static void ShowScores();
  static void ShowPuzzleUnlockedMessageIfUnlocked();
  static int NumOfTokensToGiveWhenUnlockingDifficulty(Difficulty d);

  // ---- the challenge cache ----
  static void UpdateGlompChallengeValues();
  static bool GlompChallengeIsActiveAndNotExpired();
  static void SetGlompChallengeIsActive(bool active);
  static void UpdateIsDifficultyLocked();
  static void ClearCheesyScores() {}

 private:
  static void CommonEnding();
};
