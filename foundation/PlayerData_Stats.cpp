// Counters, per-difficulty and per-player statistics, and the local high-score tables.
#include "foundation/PlayerData.h"
#include "foundation/PlayerDataAccess.h"
#include "foundation/PlayerPrefsEx.h"

using namespace playerdata_detail;

// Keeps the player's statistics and local high-score tables in the preference store and gives the
// rest of the program typed access to them. The constants below tie a stored key to its
// dimensions, and the array and table accessors hand their work to those constants, while single
// values go through helpers such as IntD and SetInt. The three static tables here are the only
// state held in memory: they carry one copy of the score tables between
// SaveTmpSavedLocalHighScoreData and LoadTmpSavedLocalHighScoreData. A load does something only
// after a save has filled them.
PlayerData::IntTable PlayerData::tmpSavedHighScore;
PlayerData::StringTable PlayerData::tmpSavedScoreName;
PlayerData::BoolTable PlayerData::tmpSavedScoreCheeseName;

namespace {

// These descriptors are constexpr, so they are built at compile time and creating them reads
// nothing from the store. A key or size used here must therefore be a constant expression itself.
constexpr IntArray kGamesPlayedDiff{PlayerData::KEY_GAMES_PLAYED_DIFF, PlayerData::kStatsDifficultyCount};
constexpr IntArray kGamesWonDiff{PlayerData::KEY_GAMES_WON_DIFF, PlayerData::kStatsDifficultyCount};
// Ten slots although there are eight players: the stored arrays have always had ten.
constexpr IntArray kPlayerGamesPlayed{PlayerData::KEY_PLAYER_GAMES_PLAYED, 10};
// Kept at the same ten slots as the games-played array, so one player index addresses both.
constexpr IntArray kPlayerGamesWon{PlayerData::KEY_PLAYER_GAMES_WON, 10};
// The tournament arrays are declared with kPlayerCount slots, not ten. An index such as 9 is
// within the two arrays above but past the eight players these three are sized for.
constexpr IntArray kTournWins{PlayerData::KEY_TOURN_WINS, PlayerData::kPlayerCount};
constexpr IntArray kTournLosses{PlayerData::KEY_TOURN_LOSSES, PlayerData::kPlayerCount};
constexpr IntArray kTournTies{PlayerData::KEY_TOURN_TIES, PlayerData::kPlayerCount};
// This array and the three after it are sized by kDifficultyCount, a different constant from the
// kStatsDifficultyCount used for games played and won. Check an index against the right one before
// carrying it from one group to the other.
constexpr IntArray kPersonalHighScores{PlayerData::KEY_PERSONAL_HIGH_SCORES, kDifficultyCount};
constexpr IntArray kTourneyPersonalHighScores{PlayerData::KEY_TOURNEY_PERSONAL_HIGH_SCORES, kDifficultyCount};
constexpr IntArray kTourneySeeds{PlayerData::KEY_TOURNEY_SEEDS, kDifficultyCount};
constexpr IntArray kTourneyNumberOfGames{PlayerData::KEY_TOURNEY_NUMBER_OF_GAMES, kDifficultyCount};

// The outer dimension is the player and the inner one the difficulty, so each player owns a row of
// kStatsDifficultyCount counters.
constexpr IntRows kPlayerGamesPlayedDiff{PlayerData::KEY_PLAYER_GAMES_PLAYED_DIFF, PlayerData::kPlayerCount,
                                         PlayerData::kStatsDifficultyCount, 0};
constexpr IntRows kPlayerGamesWonDiff{PlayerData::KEY_PLAYER_GAMES_WON_DIFF, PlayerData::kPlayerCount,
                                      PlayerData::kStatsDifficultyCount, 0};
// The scores, names and cheese flags share one shape, rows by difficulty index and columns by
// rank. One entry is spread over the same cell of all three, so their dimensions have to change
// together.
constexpr IntRows kHighScore{PlayerData::KEY_HIGH_SCORE, PlayerData::kScoreTableRows, PlayerData::kScoreTableRanks, 0};
constexpr TextRows kScoreName{PlayerData::KEY_SCORE_NAME, PlayerData::kScoreTableRows, PlayerData::kScoreTableRanks,
                              PlayerData::NOBODY};
// The flags are stored as integers. The ScoreCheese methods convert them, writing 1 for true and 0
// for false.
constexpr IntRows kScoreCheese{PlayerData::KEY_SCORE_CHEESE, PlayerData::kScoreTableRows, PlayerData::kScoreTableRanks, 0};

}  // namespace

// Empties only the in-memory copies and leaves the stored tables as they are. Afterwards
// LoadTmpSavedLocalHighScoreData restores nothing until a new save has been made, because it skips
// empty copies.
void playerdata_detail::ForgetStatsCaches() {
  PlayerData::tmpSavedHighScore.clear();
  PlayerData::tmpSavedScoreName.clear();
  PlayerData::tmpSavedScoreCheeseName.clear();
}

// ---- Counters and dates ----------------------------------------------------------------
std::int32_t PlayerData::TotalGames() { return IntD(KEY_TOTAL_GAMES, 0); }
// As with the other overloaded pairs in this section, the call without an argument reads and the
// call with one replaces the value. To count up, a caller reads, adds and writes back:
// TotalGames(TotalGames() + 1).
void PlayerData::TotalGames(std::int32_t value) { SetInt(KEY_TOTAL_GAMES, value); }
std::int32_t PlayerData::GamesPlayed() { return IntD(KEY_GAMES_PLAYED, 0); }
void PlayerData::GamesPlayed(std::int32_t value) { SetInt(KEY_GAMES_PLAYED, value); }
std::int32_t PlayerData::GamesWon() { return IntD(KEY_GAMES_WON, 0); }
void PlayerData::GamesWon(std::int32_t value) { SetInt(KEY_GAMES_WON, value); }
std::int32_t PlayerData::ActiveDaysInARow() { return IntD(KEY_ACTIVE_DAYS_IN_A_ROW, 0); }
void PlayerData::ActiveDaysInARow(std::int32_t value) { SetInt(KEY_ACTIVE_DAYS_IN_A_ROW, value); }
std::int32_t PlayerData::TotalActiveDaysSinceInstall() { return IntD(KEY_TOTAL_ACTIVE_DAYS_SINCE_INSTALL, 0); }
void PlayerData::TotalActiveDaysSinceInstall(std::int32_t value) { SetInt(KEY_TOTAL_ACTIVE_DAYS_SINCE_INSTALL, value); }
plat::Ticks PlayerData::InstallDate() {
  // Reading has a side effect the first time: if the key is missing, the current UTC time is
  // stored before it is read back. Later calls find the key and return that same date, so the
  // first call fixes the install date unless the setter has done so already.
  if (!Store().HasKey(KEY_INSTALL_DATE)) SetDate(KEY_INSTALL_DATE, plat::GetClock().UtcNow());
  return DateM(KEY_INSTALL_DATE);
}
void PlayerData::InstallDate(plat::Ticks value) { SetDate(KEY_INSTALL_DATE, value); }
// Unlike InstallDate, this getter does not stamp the current time when the key is missing; the
// result is whatever DateM gives.
plat::Ticks PlayerData::LastActiveDate() { return DateM(KEY_LAST_ACTIVE_DATE); }
void PlayerData::LastActiveDate(plat::Ticks value) { SetDate(KEY_LAST_ACTIVE_DATE, value); }

// ---- Statistics arrays -----------------------------------------------------------------
std::vector<std::int32_t> PlayerData::GamesPlayedDiff() { return kGamesPlayedDiff.Read(); }
void PlayerData::GamesPlayedDiff(const std::vector<std::int32_t>& value) { kGamesPlayedDiff.Write(value); }
// Without an argument this is the same whole-array read as GamesPlayedDiff(). With a difficulty,
// the overload below returns a single counter.
std::vector<std::int32_t> PlayerData::GamesPlayedDiffGet() { return kGamesPlayedDiff.Read(); }
std::int32_t PlayerData::GamesPlayedDiffGet(int difficulty) { return kGamesPlayedDiff.Get(difficulty); }
// Set replaces the counter, while Increment below takes an amount to add to it. Mixing them up
// turns a count of 12 into 1 when a caller means to add one game.
void PlayerData::GamesPlayedDiffSet(int difficulty, std::int32_t count) { kGamesPlayedDiff.Set(difficulty, count); }
void PlayerData::GamesPlayedDiffIncrement(int difficulty, std::int32_t amount) { kGamesPlayedDiff.Increment(difficulty, amount); }
int PlayerData::GamesPlayedDiffLength() { return kGamesPlayedDiff.Length(); }

// Games won live under their own key, and changing them does not touch games played. A win at
// difficulty 2 therefore takes two calls, GamesPlayedDiffIncrement(2, 1) and
// GamesWonDiffIncrement(2, 1).
std::vector<std::int32_t> PlayerData::GamesWonDiff() { return kGamesWonDiff.Read(); }
void PlayerData::GamesWonDiff(const std::vector<std::int32_t>& value) { kGamesWonDiff.Write(value); }
std::vector<std::int32_t> PlayerData::GamesWonDiffGet() { return kGamesWonDiff.Read(); }
std::int32_t PlayerData::GamesWonDiffGet(int difficulty) { return kGamesWonDiff.Get(difficulty); }
void PlayerData::GamesWonDiffSet(int difficulty, std::int32_t count) { kGamesWonDiff.Set(difficulty, count); }
void PlayerData::GamesWonDiffIncrement(int difficulty, std::int32_t amount) { kGamesWonDiff.Increment(difficulty, amount); }
int PlayerData::GamesWonDiffLength() { return kGamesWonDiff.Length(); }

// These totals are stored apart from the per-difficulty rows of PlayerGamesPlayedDiff. Nothing
// here derives one from the other, so code that records a game must update both if they are to
// agree.
std::vector<std::int32_t> PlayerData::PlayerGamesPlayed() { return kPlayerGamesPlayed.Read(); }
void PlayerData::PlayerGamesPlayed(const std::vector<std::int32_t>& value) { kPlayerGamesPlayed.Write(value); }
std::int32_t PlayerData::PlayerGamesPlayedGet(int player) { return kPlayerGamesPlayed.Get(player); }
void PlayerData::PlayerGamesPlayedSet(int player, std::int32_t count) { kPlayerGamesPlayed.Set(player, count); }
void PlayerData::PlayerGamesPlayedIncrement(int player, std::int32_t amount) { kPlayerGamesPlayed.Increment(player, amount); }
int PlayerData::PlayerGamesPlayedLength() { return kPlayerGamesPlayed.Length(); }

std::vector<std::int32_t> PlayerData::PlayerGamesWon() { return kPlayerGamesWon.Read(); }
void PlayerData::PlayerGamesWon(const std::vector<std::int32_t>& value) { kPlayerGamesWon.Write(value); }
std::int32_t PlayerData::PlayerGamesWonGet(int player) { return kPlayerGamesWon.Get(player); }
void PlayerData::PlayerGamesWonSet(int player, std::int32_t count) { kPlayerGamesWon.Set(player, count); }
void PlayerData::PlayerGamesWonIncrement(int player, std::int32_t amount) { kPlayerGamesWon.Increment(player, amount); }
int PlayerData::PlayerGamesWonLength() { return kPlayerGamesWon.Length(); }

// Wins, losses and ties are three independent arrays indexed by player. Correcting a result means
// lowering one and raising another, since no method here moves a count between them.
std::vector<std::int32_t> PlayerData::TournWins() { return kTournWins.Read(); }
void PlayerData::TournWins(const std::vector<std::int32_t>& value) { kTournWins.Write(value); }
std::int32_t PlayerData::TournWinsGet(int player) { return kTournWins.Get(player); }
void PlayerData::TournWinsSet(int player, std::int32_t count) { kTournWins.Set(player, count); }
void PlayerData::TournWinsIncrement(int player, std::int32_t amount) { kTournWins.Increment(player, amount); }
int PlayerData::TournWinsLength() { return kTournWins.Length(); }

std::vector<std::int32_t> PlayerData::TournLosses() { return kTournLosses.Read(); }
void PlayerData::TournLosses(const std::vector<std::int32_t>& value) { kTournLosses.Write(value); }
std::int32_t PlayerData::TournLossesGet(int player) { return kTournLosses.Get(player); }
void PlayerData::TournLossesSet(int player, std::int32_t count) { kTournLosses.Set(player, count); }
void PlayerData::TournLossesIncrement(int player, std::int32_t amount) { kTournLosses.Increment(player, amount); }
int PlayerData::TournLossesLength() { return kTournLosses.Length(); }

std::vector<std::int32_t> PlayerData::TournTies() { return kTournTies.Read(); }
void PlayerData::TournTies(const std::vector<std::int32_t>& value) { kTournTies.Write(value); }
std::int32_t PlayerData::TournTiesGet(int player) { return kTournTies.Get(player); }
void PlayerData::TournTiesSet(int player, std::int32_t count) { kTournTies.Set(player, count); }
void PlayerData::TournTiesIncrement(int player, std::int32_t amount) { kTournTies.Increment(player, amount); }
int PlayerData::TournTiesLength() { return kTournTies.Length(); }

// ---- Per-player rows by difficulty ------------------------------------------------------
PlayerData::IntTable PlayerData::PlayerGamesPlayedDiff() { return kPlayerGamesPlayedDiff.ReadAll(); }
// Replaces the whole table, so the outer vector must be ordered by player and each inner one by
// difficulty.
void PlayerData::PlayerGamesPlayedDiff(const IntTable& value) { kPlayerGamesPlayedDiff.WriteAll(value); }
std::int32_t PlayerData::PlayerGamesPlayedDiffGet(int player, int difficulty) { return kPlayerGamesPlayedDiff.Get(player, difficulty); }
// Player comes first and difficulty second. Both are plain ints, so the compiler accepts swapped
// arguments without complaint.
void PlayerData::PlayerGamesPlayedDiffSet(int player, int difficulty, std::int32_t count) { kPlayerGamesPlayedDiff.Set(player, difficulty, count); }
void PlayerData::PlayerGamesPlayedDiffIncrement(int player, int difficulty, std::int32_t amount) { kPlayerGamesPlayedDiff.Increment(player, difficulty, amount); }
PlayerData::IntTable PlayerData::PlayerGamesWonDiff() { return kPlayerGamesWonDiff.ReadAll(); }
void PlayerData::PlayerGamesWonDiff(const IntTable& value) { kPlayerGamesWonDiff.WriteAll(value); }
std::int32_t PlayerData::PlayerGamesWonDiffGet(int player, int difficulty) { return kPlayerGamesWonDiff.Get(player, difficulty); }
void PlayerData::PlayerGamesWonDiffSet(int player, int difficulty, std::int32_t count) { kPlayerGamesWonDiff.Set(player, difficulty, count); }
void PlayerData::PlayerGamesWonDiffIncrement(int player, int difficulty, std::int32_t amount) { kPlayerGamesWonDiff.Increment(player, difficulty, amount); }

// ---- Local high-score tables -----------------------------------------------------------
PlayerData::IntTable PlayerData::HighScore() { return kHighScore.ReadAll(); }
void PlayerData::HighScore(const IntTable& value) { kHighScore.WriteAll(value); }
std::int32_t PlayerData::HighScoreGet(int difficultyIndex, int rank) { return kHighScore.Get(difficultyIndex, rank); }
// Writes one cell only: nothing here sorts, shifts lower ranks down or touches the name and flag.
// To insert an entry at rank 2, the caller first moves the entries from rank 2 on, then sets
// score, name and flag for that rank.
void PlayerData::HighScoreSet(int difficultyIndex, int rank, std::int32_t score) { kHighScore.Set(difficultyIndex, rank, score); }

PlayerData::StringTable PlayerData::scoreName() { return kScoreName.ReadAll(); }
void PlayerData::scoreName(const StringTable& value) { kScoreName.WriteAll(value); }
std::string PlayerData::ScoreNameGet(int difficultyIndex, int rank) { return kScoreName.Get(difficultyIndex, rank); }
// The name belongs to the score at the same difficulty index and rank, so set it whenever
// HighScoreSet changes that cell.
void PlayerData::ScoreNameSet(int difficultyIndex, int rank, const std::string& name) { kScoreName.Set(difficultyIndex, rank, name); }

PlayerData::BoolTable PlayerData::ScoreCheese() {
  BoolTable table;
  // Converts row by row, which keeps the row and rank positions of the integer table.
  for (auto& row : kScoreCheese.ReadAll()) table.push_back(IntArrayToBoolArray(row));
  return table;
}
void PlayerData::ScoreCheese(const BoolTable& value) {
  IntTable table;
  for (auto& row : value) table.push_back(BoolArrayToIntArray(row));
  // The table is converted completely before this single write, so the store is not involved while
  // rows are still being built.
  kScoreCheese.WriteAll(table);
}
// Uses the same test as IntArrayToBoolArray, so reading one flag and reading the whole table
// agree. A stored 2 is false either way.
bool PlayerData::ScoreCheeseGet(int difficultyIndex, int rank) { return kScoreCheese.Get(difficultyIndex, rank) == 1; }
void PlayerData::ScoreCheeseSet(int difficultyIndex, int rank, bool flag) { kScoreCheese.Set(difficultyIndex, rank, flag ? 1 : 0); }

// Only exactly 1 counts as true, so {0, 1, 2} becomes {false, true, false}. PlayerPrefsEx::GetBool
// is looser and takes any positive number as true.
std::vector<bool> PlayerData::IntArrayToBoolArray(const std::vector<std::int32_t>& value) {
  std::vector<bool> out;
  for (auto v : value) out.push_back(v == 1);
  return out;
}
// Writes true as 1, the one value that IntArrayToBoolArray reads as true. A round trip normalises
// other numbers: a stored 2 is read as false and written back as 0.
std::vector<std::int32_t> PlayerData::BoolArrayToIntArray(const std::vector<bool>& value) {
  std::vector<std::int32_t> out;
  for (bool v : value) out.push_back(v ? 1 : 0);
  return out;
}

std::string PlayerData::LastScoreName() { return TextD(KEY_LAST_SCORE_NAME, "Anonymous"); }
void PlayerData::LastScoreName(const std::string& value) { SetText(KEY_LAST_SCORE_NAME, value); }
// The fallback is 99, not the 0 used for the counters, so callers must not expect 0 to mean that
// no rank was stored.
std::int32_t PlayerData::LastRank() { return IntD(KEY_LAST_RANK, 99); }
void PlayerData::LastRank(std::int32_t value) { SetInt(KEY_LAST_RANK, value); }
// The fallback 0 is also a usable index, so the result alone does not tell a stored 0 from a
// missing value.
std::int32_t PlayerData::LastHighScoreDifficultyIndex() { return IntD(KEY_LAST_HIGH_SCORE_DIFFICULTY_INDEX, 0); }
void PlayerData::LastHighScoreDifficultyIndex(std::int32_t value) { SetInt(KEY_LAST_HIGH_SCORE_DIFFICULTY_INDEX, value); }
// Uses the same fallback of 99 as LastRank, under a key of its own.
std::int32_t PlayerData::CurrScoreEntry() { return IntD(KEY_CURR_SCORE_ENTRY, 99); }
void PlayerData::CurrScoreEntry(std::int32_t value) { SetInt(KEY_CURR_SCORE_ENTRY, value); }

// ---- Personal bests and tournament arrays ----------------------------------------------
std::vector<std::int32_t> PlayerData::PersonalHighScores() { return kPersonalHighScores.Read(); }
void PlayerData::PersonalHighScores(const std::vector<std::int32_t>& value) { kPersonalHighScores.Write(value); }
std::int32_t PlayerData::PersonalHighScoresGet(int difficulty) { return kPersonalHighScores.Get(difficulty); }
// Stores the score without comparing it to the present one. With 500 stored, setting 300 leaves
// 300, so the caller must check that the new score is better.
void PlayerData::PersonalHighScoresSet(int difficulty, std::int32_t score) { kPersonalHighScores.Set(difficulty, score); }
int PlayerData::PersonalHighScoresLength() { return kPersonalHighScores.Length(); }

std::vector<std::int32_t> PlayerData::TourneyPersonalHighScores() { return kTourneyPersonalHighScores.Read(); }
void PlayerData::TourneyPersonalHighScores(const std::vector<std::int32_t>& value) { kTourneyPersonalHighScores.Write(value); }
std::int32_t PlayerData::TourneyPersonalHighScoresGet(int difficulty) { return kTourneyPersonalHighScores.Get(difficulty); }
// Kept under a separate key from PersonalHighScores, so a tournament score does not alter the
// ordinary best. Here too the caller does the comparison.
void PlayerData::TourneyPersonalHighScoresSet(int difficulty, std::int32_t score) { kTourneyPersonalHighScores.Set(difficulty, score); }
int PlayerData::TourneyPersonalHighScoresLength() { return kTourneyPersonalHighScores.Length(); }

// Seeds, tournament bests and numbers of games are sized alike, so one difficulty index selects
// matching entries in all three arrays. Replacing a seed does not reset the other two.
std::vector<std::int32_t> PlayerData::TourneySeeds() { return kTourneySeeds.Read(); }
void PlayerData::TourneySeeds(const std::vector<std::int32_t>& value) { kTourneySeeds.Write(value); }
std::int32_t PlayerData::TourneySeedsGet(int difficulty) { return kTourneySeeds.Get(difficulty); }
void PlayerData::TourneySeedsSet(int difficulty, std::int32_t seed) { kTourneySeeds.Set(difficulty, seed); }
int PlayerData::TourneySeedsLength() { return kTourneySeeds.Length(); }

std::vector<std::int32_t> PlayerData::TourneyNumberOfGames() { return kTourneyNumberOfGames.Read(); }
void PlayerData::TourneyNumberOfGames(const std::vector<std::int32_t>& value) { kTourneyNumberOfGames.Write(value); }
std::int32_t PlayerData::TourneyNumberOfGamesGet(int difficulty) { return kTourneyNumberOfGames.Get(difficulty); }
void PlayerData::TourneyNumberOfGamesSet(int difficulty, std::int32_t count) { kTourneyNumberOfGames.Set(difficulty, count); }
int PlayerData::TourneyNumberOfGamesLength() { return kTourneyNumberOfGames.Length(); }

// ---- Copies of the tables --------------------------------------------------------------
void PlayerData::SaveTmpSavedLocalHighScoreData() {
  // Takes the copies from the stored tables and overwrites any earlier ones, so only the latest
  // save can be restored. They live in static memory and are gone when the process ends.
  tmpSavedHighScore = HighScore();
  tmpSavedScoreName = scoreName();
  // The three tables are copied together because a score, its name and its flag are matched only
  // by position.
  tmpSavedScoreCheeseName = ScoreCheese();
}

void PlayerData::LoadTmpSavedLocalHighScoreData() {
  // The empty checks keep a load without a prior save from overwriting stored tables with nothing.
  // The copies are not cleared after use, so the same state can be restored again.
  if (!tmpSavedHighScore.empty()) HighScore(tmpSavedHighScore);
  if (!tmpSavedScoreName.empty()) scoreName(tmpSavedScoreName);
  if (!tmpSavedScoreCheeseName.empty()) ScoreCheese(tmpSavedScoreCheeseName);
}
