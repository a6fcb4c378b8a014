// The end of a game on the controller: the one entry every ending goes through, the name
// entry of a new local high score, and the difficulty-unlocked congratulation panel.
#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "flow/Prefs.h"
#include "flow/PrefsPage.h"
#include "flow/ScreenRefs.h"
#include "foundation/PlayerData.h"
#include "platform/core/Format.h"

#include <cctype>

using screen::Show;

void GameManager::CheckHighScore() {
  // A game can reach its end by two routes in one frame (the quit question over a board
  // that has just been lost); its score goes in once.
  if (!GameSessionId.empty() && GameSessionId == ScoredGameSessionId) return;
  ScoredGameSessionId = GameSessionId;
  if (shellHooks.CheckHighScore) shellHooks.CheckHighScore();
}

// The preferences page of MODE_OPTIONS.
void GameManager::RunPrefsPage() { PrefsPage::Instance().HandlePrefsPage(); }

// ---- name entry ----

void GameManager::TextEntry() {
  DrawingRoutines& drawing = DrawingRoutines::Instance();
  drawing.ShowMenuObjects(false);
  drawing.ShowPlayFieldObjects(false);
  drawing.ShowAllPoemObjects(false);
  drawing.ShowTextEntryObjects(true);
  Show(TextEntryOkButton, true);
  Show(TextEntryCancelButton, true);
  screen::Text(TextEntryTitleLabel, TextEntryTitle);
  screen::Text(TextEntryMsgLabel, TextEntryMessage);
  Show(TextEntryTitleLabel, true);
  Show(TextEntryMsgLabel, true);
  eng::InputField* field = TextEntryInputField.get();
  if (LastChar == 13) {
    SetModeToOldMode();
    drawing.ShowTextEntryObjects(false);
    Prefs::ConfirmNameEntry(field != nullptr ? field->text() : std::string());
    MouseClick = false;
    LastChar = 0;
    return;
  }
  if (LastChar == 27) {
    SetModeToOldMode();
    drawing.ShowTextEntryObjects(false);
    Prefs::CancelNameEntry();
    MouseClick = false;
    LastChar = 0;
    return;
  }
  LastChar = 0;
  Show(TextEntryInputField, true);
  if (field != nullptr && !field->isFocused()) field->ActivateInputField();
}

void GameManager::OnOKButtonClick() {
  PlayClick();
  LastChar = 13;
}

void GameManager::OnCancelButtonClick() {
  PlayClick();
  LastChar = 27;
}

// ---- difficulty-unlocked congratulation ----

bool GameManager::PlayFieldShowing() const {
  switch (Mode) {
    case MODE_PLAYGAME:
    case MODE_PAUSE:
    case MODE_BONUS:
    case MODE_CHART:
    case MODE_QUESTION:
    case MODE_NEXTLEVEL:
    case MODE_PAUSE_GAME_PLAY:
    case MODE_ADJUST_AIM_SENSITIVITY:
      return true;
    default:
      return false;
  }
}

void GameManager::ShowDifficultyUnlockedCongrats(Difficulty difficulty, int tokens) {
  const int index = static_cast<int>(difficulty);
  if (eng::Image* sign = DifficultyUnlockedCongratsSign.get();
      sign != nullptr && index >= 0 && index < static_cast<int>(DifficultySignImages.size()))
    sign->sprite = DifficultySignImages[index];
  // During a game the button only closes the panel; from the menu it goes to the difficulty.
  const bool playing = PlayFieldShowing();
  if (playing) {
    screen::Text(DifficultyUnlockedCongratsButtonText, "OK");
    AddListenersToIDifficultyCongratsMessageButton({});
  } else {
    std::string name = GameBoard::GetStringFriendlyDifficulty(difficulty);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    screen::Text(DifficultyUnlockedCongratsButtonText, plat::Format("Go To {0}", name));
    AddListenersToIDifficultyCongratsMessageButton([this, difficulty] {
      if (difficulty == DIFF_PUZZLE) GoToPuzzle();
    });
  }
  if (tokens <= 0) {
    Show(DifficultyUnlockedCongratsBonus, false);
  } else {
    screen::Text(DifficultyUnlockedCongratsBonusText, plat::Format("X{0}", tokens));
    Show(DifficultyUnlockedCongratsBonus, true);
  }
  Show(DifficultyUnlockedCongratsMessage, true);
  TintBackdrop(true);
}

void GameManager::AddListenersToIDifficultyCongratsMessageButton(InfoAction action) {
  onDifficultyCongratsMessageButtonPressedEvent.Clear();
  if (action) onDifficultyCongratsMessageButtonPressedEvent.Connect(std::move(action));
}

void GameManager::OnDifficultyCongratsMessageButtonClick() {
  PlayClick();
  onDifficultyCongratsMessageButtonPressedEvent.Invoke();
  Show(DifficultyUnlockedCongratsMessage, false);
  TintBackdrop(false);
}
