/*
 * Drives the menu that stands between games through the full shell. The fixture starts a returning
 * player and runs until the menu is up; each test then changes stored player data, presses a
 * button or sets the mode. Texts and visibility are read only after a step of the backend, because
 * a frame brings the stored values onto the screen, while the click tests read their results at
 * once.
 */
#include <gtest/gtest.h>

#include "tests/flow/StartupTestSupport.h"

namespace {

class MenuBetweenGames : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartReturningPlayer([this] { return InMenu(); });
  }
};

// Journey and Puzzle games count as played but not towards the percentage. Of 5 games one is
// Journey and one Puzzle, which leaves 3, and 2 wins out of 3 give 67%. Medium has its own line
// with 1 win out of 3, so 33%. With a total of 2 nothing is left to divide by, and the line is
// hidden.
TEST_F(MenuBetweenGames, StatisticsLeaveJourneyAndPuzzleOutOfThePercentages) {
  PlayerData::GamesPlayed(5);
  PlayerData::GamesWon(2);
  PlayerData::GamesPlayedDiffSet(DIFF_JOURNEY, 1);
  PlayerData::GamesPlayedDiffSet(DIFF_PUZZLE, 1);
  PlayerData::GamesPlayedDiffSet(DIFF_MEDIUM, 3);
  PlayerData::GamesWonDiffSet(DIFF_MEDIUM, 1);
  PlayerData::difficulty(DIFF_MEDIUM);
  backend_->Step(1);
  EXPECT_EQ(gm->GamesPlayedText->text(), "Games Played: 5");
  EXPECT_EQ(gm->GamesPercentWonText->text(), "Percent won: 67%");
  EXPECT_EQ(gm->StatisticisOnLevelTitleText->text(), "On Medium level:");
  EXPECT_EQ(gm->GamesPlayedDiffText->text(), "Games Played: 3");
  EXPECT_EQ(gm->GamesPercentWonDiffText->text(), "Percent won: 33%");
  EXPECT_EQ(gm->DifficultySignText->text(), GameBoard::GetStringFriendlyDifficulty(DIFF_MEDIUM));

  PlayerData::difficulty(DIFF_JOURNEY);
  backend_->Step(1);
  EXPECT_FALSE(Shown(gm->GamesPercentWonDiffText->gameObject())) << "no percentage on Journey";
  PlayerData::GamesPlayed(2);  // only Journey and Puzzle games
  backend_->Step(1);
  EXPECT_FALSE(Shown(gm->GamesPercentWonText->gameObject()));
  EXPECT_FALSE(Shown(gm->ProgressToUnlockNextDifficultyContainer)) << "challenges are off by default";
}

// One press moves the stored difficulty on and asks for the leaderboard of the new one. The click
// event carries the difficulty that was left, the screen view the one arrived at.
TEST_F(MenuBetweenGames, TheDifficultySignCyclesAndReports) {
  std::vector<Difficulty> loaded;
  GameManager::shellHooks.CreateAndLoadLeaderBoard = [&](Difficulty d) { loaded.push_back(d); };
  PlayerData::difficulty(DIFF_EVIL);
  gm->DifficultySign->gameObject()->GetComponent<eng::Button>()->Press();
  EXPECT_EQ(PlayerData::difficulty(), DIFF_PUZZLE);
  EXPECT_EQ(loaded, (std::vector<Difficulty>{DIFF_PUZZLE}));
  const auto clicks = analytics_->Events("difficulty_sign_click");
  ASSERT_EQ(clicks.size(), 1u);
  // A prefix test: rfind from position 0 matches only at the start, so what follows the old
  // difficulty's name is left unchecked.
  EXPECT_EQ(std::get<std::string>(clicks[0].params.at(0).second).rfind("DIFF_EVIL_", 0), 0u);
  EXPECT_EQ(analytics_->Records().back().name, "main_menu_DIFF_PUZZLE");

  PlayerData::OnlyLocalHighScore(true);
  gm->OnDifficultySignClick();
  EXPECT_EQ(loaded.size(), 1u) << "no leaderboard with local scores only";
}

TEST_F(MenuBetweenGames, TheProfileWarningShowsOnceAsAMessage) {
  PlayerData::PlayerStatsWarn(true);
  PlayerData::CurrentPlayer(2);
  // Name slots count from 0 and players from 1, so player 2 is named by slot 1.
  PlayerData::PlayerNamesSet(1, "Quinn");
  gm->Mode = MODE_STARTUP;
  backend_->Step(2);
  EXPECT_EQ(gm->Mode, MODE_MESSAGE);
  EXPECT_EQ(gm->MessageText[0], "Warning:  You are playing as Quinn.");
  gm->OnMessageOkButtonClick();
  EXPECT_EQ(gm->Mode, MODE_POPUP_BEFORE_MENU);
  // Going through the start of the menu again must end in the menu; landing in the message mode a
  // second time would mean the warning had not been used up.
  backend_->Step(2);
  EXPECT_EQ(gm->Mode, MODE_BETWEENGAMES);
}

TEST_F(MenuBetweenGames, ANewGameStartsFromTheMenuAndEndsBackInIt) {
  PlayerData::difficulty(DIFF_EASY);
  PlayerData::LandscapeAnimationShown(true);
  gm->StartNewGameButton->Press();
  backend_->Step(1);
  ASSERT_EQ(gm->Mode, MODE_PLAYGAME);
  backend_->TapKey(eng::KeyCode::E);  // end this game?
  backend_->Step(1);
  ASSERT_EQ(gm->Mode, MODE_QUESTION);
  backend_->TapKey(eng::KeyCode::Y);
  backend_->Step(1);
  EXPECT_GE(RunUntil([this] { return InMenu(); }, 5), 0);
  EXPECT_EQ(Count("confirmed_abort_game"), 1);
  backend_->Step(1);
  EXPECT_TRUE(Shown(gm->MenuScreen));
}

}  // namespace
