// The play step as the controller runs it, and its questions to the screen and the input.
#include "board/DrawingRoutines.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"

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

bool GameManager::GyroAiming() const { return PlayerData::UseGyroToAim() && eng::Input::isGyroAvailable(); }

bool GameManager::ClickIsntOnGameButton() const {
  const eng::EventSystem* events = eng::EventSystem::current();
  return events == nullptr || events->currentSelectedGameObject() == nullptr;
}

bool GameManager::FirezoneEnabled() const { return PlayerData::FirezoneEnabled(); }

bool GameManager::NoChildAimer() const { return PlayerData::NoChildAimer(); }

void GameManager::ReportTrackScreen(const std::string& screen) { AnalyticsComponent::TrackScreen(screen); }
