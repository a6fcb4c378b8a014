// The controller's side of the settings panel: opening and closing it, the privacy button and
// the rotation lock the controller applies at start-up.
#include "flow/GameManager.h"
#include "flow/MainSettingsScreen.h"

bool GameManager::MainSettingsShowing() const {
  const MainSettingsScreen* screen = mainSettingsScreen.get();
  return screen != nullptr && screen->IsMainSettingsShowing();
}

void GameManager::HideMainSettingsScreen() {
  if (MainSettingsScreen* screen = mainSettingsScreen.get()) screen->HideMainSettingsScreen();
}

void GameManager::ShowMainSettingsScreen() {
  if (MainSettingsScreen* screen = mainSettingsScreen.get()) screen->ShowMainSettingsScreen();
}

void GameManager::SetRotationLock() { MainSettingsScreen::SetRotationLock(); }

void GameManager::OnUpdatePrivacyClicked() { MainSettingsScreen::ShowPrivacyOptionsForm(); }
