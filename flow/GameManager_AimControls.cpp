// The controller's side of the aim controls, the fire button and the left menu.
#include "board/DrawingRoutines.h"
#include "flow/AimControlsScreen.h"
#include "flow/GameManager.h"
#include "flow/LeftMenuScript.h"
#include "foundation/PlayerData.h"

bool GameManager::AimControlsShowing() const { return aimControlsScreen && aimControlsScreen->IsShowing(); }

void GameManager::ShowAimControlsScreen() {
  if (AimControlsScreen* screen = aimControlsScreen.get()) screen->ShowAimControlsScreen();
}

void GameManager::CloseAimControls() {
  if (AimControlsScreen* screen = aimControlsScreen.get()) screen->OnDismissClicked();
}

void GameManager::InvokeAimSensitivityResetClick() {
  if (AimControlsScreen* screen = aimControlsScreen.get()) screen->InvokeAimSensitivityResetClick();
}

void GameManager::InvokeAimSensitivityDoneClick() {
  if (AimControlsScreen* screen = aimControlsScreen.get()) screen->InvokeAimSensitivityDoneClick();
}

void GameManager::adjustFirezonePosition() {
  eng::GameObject* zone = Firezone.get();
  if (zone == nullptr || zone->rectTransform() == nullptr) return;
  if (DrawingRoutines::Instance().Landscape) {
    zone->rectTransform()->anchoredPosition({PlayerData::FirezoneXLandscape(), PlayerData::FirezoneYLandscape()});
  } else {
    zone->rectTransform()->anchoredPosition({PlayerData::FirezoneXPortrait(), PlayerData::FirezoneYPortrait()});
  }
}

bool GameManager::LeftMenuOpen() const { return leftMenuScript && leftMenuScript->IsPanelOpen(); }

void GameManager::CloseLeftMenu() {
  if (LeftMenuScript* menu = leftMenuScript.get()) menu->ClosePanel();
}
