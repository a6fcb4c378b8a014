/*
 * Covers the modes that wait for an answer: yes-or-no questions, the exit prompt of the menu and
 * plain messages. A test puts the game into the mode, answers by key or by button, and checks the
 * mode that follows and its side effects. Keys take effect in the next frame, so a tap is followed
 * by a step, while buttons act at once.
 */
#include <gtest/gtest.h>

#include "tests/flow/StartupTestSupport.h"

namespace {

class QuestionModes : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartReturningPlayer([this] { return InMenu(); });
  }
  void Ask(QUESTION q, GameMode from) {
    // Sets the fields directly instead of going through SetMode. LastChar is cleared so that a key
    // from an earlier round cannot answer the new question.
    gm->OldMode = from;
    gm->Mode = MODE_QUESTION;
    gm->QuestionType = q;
    gm->LastChar = 0;
  }
};

TEST_F(QuestionModes, KeysAnswerTheClearScoresQuestion) {
  const struct {
    eng::KeyCode key;
    bool cleared;
    GameMode after;
  } cases[] = {
      {eng::KeyCode::Y, true, MODE_POPUP_BEFORE_MENU},      {eng::KeyCode::Return, true, MODE_POPUP_BEFORE_MENU},
      {eng::KeyCode::N, false, MODE_POPUP_BEFORE_MENU},     {eng::KeyCode::Escape, false, MODE_POPUP_BEFORE_MENU},
      {eng::KeyCode::A, false, MODE_QUESTION},
  };
  for (const auto& c : cases) {
    // Refilled in every round, since a round that answers yes wipes the scores and the game count.
    PlayerData::difficulty(DIFF_HARD);
    PlayerData::HighScoreSet(DIFF_HARD, 0, 900);
    PlayerData::HighScoreSet(DIFF_EASY, 0, 800);
    PlayerData::GamesPlayedDiffSet(DIFF_HARD, 4);
    Ask(QUESTION_CLEARSCORES, MODE_BETWEENGAMES);
    backend_->TapKey(c.key);
    backend_->Step(1);
    const int key = static_cast<int>(c.key);
    EXPECT_EQ(gm->Mode, c.after) << key;
    EXPECT_EQ(PlayerData::HighScoreGet(DIFF_HARD, 0), c.cleared ? 0 : 900) << key;
    EXPECT_EQ(PlayerData::GamesPlayedDiffGet(DIFF_HARD), c.cleared ? 0 : 4) << key;
    EXPECT_EQ(PlayerData::HighScoreGet(DIFF_EASY, 0), 800) << "other difficulties keep their table";
    // The key is used up even when it answers nothing, as with A, which leaves the question open.
    EXPECT_EQ(gm->LastChar, 0) << key;
    if (c.cleared) {
      EXPECT_EQ(PlayerData::ScoreNameGet(DIFF_HARD, 0), "Nobody");
    }
  }
}

TEST_F(QuestionModes, NoToAnAbortQuestionReturnsWhereItWasAsked) {
  for (GameMode from : {MODE_PLAYGAME, MODE_PAUSE}) {
    for (QUESTION q : {QUESTION_ABORT, QUESTION_ABORTQUIT}) {
      Ask(q, from);
      gm->OnQuestionNoButtonClick();
      EXPECT_EQ(gm->Mode, from) << q;
    }
  }
  // Two modes times two questions make four dismissals.
  EXPECT_EQ(Count("dismiss_abort_game"), 4);
}

TEST_F(QuestionModes, YesToEndGameAndQuitScoresFirstThenQuits) {
  int scoreChecks = 0;
  GameManager::shellHooks.CheckHighScore = [&] { ++scoreChecks; };
  Ask(QUESTION_ABORTQUIT, MODE_PAUSE);
  gm->OnQuestionYesButtonClick();
  EXPECT_EQ(gm->Mode, MODE_QUITTING);
  EXPECT_EQ(scoreChecks, 1);
  // The press has already run the score check, but the request to quit comes with the next frame,
  // so the score is handled first.
  EXPECT_FALSE(backend_->quitRequested());
  backend_->Step(1);
  EXPECT_TRUE(backend_->quitRequested());
}

TEST_F(QuestionModes, TheMenuAsksBeforeQuitting) {
  for (eng::KeyCode key : {eng::KeyCode::Escape, eng::KeyCode::Q}) {
    backend_->TapKey(key);
    backend_->Step(1);
    ASSERT_TRUE(gm->PlainInfoWindowOpen());
    EXPECT_EQ(gm->InfoLabel->text(), "Really Exit Glomp?");
    EXPECT_FALSE(backend_->quitRequested());
    gm->InfoNoButton->Press();  // No only closes the window
    // Another frame after No shows that neither the prompt nor the quit is still pending.
    backend_->Step(1);
    EXPECT_FALSE(gm->PlainInfoWindowOpen());
    EXPECT_FALSE(backend_->quitRequested());
  }
  gm->showQuitGamePromt();
  gm->InfoOKButton->Press();
  // No frame is needed here, unlike after the end-game question: OK in this prompt quits directly.
  EXPECT_TRUE(backend_->quitRequested());
}

TEST_F(QuestionModes, MessageOkReturnsToTheRememberedMode) {
  const struct {
    // A message that remembers MODE_MESSAGE would return to itself for ever, so that case falls
    // back to the queue before the menu.
    GameMode remembered, after;
  } cases[] = {{MODE_POPUP_BEFORE_MENU, MODE_POPUP_BEFORE_MENU}, {MODE_PAUSE, MODE_PAUSE},
               {MODE_MESSAGE, MODE_POPUP_BEFORE_MENU}};
  for (const auto& c : cases) {
    gm->MessageText = {"Line one", "Line two"};
    gm->SetMode(MODE_MESSAGE, SET_OLD_MODE_TO_NEW_MODE, c.remembered);
    backend_->Step(1);
    EXPECT_EQ(gm->MessageText1->text(), "Line one");
    EXPECT_TRUE(Shown(gm->MessageOkButton->gameObject()));
    backend_->TapKey(eng::KeyCode::Return);
    backend_->Step(1);
    // The queue may finish within the same frame and already be in the menu, so MODE_BETWEENGAMES
    // is counted as the queue mode.
    EXPECT_EQ(gm->Mode == MODE_BETWEENGAMES ? MODE_POPUP_BEFORE_MENU : gm->Mode, c.after) << c.remembered;
    EXPECT_FALSE(Shown(gm->MessageOkButton->gameObject()));
    gm->Mode = MODE_BETWEENGAMES;
  }
}

}  // namespace
