// The play step as the controller runs it, and its questions to the screen and the input.
#include "board/DrawingRoutines.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "platform/engine/EventSystem.h"

void GameManager::PlayFrame() { RunGame(); }

void GameManager::AimAdjustFrame() { AdjustAimerFlow(); }

void GameManager::BonusFrame() { DoBonus(); }

void GameManager::ScoreSignsFrame() { ShowScore(); }

void GameManager::ChartBackdropFrame() {
  DrawingRoutines::Instance().DrawGameScreen();
  VatorGlomp.Handle();
  RobotGlomp.Draw();
  CurrentGlomp.Draw();
}

void GameManager::ShowAllPauseObjects(bool show) { DrawingRoutines::Instance().ShowAllPauseObjects(show); }

void GameManager::DrawPlayScreen() { DrawingRoutines::Instance().DrawGameScreen(); }

void GameManager::ShowPlayFieldObjects() {
  DrawingRoutines& drawing = DrawingRoutines::Instance();
  drawing.ShowPlayFieldObjects(true);
  drawing.ShowMenuObjects(false);
  drawing.ShowTextEntryObjects(false);
  drawing.ShowAllPoemObjects(false);
  // The menu lies over the play field; its buttons must not take the taps of play.
  if (MenuScreen) MenuScreen->SetActive(false);
}

bool GameManager::ClickIsntOnGameButton() const {
  const eng::EventSystem* events = eng::EventSystem::current();
  return events == nullptr || events->currentSelectedGameObject() == nullptr;
}

bool GameManager::GestureTap() {
  const std::vector<Gesture> gestures = touchGesturesSimplified.RecordAndCalculateGestures();
  if (gestures.empty()) return false;
  return gestures[gestures.size() == 1 ? 0 : 1].type == GestureType::Tap;
}

void GameManager::CountGameStarted(Difficulty diff) {
  const int d = static_cast<int>(diff);
  PlayerData::GamesPlayed(PlayerData::GamesPlayed() + 1);
  PlayerData::GamesPlayedDiffIncrement(d, 1);
  CountChallengeGameStarted(diff);
  if (const int player = PlayerData::CurrentPlayer(); player > 0) {
    PlayerData::PlayerGamesPlayedIncrement(player, 1);
    PlayerData::PlayerGamesPlayedDiffIncrement(player, d, 1);
  }
}

void GameManager::ReportTrackScreen(const std::string& screen) { AnalyticsComponent::TrackScreen(screen); }

// The board names each report with its analytics operation; a name whose operation the
// analytics catalogue does not hold yet is dropped here rather than sent under a guess.
void GameManager::ReportEvent(const std::string& name, const std::string& detail) {
  if (name == "TrackScreen") {
    AnalyticsComponent::TrackScreen(detail);
  } else if (name == "TrackScreenMainMenu") {
    AnalyticsComponent::TrackScreen("main_menu_" + detail);
  } else if (name == "TrackScreenPlayGame") {
    AnalyticsComponent::TrackScreen("play_game_" + detail);
  } else if (name == "PauseGame") {
    AnalyticsComponent::PauseGame();
  } else if (name == "RunMulligan") {
    AnalyticsComponent::RunMulligan();
  } else if (name == "BlockPlayComingSoon") {
    AnalyticsComponent::BlockPlayComingSoon();
  } else if (name == "TutorialBegin") {
    AnalyticsComponent::TutorialBegin();
  }
}

void GameManager::ReportLevelStart(int gameNumber, const std::string& sessionId) {
  AnalyticsComponent::LevelStart(gameNumber, sessionId);
}

void GameManager::ReportPostScore(int score, Difficulty diff) { AnalyticsComponent::PostScore(score, diff); }
