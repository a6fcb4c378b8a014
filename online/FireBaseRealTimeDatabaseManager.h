#pragma once
// Every read, write, listener and removal of the game on the realtime database: the player
// record, the backup of the local high-score tables, tournament bests, the grant mailbox
// and the challenge table. Made on first use (its set-up goes through the start-up guard)
// and kept for the whole process. Writes are fire and forget and gated by the remote
// switches at the moment of each call. Everything runs on the main thread; the backend's
// answers are handed over through the main-thread dispatcher.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/GameEnums.h"
#include "foundation/GlompUtilities.h"
#include "platform/core/Event.h"
#include "platform/services/BackendService.h"

class FireBaseRealTimeDatabaseManager {
 public:
  // The challenge records per difficulty, as read; the challenges apply them.
  using ChallengeTable = std::map<Difficulty, std::vector<nlohmann::json>>;

  static FireBaseRealTimeDatabaseManager& instance();
  static void ResetInstance();  // for tests that start the process anew
  virtual ~FireBaseRealTimeDatabaseManager() = default;

  void Init() {}
  void InitializeFirebaseForRealTimeDB();
  // Attaches the grant listener once per run, with the stored id (see the remote switches).
  void addDBListeners();
  void handleValueChangedOnGoodiesToGrant(const plat::BackendSnapshot& snapshot);
  void WriteNewUser();
  void WriteLocalScores();
  void WriteSocialTourneyScore(std::int32_t gameScore, Difficulty tourneyDifficulty);
  // Reads "remoteconfig/challenges" once and leaves the table in glompChallengesByDiffToUpdate.
  void ReadGlompChallengesPerDiff();
  // A one-shot read of the grant node, handled as the listener handles it.
  void getGoodiesToGrantOnce();

  bool DBListenersAdded = false;

  // ---- the seeded tournament (FireBaseRealTimeDatabaseManager_Tourney.cpp) ----
  // The most games a series holds (its score table has six columns).
  static constexpr std::int32_t kMaxTourneyGames = 6;
  // Merges a tournament score into the player's row of the cached tournament board and
  // writes it to the backend when it rose; the row's score afterwards.
  std::int32_t AddScoreToLeaderboardHighscoreIfHigher(std::int32_t score, Difficulty d);
  // The seed record of the difficulty named, as the backend notified it.
  void OnTourneySeedsChanged(const std::string& name, const plat::BackendSnapshot& snapshot);
  // The tournament board of the difficulty named, as the backend notified it.
  void OnFirebaseLeaderboardScoresLoaded(const std::string& name, const plat::BackendSnapshot& snapshot);
  // "Child" .. "Armageddon"; any other name is Child.
  static Difficulty GetDifficultyFromName(const std::string& name);
  // Listens to the seeds and boards of the six tournament difficulties, once per run.
  void addTourneyListeners();
  bool TourneyListenersAdded = false;

  // Stored ids become path segments only when they hold letters, digits, "_" and "-".
  static bool IsSafePathSegment(const std::string& id);

  // ---- what this reaches of other parts, installed by them ----
  // The link handler: the parameter set and the promo-code, user and show-errors flags;
  // true when something was granted. Empty: nothing is granted.
  static inline std::function<bool(const GlompUtilities::ParamSet&, bool checkPromoCode, bool checkUserId,
                                   bool showErrorMessages)>
      HandleDeepLink;
  // The player's name on the platform game services, "" when none is known.
  static inline std::function<std::string()> LocalUserName;
  // The challenges apply a fetched table (the popup queue calls it with the pending table).
  static inline std::function<void(const ChallengeTable&)> loadChallenges;
  // A challenge table handed over by the read and not yet applied by the popup queue.
  static inline std::optional<ChallengeTable> glompChallengesByDiffToUpdate;

  // Installs the database's answers to the flow's hooks (player record on pause and quit,
  // the backend at start-up, challenges in the popup queue).
  static void InstallHooks();

 protected:
  FireBaseRealTimeDatabaseManager() = default;
  virtual void InitializeFirebase();

 private:
  std::shared_ptr<plat::BackendService> Database() const;
  void Write(const std::string& path, const nlohmann::json& value);

  // Taken on the main thread when a request is made: its answer, on a service thread, checks
  // this and never the manager itself.
  std::weak_ptr<bool> Alive() const { return alive_; }

  plat::ScopedConnection grantListener_;
  std::vector<plat::ScopedConnection> tourneyListeners_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
