/*
 * Drives the pause of a running game: the ways into it, what its buttons and keys do, and the mode
 * that follows. PauseMode keeps the mode a resume returns to, while OldMode keeps the mode that a
 * question, page or chart was opened from. The pause objects are put up by a frame spent in the
 * pause, so tests that look at the sign or captions step the backend once more after the mode has
 * changed. Some tests set the mode by hand to begin each case from play.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/flow/StartupTestSupport.h"

namespace {

class PauseScreen : public ShellTest {
 protected:
  // Every test begins in play. If the game doesn't get there in time, the fatal assertion in SetUp
  // makes GoogleTest skip the test's body.
  void SetUp() override {
    ShellTest::SetUp();
    StartReturningPlayer([this] { return InMenu(); });
    gm->OnNewGameButtonClick();
    ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_PLAYGAME; }, 10), 0);
  }
  // A tapped key takes effect in a frame, hence the step. That frame changes the mode; the pause
  // sign may need one more.
  void Key(eng::KeyCode key) {
    backend_->TapKey(key);
    backend_->Step(1);
  }
  // Finds the button by its object name and presses the component itself, without a pointer
  // position. The assertion ends only this helper, so the calling test runs on after a missing
  // button, but the null pointer is not followed.
  static void Press(const std::string& name) {
    eng::GameObject* object = eng::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<eng::Button>()->Press();
  }
  bool SignShown() const { return Shown(gm->PauseSign); }
  // Looks through all the records held, so it tells that a screen was viewed but not when or how
  // often. Clear the analytics first where an earlier view could satisfy it.
  bool ScreenViewed(const std::string& screen) const {
    const auto& records = analytics_->Records();
    return std::any_of(records.begin(), records.end(), [&](const plat::AnalyticsRecord& r) {
      return r.kind == plat::AnalyticsRecord::Kind::ScreenView && r.name == screen;
    });
  }
};

TEST_F(PauseScreen, EscapePausesPlayAndResumesToTheModeItCameFrom) {
  PlayerData::difficulty(DIFF_HARD);
  Key(eng::KeyCode::Escape);
  ASSERT_EQ(gm->Mode, MODE_PAUSE);
  EXPECT_EQ(gm->PauseMode, MODE_PLAYGAME);
  backend_->Step(1);
  EXPECT_TRUE(SignShown());
  EXPECT_TRUE(Shown(gm->ResumeButton->gameObject()));
  EXPECT_EQ(Count("pause_game"), 1);
  EXPECT_TRUE(ScreenViewed("paused"));

  Key(eng::KeyCode::Escape);
  EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
  EXPECT_FALSE(SignShown());
  EXPECT_FALSE(Shown(gm->IphoneXBackground->gameObject())) << "the dimming layer must not cover the resumed game";
  EXPECT_EQ(Count("resume_paused_game"), 1);
  EXPECT_TRUE(ScreenViewed("play_game_DIFF_HARD"));

  // A pause from another mode returns there, by key and by the resume button.
  gm->Mode = MODE_ADJUST_AIM_SENSITIVITY;
  gm->pauseGame();
  // Calling keyup directly handles the key at once, so the mode can be checked without a step.
  gm->keyup(eng::KeyCode::Escape);
  EXPECT_EQ(gm->Mode, MODE_ADJUST_AIM_SENSITIVITY);
  gm->pauseGame();
  backend_->Step(1);
  Press("ResumeButton");
  EXPECT_EQ(gm->Mode, MODE_ADJUST_AIM_SENSITIVITY);
}

TEST_F(PauseScreen, BackgroundButtonStaysPausedWhileKeyBResumes) {
  // A reference to the stored list itself: the changes below reach the game without a setter call.
  std::vector<bool>& use = PlayerData::UseBkg();
  use.assign(30, true);
  // Background 7 is off, so the change from 6 lands on 8, and the later one by key goes to 9.
  use[7] = false;
  gm->BkgNumber = 6;
  Key(eng::KeyCode::P);
  ASSERT_EQ(gm->Mode, MODE_PAUSE);

  Press("PauseChangeBackgroundButton");
  EXPECT_EQ(gm->BkgNumber, 8) << "a switched-off background is passed over";
  EXPECT_EQ(gm->Mode, MODE_PAUSE);
  backend_->Step(1);
  EXPECT_TRUE(SignShown()) << "the next pause frame shows the screen again";

  Key(eng::KeyCode::B);
  EXPECT_EQ(gm->BkgNumber, 9);
  EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
}

// The search for the next allowed background has to end even when there is none. Number 0 is then
// the fallback, although it is switched off too.
TEST_F(PauseScreen, WithEveryBackgroundSwitchedOffBackgroundZeroShows) {
  PlayerData::UseBkg().assign(30, false);
  gm->BkgNumber = 12;
  gm->changeBackgroundAction();
  EXPECT_EQ(gm->BkgNumber, 0);
}

// Child has a setting of its own with the opposite sense: NoChildAimer true means off, while
// UseAimer true means on for Hard. With both false, Child starts with the aimer and Hard without
// it. One press flips only the flag of the current difficulty, and the caption names what the next
// press will do, not the present state.
TEST_F(PauseScreen, AimerButtonSwitchesTheSettingOfTheDifficultyAndItsCaption) {
  const struct {
    Difficulty difficulty;
    bool childAimerOffAfter, useAimerAfter;
    const char* captionBefore;
    const char* captionAfter;
  } cases[] = {
      {DIFF_CHILD, true, false, "Turn Off Aimer", "Turn On Aimer"},
      {DIFF_HARD, false, true, "Turn On Aimer", "Turn Off Aimer"},
  };
  for (const auto& c : cases) {
    PlayerData::difficulty(c.difficulty);
    PlayerData::UseAimer(false);
    PlayerData::NoChildAimer(false);
    gm->pauseGame();
    backend_->Step(1);
    EXPECT_EQ(gm->PauseToggleAimerButtonText_New->text(), c.captionBefore) << c.difficulty;
    Press("PauseToggleAimerButton");
    EXPECT_EQ(PlayerData::NoChildAimer(), c.childAimerOffAfter) << c.difficulty;
    EXPECT_EQ(PlayerData::UseAimer(), c.useAimerAfter) << c.difficulty;
    EXPECT_EQ(gm->Mode, MODE_PLAYGAME) << "the aimer button resumes the game";
    gm->pauseGame();
    backend_->Step(1);
    EXPECT_EQ(gm->PauseToggleAimerButtonText_New->text(), c.captionAfter) << c.difficulty;
    // Leaves the pause so that the next difficulty begins from play again.
    gm->ResumePausedGame();
  }
}

TEST_F(PauseScreen, PauseOnLostFocusWhileAimingCanBeResumed) {
  GameBoard::AimInput in;
  in.gyroAiming = true;
  in.steeringWheelRotation = 0.05f;
  in.hasFocus = false;
  // Drops the events of the start-up, so the single pause_game counted below comes from this loss
  // of focus.
  analytics_->Clear();
  // The pause is entered inside MouseMove itself, so the mode has changed before any frame runs.
  gm->MouseMove(in);
  ASSERT_EQ(gm->Mode, MODE_PAUSE);
  EXPECT_EQ(analytics_->Events("pause_game").size(), 1u);
  EXPECT_TRUE(ScreenViewed("paused"));
  backend_->Step(1);
  EXPECT_TRUE(SignShown());
  Key(eng::KeyCode::Escape);
  EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
  EXPECT_FALSE(SignShown());
}

// Both questions record the pause as the mode they came from. Only ending the game reports a
// click; quitting the program from the pause reports none.
TEST_F(PauseScreen, EndGameAndQuitButtonsAskTheirQuestionFromThePause) {
  const struct {
    const char* button;
    QUESTION question;
    int reports;
  } cases[] = {{"PauseEndGameButton", QUESTION_ABORT, 1}, {"PauseQuitAndExitButton", QUESTION_ABORTQUIT, 0}};
  for (const auto& c : cases) {
    analytics_->Clear();
    // The case before ended in a question, where Escape would not open a pause.
    gm->Mode = MODE_PLAYGAME;
    Key(eng::KeyCode::Escape);
    Press(c.button);
    EXPECT_EQ(gm->Mode, MODE_QUESTION) << c.button;
    EXPECT_EQ(gm->OldMode, MODE_PAUSE) << c.button;
    EXPECT_EQ(gm->QuestionType, c.question) << c.button;
    EXPECT_EQ(Count("end_game_click"), c.reports) << c.button;
  }
}

// OldMode carries how the game ended past the high scores. Quitting goes on to quit, and both
// other cases lead back towards the menu. Opened from the menu instead, the same button starts a
// new game, whatever OldMode still holds.
TEST_F(PauseScreen, PlayOnAfterTheHighScoresQuitsOnlyWhenTheGameEndedWithQuit) {
  const struct {
    GameMode old, after;
  } cases[] = {{MODE_QUITTING, MODE_QUITTING},
               {MODE_POPUP_BEFORE_MENU, MODE_POPUP_BEFORE_MENU},
               {MODE_PLAYGAME, MODE_POPUP_BEFORE_MENU}};
  for (const auto& c : cases) {
    gm->Mode = MODE_DISPLAY_HIGHSCORES_AFTER_GAME;
    gm->OldMode = c.old;
    gm->OnLeaderboardPlayButtonClick();
    EXPECT_EQ(gm->Mode, c.after) << GameModeName(c.old);
  }
  gm->Mode = MODE_BETWEENGAMES;
  gm->OnLeaderboardPlayButtonClick();
  EXPECT_EQ(gm->Mode, MODE_NEWGAME);
}

// The buttons that send a key do by click what their key does in the pause.
TEST_F(PauseScreen, MulliganChartAndSaveButtonsActAsTheirKeys) {
  int mulligans = 0, saves = 0;
  GameManager::hooks.UseMulligan = [&] { ++mulligans; };
  GameManager::hooks.WriteSavedGame = [&] { ++saves; };
  const struct {
    const char* button;
    eng::KeyCode key;
    GameMode after;
    int mulligans, saves;
  } cases[] = {
      {"PauseUseMulliganButton", eng::KeyCode::M, MODE_PAUSE, 1, 0},
      {"PauseShowGlompChartButton", eng::KeyCode::C, MODE_CHART, 0, 0},
      {"PauseSaveGameButton", eng::KeyCode::G, MODE_PAUSE, 0, 1},
  };
  for (const auto& c : cases) {
    // Click and key go through the same checks, each from a new pause and with the counts back at
    // zero. No step comes before the checks, since the next pause frame would put the sign up
    // again.
    for (bool byClick : {true, false}) {
      mulligans = saves = 0;
      gm->Mode = MODE_PLAYGAME;
      Key(eng::KeyCode::P);
      ASSERT_EQ(gm->Mode, MODE_PAUSE);
      if (byClick) {
        Press(c.button);
      } else {
        gm->keyup(c.key);
      }
      // Until the chart is built the pause stays up rather than lead to an empty screen.
      const GameMode after = c.after == MODE_CHART && !gm->ModeScreenBuilt(MODE_CHART) ? MODE_PAUSE : c.after;
      EXPECT_EQ(gm->Mode, after) << c.button << " click " << byClick;
      EXPECT_EQ(mulligans, c.mulligans) << c.button << " click " << byClick;
      EXPECT_EQ(saves, c.saves) << c.button << " click " << byClick;
      EXPECT_FALSE(SignShown()) << "the pause objects are hidden until the next pause frame";
      if (after == MODE_CHART) {
        EXPECT_EQ(gm->OldMode, MODE_PAUSE);
      }
    }
  }

  // Without goodies to buy the mulligan does nothing; the chart opens only over play.
  PlayerData::NoIaps(true);
  mulligans = 0;
  gm->Mode = MODE_PLAYGAME;
  gm->pauseGame();
  backend_->Step(1);
  Press("PauseUseMulliganButton");
  EXPECT_EQ(mulligans, 0);
  // Swapping the remembered mode makes this a pause over the bonus, where the chart button must
  // leave the pause standing.
  gm->PauseMode = MODE_BONUS;
  backend_->Step(1);
  Press("PauseShowGlompChartButton");
  EXPECT_EQ(gm->Mode, MODE_PAUSE);
}

TEST_F(PauseScreen, PreferencesButtonOpensThePageThatReturnsToThePause) {
  Key(eng::KeyCode::Escape);
  // The skip leaves the test here, so the page is pressed only when it exists.
  if (!gm->ModeScreenBuilt(MODE_OPTIONS)) GTEST_SKIP() << "the preferences page is not built yet";
  Press("PauseGamePreferencesButton");
  EXPECT_EQ(gm->Mode, MODE_OPTIONS);
  EXPECT_EQ(gm->OldMode, MODE_PAUSE);
  EXPECT_FALSE(SignShown());
  // The page's OK button returns to the pause, not to play; the sign then needs a pause frame to
  // come back.
  gm->OnPrefsOkButtonClick();
  EXPECT_EQ(gm->Mode, MODE_PAUSE);
  backend_->Step(1);
  EXPECT_TRUE(SignShown());
}

// Escape closes one layer at a time: first the aim controls, then the pause beneath them. The
// controls' own close button likewise leaves the game paused.
TEST_F(PauseScreen, AimControlsOpenOverThePauseAndEscapeClosesThemFirst) {
  Key(eng::KeyCode::Escape);
  backend_->Step(1);
  EXPECT_EQ(gm->PauseControlButtonText->text(), "Aim Controls");
  Press("PauseControlButton");
  EXPECT_TRUE(gm->AimControlsShowing());
  Key(eng::KeyCode::Escape);
  EXPECT_FALSE(gm->AimControlsShowing());
  EXPECT_EQ(gm->Mode, MODE_PAUSE) << "the first Escape only closes the aim controls";
  Key(eng::KeyCode::Escape);
  EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
  // And by their own close button.
  gm->pauseGame();
  backend_->Step(1);
  Press("PauseControlButton");
  Press("AimControlsCloseButton");
  EXPECT_FALSE(gm->AimControlsShowing());
  EXPECT_EQ(gm->Mode, MODE_PAUSE);
}

TEST_F(PauseScreen, GoodiesButtonShowsUnlessNoGoodiesAndResumesWithTheBarOpen) {
  std::vector<bool> barShown;
  GameBoardUIElementCanvas::CanvasHooks().showGoodieBarButtons = [&](bool show) { barShown.push_back(show); };
  // The order matters: the pass with goodies allowed comes last and leaves the game paused with
  // the button up, ready for the press below.
  for (bool noIaps : {true, false}) {
    PlayerData::NoIaps(noIaps);
    gm->Mode = MODE_PLAYGAME;
    Key(eng::KeyCode::Escape);
    backend_->Step(1);
    EXPECT_EQ(Shown(gm->PauseNoGoodiesBackgroundButton->gameObject()), !noIaps);
  }
  // Forgets the calls made while pausing, so the comparison sees only what the press itself asks
  // for.
  barShown.clear();
  Press("PauseNoGoodiesBackgroundButton");
  EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
  EXPECT_EQ(barShown, std::vector<bool>{true});
  // The hook holds a reference to the local list and sits behind a static accessor, so it must be
  // emptied before the list goes out of scope.
  GameBoardUIElementCanvas::CanvasHooks().showGoodieBarButtons = nullptr;
}

TEST_F(PauseScreen, SoundButtonFlipsTheSettingAndReportsTheNewValue) {
  PlayerData::difficulty(DIFF_HARD);
  PlayerData::SoundOn(true);
  Key(eng::KeyCode::Escape);
  // The report carries the setting after the flip, 0 for off. It is read as a 64-bit integer, and
  // std::get throws if the parameter has another type.
  analytics_->Clear();
  Press("PauseSoundToggleButton");
  EXPECT_FALSE(PlayerData::SoundOn());
  const auto events = analytics_->Events("toggle_sound");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(std::get<std::int64_t>(events[0].params.at(0).second), 0);
  // The caption is refreshed by a pause frame, not by the press.
  backend_->Step(1);
  EXPECT_EQ(gm->PauseSoundToggleButtonText->text(), "Turn On Sound");
}

}  // namespace
