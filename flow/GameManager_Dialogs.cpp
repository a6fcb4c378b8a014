// The two shared information windows (plain and rich text) with their OK and No buttons,
// and the desktop game's question, message and quit modes.
#include "board/DrawingRoutines.h"
#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "platform/engine/Application.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Text.h"

namespace {

void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
  if (eng::GameObject* g = object.get()) g->SetActive(active);
}

// Serves references to components, switching the object that carries the component. For a
// reference to a game object itself the plain overload above is chosen, since a non-template wins
// over an equally good template.
template <typename C>
void SetActive(const eng::Ref<C>& component, bool active) {
  if (C* c = component.get(); c && c->gameObject()) c->gameObject()->SetActive(active);
}

void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) t->text(text);
}

// The old listeners go even when the new action is empty. A slot therefore holds at most the one
// action set here, and a button without an action merely closes its window.
void Replace(plat::Event<>& slot, const GameManager::InfoAction& action) {
  slot.Clear();
  if (action) slot.Connect(action);
}

}  // namespace

// DoQuestion uses the QUESTION value as the index into this table, so the order of the texts must
// follow the values of that enum. A new question needs its text at the matching place.
const std::array<std::string, 8> GameManager::QuestionStr = {
    "Really end this game?",
    "Really end this game and exit Glomp?",
    "Really clear scores for this difficulty level?",
    "CHEESE WARNING:  Really use the aimer?",
    "CHEESE WARNING:  Really use the aimer?",
    "Really clear all cheesy scores for this difficulty level?",
    "CHEESE WARNING:  Really take a mulligan?",
    "Really rest all statistics for this player?",
};

// ---- listener slots ----

void GameManager::AddListenersToInfoYesButton(InfoAction action) { Replace(onInfoYesClickedEvent, action); }
void GameManager::AddListenersToInfoNoButton(InfoAction action) { Replace(onInfoNoClickedEvent, action); }
// The rich window has slots of its own, so setting its actions leaves those of the plain window as
// they were.
void GameManager::AddListenersToInfoYesButtonTextMesh(InfoAction action) {
  Replace(onInfoYesClickedEventTextMesh, action);
}
void GameManager::AddListenersToInfoNoButtonTextMesh(InfoAction action) {
  Replace(onInfoNoClickedEventTextMesh, action);
}
void GameManager::RemoveListenersFromInfoYesButton() { onInfoYesClickedEvent.Clear(); }
void GameManager::RemoveListenersFromInfoNoButton() { onInfoNoClickedEvent.Clear(); }
void GameManager::RemoveListenersFromInfoYesButtonTextMesh() { onInfoYesClickedEventTextMesh.Clear(); }
void GameManager::RemoveListenersFromInfoNoButtonTextMesh() { onInfoNoClickedEventTextMesh.Clear(); }

// Without a current event system the call does nothing. The show methods pass null when their
// button is missing, which asks for no selection.
void GameManager::setSelectedControl(eng::GameObject* object) {
  if (eng::EventSystem* events = eng::EventSystem::current()) events->SetSelectedGameObject(object);
}

// Both information windows share this one backdrop and nothing counts its users, so the last call
// decides whether it dims.
void GameManager::TintBackdrop(bool dark) {
  if (eng::Image* backdrop = IphoneXBackground.get()) {
    backdrop->color = dark ? eng::Color{0, 0, 0, 0.8f} : eng::Color{1, 1, 1, 1};
    // Our backdrop is a layer over the screen rather than its background picture, so it is
    // only drawn while it dims.
    if (backdrop->gameObject()) backdrop->gameObject()->SetActive(dark);
  }
}

// ---- showing ----

void GameManager::ShowInfoWindow(const std::string& infoLabel, InfoAction yesAction,
                                 const std::string& infoYesButtonText) {
  // Only the OK slot is replaced. An older action may remain in the No slot, but its button is
  // hidden below, and the two-button version replaces that slot before showing the button again.
  AddListenersToInfoYesButton(std::move(yesAction));
  SetText(InfoLabel, infoLabel);
  SetText(InfoYesButtonText, infoYesButtonText);
  SetActive(InfoNoButton, false);
  SetActive(InfoOKButton, true);
  setSelectedControl(InfoOKButton ? InfoOKButton->gameObject() : nullptr);
  SetActive(InfoContainer, true);
  TintBackdrop(true);
}

// The OK button doubles as the Yes button: it takes the yes text and the yes action, and it is
// also the one selected at first. Either action may be empty, in which case that button just
// closes the window.
void GameManager::ShowInfoWindowWithYesNoButtons(const std::string& infoLabel, InfoAction yesAction,
                                                 InfoAction noAction, const std::string& infoNoButtonText,
                                                 const std::string& infoYesButtonText) {
  SetText(InfoNoButtonText, infoNoButtonText);
  SetText(InfoYesButtonText, infoYesButtonText);
  AddListenersToInfoYesButton(std::move(yesAction));
  AddListenersToInfoNoButton(std::move(noAction));
  SetText(InfoLabel, infoLabel);
  SetActive(InfoNoButton, true);
  SetActive(InfoOKButton, true);
  setSelectedControl(InfoOKButton ? InfoOKButton->gameObject() : nullptr);
  SetActive(InfoContainer, true);
  TintBackdrop(true);
  // The two-button windows are made last among their siblings, which draws them over the others;
  // the versions with OK alone leave the order as it is.
  if (InfoContainer) InfoContainer->transform()->SetAsLastSibling();
}

// Follows the same steps as the plain window, but with the rich window's own labels, buttons and
// slots; the backdrop is the only part they share.
void GameManager::ShowInfoWindowTextMesh(const std::string& infoLabel, InfoAction yesAction,
                                         const std::string& infoYesButtonText) {
  AddListenersToInfoYesButtonTextMesh(std::move(yesAction));
  SetText(InfoLabelTextMesh, infoLabel);
  SetText(InfoOkButtonTextTextMesh, infoYesButtonText);
  SetActive(InfoNoButtonTextMesh, false);
  SetActive(InfoOKButtonTextMesh, true);
  setSelectedControl(InfoOKButtonTextMesh ? InfoOKButtonTextMesh->gameObject() : nullptr);
  SetActive(InfoContainerTextMesh, true);
  TintBackdrop(true);
}

// The No text comes before the Yes text in the parameters, the reverse of the two actions. Both
// texts are strings, so swapping them compiles and mislabels the buttons.
void GameManager::ShowInfoWindowWithYesNoButtonsTextMesh(const std::string& infoLabel, InfoAction yesAction,
                                                         InfoAction noAction, const std::string& infoNoButtonText,
                                                         const std::string& infoYesButtonText) {
  SetText(InfoNoButtonTextTextMesh, infoNoButtonText);
  SetText(InfoOkButtonTextTextMesh, infoYesButtonText);
  AddListenersToInfoYesButtonTextMesh(std::move(yesAction));
  AddListenersToInfoNoButtonTextMesh(std::move(noAction));
  SetText(InfoLabelTextMesh, infoLabel);
  SetActive(InfoNoButtonTextMesh, true);
  SetActive(InfoOKButtonTextMesh, true);
  setSelectedControl(InfoOKButtonTextMesh ? InfoOKButtonTextMesh->gameObject() : nullptr);
  SetActive(InfoContainerTextMesh, true);
  TintBackdrop(true);
  if (InfoContainerTextMesh) InfoContainerTextMesh->transform()->SetAsLastSibling();
}

void GameManager::ShowInfoWindow(const std::string& text, const std::string& button) {
  // The explicit empty InfoAction selects the three-argument overload, which also clears any
  // earlier action from the OK slot.
  ShowInfoWindow(text, InfoAction{}, button);
}

// Asks for activity in the whole hierarchy, so a window switched on under a hidden parent counts
// as closed.
bool GameManager::PlainInfoWindowOpen() const { return InfoContainer && InfoContainer->activeInHierarchy(); }
bool GameManager::RichInfoWindowOpen() const {
  return InfoContainerTextMesh && InfoContainerTextMesh->activeInHierarchy();
}

// ---- pressing ----
// The listener runs first and the window closes after it, whatever the listener did (it
// may even have opened the same window again with new texts).

void GameManager::OnInfoButtonClick() {
  onInfoYesClickedEvent.Invoke();
  // Only the plain container is switched off, so a listener that opens the rich window leaves that
  // one showing.
  SetActive(InfoContainer, false);
  TintBackdrop(false);
}

void GameManager::OnInfoNoButtonClick() {
  onInfoNoClickedEvent.Invoke();
  SetActive(InfoContainer, false);
  TintBackdrop(false);
}

void GameManager::OnInfoTextMeshButtonClick() {
  onInfoYesClickedEventTextMesh.Invoke();
  SetActive(InfoContainerTextMesh, false);
  TintBackdrop(false);
}

void GameManager::OnInfoNoButtonTextMeshClick() {
  onInfoNoClickedEventTextMesh.Invoke();
  SetActive(InfoContainerTextMesh, false);
  TintBackdrop(false);
}

// ---- the board's message and question ----

void GameManager::ShowMessage(const std::string& line1, const std::string& line2) {
  // Only keeps the two lines; they reach the labels when DoMessage runs, and changing the mode is
  // left to the caller.
  MessageText = {line1, line2};
}

// The stored question decides the text DoQuestion shows and what the Yes and No handlers do, so it
// must be set before the question mode begins.
void GameManager::SetQuestion(QUESTION question) { QuestionType = question; }

// ---- question mode ----

void GameManager::DoQuestion() {
  SetActive(QuestionContainer, true);
  // Only the two questions about ending a game have a game behind them to draw; clearing the
  // scores has none.
  if (QuestionType == QUESTION_ABORT || QuestionType == QUESTION_ABORTQUIT) {
    // The game stands still behind the question, as under the glomp chart.
    ChartBackdropFrame();
    ScoreSignsFrame();
  }
  // The range check guards the table lookup: a value outside the eight texts shows an empty label
  // instead of reading past the array.
  const int index = static_cast<int>(QuestionType);
  SetText(QuestionLabel, index >= 0 && index < static_cast<int>(QuestionStr.size()) ? QuestionStr[index] : "");
  SetActive(QuestionLabel, true);
  SetActive(QuestionCheeseWarningLabel1, false);
  SetActive(QuestionCheeseWarningLabel2, false);
  // The key is copied once, so both tests below see the same one even if a handler changes
  // LastChar. As no key matches both tests, at most one answer is given; 13 is Enter and 27 is
  // Escape.
  const char16_t key = LastChar;
  SetActive(QuestionYesButton, true);
  if (key == u'Y' || key == 13) OnQuestionYesButtonClick();
  SetActive(QuestionNoButton, true);
  if (key == u'N' || key == 27) OnQuestionNoButtonClick();
  // The key and the click are used up here, so the next pass does not take them as another answer.
  LastChar = 0;
  MouseClick = false;
}

// Reached from the button and from the Y and Enter keys in DoQuestion. What Yes means depends on
// QuestionType, and each case handled here sets the next mode and closes the question itself.
void GameManager::OnQuestionYesButtonClick() {
  PlayClick();
  switch (QuestionType) {
    case QUESTION_ABORT:
      AnalyticsComponent::ConfirmedAbortGame();
      SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
      CheckHighScore();
      AudioClipExtension::StopLoop(AudioManager::Instance()->SOUND_STONESOUND);
      DrawingRoutines::Instance().ShowAllQuestionObjects(false);
      SetActive(QuestionContainer, false);
      break;
    case QUESTION_ABORTQUIT:
      // Ends the game like a plain abort, with the score check and the rolling sound stopped, but
      // goes on to the quitting mode instead of the menu.
      SetMode(MODE_QUITTING, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
      CheckHighScore();
      AudioClipExtension::StopLoop(AudioManager::Instance()->SOUND_STONESOUND);
      DrawingRoutines::Instance().ShowAllQuestionObjects(false);
      SetActive(QuestionContainer, false);
      break;
    case QUESTION_CLEARSCORES: {
      // Clears the current difficulty alone: each rank gets a score of 0 and the NOBODY name, and
      // the counts of games played and won go back to 0.
      const int d = static_cast<int>(PlayerData::difficulty());
      for (int rank = 0; rank < PlayerData::kScoreTableRanks; ++rank) {
        PlayerData::HighScoreSet(d, rank, 0);
        PlayerData::ScoreNameSet(d, rank, PlayerData::NOBODY);
      }
      PlayerData::GamesPlayedDiffSet(d, 0);
      PlayerData::GamesWonDiffSet(d, 0);
      // Called once after the whole table and both counts are cleared, so a hook that writes the
      // scores out finds them already emptied.
      if (shellHooks.WriteLocalScores) shellHooks.WriteLocalScores();
      SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
      DrawingRoutines::Instance().ShowAllQuestionObjects(false);
      SetActive(QuestionContainer, false);
      break;
    }
    default:
      // The aimer and mulligan questions are never asked (the cheese setting reads off).
      break;
  }
}

// Unlike Yes, the question is closed after the switch, whatever its type.
void GameManager::OnQuestionNoButtonClick() {
  PlayClick();
  switch (QuestionType) {
    case QUESTION_ABORT:
    case QUESTION_ABORTQUIT:
      AnalyticsComponent::DismissAbortGame();
      // Declining to end the game goes back to the mode remembered in OldMode, while declining to
      // clear the scores leads to the menu.
      SetMode(OldMode, Set_MODE_TO_OLD_MODE, MODE_POPUP_BEFORE_MENU);
      break;
    case QUESTION_CLEARSCORES:
      SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
      break;
    default:
      break;
  }
  DrawingRoutines::Instance().ShowAllQuestionObjects(false);
  SetActive(QuestionContainer, false);
}

// ---- message mode ----

void GameManager::DoMessage() {
  DrawingRoutines& drawing = DrawingRoutines::Instance();
  // The menu, play field and poem are hidden before the message panel comes up, so nothing of them
  // shows around it.
  drawing.ShowMenuObjects(false);
  drawing.ShowPlayFieldObjects(false);
  drawing.ShowAllPoemObjects(false);
  drawing.ShowAllMessageObjects(true);  // the panel under the lines
  if (eng::Text* first = MessageText1.get()) {
    // The lines are told apart by colour, pale yellow for the first and pale cyan for the second.
    // Colour and text are set on each call, so a changed MessageText shows at the next one.
    first->color = eng::Color{1, 1, 0.5f, 1};
    first->text(MessageText[0]);
  }
  SetActive(MessageText1, true);
  if (eng::Text* second = MessageText2.get()) {
    second->color = eng::Color{0.5f, 1, 1, 1};
    second->text(MessageText[1]);
  }
  SetActive(MessageText2, true);
  SetActive(MessageOkButton, true);
}

void GameManager::OnMessageOkButtonClick() {
  PlayClick();
  DrawingRoutines::Instance().ShowAllMessageObjects(false);
  SetActive(MessageText1, false);
  SetActive(MessageText2, false);
  SetActive(MessageOkButton, false);
  // The old mode must be restored before the test below, which asks for the mode being returned to
  // and not for the message mode being left.
  SetModeToOldMode();
  // Going back into a journey game also places the fire button again and shows the goodie bar;
  // other difficulties and modes need neither.
  if (Mode == MODE_PLAYGAME && PlayerData::difficulty() == DIFF_JOURNEY) {
    adjustFirezonePosition();
    ShowGoodieBar(true);
  } else if (Mode == MODE_MESSAGE) {
    // A message that remembered itself would never close.
    SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  }
}

// ---- quitting ----

void GameManager::Quitting() { eng::Application::Quit(); }

void GameManager::showQuitGamePromt() {
  // Quitting() runs only if Yes is pressed. No has an empty action, so it closes the window and
  // the game goes on.
  ShowInfoWindowWithYesNoButtons("Really Exit Glomp?", [this] { Quitting(); }, InfoAction{}, "No", "Yes");
}
