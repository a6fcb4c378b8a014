// The seeded tournament's side of the realtime database: the seed records and the
// tournament boards the backend delivers, and the merge of the player's tournament best
// into the cached board with its write to the backend.
#include <charconv>

#include "flow/Prefs.h"
#include "foundation/PlayerData.h"
#include "online/FireBaseRealTimeDatabaseManager.h"
#include "platform/core/Json.h"
#include "platform/core/MainThreadDispatcher.h"

namespace {

constexpr std::pair<const char*, Difficulty> kTourneyNames[] = {
    {"Child", DIFF_CHILD}, {"Easy", DIFF_EASY}, {"Medium", DIFF_MEDIUM},
    {"Hard", DIFF_HARD},   {"Evil", DIFF_EVIL}, {"Armageddon", DIFF_ARMAGEDDON},
};

// A decimal integer given as text or as a JSON number; none for anything else.
std::optional<std::int32_t> DecimalOf(const nlohmann::json& v) {
  if (v.is_number_integer() || v.is_number_unsigned()) return plat::JsonGetInt32(nlohmann::json{{"v", v}}, "v");
  if (!v.is_string()) return std::nullopt;
  const std::string& text = v.get_ref<const std::string&>();
  std::int32_t value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (begin == end || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// A child's value as the row keeps it: text as it is, anything else as its JSON form.
std::string TextOf(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : plat::DumpJson(v); }

std::int32_t RowScore(const std::map<std::string, std::string>& row) {
  const auto it = row.find("score");
  return it == row.end() ? 0 : DecimalOf(nlohmann::json(it->second)).value_or(0);
}

}  // namespace

Difficulty FireBaseRealTimeDatabaseManager::GetDifficultyFromName(const std::string& name) {
  for (const auto& entry : kTourneyNames)
    if (name == entry.first) return entry.second;
  return DIFF_CHILD;
}

std::int32_t FireBaseRealTimeDatabaseManager::AddScoreToLeaderboardHighscoreIfHigher(std::int32_t score, Difficulty d) {
  if (d < 0 || d >= kDifficultyCount) return score;
  auto& table = Prefs::tourneyLeaderboardHighscores[d];
  if (!table) table.emplace();
  const std::string uid = PlayerData::FirebaseAuthUserId();
  bool changed = false, added = false;
  std::int32_t result = score;
  auto it = table->find(uid);
  if (it != table->end()) {
    const std::int32_t kept = RowScore(it->second);
    if (score > kept) {
      it->second["score"] = std::to_string(score);
      changed = true;
    } else {
      result = kept;
    }
  } else {
    it = table->emplace(uid, std::map<std::string, std::string>{{"score", std::to_string(score)},
                                                                {"user_id", PlayerData::userId()}})
             .first;
    changed = added = true;
  }
  it->second["user"] = "Me";
  // A first row with nothing scored yet (a board arriving before any tournament game) stays
  // in the cache only: writing it would put a zero under every player that ever opened the
  // game, and could land after a real best written meanwhile.
  if (changed && !(added && score <= 0)) WriteSocialTourneyScore(score, d);
  return result;
}

void FireBaseRealTimeDatabaseManager::OnTourneySeedsChanged(const std::string& name, const plat::BackendSnapshot& s) {
  if (!s.Ok() || !s.value.is_object()) return;
  const Difficulty d = GetDifficultyFromName(name);
  const auto seedValue = s.value.find("seed");
  if (seedValue == s.value.end()) return;
  const auto seed = DecimalOf(*seedValue);
  if (!seed || *seed == PlayerData::TourneySeedsGet(d)) return;
  PlayerData::TourneySeedsSet(d, *seed);
  for (int i = 0; i < kDifficultyCount; ++i) PlayerData::TourneyPersonalHighScoresSet(i, 0);
  Prefs::tourneyLeaderboardHighscores[d] = Prefs::LeaderboardRows{};
  std::int32_t games = 3;
  if (const auto count = s.value.find("numberOfGames"); count != s.value.end()) {
    const auto parsed = DecimalOf(*count);
    if (!parsed) return;  // the new seed stays, the count as it was
    games = *parsed;
  }
  // The score table of a series holds six games.
  PlayerData::TourneyNumberOfGamesSet(d, std::clamp(games, 1, kMaxTourneyGames));
}

void FireBaseRealTimeDatabaseManager::OnFirebaseLeaderboardScoresLoaded(const std::string& name,
                                                                        const plat::BackendSnapshot& s) {
  if (!s.Ok()) return;
  Difficulty d = DIFF_ARMAGEDDON;
  for (const auto& entry : kTourneyNames)
    if (name == entry.first) d = entry.second;
  Prefs::LeaderboardRows table;
  if (s.value.is_object()) {
    for (auto it = s.value.begin(); it != s.value.end(); ++it) {
      const nlohmann::json& child = *it;
      if (!child.is_object() || !child.contains("score")) break;
      if (!child.contains("user") || !child.contains("user_id") || !child.contains("FirebaseAuthUserId"))
        return;  // the cached board stays as it was
      table[TextOf(child["FirebaseAuthUserId"])] = {
          {"score", TextOf(child["score"])}, {"user", TextOf(child["user"])}, {"user_id", TextOf(child["user_id"])}};
    }
  }
  Prefs::tourneyLeaderboardHighscores[d] = std::move(table);
  const std::int32_t best = PlayerData::TourneyPersonalHighScoresGet(d);
  const std::int32_t merged = AddScoreToLeaderboardHighscoreIfHigher(best, d);
  if (merged > best) PlayerData::TourneyPersonalHighScoresSet(d, merged);
}

void FireBaseRealTimeDatabaseManager::addTourneyListeners() {
  if (TourneyListenersAdded) return;
  auto db = Database();
  if (!db) return;
  TourneyListenersAdded = true;
  for (const auto& entry : kTourneyNames) {
    const std::string name = entry.first;
    tourneyListeners_.emplace_back(db->Listen("tourney_seeds/" + name, [this, name, alive = Alive()](const plat::BackendSnapshot& s) {
      plat::MainThreadDispatcher::Instance().EnqueueWhileAlive(alive, [this, name, s] { OnTourneySeedsChanged(name, s); });
    }));
    tourneyListeners_.emplace_back(db->Listen("tourney_scores/" + name, [this, name, alive = Alive()](const plat::BackendSnapshot& s) {
      plat::MainThreadDispatcher::Instance().EnqueueWhileAlive(alive, [this, name, s] { OnFirebaseLeaderboardScoresLoaded(name, s); });
    }));
  }
}
