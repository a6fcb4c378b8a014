/*
 * Sends key releases to the controller and checks what each one reaches in a given mode.
 * RecordingGameManager logs the screen routines, and Controller() adds hooks and Button() adds
 * presses to the same calls list, so one comparison covers both the targets and their order. The
 * tests set Mode by hand, because the recorded routines do not carry out the real mode changes.
 * Most call keyup directly, without a frame; the last one releases keys through the backend to
 * cover polling and the frame's own routines.
 */
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "flow/GameScene.h"
#include "foundation/PlayerData.h"

namespace {

using eng::KeyCode;
using Calls = std::vector<std::string>;

class GameManagerKeys : public FlowTest {
 protected:
  // Starts the controller first, since starting clears calls, then routes the goodie and shop
  // hooks into that list. The lambdas refer to gm and to this fixture, so they must not outlive
  // the test; FlowTest::TearDown empties GameManager::hooks.
  RecordingGameManager& Controller() {
    RecordingGameManager& gm = StartRecordingController();
    auto& h = GameManager::hooks;
    h.UseMulligan = [&gm] { gm.calls.push_back("UseMulligan"); };
    h.LoadStone = [&gm] { gm.calls.push_back("LoadStone"); };
    h.LoadWildCard = [&gm] { gm.calls.push_back("LoadWildCard"); };
    h.LoadRowBuilder = [&gm] { gm.calls.push_back("LoadRowBuilder"); };
    h.CoinShopShowing = [this] { return coinShop; };
    h.TokenShopShowing = [this] { return tokenShop; };
    h.GoodiesShopShowing = [this] { return goodiesShop; };
    h.HideCoinShopPanelIfCloseIsEnabled = [&gm] { gm.calls.push_back("HideCoinShop"); };
    h.HideGoodiesShop = [&gm] { gm.calls.push_back("HideGoodiesShop"); };
    h.InvokeClickNagScreenDismissButtonIfIsEnabled = [&gm] { gm.calls.push_back("DismissNagScreen"); };
    h.InvokeClickIfClaimButtonShowing = [&gm] { gm.calls.push_back("Claim"); };
    h.InvokeClickIfClaimOrDoubleBonusButtonShowing = [&gm] { gm.calls.push_back("ClaimOrDouble"); };
    return gm;
  }
  // A button that records its presses under the given name.
  eng::Button* Button(RecordingGameManager& gm, const std::string& name, bool visible = true) {
    auto* object = GameScene::MakeButton(name, name, nullptr);
    // A hidden button is an inactive object, which is how the Back test makes a window with only
    // one button.
    object->SetActive(visible);
    auto* button = object->GetComponent<eng::Button>();
    button->onClick.Connect([&gm, name] { gm.calls.push_back("press " + name); });
    return button;
  }
  // The shop hooks read these when a key arrives, so a test can open or close a shop after
  // Controller() has returned.
  bool coinShop = false, tokenShop = false, goodiesShop = false;
};

// One row of the key table: the mode and key going in, then the exact calls in order and the mode
// coming out. Empty calls do not mean that nothing happened: C during play records nothing but
// moves to MODE_CHART.
struct KeyCase {
  GameMode mode;
  KeyCode key;
  Calls expected;
  GameMode modeAfter;
};

TEST_F(GameManagerKeys, KeysActPerModeAsTheButtons) {
  // In the pause rows HidePause comes last for each key, even for G, which has no other recorded
  // effect. The mode stays MODE_PAUSE after Escape or P only because ResumePausedGame is recorded
  // here instead of run.
  const KeyCase cases[] = {
      {MODE_PLAYGAME, KeyCode::Escape, {"pauseGame"}, MODE_PLAYGAME},
      {MODE_PLAYGAME, KeyCode::P, {"pauseGame"}, MODE_PLAYGAME},
      {MODE_PLAYGAME, KeyCode::B, {"changeBackgroundAction"}, MODE_PLAYGAME},
      {MODE_PLAYGAME, KeyCode::C, {}, MODE_CHART},
      {MODE_PLAYGAME, KeyCode::E, {}, MODE_QUESTION},
      {MODE_PLAYGAME, KeyCode::Q, {}, MODE_QUESTION},
      {MODE_PLAYGAME, KeyCode::M, {"UseMulligan"}, MODE_PLAYGAME},
      {MODE_PLAYGAME, KeyCode::S, {"LoadStone"}, MODE_PLAYGAME},
      {MODE_PLAYGAME, KeyCode::W, {"LoadWildCard"}, MODE_PLAYGAME},
      {MODE_PLAYGAME, KeyCode::R, {"LoadRowBuilder"}, MODE_PLAYGAME},
      {MODE_PLAYGAME, KeyCode::X, {"toggleAimer"}, MODE_PLAYGAME},
      {MODE_PLAYGAME, KeyCode::N, {}, MODE_PLAYGAME},
      {MODE_PAUSE, KeyCode::Escape, {"ResumePausedGame", "HidePause"}, MODE_PAUSE},
      {MODE_PAUSE, KeyCode::P, {"ResumePausedGame", "HidePause"}, MODE_PAUSE},
      {MODE_PAUSE, KeyCode::B, {"changeBackgroundAction", "ResumePausedGame", "HidePause"}, MODE_PAUSE},
      {MODE_PAUSE, KeyCode::X, {"toggleAimer", "ResumePausedGame", "HidePause"}, MODE_PAUSE},
      {MODE_PAUSE, KeyCode::M, {"UseMulligan", "HidePause"}, MODE_PAUSE},
      {MODE_PAUSE, KeyCode::C, {"HidePause"}, MODE_CHART},
      {MODE_PAUSE, KeyCode::G, {"HidePause"}, MODE_PAUSE},
      {MODE_PAUSE, KeyCode::Q, {"HidePause"}, MODE_QUESTION},
      {MODE_BETWEENGAMES, KeyCode::Escape, {"showQuitGamePromt"}, MODE_BETWEENGAMES},
      {MODE_BETWEENGAMES, KeyCode::Q, {"showQuitGamePromt"}, MODE_BETWEENGAMES},
      {MODE_BETWEENGAMES, KeyCode::R, {}, MODE_STARTREPLAY},
      {MODE_BETWEENGAMES, KeyCode::N, {"press StartNewGameButton"}, MODE_BETWEENGAMES},
      {MODE_PAUSE_GAME_PLAY, KeyCode::Escape, {}, MODE_PAUSE_GAME_PLAY},
      {MODE_POPUP_BEFORE_MENU, KeyCode::Escape, {"Claim"}, MODE_POPUP_BEFORE_MENU},
      {MODE_POPUP_BEFORE_MENU, KeyCode::Return, {"ClaimOrDouble"}, MODE_POPUP_BEFORE_MENU},
      {MODE_ADJUST_AIM_SENSITIVITY, KeyCode::Escape, {"AimSensitivityReset"}, MODE_ADJUST_AIM_SENSITIVITY},
      {MODE_ADJUST_AIM_SENSITIVITY, KeyCode::Return, {"AimSensitivityDone"}, MODE_ADJUST_AIM_SENSITIVITY},
      {MODE_DISPLAY_HIGHSCORES_AFTER_GAME, KeyCode::Return, {"OnLeaderboardPlayButtonClick"},
       MODE_DISPLAY_HIGHSCORES_AFTER_GAME},
      {MODE_MESSAGE, KeyCode::Return, {"press MessageOkButton"}, MODE_MESSAGE},
      {MODE_BONUS, KeyCode::Escape, {}, MODE_BONUS},
      {MODE_SHOWTITLE, KeyCode::N, {}, MODE_SHOWTITLE},
      {MODE_DO_NOTHING, KeyCode::Escape, {}, MODE_DO_NOTHING},
  };
  RecordingGameManager& gm = Controller();
  // On the menu N presses this button, and Return presses the message one, rather than calling a
  // routine, so both must exist before the table runs.
  gm.StartNewGameButton = Button(gm, "StartNewGameButton");
  gm.MessageOkButton = Button(gm, "MessageOkButton");
  for (const KeyCase& c : cases) {
    gm.Mode = c.mode;
    // C opens the chart from a pause only when the game was paused from play, so each row starts
    // with that value.
    gm.PauseMode = MODE_PLAYGAME;
    gm.calls.clear();
    gm.keyup(c.key);
    EXPECT_EQ(gm.calls, c.expected) << GameModeName(c.mode) << " key " << static_cast<int>(c.key);
    EXPECT_EQ(gm.Mode, c.modeAfter) << GameModeName(c.mode) << " key " << static_cast<int>(c.key);
  }
}

TEST_F(GameManagerKeys, QuitQuestionIsWrittenDirectlyAndEndQuestionIsReported) {
  RecordingGameManager& gm = Controller();
  for (GameMode from : {MODE_PLAYGAME, MODE_PAUSE}) {
    gm.Mode = from;
    // A leftover character has to be cleared when the question opens, or it could be read as the
    // answer.
    gm.LastChar = u'Z';
    analytics_->Clear();
    gm.keyup(KeyCode::Q);
    EXPECT_EQ(gm.Mode, MODE_QUESTION);
    EXPECT_EQ(gm.OldMode, from);
    EXPECT_EQ(gm.QuestionType, QUESTION_ABORTQUIT);
    EXPECT_EQ(gm.LastChar, 0);
    // Q changes the mode without a set_mode event while E sends one. As the log was cleared before
    // Q, the count of one further down belongs to E alone.
    EXPECT_TRUE(analytics_->Events("set_mode").empty());

    // Q left the controller in MODE_QUESTION, so the starting mode is restored before E is tried.
    gm.Mode = from;
    gm.keyup(KeyCode::E);
    EXPECT_EQ(gm.QuestionType, QUESTION_ABORT);
    EXPECT_EQ(gm.OldMode, from);
    EXPECT_EQ(analytics_->Events("set_mode").size(), 1u);
  }
}

TEST_F(GameManagerKeys, PauseAndChartRespectBonusAndPausedMode) {
  RecordingGameManager& gm = Controller();
  gm.Mode = MODE_PLAYGAME;
  // Mode still says play while the bonus shows, so this flag alone has to hold back both pause
  // keys.
  gm.ShowingBonus = true;
  gm.keyup(KeyCode::P);
  gm.keyup(KeyCode::Escape);
  EXPECT_TRUE(gm.calls.empty()) << "no pause over the bonus screen";

  gm.Mode = MODE_PAUSE;
  gm.PauseMode = MODE_PAUSE_GAME_PLAY;
  gm.keyup(KeyCode::C);
  EXPECT_EQ(gm.Mode, MODE_PAUSE) << "the chart shows only for a game paused from play";
  gm.PauseMode = MODE_PLAYGAME;
  gm.keyup(KeyCode::C);
  EXPECT_EQ(gm.Mode, MODE_CHART);
  EXPECT_EQ(gm.OldMode, MODE_PAUSE);
}

TEST_F(GameManagerKeys, GoodieKeysWaitForTheTutorialTipAndTheStoreSwitch) {
  RecordingGameManager& gm = Controller();
  gm.Mode = MODE_PLAYGAME;
  PlayerData::NoIaps(true);
  gm.keyup(KeyCode::M);
  // Switched back so that the tip is the only thing left to stop S; the check below then covers M
  // and S together.
  PlayerData::NoIaps(false);
  PlayerData::TutorialCompleted(false);
  PlayerData::difficulty(DIFF_CHILD);
  gm.tipShowing = true;
  gm.keyup(KeyCode::S);
  EXPECT_TRUE(gm.calls.empty());
  // Unlike the goodie keys, C gets through the tip: it dismisses it with the paused argument true
  // and then opens the chart.
  gm.keyup(KeyCode::C);
  EXPECT_EQ(gm.calls, (Calls{"TipDismissedPaused"}));
  EXPECT_EQ(gm.Mode, MODE_CHART);
}

TEST_F(GameManagerKeys, DigitsSelectDifficultiesAndDSkipsCustom) {
  RecordingGameManager& gm = Controller();
  gm.Mode = MODE_BETWEENGAMES;
  // The rows run in sequence, each starting from the difficulty the last one left. Both rows for 6
  // start at evil and expect it to remain. D wraps from armageddon to child, and from evil it goes
  // straight to puzzle, the one that 7 selects.
  const struct {
    KeyCode key;
    Difficulty after;
  } cases[] = {
      {KeyCode::Alpha1, DIFF_CHILD},    {KeyCode::Keypad2, DIFF_EASY},   {KeyCode::Alpha5, DIFF_EVIL},
      {KeyCode::Alpha6, DIFF_EVIL},     {KeyCode::Keypad6, DIFF_EVIL},   {KeyCode::Keypad7, DIFF_PUZZLE},
      {KeyCode::Alpha8, DIFF_JOURNEY},  {KeyCode::Keypad9, DIFF_ARMAGEDDON}, {KeyCode::D, DIFF_CHILD},
      {KeyCode::Alpha5, DIFF_EVIL},     {KeyCode::D, DIFF_PUZZLE},
  };
  for (const auto& c : cases) {
    gm.keyup(c.key);
    EXPECT_EQ(PlayerData::difficulty(), c.after) << static_cast<int>(c.key);
  }
  gm.LastDifficulty = DIFF_HARD;
  gm.keyup(KeyCode::R);
  EXPECT_EQ(PlayerData::difficulty(), DIFF_HARD);
  // R moved the mode on to the replay start, so the menu is restored before X is tried.
  gm.Mode = MODE_BETWEENGAMES;
  const bool aimer = PlayerData::UseAimer();
  gm.keyup(KeyCode::X);
  EXPECT_NE(PlayerData::UseAimer(), aimer);
}

TEST_F(GameManagerKeys, BackOnTheMenuClosesOnlyTheTopmostThing) {
  RecordingGameManager& gm = Controller();
  gm.Mode = MODE_BETWEENGAMES;
  // With both shops and the left menu open, one Back must produce a single HideCoinShop and leave
  // the menu alone.
  coinShop = tokenShop = true;
  gm.leftMenuOpen = true;
  gm.keyup(KeyCode::Escape);
  // The recorded hook closes nothing, so the shops are closed by hand before the menu gets its
  // turn.
  tokenShop = coinShop = false;
  gm.keyup(KeyCode::Escape);
  EXPECT_EQ(gm.calls, (Calls{"HideCoinShop", "CloseLeftMenu"}));

  gm.calls.clear();
  auto* container = eng::GameObject::Create("InfoContainer");
  // The left menu still counts as open here, so these presses also show that the info window is
  // served before it.
  gm.InfoContainer = container;
  gm.InfoOKButton = Button(gm, "InfoOKButton");
  gm.InfoNoButton = Button(gm, "InfoNoButton", false);
  gm.keyup(KeyCode::Escape);
  gm.keyup(KeyCode::N);  // a one-button window waits for its own answer
  gm.InfoNoButton->gameObject()->SetActive(true);
  gm.keyup(KeyCode::Escape);
  gm.keyup(KeyCode::Y);
  // Four keys give three presses: Escape answers OK while No is hidden, N is ignored, then with No
  // visible Escape answers No and Y answers OK.
  EXPECT_EQ(gm.calls, (Calls{"press InfoOKButton", "press InfoNoButton", "press InfoOKButton"}));
}

TEST_F(GameManagerKeys, ReadingModesGetTheKeysCharacter) {
  RecordingGameManager& gm = Controller();
  // Return, Escape and Backspace arrive as the control codes 13, 27 and 8. Letter case differs
  // between the rows: Y comes as a capital in a question, J in lower case in score entry.
  const struct {
    GameMode mode;
    KeyCode key;
    char16_t lastChar;
  } cases[] = {
      {MODE_QUESTION, KeyCode::Y, u'Y'},       {MODE_QUESTION, KeyCode::Return, 13},
      {MODE_CHART, KeyCode::Escape, 27},       {MODE_MESSAGE, KeyCode::Keypad3, u'3'},
      {MODE_SCOREENTRY, KeyCode::J, u'j'},     {MODE_SCOREENTRY, KeyCode::Backspace, 8},
      {MODE_SCOREENTRY, KeyCode::Ampersand, u'&'}, {MODE_QUESTION, KeyCode::Caret, u'^'},
  };
  for (const auto& c : cases) {
    gm.Mode = c.mode;
    // Reset for each row, so a key that delivers nothing cannot pass on the previous row's
    // character.
    gm.LastChar = 0;
    gm.keyup(c.key);
    EXPECT_EQ(gm.LastChar, c.lastChar) << GameModeName(c.mode) << " " << static_cast<int>(c.key);
  }
}

TEST_F(GameManagerKeys, KeysReleasedTogetherRunInListOrderBeforeTheModeRoutine) {
  RecordingGameManager& gm = Controller();
  gm.Mode = MODE_PLAYGAME;
  // X comes after B in the polled list whatever the order of release.
  backend_->TapKey(KeyCode::X);
  backend_->TapKey(KeyCode::B);
  backend_->TapKey(KeyCode::A);  // not polled
  // All three releases fall into this one frame, and both key actions must come before RunGame and
  // ShowScore.
  backend_->Step(1);
  EXPECT_EQ(gm.calls, (Calls{"changeBackgroundAction", "toggleAimer", "RunGame", "ShowScore"}));

  // A key held down does nothing until it is released.
  gm.calls.clear();
  backend_->KeyDown(KeyCode::B);
  backend_->Step(2);
  EXPECT_EQ(gm.calls, (Calls{"RunGame", "ShowScore", "RunGame", "ShowScore"}));
  backend_->KeyUp(KeyCode::B);
  backend_->Step(1);
  // The two frames with the key held left four entries, so index 4 is the first call after the
  // release.
  EXPECT_EQ(gm.calls.at(4), "changeBackgroundAction");
}

}  // namespace
