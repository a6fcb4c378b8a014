/*
 * Checks the way from level text to a playable board: parsing a set, holding its values to legal
 * ranges, building a level, and then the play order, the skipping of empty levels and the label.
 * Tests supply the text either directly as a string or through the resource hook that LoadMap
 * reads. The build functions take no board argument, so a TestBoard is created first and its
 * fields are read afterwards. The last test applies the same parser and builder to the authored
 * files and adds rules for their content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "BoardTestSupport.h"
#include "board/MapLevel.h"
#include "foundation/RandomGenerator.h"

namespace {

// Collects the loader's error reports, so tests can count them as well as look at the result.
class LevelSet : public BoardFixture {
 protected:
  // Replaces the text resource and routes reports to errors. The text is copied into the hook,
  // which may run long after this call; nullopt stands for a resource that could not be read. The
  // path check fails the test if the loader asks for something else.
  void UseResource(const std::optional<std::string>& text) {
    LoadLevs::LevelHooks().readTextResource = [text](const std::string& path) -> std::optional<std::string> {
      EXPECT_EQ(path, "Puzzles/levels");
      return text;
    };
    LoadLevs::LevelHooks().reportError = [this](const std::string& e) { errors.push_back(e); };
  }
  std::vector<std::string> errors;
};

// cells is a finished JSON array. extra is put straight behind the Name value, so it has to begin
// with a comma. The 9 danger steps and 33 balls are the values the board tests look for again.
std::string OneLevelSet(const std::string& cells, int columns, int size, const std::string& extra = "") {
  return R"({"Map":[{"MapValueOneDimention":)" + cells + R"(,"DangerSteps":9,"kBallColumns":)" +
         std::to_string(columns) + R"(,"kBallRows":2,"kBallSize":)" + std::to_string(size) +
         R"(,"BallsAllowed":33,"Name":"Test")" + extra + "}]}";
}

// A level with all kCells entries filled, also those outside its board, which lets a test see that
// the builder cuts them off.
std::string FullCells(int kind) {
  std::string cells = "[";
  for (int i = 0; i < MapLevel::kCells; ++i) {
    if (i > 0) cells += ',';
    cells += std::to_string(kind);
  }
  return cells + "]";
}

// The set says kBallRows 2, yet the rows expected here follow from the ball size alone: 14 for
// size 24, and 10 for 32 as well as for the odd size 30. Column counts are held between 1 and 19,
// so 40 becomes 19 and -4 becomes 1.
TEST_F(LevelSet, BoardOfALevelKeepsToItsColumnsAndPlayableRows) {
  struct Case {
    int size, columns;
    int rows, expectedColumns;
  } cases[] = {{24, 6, 14, 6}, {32, 6, 10, 6}, {30, 6, 10, 6}, {32, 40, 10, 19}, {32, -4, 10, 1}};
  for (const auto& c : cases) {
    TestBoard board;
    ASSERT_TRUE(LoadLevs::Instance().LoadMapLevelFromJsonString(0, OneLevelSet(FullCells(2), c.columns, c.size)));
    const DrawingRoutines& d = DrawingRoutines::Instance();
    EXPECT_EQ(d.kBallRows, c.rows);
    EXPECT_EQ(d.kBallColumns, c.expectedColumns);
    EXPECT_EQ(d.DangerIncrements, 9);
    EXPECT_EQ(board.GlompsAllowed, 33);
    EXPECT_EQ(board.TotalGlomps, c.rows * c.expectedColumns);
    EXPECT_EQ(board.GlompCount[2], c.rows * c.expectedColumns);
    // Scans the whole grid and not just the board, because the level text had a glomp for the
    // cells outside too.
    for (int col = 0; col < GameBoard::kGridSize; ++col) {
      for (int row = 0; row < GameBoard::kGridSize; ++row) {
        EXPECT_EQ(board.MapValue[col][row] != GLOMP_EMPTY, col < c.expectedColumns && row < c.rows);
      }
    }
  }
}

TEST_F(LevelSet, UnknownKindsAndBadValuesReadAsEmptyOrDefault) {
  TestBoard board;
  // Kinds 8, 9, 21, 999 and -1 are not level kinds; a text cell is not a kind either.
  const std::string cells = R"([0,8,9,21,999,-1,"x",7,10,1])";
  ASSERT_TRUE(LoadLevs::Instance().LoadMapLevelFromJsonString(0, OneLevelSet(cells, 1, 24)));
  const GlompType expected[] = {GLOMP_TOBB,  GLOMP_EMPTY, GLOMP_EMPTY, GLOMP_EMPTY, GLOMP_EMPTY,
                                GLOMP_EMPTY, GLOMP_EMPTY, GLOMP_SKULL, GLOMP_EMPTY, GLOMP_VUG};
  for (int row = 0; row < 10; ++row) EXPECT_EQ(board.MapValue[0][row], expected[row]) << row;
  // Entries the array does not reach keep the value of a new level (kind 0).
  EXPECT_EQ(board.MapValue[0][10], GLOMP_TOBB);
  // Three of the ten entries are real glomps (rows 0, 7 and 9). A board of size 24 has 14 rows, so
  // rows 10 to 13 add four of the default kind.
  EXPECT_EQ(board.TotalGlomps, 3 + 4);

  // A value of the wrong type or out of range does not reject the set; that field alone falls back
  // to its default.
  const auto set = ParseLevGrp(R"({"Map":[{"kBallColumns":"wide","DangerSteps":1e99,"Name":5}]})");
  ASSERT_TRUE(set.has_value());
  ASSERT_EQ(set->Map.size(), 1u);
  EXPECT_EQ(set->Map[0].kBallColumns, 0);
  EXPECT_EQ(set->Map[0].DangerSteps, 0);
  // The default name is 255 zero characters, not an empty string, so a length test alone does not
  // tell that a name is missing.
  EXPECT_EQ(set->Map[0].Name, std::string(255, '\0'));
}

// Danger steps and allowances from outside (a level set, the remote tutorial board, the
// stored custom settings) are held to what the board can play, with one report per level.
TEST_F(LevelSet, DangerStepsAndAllowanceAreHeldToTheirRanges) {
  // keys is spliced into the level as it stands, so an empty string leaves both settings out.
  // reported tells whether a value had to be changed, and two bad values in one level still make a
  // single report.
  struct Case {
    const char* what;
    std::string keys;  // the level's own keys, JSON
    int danger, allowed;
    bool reported;
  };
  const std::vector<Case> cases = {
      {"missing both", "", 1, 1, true},
      {"zero danger steps", R"("DangerSteps":0,"BallsAllowed":50)", 1, 50, true},
      {"negative", R"("DangerSteps":-7,"BallsAllowed":-3)", 1, 1, true},
      {"huge", R"("DangerSteps":2147483647,"BallsAllowed":2147483647)", LoadLevs::kMaxDangerSteps,
       LoadLevs::kMaxBallsAllowed, true},
      {"in range", R"("DangerSteps":16,"BallsAllowed":200)", 16, 200, false},
      {"the bounds", R"("DangerSteps":1,"BallsAllowed":9999)", 1, 9999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoardFixture::Reset();
    errors.clear();
    // Needed here for its error hook; the level itself is passed in as a string below.
    UseResource(std::nullopt);
    TestBoard board;
    const std::string set = R"({"Map":[{"MapValueOneDimention":)" + FullCells(3) +
                            R"(,"kBallColumns":8,"kBallSize":32,"Name":"Edge")" + (c.keys.empty() ? "" : ",") +
                            c.keys + "}]}";
    ASSERT_TRUE(LoadLevs::Instance().LoadMapLevelFromJsonString(0, set));
    DrawingRoutines& d = DrawingRoutines::Instance();
    EXPECT_EQ(d.DangerIncrements, c.danger);
    EXPECT_EQ(board.GlompsAllowed, c.allowed);
    EXPECT_EQ(errors.size(), c.reported ? 1u : 0u);
    // A shot that matches nothing advances the counter by one; the wall waits for the steps.
    d.CounterInterval = 0;
    EXPECT_FALSE(board.AdvanceDangerCounter());
    EXPECT_EQ(board.WallDrops, 0);
  }
  // The stored custom danger bar as well.
  for (int stored : {0, -5, 1000}) {
    SCOPED_TRACE(stored);
    BoardFixture::Reset();
    TestBoard board;
    board.customDanger = stored;
    board.SelectDifficulty(DIFF_CUSTOM);
    EXPECT_EQ(DrawingRoutines::Instance().DangerIncrements, std::clamp(stored, 1, LoadLevs::kMaxDangerSteps));
    EXPECT_GE(board.GlompsAllowed, 1);
  }
}

TEST_F(LevelSet, UnreadableSetsKeepWhatWasLoaded) {
  // Covers a missing resource, text that is not JSON, JSON of the wrong shape (a list, or a number
  // for Map) and an empty text.
  struct Case {
    std::optional<std::string> text;
  } cases[] = {{std::nullopt}, {"this is not json"}, {"[1,2,3]"}, {R"({"Map":17})"}, {""}};
  for (const auto& c : cases) {
    BoardFixture::Reset();
    errors.clear();
    UseResource(c.text);
    LoadLevs& levels = LoadLevs::Instance();
    levels.LoadMap();
    // The set of 50 levels held before the failed load must still be there, with one report for
    // the failure.
    EXPECT_EQ(levels.TheMap.Map.size(), 50u);
    EXPECT_EQ(errors.size(), 1u);
  }
  TestBoard board;
  EXPECT_FALSE(LoadLevs::Instance().LoadMapLevelFromJsonString(0, "{"));
  // The set holds one level, so index 3 is beyond its end; the call must return false and leave
  // the board empty.
  EXPECT_FALSE(LoadLevs::Instance().LoadMapLevelFromJsonString(3, OneLevelSet(FullCells(1), 5, 32)));
  EXPECT_EQ(board.TotalGlomps, 0);
  // -1 and 50 lie just outside the valid indexes 0 to 49, and neither may build anything.
  LoadLevs::Instance().BuildMapFromFile(-1);
  LoadLevs::Instance().BuildMapFromFile(50);
  EXPECT_EQ(board.TotalGlomps, 0);
}

TEST_F(LevelSet, PlayOrders) {
  struct Case {
    PuzzleOrder order;
    int start;
  } cases[] = {{PUZZ_NUMERIC, 0}, {PUZZ_NUMERIC, 30}, {PUZZ_RANDOM, 0},  {PUZZ_RANDOM, 20},
               {PUZZ_SEMIRANDOM, 0}, {PUZZ_SEMIRANDOM, 45}, {PUZZ_SEMIRANDOM, 13}, {PUZZ_RANDOM, 49}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.order) + " from " + std::to_string(c.start));
    // Gives a different, repeatable seed per case, so a failing shuffle can be played again.
    RandomGenerator::PutSeed(c.start + 100 * c.order);
    LevelData& data = LevelData::Instance();
    data.SetupPuzzleLevelOrder(c.order, c.start);
    std::set<int> levels(data.PuzzleNumber.begin(), data.PuzzleNumber.end());
    // Fifty different numbers with 0 as the smallest and 49 as the largest can only be a full set
    // of levels.
    EXPECT_EQ(levels.size(), 50u);  // every level exactly once
    EXPECT_EQ(*levels.begin(), 0);
    EXPECT_EQ(*levels.rbegin(), 49);
    // Levels before the start keep their own number in the shuffled orders; the numeric order
    // leaves all 50 in place.
    const int ownUpTo = c.order == PUZZ_NUMERIC ? 50 : c.start;
    for (int i = 0; i < ownUpTo; ++i) EXPECT_EQ(data.PuzzleNumber[i], i);
    if (c.order == PUZZ_SEMIRANDOM) {
      for (int i = c.start; i < 50; ++i) {
        // Blocks of ten are counted from the start level, not from 0. With start 13, position 27
        // gives 13 + 14 / 10 * 10 = 23, so it must hold a level from 23 to 32. The last block may
        // be shorter, as 43 to 49 is here.
        const int block = c.start + (i - c.start) / 10 * 10;
        EXPECT_GE(data.PuzzleNumber[i], block);
        EXPECT_LT(data.PuzzleNumber[i], block + 10);
      }
    }
  }
}

TEST_F(LevelSet, PuzzleGameSkipsEmptyLevels) {
  std::string set = R"({"Map":[)";
  for (int i = 0; i < 50; ++i) {
    // Kind 10 is an empty cell, so levels 0 to 2 have no glomps at all. BallsAllowed is the
    // level's own index, which lets the allowance show which level was built.
    set += (i ? "," : "") + std::string(R"({"MapValueOneDimention":)") + FullCells(i < 3 ? 10 : 1) +
           R"(,"kBallColumns":5,"kBallSize":32,"BallsAllowed":)" + std::to_string(i) + "}";
  }
  set += "]}";
  UseResource(set);
  TestBoard board;
  board.difficulty = DIFF_PUZZLE;
  board.startingLevel = 1;
  board.SetupNewGame();
  // The start at level 1 has to move past 1 and 2, both empty, to 3.
  EXPECT_EQ(LoadLevs::Instance().CurrLevel, 3);
  board.nextLevel();
  // The allowance of 3 shows that level 3 is on the board, and its 5 columns by 10 rows give the
  // 50 glomps.
  EXPECT_EQ(board.GlompsAllowed, 3);
  EXPECT_EQ(board.TotalGlomps, 50);
}

TEST_F(LevelSet, LevelLabel) {
  LoadLevs& levels = LoadLevs::Instance();
  // Only the puzzle case shows this name; its number is the index plus one, so level 4 reads as 5.
  levels.TheMap.Map[4].Name = "Beehive";
  LoadLevs::LevelHooks().deviceScreenHeight = [] { return 1000.0f; };
  DrawingRoutines::SceneHooks().safeArea = [] { return std::make_pair(600.0f, 800.0f); };
  TestBoard board;
  board.GameNumber = 137;
  struct Case {
    Difficulty diff;
    int level;
    bool tutorial;
    std::string text;
  } cases[] = {
      {DIFF_PUZZLE, 4, false,
       " <size=80><color=#FF6666FF> 5</color> </size><size=40><color=#FFFFB2FF>Beehive</color></size>"},
      {DIFF_JOURNEY, 2, false,
       " <size=50><color=#FF6666FF> Journey:</color> </size><size=32><color=#FFFFB2FF>Medium</color></size>"},
      {DIFF_JOURNEY, 6, false,
       " <size=50><color=#FF6666FF> Journey:</color> </size><size=32><color=#FFFFB2FF>Evil #3</color></size>"},
      {DIFF_CHILD, 0, true,
       " <size=80><color=#FF6666FF> </color> </size><size=40><color=#FFFFB2FF>Getting Started</color></size>"},
      {DIFF_EASY, 0, false,
       " <size=50><color=#FF6666FF> Game No.</color> </size><size=32><color=#FFFFB2FF>137</color></size>"},
  };
  for (const auto& c : cases) {
    // Both values are copied into the hooks, which are replaced on each pass and stay installed
    // after the loop.
    LoadLevs::LevelHooks().storedDifficulty = [d = c.diff] { return d; };
    LoadLevs::LevelHooks().tutorialFlowActive = [t = c.tutorial] { return t; };
    levels.CurrLevel = c.level;
    EXPECT_EQ(levels.LevelLabelText(c.level), c.text);
  }
  LoadLevs::LevelHooks().quarlesGui = [] { return true; };
  // The hooks of the last case still hold, an easy game without the tutorial, so the label is the
  // game number again, now in one colour and without size tags.
  EXPECT_EQ(levels.LevelLabelText(0), " <color=#0303FF> Game No. 137</color>");
}

// The authored set: every level on legal cells of its own board, colours present, every
// glomp hanging from the top row and free rows left above the bottom line.
TEST_F(LevelSet, AuthoredLevelsAreLegalAndLookClearable) {
  struct Source {
    std::string path;
    std::size_t levels;
  } sources[] = {{"content/resources/Puzzles/levels.json", 50}, {"content/resources/Puzzles/tutorial.json", 1}};
  for (const auto& source : sources) {
    const std::string text = ReadSourceFile(source.path);
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value and
    // fails the check below with the path in its message.
    const auto raw = nlohmann::json::parse(text, nullptr, false);
    ASSERT_FALSE(raw.is_discarded()) << source.path;
    const auto set = ParseLevGrp(text);
    ASSERT_TRUE(set.has_value()) << source.path;
    ASSERT_EQ(set->Map.size(), source.levels);
    std::set<std::string> names;
    for (std::size_t i = 0; i < set->Map.size(); ++i) {
      SCOPED_TRACE(source.path + " level " + std::to_string(i));
      const MapLevel& level = set->Map[i];
      // Read from the raw JSON because the parser turns unknown kinds into empty cells and would
      // hide a wrong number in the file.
      const auto& cells = raw["Map"][i]["MapValueOneDimention"];
      // 19 columns of 19 rows, stored in full whatever the size of the level's board.
      ASSERT_EQ(cells.size(), 361u);
      const int cols = level.kBallColumns;
      const int rows = level.kBallSize == 24 ? 14 : 10;
      ASSERT_TRUE(level.kBallSize == 24 || level.kBallSize == 32);
      ASSERT_GE(cols, 4);
      ASSERT_LE(cols, 17);
      EXPECT_GT(level.BallsAllowed, 0);
      EXPECT_GT(level.DangerSteps, 0);
      EXPECT_FALSE(level.Name.empty());
      // insert reports false for a name already in the set, so this requires the names within one
      // file to differ.
      EXPECT_TRUE(names.insert(level.Name).second);
      std::set<int> colours;
      // The largest row index in use, as rows count downwards from 0; it stays -1 for a level
      // without glomps.
      int lowest = -1;
      for (int c = 0; c < 19; ++c) {
        for (int r = 0; r < 19; ++r) {
          // Cells are stored column after column: column 2, row 3 is entry 3 + 19 * 2 = 41.
          const int kind = cells[r + 19 * c].get<int>();
          const bool legal = c < cols && r < rows;
          ASSERT_TRUE((kind >= 0 && kind <= 7) || kind == 10) << kind;
          if (!legal) {
            // Outside the board only the empty kind 10 is accepted, so the file says the same as
            // the board built from it.
            ASSERT_EQ(kind, 10) << "cell " << c << "," << r << " is outside the board";
            continue;
          }
          if (kind != 10) lowest = std::max(lowest, r);
          // Kinds 0 to 6 count as colours. Kind 7, the skull, does not, so a level of skulls alone
          // fails the check below.
          if (kind <= 6) colours.insert(kind);
        }
      }
      EXPECT_FALSE(colours.empty());
      // Leaves the two bottom rows free: with 14 rows the lowest glomp may be in row 11, with 10
      // rows in row 7.
      EXPECT_LE(lowest, rows - 3);
      // Every glomp hangs from row 0 through neighbouring glomps.
      TestBoard board;
      LoadLevs::BuildBoardFromLevel(level);
      GameBoard::Grid<bool> linked{};
      std::vector<std::array<int, 2>> todo;
      for (int c = 0; c < cols; ++c) {
        if (board.MapValue[c][0] != GLOMP_EMPTY) {
          linked[c][0] = true;
          todo.push_back({c, 0});
        }
      }
      while (!todo.empty()) {
        const auto cell = todo.back();
        todo.pop_back();
        for (const auto& n : board.Neighbours(cell[0], cell[1])) {
          if (!linked[n[0]][n[1]] && board.MapValue[n[0]][n[1]] != GLOMP_EMPTY) {
            // Marked when it is put on the list and not when it is taken off, so a cell is listed
            // once at most and the loop comes to an end.
            linked[n[0]][n[1]] = true;
            todo.push_back(n);
          }
        }
      }
      for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
          // A glomp the fill did not reach has no chain of glomps up to row 0; empty cells pass.
          EXPECT_TRUE(board.MapValue[c][r] == GLOMP_EMPTY || linked[c][r]) << c << "," << r;
        }
      }
    }
  }
}

}  // namespace
