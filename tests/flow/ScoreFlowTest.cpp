/*
 * Plays a real game to its end and checks what becomes of its score: entered in the local table,
 * sent to a leaderboard or left out, and how the menu then draws the rows. The fixture leaves a
 * Medium game running over a full table; a test sets a score, ends the game through key presses or
 * game state, then reads the table, the last rank and the game mode. Player data, the hooks and
 * the last ranks outlive a single call, so they are reset around the tests. Hooks must be in place
 * before the game ends, since the ending calls them.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "flow/Prefs.h"
#include "flow/QuarlesSettings_SO.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

using eng::KeyCode;

// Ten distinct scores in descending order, so a score equal to one of them matches exactly one
// row, and anything up to 100 fails to enter.
constexpr std::array<std::int32_t, 10> kFullTable = {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100};

// The real game scene with the score flow installed, a full local table on Medium and a
// game under way.
class ScoreFlow : public ShellTest {
 protected:
  // The order matters: the hooks are cleared before they are installed, and the difficulty and
  // table are written before StartGame, so the running game is a Medium game that ends over this
  // table.
  void SetUp() override {
    ShellTest::SetUp();
    Prefs::Reset();
    Prefs::hooks = {};
    Prefs::InstallHooks();
    // Counts the deletions, so a test can tell one deletion of the saved game from two.
    GameManager::hooks.DeleteSavedGame = [this] { ++deletes_; };
    StartReturningPlayer([this] { return InMenu(); });
    PlayerData::OnlyLocalHighScore(true);
    PlayerData::LandscapeAnimationShown(true);
    PlayerData::difficulty(DIFF_MEDIUM);
    for (int r = 0; r < 10; ++r) {
      PlayerData::HighScoreSet(kTable, r, kFullTable[r]);
      PlayerData::ScoreNameSet(kTable, r, "Old" + std::to_string(r));
      // Odd rows carry the cheese flag. Because neighbours differ, a flag left behind when the
      // rows move down by one shows up in a comparison.
      PlayerData::ScoreCheeseSet(kTable, r, r % 2 == 1);
    }
    StartGame();
  }
  void TearDown() override {
    Prefs::Reset();
    Prefs::hooks = {};
    ShellTest::TearDown();
  }
  // An ASSERT in a helper returns from the helper only, so after a failure here the calling test
  // still goes on and reports its own failures as well.
  void StartGame() {
    gm->OnNewGameButtonClick();
    ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_PLAYGAME; }, 10), 0);
  }
  // The tap is followed by one frame, so the game has handled the key before the caller's next
  // check.
  void Key(KeyCode key) {
    backend_->TapKey(key);
    backend_->Step(1);
  }
  // The score with its guard's twins, as the game keeps it.
  void SetScore(int score) {
    // All three fields must come from the same number. Setting Score alone would leave the two
    // masked copies describing another score.
    gm->Score = score;
    gm->CryptScore = GameBoard::MaskScoreForCryptScore(score);
    gm->OldScore = GameBoard::MaskScoreForOldScore(score);
  }
  // "Really end this game?" - yes.
  void EndWithQuestion() {
    Key(KeyCode::E);
    ASSERT_EQ(gm->Mode, MODE_QUESTION);
    Key(KeyCode::Y);
  }
  // Finds an event parameter by name. A missing name records a failure and yields a default value,
  // so the test runs on; a parameter held as another type makes std::get throw instead.
  template <typename T>
  static T Param(const plat::AnalyticsRecord& record, const std::string& name) {
    for (const auto& p : record.params)
      if (p.first == name) return std::get<T>(p.second);
    ADD_FAILURE() << "no parameter " << name;
    return T{};
  }
  struct Row {
    std::int32_t score;
    std::string name;
    bool cheese;
    bool operator==(const Row&) const = default;
  };
  // Copies the table out by value, so a snapshot taken before an ending stays as it was and can be
  // compared with the later table in one step.
  static std::array<Row, 10> Table() {
    std::array<Row, 10> rows;
    for (int r = 0; r < 10; ++r)
      rows[r] = {PlayerData::HighScoreGet(kTable, r), PlayerData::ScoreNameGet(kTable, r),
                 PlayerData::ScoreCheeseGet(kTable, r)};
    return rows;
  }
  static int RowsWithScore(std::int32_t score) {
    int n = 0;
    for (const Row& row : Table()) n += row.score == score ? 1 : 0;
    return n;
  }

  // The score tables are indexed by difficulty, so the Medium constant is also the table number.
  static constexpr int kTable = DIFF_MEDIUM;
  int deletes_ = 0;
};

TEST_F(ScoreFlow, AScoreEntersAFullTableBelowEveryEqualScore) {
  const struct {
    std::int32_t score;
    int rank;  // -1: not entered
  } cases[] = {{100, -1}, {99, -1}, {101, 9}, {800, 3}, {850, 2}, {1000, 1}, {1001, 0}};
  // The rank is the number of rows at or above the score. For 850 these are 1000 and 900, giving
  // 2; for 800 the equal row counts too, giving 3. For 100 all ten rows count, so there is no
  // place left.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(Prefs::RankForScore(kFullTable, c.score), c.rank);
  }
  // The flow itself, on the table: the third score's equal goes under it, the rest move down.
  SetScore(800);
  gm->CheesyScore = true;
  // The last used name has to be set before the game ends: it goes into the new row at once and
  // also fills the entry field.
  PlayerData::LastScoreName("Zed");
  EndWithQuestion();
  const auto rows = Table();
  EXPECT_EQ(rows[2], (Row{800, "Old2", false}));
  EXPECT_EQ(rows[3], (Row{800, "Zed", true}));
  EXPECT_EQ(rows[4], (Row{700, "Old3", true}));
  EXPECT_EQ(rows[9], (Row{200, "Old8", false}));  // the old tenth has left the table
  EXPECT_EQ(gm->Mode, MODE_SCOREENTRY);
  // OldMode holds the mode that an ending without a name entry goes to directly.
  EXPECT_EQ(gm->OldMode, MODE_POPUP_BEFORE_MENU);
  EXPECT_EQ(PlayerData::LastRank(), 3);
  EXPECT_EQ(Prefs::LastRanks[kTable], 3);
  EXPECT_EQ(PlayerData::LastHighScoreDifficultyIndex(), kTable);
  EXPECT_EQ(gm->TextEntryTitle, "EXCELLENT SCORE!");
  EXPECT_EQ(gm->TextEntryMessage, "Enter your name, exalted one:");
  EXPECT_EQ(gm->TextEntryInputField->text(), "Zed");
}

TEST_F(ScoreFlow, AScoreEqualToTheTenthLeavesTheTableAndGoesToTheMenu) {
  const auto before = Table();
  // A tie with the tenth row ranks below it and so falls outside the table. The game still counts
  // as ended: its save is deleted and its end reported, once each.
  SetScore(100);
  EndWithQuestion();
  EXPECT_EQ(Table(), before);
  EXPECT_EQ(gm->Mode, MODE_POPUP_BEFORE_MENU);
  EXPECT_EQ(PlayerData::LastRank(), Prefs::kNoRank);
  EXPECT_EQ(deletes_, 1);
  EXPECT_EQ(Count("level_end"), 1);
}

TEST_F(ScoreFlow, CancellingTheEntryRestoresTheTableExactlyAndHighlightsNothing) {
  const auto before = Table();
  // 5000 goes in at row 0 and pushes every old row down, so Old9 drops out. Cancelling must
  // therefore bring back a row that is no longer in the table, not merely remove the new one.
  SetScore(5000);
  EndWithQuestion();
  ASSERT_EQ(gm->Mode, MODE_SCOREENTRY);
  EXPECT_EQ(Table()[0].score, 5000);
  backend_->Step(1);
  EXPECT_TRUE(Shown(gm->TextEntryInputField->gameObject()));
  backend_->TypeText("Nope");
  backend_->Step(1);
  gm->TextEntryCancelButton->Press();
  backend_->Step(1);
  EXPECT_EQ(Table(), before);
  EXPECT_EQ(PlayerData::LastRank(), Prefs::kNoRank);
  EXPECT_EQ(Prefs::LastRanks[kTable], Prefs::kNoRank);
  // A cancelled name must not be offered as the last used name either.
  EXPECT_NE(PlayerData::LastScoreName(), "Nope");
  EXPECT_NE(gm->Mode, MODE_SCOREENTRY);
  EXPECT_FALSE(Shown(gm->TextEntryInputField->gameObject()));
  // The menu draws the table with no row in the highlight colour.
  ASSERT_GE(RunUntil([this] { return InMenu(); }, 10), 0);
  for (int r = 0; r < 10; ++r) EXPECT_NE(gm->LocalHighScoreNames[r]->color, (eng::Color{1, 1, 0.3f, 1})) << r;
}

TEST_F(ScoreFlow, ConfirmingStoresTheTypedNameOrAnonymousAndHighlightsTheRow) {
  // Both passes land on row 1. 950 goes below 1000; in the second game 960 goes below 1000 and
  // above the 950 just stored, which moves to row 2.
  for (const std::string typed : {"Quinn", ""}) {
    SCOPED_TRACE(typed);
    if (!typed.empty()) {
      SetScore(950);
    } else {
      // The first pass ends on the way to the menu, so the second needs a new game before it can
      // set a score.
      ASSERT_GE(RunUntil([this] { return InMenu(); }, 10), 0);
      StartGame();
      SetScore(960);
    }
    EndWithQuestion();
    ASSERT_EQ(gm->Mode, MODE_SCOREENTRY);
    backend_->Step(1);
    // Assigning the text replaces whatever the field was filled with, so the empty case really
    // confirms an empty field.
    gm->TextEntryInputField->text(typed);
    Key(KeyCode::Return);
    backend_->Step(1);
    const std::string stored = typed.empty() ? "Anonymous" : typed;
    EXPECT_EQ(PlayerData::ScoreNameGet(kTable, 1), stored);
    EXPECT_EQ(PlayerData::LastScoreName(), stored);
    EXPECT_EQ(PlayerData::LastRank(), 1);
    ASSERT_GE(RunUntil([this] { return InMenu(); }, 10), 0);
    EXPECT_EQ(gm->LocalHighScoreNames[1]->color, (eng::Color{1, 1, 0.3f, 1}));
    EXPECT_EQ(gm->LocalHighScoreNames[1]->text(), stored);
    EXPECT_NE(gm->LocalHighScoreNames[0]->color, (eng::Color{1, 1, 0.3f, 1}));
  }
}

TEST_F(ScoreFlow, AStoredRankOutsideTheTablesNamesNoRow) {
  const auto before = Table();
  // The first two pairs have a bad row in a valid table, the last two a plausible row in a table
  // that does not exist. Each must leave the Medium table alone while the name is still
  // remembered.
  for (const auto& [rank, table] : {std::pair{12, kTable}, std::pair{-1, kTable}, std::pair{9, 9}, std::pair{3, -2}}) {
    PlayerData::LastRank(rank);
    PlayerData::LastHighScoreDifficultyIndex(table);
    Prefs::ConfirmNameEntry("Stray");
    EXPECT_EQ(Table(), before);
    EXPECT_EQ(PlayerData::LastScoreName(), "Stray");
  }
}

// Won, lost, abandoned and quit: each ends in the table once, its save deleted and its end
// reported once, even when the ending is reached a second time.
TEST_F(ScoreFlow, EveryWayAGameEndsReachesTheTableOnce) {
  const struct {
    const char* name;
    std::function<void()> end;
    bool won;
  } ways[] = {
      {"lost", [this] { gm->WeDied = true; gm->EndTimer = GameBoard::END_TIMER_LIMIT + 1; }, false},
      {"won", [this] {
         // Making the skull count equal to the total is what counts as a won game; the tutorial
         // test relies on the same condition.
         gm->GlompCount[GLOMP_SKULL] = gm->TotalGlomps;
         gm->RunWonBoardSequence();
       }, true},
      {"abandoned", [this] { Key(KeyCode::E); Key(KeyCode::Y); }, false},
      {"quit", [this] { Key(KeyCode::Q); Key(KeyCode::Y); }, false},
  };
  // The games start from 2100, 2200, 2300 and 2400, all above the old best of 1000, so every one
  // enters. The win's bonus can lift it over later games, which is why the row is looked up
  // through LastRank and not assumed to be 0.
  std::int32_t score = 2000;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    ASSERT_EQ(gm->Mode, MODE_PLAYGAME);
    score += 100;
    const int deletesBefore = deletes_;
    analytics_->Clear();
    SetScore(score);
    way.end();
    ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_SCOREENTRY; }, 60, 100), 0) << GameModeName(gm->Mode);
    // The same game reaching its end again changes nothing.
    gm->CheckHighScore();
    // CheckHighScore has now run twice for this game, so a second deletion, event or row would
    // show in these checks.
    EXPECT_EQ(deletes_, deletesBefore + 1);
    const auto ends = analytics_->Events("level_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(Param<std::int64_t>(ends[0], "success"), way.won ? 1 : 0);
    EXPECT_EQ(Param<std::string>(ends[0], "game_session_id"), gm->GameSessionId);
    // A won game has its bonus added; every other keeps the score it had.
    EXPECT_EQ(RowsWithScore(gm->Score), 1);
    EXPECT_EQ(PlayerData::HighScoreGet(kTable, PlayerData::LastRank()), gm->Score);
    Key(KeyCode::Return);
    // Quitting has to be the last way in the list: it leads to the end of the application and not
    // to the menu, so no further game can be started.
    if (std::string(way.name) == "quit") {
      EXPECT_EQ(gm->Mode, MODE_QUITTING);
      backend_->Step(1);
      EXPECT_TRUE(backend_->quitRequested());
      break;
    }
    ASSERT_GE(RunUntil([this] { return InMenu(); }, 10), 0);
    StartGame();
  }
  // Four games, four rows, the best of them first.
  EXPECT_EQ(PlayerData::HighScoreGet(kTable, 4), 1000);
}

TEST_F(ScoreFlow, TheTutorialGameIsNotEnteredButAWonOneCompletesTheTutorial) {
  // With the leaderboard allowed, a report would reach the hook below, so a count of zero shows
  // that the tutorial game was held back from both paths.
  PlayerData::OnlyLocalHighScore(false);
  // The game under way becomes the first Child game of a new player.
  PlayerData::TutorialCompleted(false);
  PlayerData::difficulty(DIFF_CHILD);
  int reports = 0;
  Prefs::hooks.ReportScore = [&](std::int64_t, Difficulty, std::function<void(bool)>) { return ++reports, true; };
  SetScore(99999);
  gm->GlompCount[GLOMP_SKULL] = gm->TotalGlomps;
  ASSERT_TRUE(gm->IsGameWon());
  gm->CheckHighScore();
  EXPECT_EQ(reports, 0);
  EXPECT_TRUE(PlayerData::TutorialCompleted());
  EXPECT_EQ(gm->Mode, MODE_POPUP_BEFORE_MENU);
  EXPECT_EQ(Count("level_end"), 1);
  EXPECT_EQ(Count("tutorial_complete"), 1);
  EXPECT_EQ(PlayerData::HighScoreGet(DIFF_CHILD, 0), 0);
}

TEST_F(ScoreFlow, TheLeaderboardPathShowsTheScoreLineAndReloadsOnSuccess) {
  PlayerData::OnlyLocalHighScore(false);
  const auto before = Table();
  const struct {
    bool best, succeeds;
    const char* line;
  } cases[] = {{false, true, "Score: 450"}, {true, false, "New Personal Highscore: 450"}};
  // The two flags act separately. The hook's return value picks the wording of the score line, and
  // the later answer to the callback decides whether the leaderboard is loaded again; each case
  // sets one without the other.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::function<void(bool)> done;
    Prefs::hooks.ReportScore = [&](std::int64_t score, Difficulty d, std::function<void(bool)> callback) {
      EXPECT_EQ(score, 450);
      EXPECT_EQ(d, DIFF_MEDIUM);
      // The callback is kept and not called, so the answer arrives after the game has already
      // changed to the score screen.
      done = std::move(callback);
      return c.best;
    };
    int reloads = 0;
    GameManager::shellHooks.CreateAndLoadLeaderBoard = [&](Difficulty) { ++reloads; };
    // In the local table 450 would take row 6, below 500, so an unchanged table proves that the
    // local path was not taken.
    SetScore(450);
    EndWithQuestion();
    EXPECT_EQ(gm->Mode, MODE_DISPLAY_HIGHSCORES_AFTER_GAME);
    EXPECT_EQ(gm->AfterGameScoreText->text(), c.line);
    EXPECT_EQ(Table(), before);  // the local table is the local path's
    ASSERT_TRUE(done);
    done(c.succeeds);
    EXPECT_EQ(reloads, c.succeeds ? 1 : 0);
    backend_->Step(1);
    EXPECT_TRUE(Shown(gm->AfterGameScoreText->gameObject()));
    Key(KeyCode::Return);
    ASSERT_GE(RunUntil([this] { return InMenu(); }, 10), 0);
    StartGame();
  }
}

TEST_F(ScoreFlow, TheSecondLayoutNumbersTheRows) {
  PlayerData::QuarlesGui(true);
  Prefs::LastRanks[kTable] = 9;
  Prefs::ShowScores();
  // A one-digit number has a space before it and two after it; 10 has none before and one after.
  EXPECT_EQ(gm->LocalHighScoreNames[0]->text(), " 1  Old0");
  EXPECT_EQ(gm->LocalHighScoreNames[9]->text(), "10 Old9");
  EXPECT_EQ(gm->LocalHighScoreValues[9]->text(), "100");
  EXPECT_EQ(gm->LocalHighScoreNames[9]->color, (eng::Color{0, 1, 1, 1}));
  EXPECT_EQ(gm->LocalHighScoreNames[0]->color, (eng::Color{1, 1, 88.f / 255.f, 1}));
  // With the skin's shadows on the rows, the highlighted row's shadow is the last entry's.
  ASSERT_NE(gm->QuarlesSettings, nullptr);
  // Loading the skin comes before a second ShowScores, because it is the drawing of the rows that
  // gives the highlighted one its own shadow colour.
  gm->loadQuarlesGui(true);
  Prefs::ShowScores();
  auto shadowOf = [](const eng::Ref<eng::Text>& label) {
    eng::Shadow* shadow = label->gameObject()->GetComponent<eng::Shadow>();
    return shadow ? shadow->effectColor : eng::Color{};
  };
  EXPECT_EQ(shadowOf(gm->LocalHighScoreValues[9]), gm->QuarlesSettings->LastHighScoresShadowColor);
  EXPECT_EQ(shadowOf(gm->LocalHighScoreNames[9]), gm->QuarlesSettings->LastHighScoresShadowColor);
  EXPECT_EQ(shadowOf(gm->LocalHighScoreValues[0]), gm->QuarlesSettings->HighScoresShadowColor);
  EXPECT_EQ(shadowOf(gm->LocalHighScoreNames[0]), gm->QuarlesSettings->HighScoresShadowColor);
}

// The menu keeps its formatted rows between frames; a stored change, a new highlight or a
// label changed behind its back must still show.
TEST_F(ScoreFlow, TheMenuRowsFollowTheStoreAndTheHighlight) {
  Prefs::LastRanks[kTable] = Prefs::kNoRank;
  Prefs::ShowScores();
  EXPECT_EQ(gm->LocalHighScoreNames[0]->text(), "Old0");
  PlayerData::ScoreNameSet(kTable, 0, "New");
  PlayerData::HighScoreSet(kTable, 0, 123456);
  Prefs::ShowScores();
  EXPECT_EQ(gm->LocalHighScoreNames[0]->text(), "New");
  EXPECT_EQ(gm->LocalHighScoreValues[0]->text(), "123456");
  // Only the highlight changes here, not the text, so a row kept because its text is still right
  // would miss the new colour.
  Prefs::LastRanks[kTable] = 0;
  Prefs::ShowScores();
  EXPECT_EQ(gm->LocalHighScoreNames[0]->color, (eng::Color{1, 1, 0.3f, 1}));
  // Neither the store nor the highlight changes here. Comparing only those with the kept row would
  // leave the stale text on screen.
  gm->LocalHighScoreValues[0]->text("stale");
  Prefs::ShowScores();
  EXPECT_EQ(gm->LocalHighScoreValues[0]->text(), "123456");
}

TEST_F(ScoreFlow, PuzzleUnlocksOnceAndItsButtonFollowsWhereThePlayerIs) {
  int granted = 0;
  Prefs::hooks.GrantTokens = [&](int n) { granted += n; };
  // During play: "OK" only closes.
  Prefs::ShowPuzzleUnlockedMessageIfUnlocked();
  EXPECT_TRUE(PlayerData::PuzzleModeSocialUnlocked());
  EXPECT_EQ(granted, 5);
  EXPECT_TRUE(Shown(gm->DifficultyUnlockedCongratsMessage));
  EXPECT_EQ(gm->DifficultyUnlockedCongratsButtonText->text(), "OK");
  EXPECT_EQ(gm->DifficultyUnlockedCongratsBonusText->text(), "X5");
  // During play the press must leave the difficulty at Medium, since a game of it is under way.
  gm->DifficultyUnlockedCongratsMessageButton->Press();
  EXPECT_FALSE(Shown(gm->DifficultyUnlockedCongratsMessage));
  EXPECT_EQ(PlayerData::difficulty(), DIFF_MEDIUM);
  // Again: the already-unlocked window, no tokens.
  Prefs::ShowPuzzleUnlockedMessageIfUnlocked();
  EXPECT_EQ(granted, 5);
  EXPECT_EQ(gm->InfoLabelTextMesh->text(), "<b>Puzzle is already unlocked</b>");
  EXPECT_EQ(Count("unlock_achievement"), 1);
  // From the menu the button goes to Puzzle.
  gm->OnInfoTextMeshButtonClick();
  // Taking the unlock back makes the next call show the congratulations again, this time from the
  // menu.
  PlayerData::PuzzleModeSocialUnlocked(false);
  Key(KeyCode::E);
  Key(KeyCode::Y);
  ASSERT_GE(RunUntil([this] { return InMenu(); }, 10), 0);
  Prefs::ShowPuzzleUnlockedMessageIfUnlocked();
  EXPECT_EQ(gm->DifficultyUnlockedCongratsButtonText->text(), "Go To PUZZLE");
  gm->DifficultyUnlockedCongratsMessageButton->Press();
  EXPECT_EQ(PlayerData::difficulty(), DIFF_PUZZLE);
}

TEST_F(ScoreFlow, AChallengeEndingTodayIsOpenUntilTheNextMidnight) {
  const plat::Ticks now = plat::GetClock().UtcNow();
  // The end date is a day's midnight, yet that whole day still counts. At 15:00 an end of 00:00
  // today is already past but the challenge is open; an end of 00:00 yesterday is closed even
  // though it is marked active, and an inactive one is closed whatever its date.
  const struct {
    plat::Ticks end;
    bool active, open;
  } cases[] = {{plat::DateOnly(now), true, true},
               {plat::DateOnly(now) - plat::kTicksPerDay, true, false},
               {plat::DateOnly(now) + plat::kTicksPerDay, false, false}};
  for (const auto& c : cases) {
    // The final query takes no difficulty, so the dates are set for Medium, the one the fixture
    // selected.
    PlayerData::GlompChallengeCurrentEndDateSet(DIFF_MEDIUM, c.end);
    PlayerData::GlompChallengeIsActiveSet(DIFF_MEDIUM, c.active);
    Prefs::UpdateIsDifficultyLocked();
    EXPECT_EQ(Prefs::GlompChallengeIsActiveAndNotExpired(), c.open);
  }
}

}  // namespace
