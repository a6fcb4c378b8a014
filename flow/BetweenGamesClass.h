#pragma once
// The between-games menu: refreshed every frame of the menu modes from the stored values,
// so it keeps no state of its own beyond the pending profile warning.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/GameEnums.h"
#include "platform/core/Clock.h"

class GameManager;

class BetweenGamesClass {
 public:
  static BetweenGamesClass& Instance();
  // Dropped when the game scene restarts; the next use makes a fresh one.
  static void setAsNull();

  // The player-profile warning is due (set by the start-up step).
  bool NeedPlrMsg = false;

  // One frame of the menu.
  void BetweenGames();
  // One frame of the after-game leaderboard screen.
  void HighScoreScreenBetweenGames();
  void DifficultySign();
  void ShowMainStats();
  // Places the menu's title, difficulty sign, new-game button, challenge panel, score table
  // and statistics for the orientation; every frame of the menu applies it, so a turn of
  // the device shows at once.
  static void LayOutMenu(GameManager& gm, bool landscape);
  // Left empty on purpose: the menu has no per-player page and no menus to build.
  void ShowPlayerStats() {}
  void SetupMenus() {}

  // "1d 0h 5min", "3h 0min", "12min" or "59" for a span of 100 ns ticks.
  static std::string getTimeLeftFormat(plat::Ticks span);

  // ---- texts of the menu, from the values they show ----
  struct ChallengeWords {
    std::string verb, pastVerb, noun;
  };
  static ChallengeWords WordsFor(GlompChallengeType type);
  // What the challenge panel shows; hidden when `visible` is false.
  struct ChallengePanel {
    bool visible = false;
    std::string text;      // "{verb} {collected}/{toCollect} {noun}"
    std::string timeLeft;  // the time-left text
  };
  struct ChallengeState {
    bool enabled = false;  // the remote switch
    bool activeAndNotExpired = false;
    bool completed = false;
    bool showCompleted = true;  // the remote switch for completed challenges
    plat::Ticks endDatePlusOneDay = 0;
    GlompChallengeType type = GlompChallengeType::NONE;
    int collected = 0;
    int toCollect = 0;
  };
  static ChallengePanel ChallengePanelFor(const ChallengeState& state, plat::Ticks utcNow);
  // Games won out of games played as a whole percentage, rounded half up; none for n <= 0.
  static bool PercentWon(std::int64_t won, std::int64_t played, int& percent);
  // The difficulty after `d` on the sign: Custom is skipped.
  static Difficulty NextDifficulty(Difficulty d);
  static const char* const LevelNames[kDifficultyCount];

 private:
  static std::unique_ptr<BetweenGamesClass>& Slot();
};
