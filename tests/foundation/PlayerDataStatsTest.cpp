/*
 * Exercises the statistics counters and the high-score tables that PlayerData keeps in the store.
 * A plain array is one "|"-joined string under one key, while a table uses one such string per
 * row, with the row number at the end of the key. Tests set single elements or whole tables and
 * compare them with the raw text, or put damaged text into the store to fix how short, long or
 * unreadable rows are read and repaired. LocalScores and the temporary copies are tested on top of
 * the same tables, so a change to table access affects them too.
 */
#include <limits>

#include "foundation/LocalScores.h"
#include "foundation/PlayerData.h"
#include "platform/core/Json.h"
#include "tests/foundation/PlayerDataTest.h"

namespace {

using P = PlayerData;

TEST_F(PlayerDataTest, StatisticKeysDefaultsAndRoundTrip) {
  // The time of day is not round, so a date cut to whole days or minutes on its way through the
  // store would fail to match.
  const plat::Ticks day = plat::CivilToTicks({2025, 12, 24, 18, 0, 1, 5});
  // Not all defaults are zero or empty: the score name starts as "Anonymous", and LastRank and
  // CurrScoreEntry start at 99.
  CheckKeyTable({
      Key<std::int32_t>("TotalGames", P::TotalGames, P::TotalGames, 0, 31, D),
      Key<std::int32_t>("GamesPlayed", P::GamesPlayed, P::GamesPlayed, 0, 30, D),
      Key<std::int32_t>("GamesWon", P::GamesWon, P::GamesWon, 0, 12, D),
      Key<std::int32_t>("ActiveDaysInARow", P::ActiveDaysInARow, P::ActiveDaysInARow, 0, 3, D),
      Key<std::int32_t>("TotalActiveDaysSinceInstall", P::TotalActiveDaysSinceInstall, P::TotalActiveDaysSinceInstall, 0, 40, D),
      Key<plat::Ticks>("LastActiveDate", P::LastActiveDate, P::LastActiveDate, 0, day, D),
      TextKey("LastScoreName", P::LastScoreName, P::LastScoreName, "Anonymous", "Zed", D),
      Key<std::int32_t>("LastRank", P::LastRank, P::LastRank, 99, 3, D),
      Key<std::int32_t>("LastHSDiffIdx", P::LastHighScoreDifficultyIndex, P::LastHighScoreDifficultyIndex, 0, 8, D),
      Key<std::int32_t>("CurrScoreEntry", P::CurrScoreEntry, P::CurrScoreEntry, 99, 4, D),
  });
}

TEST_F(PlayerDataTest, InstallDateIsTheFirstRead) {
  const plat::Ticks first = PlayerData::InstallDate();
  EXPECT_EQ(first, clock_->UtcNow());
  // The clock moves on before the second read, so an accessor that returned the current time in
  // place of the stored date would fail.
  clock_->Advance(86'400'000);
  EXPECT_EQ(PlayerData::InstallDate(), first);
  Restart();
  EXPECT_EQ(PlayerData::InstallDate(), first);
  // The date is stored as the tick count in decimal text.
  EXPECT_EQ(Text("InstallDate"), std::to_string(first));
}

// Describes one array by plain function pointers, which works because the accessors are static. A
// new array needs only one more row in the table below to get all the checks.
struct ArrayOps {
  const char* key;
  // Number of elements when nothing is stored; longer stored text can exceed it.
  int length;
  std::int32_t (*get)(int);
  void (*set)(int, std::int32_t);
  void (*increment)(int, std::int32_t);  // none for the score arrays
  int (*size)();
};

TEST_F(PlayerDataTest, StatisticArraysElementOperations) {
  const ArrayOps arrays[] = {
      {"GamesPlayedDiff", 10, P::GamesPlayedDiffGet, P::GamesPlayedDiffSet, P::GamesPlayedDiffIncrement, P::GamesPlayedDiffLength},
      {"GamesWonDiff", 10, P::GamesWonDiffGet, P::GamesWonDiffSet, P::GamesWonDiffIncrement, P::GamesWonDiffLength},
      {"PlayerGamesPlayed", 10, P::PlayerGamesPlayedGet, P::PlayerGamesPlayedSet, P::PlayerGamesPlayedIncrement, P::PlayerGamesPlayedLength},
      {"PlayerGamesWon", 10, P::PlayerGamesWonGet, P::PlayerGamesWonSet, P::PlayerGamesWonIncrement, P::PlayerGamesWonLength},
      {"TournWins", 8, P::TournWinsGet, P::TournWinsSet, P::TournWinsIncrement, P::TournWinsLength},
      {"TournLosses", 8, P::TournLossesGet, P::TournLossesSet, P::TournLossesIncrement, P::TournLossesLength},
      {"TournTies", 8, P::TournTiesGet, P::TournTiesSet, P::TournTiesIncrement, P::TournTiesLength},
      {"PersonalHighScores", 9, P::PersonalHighScoresGet, P::PersonalHighScoresSet, nullptr, P::PersonalHighScoresLength},
      {"TourneyPersonalHighScores", 9, P::TourneyPersonalHighScoresGet, P::TourneyPersonalHighScoresSet, nullptr, P::TourneyPersonalHighScoresLength},
      {"TourneySeeds", 9, P::TourneySeedsGet, P::TourneySeedsSet, nullptr, P::TourneySeedsLength},
      {"TourneyNumberOfGames", 9, P::TourneyNumberOfGamesGet, P::TourneyNumberOfGamesSet, nullptr, P::TourneyNumberOfGamesLength},
  };
  PlayerData::TexFilter();
  for (const auto& a : arrays) {
    SCOPED_TRACE(a.key);
    const int last = a.length - 1;
    EXPECT_EQ(a.get(last), 0);
    EXPECT_EQ(a.size(), a.length);
    // Neither the read nor the length query may create the key.
    EXPECT_FALSE(Has(a.key));
    a.set(last, 5);
    // Writing one element stores the whole array: with eight elements the expected text is
    // "0|0|0|0|0|0|0|5".
    std::string expected;
    for (int i = 0; i < a.length; ++i) {
      if (i) expected += '|';
      expected += i == last ? '5' : '0';
    }
    EXPECT_EQ(Text(a.key), expected);
    if (a.increment) {
      a.increment(last, 2);
      EXPECT_EQ(a.get(last), 7);
      // A negative step is allowed: 5 + 2 gives 7, and -7 brings it back to 0. Both branches leave
      // the last element at 0, which the check after the restart relies on.
      a.increment(last, -7);
    } else {
      a.set(last, 0);
    }
    a.set(0, 11);
    // Indexes outside the array are refused, never written.
    EXPECT_EQ(a.get(a.length), 0);
    EXPECT_EQ(a.get(-1), 0);
    // Writing just past the end must not grow the array, hence the second look at its size below.
    a.set(a.length, 9);
    a.set(-1, 9);
    if (a.increment) a.increment(a.length, 9);
    EXPECT_EQ(a.size(), a.length);
  }
  Restart();
  // The restart comes after all arrays are filled, so this second pass also shows that none of
  // them overwrote another's key.
  for (const auto& a : arrays) {
    EXPECT_EQ(a.get(0), 11) << a.key;
    EXPECT_EQ(a.get(a.length - 1), 0) << a.key;
  }
}

TEST_F(PlayerDataTest, DamagedStatisticArrays) {
  PlayerData::TexFilter();
  store_->SetString("GamesPlayedDiff", "4|x");  // too short, and garbage
  EXPECT_EQ(PlayerData::GamesPlayedDiffGet(0), 4);
  EXPECT_EQ(PlayerData::GamesPlayedDiffGet(1), 0);
  EXPECT_EQ(PlayerData::GamesPlayedDiffGet(6), 0);
  PlayerData::GamesPlayedDiffIncrement(6, 1);
  // Reads treat the unreadable and the missing elements as 0. The first write then stores the full
  // ten elements, so "x" is replaced by 0 for good.
  EXPECT_EQ(Text("GamesPlayedDiff"), "4|0|0|0|0|0|1|0|0|0");

  store_->SetString("TournWins", "1|2|3|4|5|6|7|8|9|10|11");  // too long: kept and readable
  EXPECT_EQ(PlayerData::TournWinsLength(), 11);
  EXPECT_EQ(PlayerData::TournWinsGet(10), 11);
  // The bounds follow the stored text and not the default length of eight, so index 10 is valid
  // here and no stored element is cut off.
  PlayerData::TournWinsIncrement(10, 1);
  EXPECT_EQ(Text("TournWins"), "1|2|3|4|5|6|7|8|9|10|12");

  store_->SetString("TournTies", "2147483647");
  PlayerData::TournTiesIncrement(0, 5);
  // Increments stop at the largest 32-bit value: adding 5 must not wrap round to a negative count.
  EXPECT_EQ(PlayerData::TournTiesGet(0), std::numeric_limits<std::int32_t>::max());
}

TEST_F(PlayerDataTest, PerPlayerDifficultyRows) {
  EXPECT_EQ(Text("PlayerGamesWonDiff_7"), "");  // not before the first access
  EXPECT_EQ(PlayerData::PlayerGamesPlayedDiffGet(3, 9), 0);
  // One read for player 3 of the played table has also created the won row of player 7, so the
  // first access fills in rows beyond the one asked for.
  EXPECT_EQ(Text("PlayerGamesWonDiff_7"), "0|0|0|0|0|0|0|0|0|0");
  PlayerData::PlayerGamesPlayedDiffIncrement(3, 9, 4);
  PlayerData::PlayerGamesWonDiffSet(3, 9, 2);
  EXPECT_EQ(Text("PlayerGamesPlayedDiff_3"), "0|0|0|0|0|0|0|0|0|4");
  // Valid players are 0 to 7 and valid difficulties 0 to 9; outside them a read gives 0 and makes
  // no key.
  EXPECT_EQ(PlayerData::PlayerGamesPlayedDiffGet(8, 0), 0);
  EXPECT_EQ(PlayerData::PlayerGamesPlayedDiffGet(0, 10), 0);
  EXPECT_FALSE(Has("PlayerGamesPlayedDiff_8"));
  Restart();
  auto played = PlayerData::PlayerGamesPlayedDiff();
  ASSERT_EQ(played.size(), 8u);
  EXPECT_EQ(played[3][9], 4);
  EXPECT_EQ(PlayerData::PlayerGamesWonDiff()[3][9], 2);
}

TEST_F(PlayerDataTest, HighScoreRowsAreWrittenWithTheirDefaultOnFirstTouch) {
  EXPECT_EQ(PlayerData::HighScoreGet(3, 9), 0);
  // Reading a single cell stores its whole row of ten, unlike the one-dimensional arrays, where a
  // read writes nothing.
  EXPECT_EQ(Text("bestScore_3"), "0|0|0|0|0|0|0|0|0|0");
  EXPECT_EQ(PlayerData::ScoreNameGet(3, 0), "Nobody");
  EXPECT_EQ(Text("bestScoreName_3"), "Nobody|Nobody|Nobody|Nobody|Nobody|Nobody|Nobody|Nobody|Nobody|Nobody");
  EXPECT_FALSE(PlayerData::ScoreCheeseGet(5, 5));
  EXPECT_TRUE(Has("ScoreCheese_5"));

  PlayerData::ScoreCheeseSet(2, 4, true);
  EXPECT_EQ(Text("ScoreCheese_2"), "0|0|0|0|1|0|0|0|0|0");
  EXPECT_TRUE(PlayerData::ScoreCheeseGet(2, 4));
  store_->SetString("ScoreCheese_2", "0|0|0|0|2|0|0|0|0|0");
  // Only a stored 1 counts as true, so 2 reads as false.
  EXPECT_FALSE(PlayerData::ScoreCheeseGet(2, 4));

  PlayerData::ScoreNameSet(1, 0, "Bob|by");
  EXPECT_EQ(PlayerData::ScoreNameGet(1, 0), "Bobby");
  EXPECT_EQ(PlayerData::ScoreNameGet(1, 1), "Nobody");

  // Row or rank outside the table: the default, and no key is made.
  EXPECT_EQ(PlayerData::HighScoreGet(15, 0), 0);
  EXPECT_EQ(PlayerData::ScoreNameGet(-1, 0), "Nobody");
  // The rank is checked before the row is touched: row 0 exists, but rank 10 does not, so not even
  // a default row is stored for it.
  PlayerData::HighScoreSet(0, 10, 5);
  PlayerData::HighScoreSet(15, 0, 5);
  EXPECT_FALSE(Has("bestScore_15"));
  EXPECT_FALSE(Has("bestScore_0"));

  // A damaged short row keeps what it has and is completed on the next write.
  store_->SetString("bestScore_6", "500|x");
  EXPECT_EQ(PlayerData::HighScoreGet(6, 0), 500);
  EXPECT_EQ(PlayerData::HighScoreGet(6, 9), 0);
  PlayerData::HighScoreSet(6, 9, 7);
  // The unreadable second element is written back as 0, and the missing ones are filled with 0 up
  // to the new value at rank 9.
  EXPECT_EQ(Text("bestScore_6"), "500|0|0|0|0|0|0|0|0|7");
}

TEST_F(PlayerDataTest, WholeTables) {
  // The first access to PlayerData can itself create keys, so an unrelated accessor is called
  // before counting; otherwise those keys would be blamed on the table reads.
  PlayerData::TexFilter();
  const auto keysBefore = store_->Values().size();
  const auto scores = PlayerData::HighScore();
  const auto names = PlayerData::scoreName();
  const auto cheese = PlayerData::ScoreCheese();
  EXPECT_EQ(store_->Values().size(), keysBefore);  // whole-table reads write nothing
  ASSERT_EQ(scores.size(), 15u);
  for (int d = 0; d < 15; ++d) {
    EXPECT_EQ(scores[d], std::vector<std::int32_t>(10, 0));
    EXPECT_EQ(names[d], std::vector<std::string>(10, "Nobody"));
    EXPECT_EQ(cheese[d], std::vector<bool>(10, false));
  }

  store_->SetString("bestScore_4", "9|8|7|6|5|4|3|2|1|0|99");  // the extra element is ignored
  store_->SetString("bestScoreName_4", "A|B");
  // Whole-table reads return exactly ten columns: extra elements are left out, and missing names
  // become "Nobody".
  EXPECT_EQ(PlayerData::HighScore()[4], (std::vector<std::int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(PlayerData::scoreName()[4],
            (std::vector<std::string>{"A", "B", "Nobody", "Nobody", "Nobody", "Nobody", "Nobody", "Nobody", "Nobody", "Nobody"}));

  PlayerData::IntTable table(15, std::vector<std::int32_t>(10, 0));
  table[8][0] = 1234;
  PlayerData::BoolTable marks(15, std::vector<bool>(10, false));
  marks[8][0] = true;
  PlayerData::StringTable ragged{{"x|y"}};  // short table and row; "|" cannot split the row
  PlayerData::HighScore(table);
  PlayerData::ScoreCheese(marks);
  PlayerData::scoreName(ragged);
  Restart();
  EXPECT_EQ(PlayerData::HighScore(), table);
  EXPECT_EQ(PlayerData::ScoreCheese(), marks);
  EXPECT_EQ(Text("ScoreCheese_8"), "1|0|0|0|0|0|0|0|0|0");
  EXPECT_EQ(PlayerData::ScoreNameGet(0, 0), "xy");
  // Rows and names missing from the ragged table are filled with "Nobody", down to the last cell.
  EXPECT_EQ(PlayerData::ScoreNameGet(14, 9), "Nobody");
  // Setting a whole table stores its all-zero rows too.
  EXPECT_EQ(Text("bestScore_14"), "0|0|0|0|0|0|0|0|0|0");
}

TEST_F(PlayerDataTest, LocalScoresFlattenRankMajor) {
  PlayerData::HighScoreSet(2, 0, 500);
  PlayerData::ScoreNameSet(2, 1, "Ann");
  // The object takes its values from the tables when it is constructed, so the scores have to be
  // set before this.
  LocalScores scores;
  ASSERT_EQ(scores.highScores.size(), 150u);
  ASSERT_EQ(scores.scorenames.size(), 150u);
  for (int i = 0; i < 150; ++i) {
    // Values are laid out rank by rank, with 15 difficulties to a rank, so the index is rank * 15
    // + difficulty. Difficulty 2 at rank 0 lands at 2, and the name for difficulty 2 at rank 1
    // lands at 1 * 15 + 2 = 17.
    EXPECT_EQ(scores.highScores[i], i == 2 ? 500 : 0) << i;
    EXPECT_EQ(scores.scorenames[i], i == 17 ? "Ann" : "Nobody") << i;
  }
  const std::string json = scores.ToJsonText();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(json.rfind("{\"highScores\":[0,0,500,0,", 0), 0u) << json;
  auto parsed = plat::ParseJson(json);
  ASSERT_TRUE(parsed.has_value());
  ASSERT_EQ(parsed->size(), 2u);
  EXPECT_EQ(parsed->begin().key(), "highScores");
  EXPECT_EQ((*parsed)["scorenames"][17], "Ann");
  EXPECT_EQ((*parsed)["scorenames"].size(), 150u);
}

TEST_F(PlayerDataTest, TableCopiesPutTheTablesBack) {
  PlayerData::LoadTmpSavedLocalHighScoreData();  // no copy yet: nothing is written
  EXPECT_FALSE(Has("bestScore_0"));

  PlayerData::HighScoreSet(1, 0, 300);
  PlayerData::ScoreNameSet(1, 0, "Old");
  PlayerData::ScoreCheeseSet(1, 0, true);
  PlayerData::SaveTmpSavedLocalHighScoreData();
  // The raw rows are remembered so that the restore can be compared with the exact stored text.
  const std::string rowScore = Text("bestScore_1"), rowName = Text("bestScoreName_1"), rowCheese = Text("ScoreCheese_1");

  PlayerData::HighScoreSet(1, 0, 900);
  // Rank 1 was 0 when the copy was taken, so the restore has to put zeros back as well as scores.
  PlayerData::HighScoreSet(1, 1, 300);
  PlayerData::ScoreNameSet(1, 0, "New");
  PlayerData::ScoreCheeseSet(1, 0, false);
  PlayerData::LoadTmpSavedLocalHighScoreData();
  EXPECT_EQ(Text("bestScore_1"), rowScore);
  EXPECT_EQ(Text("bestScoreName_1"), rowName);
  EXPECT_EQ(Text("ScoreCheese_1"), rowCheese);
  EXPECT_EQ(PlayerData::tmpSavedHighScore[1][0], 300);  // the copy stays for a second restore
}

// These conversions are pure functions, so the test runs without the store fixture.
TEST(PlayerDataConversions, BoolAndIntArrays) {
  // Only 1 turns into true; 2 and -1 become false, the same rule that applies to stored
  // ScoreCheese rows.
  EXPECT_EQ(PlayerData::IntArrayToBoolArray({1, 0, 2, -1}), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(PlayerData::BoolArrayToIntArray({true, false}), (std::vector<std::int32_t>{1, 0}));
}

}  // namespace
