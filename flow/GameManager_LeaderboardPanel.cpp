// The controller's side of the leaderboard lists and the left menu: the rows a list shows,
// the platform's board screen, the difficulty sign of the rank page, the tournament page's
// start buttons and the lists' re-layout on a turn of the device.
#include "board/DrawingRoutines.h"
#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/Leaderboards.h"
#include "flow/LeftMenuScript.h"
#include "flow/Prefs.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"

std::vector<std::map<std::string, std::string>> GameManager::GetLeaderboardScoresAsList() {
  const bool tourney = hooks.TourneyRunning && hooks.TourneyRunning();
  const auto& tables = tourney ? Prefs::tourneyLeaderboardHighscores : Prefs::leaderboardHighscores;
  const Difficulty d = PlayerData::difficulty();
  std::vector<std::map<std::string, std::string>> rows;
  if (d < 0 || d >= kDifficultyCount || !tables[d]) return rows;
  for (const auto& entry : *tables[d]) rows.push_back(entry.second);
  return rows;
}

void GameManager::OnShowHighscores() {
  PlayClick();
  AnalyticsComponent::ShowLeaderboardUI();
  if (PlayerData::OnlyLocalHighScore()) return;
  if (leaderboardHooks.ShowLeaderboardUI) leaderboardHooks.ShowLeaderboardUI(PlayerData::difficulty());
}

void GameManager::OnLeaderboardDifficultySignClick() {
  PlayClick();
  AnalyticsComponent::LeaderboardDifficultySignClick();
  difficultySignClick();
  if (Leaderboards* list = leaderboards.get()) list->DrawFBLeaderBoard();
}

void GameManager::StartTourneyFromButton(Difficulty d) {
  if (leaderboardHooks.StartTourney) leaderboardHooks.StartTourney(d);
}
void GameManager::OnStartChildTourneyButtonClick() { StartTourneyFromButton(DIFF_CHILD); }
void GameManager::OnStartEasyTourneyButtonClick() { StartTourneyFromButton(DIFF_EASY); }
void GameManager::OnStartMediumTourneyButtonClick() { StartTourneyFromButton(DIFF_MEDIUM); }
void GameManager::OnStartHardTourneyButtonClick() { StartTourneyFromButton(DIFF_HARD); }
void GameManager::OnStartEvilTourneyButtonClick() { StartTourneyFromButton(DIFF_EVIL); }
void GameManager::OnStartArmageddonTourneyButtonClick() { StartTourneyFromButton(DIFF_ARMAGEDDON); }

void GameManager::adjustLeaderBoardElements() {
  if (Mode == MODE_DISPLAY_HIGHSCORES_AFTER_GAME) {
    if (Leaderboards* list = afterGameLeaderboards.get()) list->ResizeElements();
  } else if (LeftMenuOpen()) {
    if (Leaderboards* list = leaderboards.get()) list->ResizeElements();
  }
}

void GameManager::InstallLeaderboardListHooks() {
  Prefs::hooks.DrawAfterGameLeaderBoard = [] {
    if (GameManager* gm = Instance())
      if (Leaderboards* list = gm->afterGameLeaderboards.get()) list->DrawFBLeaderBoard();
  };
  // Showing or hiding the menu group shows or hides the left menu's rank button.
  DrawingRoutines::DrawingHooks().showPanelButtons = [](bool show) {
    if (GameManager* gm = Instance())
      if (LeftMenuScript* menu = gm->leftMenuScript.get()) menu->ShowPanelButtons(show);
  };
}

void GameManager::LayoutLeaderboardsForOrientation() {
  GameScene::LayoutLeftMenu(*this, IsLandscape);
  GameScene::LayoutAfterGameList(*this, IsLandscape);
  adjustLeaderBoardElements();
}
