/*
 * Starts games on a TestBoard and checks the state that the set-up leaves behind: grid, glomp
 * counts, allowance, mode, score and background. Two routes lead in. Some tests call
 * SelectDifficulty directly for one layout, while others set the board's plain fields, call
 * SetupNewGame and then nextLevel, in that order. Layout values such as the column count are read
 * back from the DrawingRoutines singleton, not from the board. The singletons outlive a single
 * board, so tests that compare whole runs or journey stages call Reset between them as well.
 */
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "foundation/RandomGenerator.h"

namespace {

class BoardSetup : public BoardFixture {};

// Walks the whole stored grid, not just the columns in use, so a glomp left outside the playing
// area is counted too.
int CountKind(const GameBoard& board, GlompType kind) {
  int n = 0;
  for (const auto& column : board.MapValue) {
    for (GlompType k : column) n += k == kind ? 1 : 0;
  }
  return n;
}

// In the table, rows is how many rows start filled and playableRows is the limit kept in
// kBallRows. Ball size 32 goes with 10 playable rows and size 24 with 14. The custom line relies
// on the TestBoard defaults (10 columns, 5 rows, 7 skulls, danger 10), so changing those defaults
// changes what is expected here.
TEST_F(BoardSetup, BoardOfEachDifficulty) {
  struct Case {
    Difficulty diff;
    int danger, columns, size, rows, playableRows, skulls, allowance;
  } cases[] = {
      {DIFF_CHILD, 16, 8, 32, 4, 10, 0, 75},      {DIFF_EASY, 12, 13, 32, 5, 10, 0, 100},
      {DIFF_MEDIUM, 8, 17, 24, 8, 14, 0, 150},    {DIFF_HARD, 7, 14, 24, 8, 14, 6, 200},
      {DIFF_EVIL, 6, 17, 24, 9, 14, 9, 300},      {DIFF_ARMAGEDDON, 10, 12, 24, 11, 14, 9, 500},
      {DIFF_CUSTOM, 10, 10, 32, 5, 10, 7, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(DifficultyName(c.diff));
    TestBoard board;
    board.difficulty = c.diff;
    RandomGenerator::PutSeed(1234);
    board.SelectDifficulty(c.diff);
    const DrawingRoutines& d = DrawingRoutines::Instance();
    EXPECT_EQ(d.DangerIncrements, c.danger);
    EXPECT_EQ(d.kBallColumns, c.columns);
    EXPECT_EQ(d.kBallSize, c.size);
    EXPECT_EQ(d.kBallRows, c.playableRows);
    EXPECT_EQ(board.GlompsAllowed, c.allowance);
    // The skulls are counted twice on purpose: once from the grid and once from GlompCount, which
    // is kept separately and could drift from it.
    EXPECT_EQ(CountKind(board, GLOMP_SKULL), c.skulls);
    EXPECT_EQ(board.GlompCount[GLOMP_SKULL], c.skulls);
    EXPECT_EQ(board.TotalGlomps, c.columns * c.rows);
    EXPECT_EQ(board.LastDifficulty, c.diff);
    int counted = 0;
    // The counts per kind must add up to the total, for example 13 * 5 = 65 on Easy. No gun or
    // elevator glomp is included at this point, unlike after nextLevel.
    for (int k = 0; k < GameBoard::kBoardKinds; ++k) counted += board.GlompCount[k];
    EXPECT_EQ(counted, board.TotalGlomps);
    for (int col = 0; col < GameBoard::kGridSize; ++col) {
      for (int row = 0; row < GameBoard::kGridSize; ++row) {
        // The filled cells form a solid block from (0,0), and everything beyond it must be empty.
        const bool filled = col < c.columns && row < c.rows;
        EXPECT_EQ(board.MapValue[col][row] != GLOMP_EMPTY, filled) << col << "," << row;
        // Skulls stay out of the top row and the two outer columns. The custom board therefore has
        // (10 - 2) * (5 - 1) = 32 places for its 7 skulls.
        if (board.MapValue[col][row] == GLOMP_SKULL) {
          EXPECT_GT(row, 0);
          EXPECT_GT(col, 0);
          EXPECT_LT(col, c.columns - 1);
        }
      }
    }
    // One character for each stored cell, in use or not: 19 * 19 = 361.
    EXPECT_EQ(BoardText(board).size(), 361u);
    EXPECT_EQ(board.StartMapValue, board.MapValue);
  }
}

// The allowance does not simply rise or fall with the danger setting. For 5 rows, 10 columns and 7
// skulls, danger 10 and 5 both give 30, 6 gives 0 and 0 gives 60. One skull more at danger 10
// doubles 30 to 60.
TEST_F(BoardSetup, CustomAllowanceRule) {
  struct Case {
    int rows, columns, skulls, danger, allowance;
  } cases[] = {{5, 10, 7, 10, 30}, {5, 10, 8, 10, 60}, {19, 19, 40, 10, 500}, {5, 10, 7, 0, 60},
               {5, 10, 7, 5, 30},  {5, 10, 7, 6, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(CustomAllowance(c.rows, c.columns, c.skulls, c.danger), c.allowance)
        << c.rows << " " << c.columns << " " << c.skulls << " " << c.danger;
  }
}

// Covers settings that are too small, negative or far too large. Columns must end up between 1 and
// the grid size, and the skull count may not exceed the cells where skulls are permitted.
TEST_F(BoardSetup, CustomSettingsFromOutsideStayInsideTheGrid) {
  struct Case {
    int columns, rows, skulls;
  } cases[] = {{1, 5, 7}, {2, 1, 3}, {40, 40, 900}, {-3, -3, -3}, {3, 2, 10}};
  for (const auto& c : cases) {
    TestBoard board;
    board.customColumns = c.columns;
    board.customRows = c.rows;
    board.customSkulls = c.skulls;
    board.SelectDifficulty(DIFF_CUSTOM);
    const int cols = DrawingRoutines::Instance().kBallColumns;
    EXPECT_GE(cols, 1);
    EXPECT_LE(cols, GameBoard::kGridSize);
    // Same placement rule as on the standard boards: no outer columns and no top row. With 3
    // columns in use and 2 rows, one skull fits however many are asked for. For 40 by 40 the row
    // term is capped at 19 - 1 = 18, and for -3 rows the limit is 0.
    EXPECT_LE(board.GlompCount[GLOMP_SKULL], std::max(0, cols - 2) * std::max(0, std::min(c.rows, 19) - 1));
  }
}

// The chosen number alone must determine the board, the glomp sequence, the magic points, the
// background and the first two glomps. Zero and negative numbers count as real choices here, not
// as "none chosen".
TEST_F(BoardSetup, SameGameNumberGivesSameBoardSequenceAndBackground) {
  for (Difficulty diff : {DIFF_EASY, DIFF_HARD, DIFF_ARMAGEDDON}) {
    for (int number : {0, 137, -5, 99999}) {
      std::string boards[2];
      std::array<GlompType, GameBoard::kSequenceLength> sequences[2];
      std::array<int, GameBoard::kMagicPoints> points[2];
      int backgrounds[2];
      GlompType gun[2], vator[2];
      for (int run = 0; run < 2; ++run) {
        // The second run must not see singleton state from the first, or equal results would prove
        // less.
        BoardFixture::Reset();
        TestBoard board;
        board.difficulty = diff;
        board.magicFrequency = 3;
        board.chosenNumber = number;
        // Seeds 1 and 7778 put the generator in different states, so a draw made before the level
        // is seeded from its number would show up as a difference.
        RandomGenerator::PutSeed(run * 7777 + 1);  // a different state before the level
        board.SetupNewGame();
        board.nextLevel();
        EXPECT_EQ(board.GameNumber, number);
        boards[run] = BoardText(board);
        sequences[run] = board.GlompSequence;
        points[run] = board.MagicGlompPoint;
        backgrounds[run] = board.BkgNumber;
        gun[run] = board.startCurrentGlompType;
        vator[run] = board.startVatorGlompType;
      }
      EXPECT_EQ(boards[0], boards[1]);
      EXPECT_EQ(sequences[0], sequences[1]);
      EXPECT_EQ(points[0], points[1]);
      EXPECT_EQ(backgrounds[0], backgrounds[1]);
      EXPECT_EQ(gun[0], gun[1]);
      EXPECT_EQ(vator[0], vator[1]);
    }
  }
}

// A fresh number is twice a value from NewRandValueOf(0..99), plus 0 or 1, which gives the 2 * 100
// in the name.
TEST_F(BoardSetup, AFreshGameNumberIsOneOfTwoHundredAndAReplayKeepsIt) {
  TestBoard board;
  board.difficulty = DIFF_MEDIUM;
  for (int seed = 0; seed < 20; ++seed) {
    RandomGenerator::PutSeed(seed);
    board.SetupNewGame();
    board.nextLevel();
    bool drawn = false;
    // The integer division drops the lowest bit, so 2v and 2v + 1 both match the value v.
    for (int k = 0; k < 100; ++k) drawn = drawn || board.GameNumber / 2 == RandomGenerator::NewRandValueOf(k);
    EXPECT_TRUE(drawn) << board.GameNumber;
  }
  const int last = board.GameNumber;
  const std::string lastBoard = BoardText(board);
  // No number is chosen for this game. Replay mode has to be set before SetupNewGame, and it makes
  // the set-up keep the previous GameNumber. The mode is back to ordinary play once the level has
  // started.
  board.Mode = MODE_STARTREPLAY;
  board.SetupNewGame();
  board.nextLevel();
  EXPECT_EQ(board.GameNumber, last);
  EXPECT_EQ(BoardText(board), lastBoard);
  EXPECT_EQ(board.Mode, MODE_PLAYGAME);
}

TEST_F(BoardSetup, LevelStartResets) {
  TestBoard board;
  board.difficulty = DIFF_EASY;
  board.chosenNumber = 42;
  board.SetupNewGame();
  // Set between the two calls because a successful SetupNewGame replaces the score, as the menu
  // test below shows. nextLevel then has to record this 500 as the score at the last level's end.
  board.SetScoreWithTwins(500);
  board.nextLevel();
  EXPECT_EQ(board.Mode, MODE_PLAYGAME);
  EXPECT_EQ(board.ScoreAtLastLevelEnd, 500);
  EXPECT_TRUE(board.JustMulliganed);
  EXPECT_TRUE(board.FirstTimeWait);
  EXPECT_EQ(board.GlompsUsed, 0);
  EXPECT_EQ(board.CurrentGlomp.state, GLOMP_WAITING);
  EXPECT_EQ(board.VatorGlomp.state, GLOMP_VATOR);
  EXPECT_EQ(board.RobotGlomp.type, GLOMP_EMPTY);
  EXPECT_EQ(board.Aimer.state, GLOMP_AIMER);
  // 13 is the column count of Easy, so the elevator glomp waits at x = 12.4.
  EXPECT_DOUBLE_EQ(board.VatorGlomp.x, 13 - 2 + 1.4);
  EXPECT_EQ(DrawingRoutines::Instance().CounterInterval, 0);
  // The gun and elevator glomps are counted with the board.
  int counted = 0;
  for (int k = 0; k < GameBoard::kBoardKinds; ++k) counted += board.GlompCount[k];
  // TotalGlomps covers the grid only. On Easy that is 65, while the counts per kind add up to 67.
  EXPECT_EQ(counted, board.TotalGlomps + 2);
  EXPECT_TRUE(board.ScoreTwinsAgree());
}

// Puzzle mode needs just one of its two switches, enabled or unlocked. Custom is refused here even
// with both on, and difficulties outside the enumeration are refused on either side of the range.
TEST_F(BoardSetup, StartsThatCannotGoOnReturnToTheMenu) {
  struct Case {
    Difficulty diff;
    bool puzzleEnabled, unlocked;
    bool starts;
  } cases[] = {
      {DIFF_PUZZLE, false, false, false}, {DIFF_PUZZLE, true, false, true}, {DIFF_PUZZLE, false, true, true},
      {DIFF_CUSTOM, true, true, false},   {static_cast<Difficulty>(42), true, true, false},
      {static_cast<Difficulty>(-1), true, true, false},
  };
  for (const auto& c : cases) {
    TestBoard board;
    board.difficulty = c.diff;
    board.puzzleEnabled = c.puzzleEnabled;
    board.puzzleUnlocked = c.unlocked;
    board.Mode = MODE_NEWGAME;
    board.Score = 77;
    board.SetupNewGame();
    // Comparing two truth values checks both directions: a refused start must reach the menu mode,
    // and an accepted one must not.
    EXPECT_EQ(board.Mode == MODE_BETWEENGAMES, !c.starts) << c.diff;
    // A refused start leaves the old score of 77 in place, and an accepted one replaces it.
    EXPECT_EQ(board.Score == 77, !c.starts) << c.diff;
  }
  // Outside the table even a tournament cannot start it.
  TestBoard board;
  board.tourney = true;
  board.difficulty = static_cast<Difficulty>(9);
  board.SetupNewGame();
  EXPECT_EQ(board.Mode, MODE_BETWEENGAMES);
}

// The stage decides the layout, 8 columns for Child and 17 for Evil, yet LastDifficulty stays
// DIFF_JOURNEY.
TEST_F(BoardSetup, JourneyStages) {
  struct Case {
    bool evil;
    int columns;
    std::string message;
  } cases[] = {{false, 8, "The next stop on your journey is Child!"},
               {true, 17, "The next stop on your journey is Evil #1!"}};
  for (const auto& c : cases) {
    BoardFixture::Reset();
    class JourneyBoard : public TestBoard {
     public:
      bool evil = false;
      std::string message;
      bool EvilJourney() const override { return evil; }
      // Only records the first line and leaves Mode alone, so the MODE_MESSAGE expected below is
      // set by the code around this call.
      void ShowMessage(const std::string& line1, const std::string&) override { message = line1; }
    } board;
    board.difficulty = DIFF_JOURNEY;
    board.evil = c.evil;
    board.tutorialCompleted = false;  // never the tutorial board on a journey
    board.tutorialJson = ReadSourceFile("content/resources/Puzzles/tutorial.json");
    board.SetupNewGame();
    board.nextLevel();
    EXPECT_EQ(DrawingRoutines::Instance().kBallColumns, c.columns);
    EXPECT_EQ(board.LastDifficulty, DIFF_JOURNEY);
    EXPECT_EQ(board.message, c.message);
    EXPECT_EQ(board.Mode, MODE_MESSAGE);
    EXPECT_EQ(board.OldMode, MODE_PLAYGAME);
  }
}

// The allowance tells the boards apart: 200 for the tutorial and 75 for an ordinary Child board.
TEST_F(BoardSetup, ChildTutorialBoardUnlessNumbered) {
  const std::string tutorial = ReadSourceFile("content/resources/Puzzles/tutorial.json");
  {
    TestBoard board;
    board.difficulty = DIFF_CHILD;
    board.tutorialCompleted = false;
    board.tutorialJson = tutorial;
    board.SetupNewGame();
    board.nextLevel();
    EXPECT_EQ(board.GlompsAllowed, 200);
    // An ordinary Child board fills rows 0 to 3 only, so a glomp in row 4 has to come from the
    // tutorial data.
    EXPECT_EQ(board.MapValue[4][4], GLOMP_GLINT);
    EXPECT_EQ(board.TotalGlomps, 34);
    EXPECT_NE(std::find(board.events.begin(), board.events.end(), "TutorialBegin"), board.events.end());
  }
  {
    // Keeps the flag in a field, so what the set-up stores through the setter is what it later
    // reads back.
    class NumberedBoard : public TestBoard {
     public:
      bool dontUse = false;
      bool DontUseTutorialForGame() const override { return dontUse; }
      void SetDontUseTutorialForGame(bool v) override { dontUse = v; }
    } board;
    board.difficulty = DIFF_CHILD;
    board.tutorialCompleted = false;
    board.tutorialJson = tutorial;
    board.chosenNumber = 12;
    board.SetupNewGame();
    board.nextLevel();
    EXPECT_EQ(board.GlompsAllowed, 75);
    // 8 columns * 4 rows, against the 34 glomps of the tutorial.
    EXPECT_EQ(board.TotalGlomps, 32);
  }
  {
    // An unreadable tutorial board gives an ordinary Child board.
    TestBoard board;
    board.difficulty = DIFF_CHILD;
    board.tutorialCompleted = false;
    board.tutorialJson = "not json";
    board.SetupNewGame();
    board.nextLevel();
    EXPECT_EQ(board.GlompsAllowed, 75);
  }
}

// With random off, the choice moves on to the next enabled background and wraps at the end: from
// 20 back to 3, and from 29 to 0. With none enabled, the result is 0 in either mode.
TEST_F(BoardSetup, BackgroundChoice) {
  struct Case {
    std::vector<int> enabled;
    bool random;
    int start;
    int expected;  // -1: any enabled one
  } cases[] = {
      {{}, true, 5, 0},        {{}, false, 5, 0},          {{12}, true, 0, 12},  {{3, 20}, false, 3, 20},
      {{3, 20}, false, 20, 3}, {{7}, true, 0, 7},          {{0, 29}, false, 29, 0},
      {{4, 9, 21}, true, 0, -1},
  };
  for (const auto& c : cases) {
    TestBoard board;
    // Clears the TestBoard defaults, which enable nearly all backgrounds.
    board.backgrounds.fill(false);
    for (int i : c.enabled) board.backgrounds[i] = true;
    board.BkgNumber = c.start;
    RandomGenerator::PutSeed(3);
    board.SelectBackground(c.random);
    if (c.expected >= 0) {
      EXPECT_EQ(board.BkgNumber, c.expected);
    } else {
      // Several results are valid for a random choice, so this checks membership instead of tying
      // the test to one seed's outcome.
      EXPECT_TRUE(board.backgrounds[board.BkgNumber]);
    }
  }
}

}  // namespace
