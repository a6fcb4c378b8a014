// The tournament's seed and board updates from the backend, and the merge of the player's
// tournament best into the cached board with its write.
#include "OnlineTestSupport.h"
#include "flow/Prefs.h"

namespace {

using nlohmann::json;

class TourneyUpdatesTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    Prefs::Reset();
  }
  void TearDown() override {
    Prefs::Reset();
    OnlineTest::TearDown();
  }
  static plat::BackendSnapshot Value(const json& v) { return {"", v}; }
  FireBaseRealTimeDatabaseManager& db() { return FireBaseRealTimeDatabaseManager::instance(); }
  // A signed-in run, so that writes reach the backend.
  std::string SignedIn() {
    StartBackend();
    EXPECT_TRUE(Pump([] { return !PlayerData::FirebaseAuthUserId().empty(); }));
    return PlayerData::FirebaseAuthUserId();
  }
};

TEST_F(TourneyUpdatesTest, SeedRecords) {
  for (int d = 0; d < kDifficultyCount; ++d) PlayerData::TourneyPersonalHighScoresSet(d, 100 + d);
  Prefs::tourneyLeaderboardHighscores[DIFF_HARD] = Prefs::LeaderboardRows{{"x", {{"score", "5"}}}};
  Prefs::tourneyLeaderboardHighscores[DIFF_EASY] = Prefs::LeaderboardRows{{"x", {{"score", "5"}}}};

  db().OnTourneySeedsChanged("Easy", Value({{"seed", "1000"}}));
  EXPECT_EQ(PlayerData::TourneySeedsGet(DIFF_EASY), 1000);
  EXPECT_EQ(PlayerData::TourneyNumberOfGamesGet(DIFF_EASY), 3) << "three games when the record has no count";
  for (int d = 0; d < kDifficultyCount; ++d) EXPECT_EQ(PlayerData::TourneyPersonalHighScoresGet(d), 0);
  EXPECT_TRUE(Prefs::tourneyLeaderboardHighscores[DIFF_EASY]->empty());
  EXPECT_EQ(Prefs::tourneyLeaderboardHighscores[DIFF_HARD]->size(), 1u) << "only the seed's board empties";

  struct Case {
    const char* what;
    std::string name;
    json record;
    Difficulty d;
    int seed, games;
  };
  const Case cases[] = {
      {"the same seed again changes nothing, the count neither", "Easy", {{"seed", "1000"}, {"numberOfGames", "5"}},
       DIFF_EASY, 1000, 3},
      {"a count and a seed as numbers", "Medium", {{"seed", 77}, {"numberOfGames", 4}}, DIFF_MEDIUM, 77, 4},
      {"fifty games are held to six", "Hard", {{"seed", "5"}, {"numberOfGames", "50"}}, DIFF_HARD, 5, 6},
      {"no games are held to one", "Evil", {{"seed", "6"}, {"numberOfGames", "0"}}, DIFF_EVIL, 6, 1},
      {"a bad count keeps the new seed and the old count", "Armageddon", {{"seed", "8"}, {"numberOfGames", "many"}},
       DIFF_ARMAGEDDON, 8, 0},
      {"a bad seed is abandoned", "Child", {{"seed", "12x"}}, DIFF_CHILD, 0, 0},
      {"no seed is abandoned", "Child", {{"numberOfGames", "2"}}, DIFF_CHILD, 0, 0},
      {"an unknown name is Child's", "Journey", {{"seed", "-3"}}, DIFF_CHILD, -3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what).rfind("a bad count", 0) == 0) PlayerData::TourneyPersonalHighScoresSet(DIFF_EVIL, 9);
    db().OnTourneySeedsChanged(c.name, Value(c.record));
    EXPECT_EQ(PlayerData::TourneySeedsGet(c.d), c.seed);
    EXPECT_EQ(PlayerData::TourneyNumberOfGamesGet(c.d), c.games);
  }
  EXPECT_EQ(PlayerData::TourneyPersonalHighScoresGet(DIFF_EVIL), 0) << "the bad count still cleared the bests";
  db().OnTourneySeedsChanged("Easy", plat::BackendSnapshot{"permission denied", json{{"seed", "3"}}});
  EXPECT_EQ(PlayerData::TourneySeedsGet(DIFF_EASY), 1000);
}

// The boards arrive through the listeners the sign-in attaches.
TEST_F(TourneyUpdatesTest, BoardsAndTheBestWrittenOnlyWhenItRises) {
  const std::string uid = SignedIn();
  auto row = [](const std::string& score, const std::string& id) {
    return json{{"score", score}, {"user", "P" + id}, {"user_id", "game-" + id}, {"FirebaseAuthUserId", id}};
  };
  auto& boards = Prefs::tourneyLeaderboardHighscores;
  // The walk ends at the first child without a score; the player's row is added to the cache,
  // but with nothing scored yet it is not written.
  Put("tourney_scores/Easy", json{{"a", row("50", "a")}, {"b", {{"user", "x"}}}, {"c", row("70", "c")}});
  ASSERT_TRUE(Pump([&] { return boards[DIFF_EASY] && boards[DIFF_EASY]->count("a") == 1; }));
  Settle();
  EXPECT_TRUE(Tree("tourney_scores/Easy/" + uid).is_null());
  EXPECT_EQ(boards[DIFF_EASY]->size(), 2u);
  EXPECT_EQ(boards[DIFF_EASY]->count("c"), 0u);
  EXPECT_EQ(boards[DIFF_EASY]->at("a").at("user"), "Pa");
  EXPECT_EQ(boards[DIFF_EASY]->at(uid).at("user"), "Me");
  EXPECT_EQ(boards[DIFF_EASY]->at(uid).at("user_id"), PlayerData::userId());

  // A child with a score but without a user abandons the update: the board stays.
  Put("tourney_scores/Easy", json{{"a", row("60", "a")}, {"b", {{"score", "1"}, {"user_id", "u"}, {"FirebaseAuthUserId", "b"}}}});
  Settle();
  EXPECT_EQ(boards[DIFF_EASY]->at("a").at("score"), "50");

  // A row of the player above the stored best raises the best; a score at or below it
  // writes nothing, a higher one is written.
  Put("tourney_scores/Hard", json{{uid, row("800", uid)}});
  ASSERT_TRUE(Pump([] { return PlayerData::TourneyPersonalHighScoresGet(DIFF_HARD) == 800; }));
  EXPECT_EQ(db().AddScoreToLeaderboardHighscoreIfHigher(500, DIFF_HARD), 800);
  Settle();
  EXPECT_EQ(Tree("tourney_scores/Hard/" + uid).value("score", ""), "800");
  EXPECT_EQ(db().AddScoreToLeaderboardHighscoreIfHigher(900, DIFF_HARD), 900);
  EXPECT_EQ(boards[DIFF_HARD]->at(uid).at("score"), "900");
  ASSERT_TRUE(Pump([&] { return Tree("tourney_scores/Hard/" + uid).value("score", "") == "900"; }));

  // Any other name is Armageddon's board.
  db().OnFirebaseLeaderboardScoresLoaded("Puzzle", Value({{"q", row("1", "q")}}));
  EXPECT_EQ(boards[DIFF_ARMAGEDDON]->count("q"), 1u);
}

}  // namespace
