// The controller's leaderboard glue: a loaded board fills its cached table and is merged
// with the stored personal best in both directions.
#include <charconv>

#include "flow/GameManager.h"
#include "flow/Prefs.h"
#include "foundation/PlayerData.h"
#include "online/LeaderboardManager.h"

namespace {

// A row's score as a 32-bit integer; text that is no such number counts as 0.
std::int32_t RowScore(const std::map<std::string, std::string>& row) {
  const auto it = row.find("score");
  if (it == row.end()) return 0;
  std::int32_t value = 0;
  const char* end = it->second.data() + it->second.size();
  const auto [ptr, ec] = std::from_chars(it->second.data(), end, value);
  return ec == std::errc() && ptr == end ? value : 0;
}

bool InTable(Difficulty d) { return d >= 0 && d < kDifficultyCount; }

}  // namespace

int GameManager::AddScoreToLeaderboardHighscoreIfHigher(int score, Difficulty d) {
  if (!InTable(d)) return score;
  auto& table = Prefs::leaderboardHighscores[d];
  if (!table) table.emplace();
  const std::string me = LeaderboardManager::Instance().LeaderboardUserId;
  int result = score;
  auto it = table->find(me);
  if (it != table->end()) {
    const std::int32_t kept = RowScore(it->second);
    if (score > kept)
      it->second["score"] = std::to_string(score);
    else
      result = kept;
  } else {
    it = table->emplace(me, std::map<std::string, std::string>{{"score", std::to_string(score)}, {"user_id", me}}).first;
  }
  it->second["user"] = "Me";
  return result;
}

void GameManager::OnLeaderboardScoresLoaded(const LeaderboardBoard& board) {
  if (PlayerData::OnlyLocalHighScore()) return;
  LeaderboardManager& lm = LeaderboardManager::Instance();
  const Difficulty d = lm.getLeaderboardDifficulty(board);
  if (!InTable(d)) return;
  Prefs::LeaderboardRows table;
  for (const plat::LeaderboardScore& s : board.page.scores)
    table[s.userId] = {{"score", std::to_string(s.value)}, {"user", lm.GetUserNameByUsrId(s.userId)}, {"user_id", s.userId}};
  Prefs::leaderboardHighscores[d] = std::move(table);
  const int best = PlayerData::PersonalHighScoresGet(d);
  const int merged = AddScoreToLeaderboardHighscoreIfHigher(best, d);
  if (merged > best) PlayerData::PersonalHighScoresSet(d, merged);
  if (const auto& mine = board.page.localUserScore; mine && mine->value > merged) {
    // Held to what the 32-bit tables and the stored best can hold.
    const auto value = static_cast<int>(std::min<std::int64_t>(mine->value, INT32_MAX));
    lm.SetUserProfileToIdIfExists(mine->userId);
    AddScoreToLeaderboardHighscoreIfHigher(value, d);
    PlayerData::PersonalHighScoresSet(d, value);
  }
}
