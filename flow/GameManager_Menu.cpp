// The between-games menu's buttons and its local score table.
#include "board/DrawingRoutines.h"
#include "board/Robot.h"
#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/BetweenGamesClass.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/GlompUtilities.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/DeploymentConfig.h"
#include "platform/core/Format.h"
#include "platform/engine/Application.h"
#include "platform/engine/Text.h"

// Connects the menu's buttons and the mode machine to BetweenGamesClass, which runs the menu
// itself. The difficulty buttons share difficultySignClick, and ShowScores fills the local table
// only when no score screen hook is installed.
void GameManager::RunBetweenGamesMenu() { BetweenGamesClass::Instance().BetweenGames(); }

void GameManager::RunHighScoreScreenBetweenGames() { BetweenGamesClass::Instance().HighScoreScreenBetweenGames(); }

void GameManager::FlagPlayerProfileWarning() { BetweenGamesClass::Instance().NeedPlrMsg = true; }

void GameManager::OnDifficultySignClick() {
  PlayClick();
  AnalyticsComponent::DifficultySignClick();
  difficultySignClick();
  // Read again after the change, so the event carries the new difficulty.
  AnalyticsComponent::TrackScreenMainMenu(PlayerData::difficulty());
}

// Also called from the leaderboard's sign. The new difficulty is stored before its board is
// requested, and the request is skipped for players with local scores only.
void GameManager::difficultySignClick() {
  const Difficulty next = BetweenGamesClass::NextDifficulty(PlayerData::difficulty());
  PlayerData::difficulty(next);
  if (!PlayerData::OnlyLocalHighScore() && shellHooks.CreateAndLoadLeaderBoard) shellHooks.CreateAndLoadLeaderBoard(next);
  Robot::Instance().ResetDrawMeshFlags();
}

void GameManager::OnGlompGearClicked() {
  PlayClick();
  AnalyticsComponent::GlompGearClick();
  eng::Application::OpenURL(GlompSpace::RemoteConfigSettings::instance().GlompGearUrl());
}

void GameManager::OnUpdateAppClicked() {
  PlayClick();
  const std::string id = plat::GetDeploymentConfig().Get(plat::DeploymentConfig::kApplicationId);
  // The id is escaped because it becomes a query value in the link.
  eng::Application::OpenURL("market://details?id=" + GlompUtilities::MyEscapeURL(id));
}

void GameManager::ShowScores() {
  if (shellHooks.ShowScores) {
    shellHooks.ShowScores();
    return;
  }
  // Until the score screens take over, the selected difficulty's ten local scores.
  const int d = static_cast<int>(PlayerData::difficulty());
  // Ranks are stored from 0 but shown from 1, so rank 0 reads "1. " and the name. Name and score
  // are tested separately, so one missing text does not blank the other.
  for (int rank = 0; rank < static_cast<int>(LocalHighScoreNames.size()); ++rank) {
    if (eng::Text* name = LocalHighScoreNames[rank].get())
      name->text(plat::Format("{0}. {1}", rank + 1, PlayerData::ScoreNameGet(d, rank)));
    if (eng::Text* score = LocalHighScoreValues[rank].get())
      score->text(plat::Format("{0:D}", PlayerData::HighScoreGet(d, rank)));
  }
}
