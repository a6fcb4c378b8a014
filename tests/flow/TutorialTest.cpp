#include <gtest/gtest.h>

#include <string>

#include "board/Timing.h"
#include "flow/FlowWiring.h"
#include "flow/TutorialManager.h"
#include "platform/engine/Screen.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

class Tutorial : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    TutorialManager::setAsNull();
    flow::InstallHooks();
  }
  void TearDown() override {
    ShellTest::TearDown();
    TutorialManager::setAsNull();
  }
  // A game of the difficulty from the menu, numbered or not, up to its first play frame.
  void StartGame(Difficulty difficulty, bool numbered) {
    PlayerData::difficulty(difficulty);
    StartReturningPlayer([this] { return InMenu(); });
    gm->OnNewGameButtonClick();
    if (numbered) {
      PlayerData::GameNumber(77);
      PlayerData::UseGameNumber(true);
    }
    ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_PLAYGAME; }, 10), 0) << GameModeName(gm->Mode);
  }
  std::string Tip() const {
    return Shown(gm->TutorialToolTipRect) ? gm->TutorialToolTipText->text() : std::string("none");
  }
  void Key(eng::KeyCode key) {
    backend_->TapKey(key);
    backend_->Step(1);
  }
  // A shot from the gun, as a tap gives it.
  void Fire() {
    ASSERT_GE(RunUntil([this] { return gm->GlompInGunReadyToBeFiredAndNotDead() && Timing::Instance().ReadyToLaunch; },
                       10, 16),
              0);
    const int used = gm->GlompsUsed;
    gm->MouseClick = true;
    ASSERT_GE(RunUntil([this, used] { return gm->GlompsUsed > used; }, 10, 16), 0);
  }
  // The click that lands on the tip's catcher.
  void ClickTip() {
    const eng::Rect area = eng::Screen::safeArea();
    backend_->Click({area.width / 2, area.height / 2});
    backend_->Step(3);
  }
  // Wins the board as it stands and runs the bonus screen to the end of the game.
  void Win() {
    // No shot in flight: a glomp that locks in would count on the board again.
    ASSERT_GE(RunUntil([this] { return gm->GlompInGunReadyToBeFiredAndNotDead(); }, 10, 16), 0);
    gm->TotalGlomps = 0;
    gm->RunWonBoardSequence();
    // The game has ended: in the popup queue, or outside the tutorial on the after-game scores.
    ASSERT_GE(RunUntil([this] {
                return gm->Mode == MODE_POPUP_BEFORE_MENU || gm->Mode == MODE_DISPLAY_HIGHSCORES_AFTER_GAME;
              }, 60),
              0);
  }
};

TEST_F(Tutorial, AWholeTutorialGameShowsEachTipInOrderAndEndsTheTutorialWhenWon) {
  StartGame(DIFF_CHILD, false);
  EXPECT_EQ(analytics_->Events("tutorial_begin").size(), 1u);
  backend_->Step(1);
  EXPECT_EQ(Tip(), TutorialManager::AIMING_TOOLTIP_TEXT);
  EXPECT_TRUE(Shown(gm->AimingTutorialContainer));

  // A pause takes the tip away and brings it back on resuming before any shot.
  Key(eng::KeyCode::Escape);
  ASSERT_EQ(gm->Mode, MODE_PAUSE);
  EXPECT_EQ(Tip(), "none");
  Key(eng::KeyCode::Escape);
  ASSERT_EQ(gm->Mode, MODE_PLAYGAME);
  backend_->Step(1);
  EXPECT_EQ(Tip(), TutorialManager::AIMING_TOOLTIP_TEXT);

  // The goodie keys rest while a tip shows.
  int mulligans = 0;
  GameManager::hooks.UseMulligan = [&] { ++mulligans; };
  Key(eng::KeyCode::M);
  EXPECT_EQ(mulligans, 0);

  // A shot fired under the aiming tip brings the matching tip once the aiming tip goes.
  Fire();
  EXPECT_EQ(Tip(), TutorialManager::AIMING_TOOLTIP_TEXT);
  ClickTip();
  EXPECT_EQ(Tip(), TutorialManager::MATCHING_TOOLTIP_TEXT);
  EXPECT_FALSE(Shown(gm->AimingTutorialContainer));

  // A pause on the matching tip shows it again after the pause.
  Key(eng::KeyCode::P);
  ASSERT_EQ(gm->Mode, MODE_PAUSE);
  EXPECT_EQ(Tip(), "none");
  Key(eng::KeyCode::P);
  backend_->Step(1);
  EXPECT_EQ(Tip(), TutorialManager::MATCHING_TOOLTIP_TEXT);
  ClickTip();
  EXPECT_EQ(Tip(), "none");

  // Later shots bring no more tips.
  Fire();
  backend_->Step(2);
  EXPECT_EQ(Tip(), "none");
  EXPECT_FALSE(PlayerData::TutorialCompleted());

  Win();
  EXPECT_TRUE(PlayerData::TutorialCompleted());
  EXPECT_EQ(analytics_->Events("tutorial_complete").size(), 1u);
  EXPECT_EQ(gm->Mode, MODE_POPUP_BEFORE_MENU);
}

TEST_F(Tutorial, OnlyAWonChildGameOfTheFlowCompletesIt) {
  const struct {
    Difficulty difficulty;
    bool numbered;
    bool tips, completed;
  } cases[] = {
      {DIFF_CHILD, true, false, false},
      {DIFF_MEDIUM, false, false, false},
      {DIFF_CHILD, false, true, true},
  };
  for (const auto& c : cases) {
    Fresh(c, &cases[0]);
    TutorialManager::setAsNull();
    flow::InstallHooks();
    PlayerData::TutorialCompleted(false);
    StartGame(c.difficulty, c.numbered);
    backend_->Step(2);
    EXPECT_EQ(Tip() != "none", c.tips) << c.difficulty << " numbered " << c.numbered;
    EXPECT_EQ(analytics_->Events("tutorial_begin").size(), c.tips ? 1u : 0u);
    if (c.tips) ClickTip();
    Win();
    EXPECT_EQ(PlayerData::TutorialCompleted(), c.completed) << c.difficulty << " numbered " << c.numbered;
    EXPECT_EQ(analytics_->Events("tutorial_complete").size(), c.completed ? 1u : 0u);
  }
}

TEST_F(Tutorial, ALostTutorialGameLeavesTheNextChildGameInTheFlow) {
  StartGame(DIFF_CHILD, false);
  backend_->Step(1);
  ClickTip();
  gm->WeDied = true;
  ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_POPUP_BEFORE_MENU; }, 60), 0);
  EXPECT_FALSE(PlayerData::TutorialCompleted());
  EXPECT_EQ(Tip(), "none") << "a tip never shows over the lost game";
  TutorialManager& tutorial = TutorialManager::Instance();
  EXPECT_TRUE(tutorial.IsInTutorialFlow());
}

}  // namespace
