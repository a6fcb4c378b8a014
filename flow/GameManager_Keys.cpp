// Key commands: every key released in a frame acts in the current mode as the on-screen
// buttons do, mostly by pressing the visible button itself.
#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "foundation/PlayerData.h"
#include "platform/engine/Input.h"

using eng::KeyCode;

// Turns key releases into game actions by mode. handleKeyUps walks this table in order and hands
// each released key to keyup, which picks a handler from Mode as it stands at that moment. One key
// can therefore change what the next one does in the same frame: with Q and R released together in
// play, Q opens the question and R then lands in LastChar. Some modes leave a character in
// LastChar for their routine to read later; the others act at once through buttons, hooks and mode
// changes.
const std::array<KeyCode, GameManager::kValidKeyCount> GameManager::validKeyCodes = {
    KeyCode::Alpha1,  KeyCode::Alpha2,  KeyCode::Alpha3,  KeyCode::Alpha4,    KeyCode::Alpha5,  KeyCode::Alpha6,
    KeyCode::Alpha7,  KeyCode::Alpha8,  KeyCode::Alpha9,  KeyCode::Ampersand, KeyCode::B,       KeyCode::Backspace,
    KeyCode::C,       KeyCode::Caret,   KeyCode::D,       KeyCode::E,         KeyCode::Escape,  KeyCode::G,
    KeyCode::H,       KeyCode::J,       KeyCode::K,       KeyCode::Keypad1,   KeyCode::Keypad2, KeyCode::Keypad3,
    KeyCode::Keypad4, KeyCode::Keypad5, KeyCode::Keypad6, KeyCode::Keypad7,   KeyCode::Keypad8, KeyCode::Keypad9,
    KeyCode::Q,       KeyCode::M,       KeyCode::N,       KeyCode::O,         KeyCode::P,       KeyCode::R,
    KeyCode::Return,  KeyCode::S,       KeyCode::W,       KeyCode::X,         KeyCode::Y,
};

namespace {

// An unset reference and a button under a hidden parent both count as not visible, so after a true
// result a caller can press without a null test of its own.
bool Visible(const eng::Ref<eng::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
bool Usable(const eng::Ref<eng::Button>& b) { return Visible(b) && b->interactable; }
// A hook that is not installed answers no, which lets the Escape and N chains fall through to
// their next case.
bool Asks(const std::function<bool()>& q) { return q && q(); }
void Run(const std::function<void()>& f) {
  if (f) f();
}

// The digit 1 to 9 of a main-row or keypad digit key; 0 for any other key.
int Digit(KeyCode key) {
  const int code = static_cast<int>(key);
  // The subtraction relies on the digit codes being consecutive: Alpha7 lies seven above Alpha0
  // and gives 7. The zero keys stay outside both ranges, since 0 already means no digit.
  if (code >= static_cast<int>(KeyCode::Alpha1) && code <= static_cast<int>(KeyCode::Alpha9))
    return code - static_cast<int>(KeyCode::Alpha0);
  if (code >= static_cast<int>(KeyCode::Keypad1) && code <= static_cast<int>(KeyCode::Keypad9))
    return code - static_cast<int>(KeyCode::Keypad0);
  return 0;
}

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

}  // namespace

// Digits are converted first so that a main-row 4 and a keypad 4 both give the character '4'.
// Letters and the listed control keys pass their key code through unchanged, which GlompChart
// relies on when it closes on a LastChar of 27 or 13.
char16_t GameManager::KeyCharacter(KeyCode key) {
  const int code = static_cast<int>(key);
  if (const int d = Digit(key); d != 0) return static_cast<char16_t>(u'0' + d);
  if (code >= static_cast<int>(KeyCode::A) && code <= static_cast<int>(KeyCode::Z)) return static_cast<char16_t>(code);
  switch (key) {
    case KeyCode::Backspace:
    case KeyCode::Return:
    case KeyCode::Escape:
    case KeyCode::Ampersand:
    case KeyCode::Caret:
      return static_cast<char16_t>(code);
    default:
      return 0;
  }
}

void GameManager::handleKeyUps() {
  for (KeyCode key : validKeyCodes)
    if (eng::Input::GetKeyUp(key)) keyup(key);
}

void GameManager::keyup(KeyCode key) {
  switch (Mode) {
    case MODE_PLAYGAME:
      KeyInPlay(key);
      break;
    case MODE_PAUSE:
      // The pause objects are hidden after whatever key was released, even one KeyInPause ignores.
      KeyInPause(key);
      // The pause routine shows what it needs again on its next frame.
      ShowAllPauseObjects(false);
      break;
    case MODE_BETWEENGAMES:
      KeyInMenu(key);
      break;
    case MODE_PAUSE_GAME_PLAY:
      KeyOverGamePlay(key);
      break;
    default:
      KeyInOtherModes(key);
      break;
  }
}

// Guards the goodie keys in play only. KeyInPause tests NoIaps alone, so a showing tutorial tip
// does not block them there.
bool GameManager::GoodiesAllowed() const {
  return !PlayerData::NoIaps() && !(IsInTutorialFlow() && TutorialTipShowing());
}

void GameManager::DismissTutorialTip() {
  if (IsInTutorialFlow() && TutorialTipShowing()) OnTutorialDismissed(true);
}

void GameManager::OpenQuestion(QUESTION question, bool reported) {
  // Both routes must record the mode to go back to before Mode changes; the direct one copies Mode
  // into OldMode first for that reason.
  if (reported) {
    SetMode(MODE_QUESTION, SET_OLD_MODE_TO_CURRENT_MODE, MODE_POPUP_BEFORE_MENU);
  } else {
    OldMode = Mode;
    Mode = MODE_QUESTION;
  }
  // Clears a character left by an earlier key, because in MODE_QUESTION the answer is delivered
  // through LastChar.
  LastChar = 0;
  QuestionType = question;
}

bool GameManager::InfoWindowShowing() const {
  return (InfoContainer && InfoContainer->activeInHierarchy()) ||
         (InfoContainerTextMesh && InfoContainerTextMesh->activeInHierarchy());
}

void GameManager::InfoWindowBackAction() {
  // The plain window comes before the text-mesh one, and No before OK within each, so a window
  // with just an OK button is closed by that button. The return after the first press keeps one
  // key from answering both windows.
  for (const eng::Ref<eng::Button>* b : {&InfoNoButton, &InfoOKButton, &InfoNoButtonTextMesh, &InfoOKButtonTextMesh}) {
    if (Visible(*b)) {
      (*b)->Press();
      return;
    }
  }
}

void GameManager::InfoWindowConfirmAction() {
  for (const eng::Ref<eng::Button>* b : {&InfoOKButton, &InfoOKButtonTextMesh}) {
    if (Visible(*b)) {
      (*b)->Press();
      return;
    }
  }
}

void GameManager::KeyInPlay(KeyCode key) {
  switch (key) {
    case KeyCode::Escape:
    case KeyCode::P:
      // While a bonus is showing, Escape and P are ignored.
      if (!ShowingBonus) pauseGame();
      break;
    case KeyCode::E:
      DismissTutorialTip();
      OpenQuestion(QUESTION_ABORT, true);
      break;
    case KeyCode::Q:
      DismissTutorialTip();
      OpenQuestion(QUESTION_ABORTQUIT, false);
      break;
    case KeyCode::B:
      DismissTutorialTip();
      changeBackgroundAction();
      break;
    case KeyCode::C:
      // Tested before the tip is dismissed, so a key that cannot open the chart leaves the
      // tutorial tip in place.
      if (!ModeScreenBuilt(MODE_CHART)) break;
      DismissTutorialTip();
      // The last argument is the mode the chart goes back to: OnGlompChartFinishedClick leaves
      // through SetModeToOldMode. KeyInPause passes MODE_PAUSE instead, so that a paused game
      // stays paused.
      SetMode(MODE_CHART, SET_OLD_MODE_TO_NEW_MODE, MODE_PLAYGAME);
      break;
    case KeyCode::M:
      if (GoodiesAllowed()) Run(hooks.UseMulligan);
      break;
    case KeyCode::S:
      if (GoodiesAllowed()) Run(hooks.LoadStone);
      break;
    case KeyCode::W:
      if (GoodiesAllowed()) Run(hooks.LoadWildCard);
      break;
    case KeyCode::R:
      if (GoodiesAllowed()) Run(hooks.LoadRowBuilder);
      break;
    case KeyCode::X:
      toggleAimer();
      break;
    default:
      break;
  }
}

void GameManager::KeyInPause(KeyCode key) {
  const bool goodies = !PlayerData::NoIaps();
  switch (key) {
    case KeyCode::Escape:
      // Escape peels off one layer per press: the info window, then the aim controls, and only
      // then the pause itself. P skips the layers and resumes directly.
      if (InfoWindowShowing()) {
        InfoWindowBackAction();
      } else if (AimControlsShowing()) {
        CloseAimControls();
      } else {
        ResumePausedGame();
      }
      break;
    case KeyCode::P:
      ResumePausedGame();
      break;
    case KeyCode::E:
      OpenQuestion(QUESTION_ABORT, true);
      break;
    case KeyCode::Q:
      OpenQuestion(QUESTION_ABORTQUIT, false);
      break;
    case KeyCode::B:
      changeBackgroundAction();
      // Play resumes so the new background is seen at once, unless the action has already moved to
      // another mode; the aimer key below follows the same rule.
      if (Mode == MODE_PAUSE) ResumePausedGame();
      break;
    case KeyCode::C:
      // The chart opens only from a pause that interrupted normal play, not from one with another
      // PauseMode.
      if (PauseMode == MODE_PLAYGAME && ModeScreenBuilt(MODE_CHART))
        SetMode(MODE_CHART, SET_OLD_MODE_TO_NEW_MODE, MODE_PAUSE);
      break;
    case KeyCode::M:
      if (goodies) Run(hooks.UseMulligan);
      break;
    case KeyCode::S:
      if (goodies) Run(hooks.LoadStone);
      break;
    case KeyCode::W:
      if (goodies) Run(hooks.LoadWildCard);
      break;
    case KeyCode::R:
      if (goodies) Run(hooks.LoadRowBuilder);
      break;
    case KeyCode::X:
      toggleAimer();
      if (Mode == MODE_PAUSE) ResumePausedGame();
      break;
    case KeyCode::G:
      // The paused game is written to the saved-game file; play stays paused.
      SaveGame();
      break;
    default:
      break;
  }
}

void GameManager::KeyInMenu(KeyCode key) {
  if (const int d = Digit(key); d != 0) {
    // Keys count from 1 and difficulties from 0, so key 3 selects value 2. Key 6 selects nothing
    // but is still used up by the return below.
    if (d != 6) PlayerData::difficulty(static_cast<Difficulty>(d - 1));
    return;
  }
  switch (key) {
    case KeyCode::Return:
    case KeyCode::Y:
      InfoWindowConfirmAction();
      break;
    case KeyCode::Escape:
      // The order runs from the topmost window down to the bare menu, and each press closes one of
      // them. The quit prompt is reached only when none of these is open.
      if (InfoWindowShowing()) {
        InfoWindowBackAction();
      } else if (Asks(hooks.CoinShopShowing)) {
        PlayClick();
        Run(hooks.HideCoinShopPanelIfCloseIsEnabled);
      } else if (Asks(hooks.TokenShopShowing)) {
        PlayClick();
        Run(hooks.InvokeClickNagScreenDismissButtonIfIsEnabled);
      } else if (MainSettingsShowing()) {
        PlayClick();
        HideMainSettingsScreen();
      } else if (LeftMenuOpen()) {
        PlayClick();
        CloseLeftMenu();
      } else {
        showQuitGamePromt();
      }
      break;
    case KeyCode::N:
      // The branches without an action matter: they stop N from starting a new game underneath an
      // open window. For the same reason an open left menu uses up the key even when its play
      // button is unset.
      if (Visible(InfoNoButton)) {
        InfoNoButton->Press();
      } else if (Visible(InfoOKButton)) {
        // A one-button window waits for its own answer.
      } else if (Visible(InfoNoButtonTextMesh)) {
        InfoNoButtonTextMesh->Press();
      } else if (Visible(InfoOKButtonTextMesh) || Asks(hooks.CoinShopShowing) || Asks(hooks.TokenShopShowing) ||
                 MainSettingsShowing()) {
        // Something is open over the menu.
      } else if (LeftMenuOpen()) {
        if (LeaderboardPlayButton) LeaderboardPlayButton->Press();
      } else if (Visible(StartNewGameButton)) {
        StartNewGameButton->Press();
      }
      break;
    case KeyCode::D: {
      int next = (static_cast<int>(PlayerData::difficulty()) + 1) % kDifficultyCount;
      // The custom difficulty is stepped over after the wrap to 0, and this extra step is not
      // wrapped again, so DIFF_CUSTOM must not be the last value.
      if (next == DIFF_CUSTOM) next += 1;
      PlayerData::difficulty(static_cast<Difficulty>(next));
      break;
    }
    case KeyCode::Q:
      if (LeftMenuOpen()) {
        PlayClick();
        CloseLeftMenu();
      }
      showQuitGamePromt();
      break;
    case KeyCode::R:
      SetMode(MODE_STARTREPLAY, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
      // Puts back LastDifficulty, so the replay does not start with whatever difficulty was picked
      // in the menu since.
      PlayerData::difficulty(LastDifficulty);
      break;
    case KeyCode::X:
      PlayerData::UseAimer(!PlayerData::UseAimer());
      break;
    default:
      break;
  }
}

// Unlike the menu, this mode has no fallback: with no window or shop open, Escape does nothing.
void GameManager::KeyOverGamePlay(KeyCode key) {
  if (key == KeyCode::Return) {
    InfoWindowConfirmAction();
    return;
  }
  if (key != KeyCode::Escape) return;
  if (InfoWindowShowing()) {
    InfoWindowBackAction();
  } else if (Asks(hooks.CoinShopShowing)) {
    PlayClick();
    Run(hooks.HideCoinShopPanelIfCloseIsEnabled);
  } else if (Asks(hooks.GoodiesShopShowing)) {
    PlayClick();
    Run(hooks.HideGoodiesShop);
  } else if (Asks(hooks.TokenShopShowing)) {
    PlayClick();
    Run(hooks.InvokeClickNagScreenDismissButtonIfIsEnabled);
  }
}

void GameManager::KeyInOtherModes(KeyCode key) {
  const bool backOrEnter = key == KeyCode::Escape || key == KeyCode::Return;
  switch (Mode) {
    case MODE_QUESTION:
    case MODE_CHART:
      // Stored in upper case, so the reader of LastChar needs to test one form of each letter.
      // Score entry below keeps the character as KeyCharacter gives it. With several keys in one
      // frame, the last in table order wins.
      LastChar = Upper(KeyCharacter(key));
      break;
    case MODE_MESSAGE:
      LastChar = Upper(KeyCharacter(key));
      if (backOrEnter && Usable(MessageOkButton)) MessageOkButton->Press();
      break;
    case MODE_SCOREENTRY:
      LastChar = KeyCharacter(key);
      break;
    case MODE_POEM:
      if (backOrEnter && poemType == POEM_50 && Usable(PoemDismissButton)) PoemDismissButton->Press();
      break;
    case MODE_DISPLAY_HIGHSCORES_AFTER_GAME:
      if (!backOrEnter) break;
      // The unlock message is answered first; the next press then reaches the leaderboard's play
      // button action.
      if (Usable(DifficultyUnlockedCongratsMessageButton)) {
        DifficultyUnlockedCongratsMessageButton->Press();
      } else {
        OnLeaderboardPlayButtonClick();
      }
      break;
    case MODE_POPUP_BEFORE_MENU:
      if (key == KeyCode::Escape) Run(hooks.InvokeClickIfClaimButtonShowing);
      if (key == KeyCode::Return) Run(hooks.InvokeClickIfClaimOrDoubleBonusButtonShowing);
      break;
    case MODE_DO_NOTHING:
      // Back or enter answer the rotate-phone hint as its button does.
      if (backOrEnter && RotatePhoneHintShowing() && Usable(RotatePhoneHintDismissButton))
        RotatePhoneHintDismissButton->Press();
      break;
    case MODE_ADJUST_AIM_SENSITIVITY:
      if (key == KeyCode::Escape) InvokeAimSensitivityResetClick();
      if (key == KeyCode::Return) InvokeAimSensitivityDoneClick();
      break;
    default:
      break;
  }
}
