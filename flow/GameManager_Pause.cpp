// The pause screen and the in-game controls: pausing and resuming, the frozen game under
// the pause screen and under panels, the aimer and background switches, the pause screen's
// buttons and the play-again command of the leaderboard screens.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "board/DrawingRoutines.h"
#include "board/GameBoardUIElementCanvas.h"
#include "board/Timing.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

namespace {

template <typename T>
void Show(const eng::Ref<T>& ref, bool show) {
  if (!ref) return;
  if constexpr (std::is_same_v<T, eng::GameObject>) {
    ref->SetActive(show);
  } else {
    if (eng::GameObject* g = ref->gameObject()) g->SetActive(show);
  }
}

void Caption(const eng::Ref<eng::Text>& text, const std::string& caption) {
  if (text) text->text(caption);
}

}  // namespace

bool GameManager::AimerSwitchedOn() const {
  return PlayerData::UseAimer() || (PlayerData::difficulty() == DIFF_CHILD && !PlayerData::NoChildAimer());
}

void GameManager::pauseGame() {
  PauseMode = Mode;
  SetMode(MODE_PAUSE, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  AnalyticsComponent::PauseGame();
  AnalyticsComponent::TrackScreen("paused");
  DismissTutorialTip();
}

void GameManager::ResumePausedGame() {
  SetMode(PauseMode, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  AnalyticsComponent::ResumePausedGame();
  AnalyticsComponent::TrackScreenPlayGame(PlayerData::difficulty());
  ShowAllPauseObjects(false);
  // Our backdrop is a layer over the screen: left dark it would cover the resumed game.
  TintBackdrop(false);
  GameBoardUIElementCanvas::Instance().ShowGoodieBar(true);
}

void GameManager::Paused() {
  BonusTimer += Timing::Instance().timefactor;
  ChartBackdropFrame();

  Show(PauseTintImage, true);
  TintBackdrop(true);
  Show(ResumeButton, true);
  GameBoardUIElementCanvas::Instance().ShowGoodieBar(false);

  if (PauseSign) {
    // The sign swings by up to ten degrees above the panel, within the pause window whose
    // portrait shape leaves its corners room above the buttons in every window.
    const float degrees = std::sin(BonusTimer * 0.05f) * 10.0f;
    PauseSign->transform()->localEulerAngles({0, 0, degrees});
    PauseSign->SetActive(true);
  }

  Caption(PauseControlButtonText, "Aim Controls");
  if (!PlayerData::NoIaps()) Show(PauseNoGoodiesBackgroundButton, true);
  Caption(PauseSoundToggleButtonText, PlayerData::SoundOn() ? "Turn Off Sound" : "Turn On Sound");
  Show(PauseToggleAimerButtonRectTrans_New, true);
  Caption(PauseToggleAimerButtonText_New, AimerSwitchedOn() ? "Turn Off Aimer" : "Turn On Aimer");
  Show(PauseForwardBackground, true);
  Show(PauseBackground, true);
}

void GameManager::PauseGamePlay() {
  BonusTimer += Timing::Instance().timefactor;
  ChartBackdropFrame();
}

void GameManager::toggleAimer() {
  bool off = false;
  if (PlayerData::difficulty() != DIFF_CHILD) {
    const bool on = !PlayerData::UseAimer();
    PlayerData::UseAimer(on);
    AnalyticsComponent::ToggleAimer(on);
    off = !on;
  } else {
    const bool noAimer = !PlayerData::NoChildAimer();
    PlayerData::NoChildAimer(noAimer);
    AnalyticsComponent::ToggleAimer(!noAimer);
    off = noAimer;
  }
  if (off) Aimer.removeAimer();
}

void GameManager::changeBackgroundAction() {
  PlayClick();
  DrawingRoutines::Instance().NeedBkgReset = true;
  SelectBackground(false);
  ShowAllPauseObjects(false);
}

void GameManager::OnLeaderboardPlayButtonClick() {
  PlayClick();
  AnalyticsComponent::LeaderboardPlayButtonClick();
  if (Mode == MODE_DISPLAY_HIGHSCORES_AFTER_GAME) {
    Show(afterGameLeaderboardContainer, false);
    // A game ended with the quit question quits once the scores have been seen.
    if (OldMode == MODE_POPUP_BEFORE_MENU || OldMode == MODE_QUITTING) {
      SetModeToOldMode();
    } else {
      SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
    }
  } else {
    CloseLeftMenu();
    SetMode(MODE_NEWGAME, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  }
}

// ---- buttons of the play and pause screens ----

void GameManager::OnPauseButtonClick() {
  PlayClick();
  keyup(eng::KeyCode::Escape);
}

void GameManager::OnPauseResumeGameButtonClick() {
  PlayClick();
  keyup(eng::KeyCode::Escape);
}

void GameManager::OnPauseEndGameButtonClick() {
  PlayClick();
  AnalyticsComponent::EndGameClicked();
  SetMode(MODE_QUESTION, SET_OLD_MODE_TO_CURRENT_MODE, MODE_POPUP_BEFORE_MENU);
  LastChar = 0;
  QuestionType = QUESTION_ABORT;
  ShowAllPauseObjects(false);
}

void GameManager::OnPauseQuitAndExitButtonClick() {
  PlayClick();
  SetMode(MODE_QUESTION, SET_OLD_MODE_TO_CURRENT_MODE, MODE_POPUP_BEFORE_MENU);
  LastChar = 0;
  QuestionType = QUESTION_ABORTQUIT;
  ShowAllPauseObjects(false);
}

void GameManager::OnPauseChangeBackgroundButtonClick() { changeBackgroundAction(); }

void GameManager::OnPauseToggleAimerButtonClick() {
  PlayClick();
  keyup(eng::KeyCode::X);
  ShowAllPauseObjects(false);
}

void GameManager::OnPauseSoundToggleButtonClick() {
  PlayClick();
  PlayerData::SoundOn(!PlayerData::SoundOn());
  AnalyticsComponent::ToggleSound(PlayerData::SoundOn());
}

void GameManager::OnPauseUseMulliganButtonClick() {
  PlayClick();
  keyup(eng::KeyCode::M);
  ShowAllPauseObjects(false);
}

void GameManager::OnPauseShowGlompChartButtonClick() {
  PlayClick();
  keyup(eng::KeyCode::C);
  ShowAllPauseObjects(false);
}

void GameManager::OnPauseSaveGameButtonClick() {
  PlayClick();
  keyup(eng::KeyCode::G);
  ShowAllPauseObjects(false);
}

void GameManager::OnPauseGamePreferencesButtonClick() {
  PlayClick();
  if (ModeScreenBuilt(MODE_OPTIONS)) SetMode(MODE_OPTIONS, SET_OLD_MODE_TO_NEW_MODE, MODE_PAUSE);
  ShowAllPauseObjects(false);
}

// A touch screen has no cursor to show or hide.
void GameManager::ShowCursor(bool /*show*/) {}
