// The tournament's seed and board records as the backend hands them to the game (the operator
// writes the seeds, other players the boards): no record faults; a refused read changes
// nothing; a seed record leaves the series between one and six games or as it was; a board
// keeps at most one row per child of the record plus the player's own, each row with its
// score, name and id, and the player's best never falls.
#include <memory>
#include <string>

#include "flow/Prefs.h"
#include "foundation/PlayerData.h"
#include "fuzz/FuzzSupport.h"
#include "online/FireBaseRealTimeDatabaseManager.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/BackendService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool once = [] {
    plat::SetLogSink([](plat::LogLevel, std::string_view) {});
    plat::SetPreferenceStore(std::make_shared<plat::MemoryPreferenceStore>());
    PlayerData::ForgetProcessState();
    return true;
  }();
  (void)once;
  if (size < 2) return 0;
  // The names the listeners use, one the game does not know, and none.
  static const char* const kNames[] = {"Child", "Easy", "Medium", "Hard", "Evil", "Armageddon", "Journey", ""};
  const std::string name = kNames[data[0] % 8];
  const bool board = (data[1] & 1) != 0;
  const std::string text = fuzz::Text(data + 2, size - 2);
  const auto parsed = plat::ParseJson(text);
  if (!parsed) return 0;
  const plat::BackendSnapshot snapshot{(data[1] & 2) ? "permission denied" : "", nlohmann::json(*parsed)};
  FireBaseRealTimeDatabaseManager& db = FireBaseRealTimeDatabaseManager::instance();

  std::array<std::int32_t, kDifficultyCount> seeds{}, games{}, bests{};
  for (int d = 0; d < kDifficultyCount; ++d) {
    seeds[d] = PlayerData::TourneySeedsGet(d);
    games[d] = PlayerData::TourneyNumberOfGamesGet(d);
    bests[d] = PlayerData::TourneyPersonalHighScoresGet(d);
  }
  const auto boards = Prefs::tourneyLeaderboardHighscores;

  if (board)
    db.OnFirebaseLeaderboardScoresLoaded(name, snapshot);
  else
    db.OnTourneySeedsChanged(name, snapshot);

  for (int d = 0; d < kDifficultyCount; ++d) {
    const std::int32_t now = PlayerData::TourneyNumberOfGamesGet(d);
    fuzz::Check(now == games[d] || (now >= 1 && now <= 6), "a series of more than six or fewer than one game", text);
    if (!snapshot.Ok()) {
      fuzz::Check(PlayerData::TourneySeedsGet(d) == seeds[d] && now == games[d], "a refused read changed a series", text);
      fuzz::Check(Prefs::tourneyLeaderboardHighscores[d] == boards[d], "a refused read changed a board", text);
    }
    if (board) {
      fuzz::Check(PlayerData::TourneyPersonalHighScoresGet(d) >= bests[d], "the player's best fell", text);
      fuzz::Check(PlayerData::TourneySeedsGet(d) == seeds[d], "a board changed a seed", text);
      const auto& rows = Prefs::tourneyLeaderboardHighscores[d];
      if (!rows || rows == boards[d]) continue;
      const std::size_t children = snapshot.value.is_object() ? snapshot.value.size() : 0;
      fuzz::Check(rows->size() <= children + 1, "a board with more rows than the record", text);
      for (const auto& row : *rows)
        fuzz::Check(row.second.count("score") && row.second.count("user") && row.second.count("user_id"),
                    "a board row without its score, name or id", text);
    }
  }
  return 0;
}
