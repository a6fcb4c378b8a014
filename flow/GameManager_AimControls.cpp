// The controller's side of the aim controls, the fire button and the left menu.
#include <algorithm>

#include "board/DrawingRoutines.h"
#include "flow/AimControlsScreen.h"
#include "flow/GameManager.h"
#include "flow/LeftMenuScript.h"
#include "foundation/PlayerData.h"
#include "platform/engine/Text.h"

// Passes requests on to the aim controls screen and the left menu, and sizes and places the fire
// button. Both screens are held through references that may be empty: a command then does nothing
// and a query answers false. The fire button is worked out from the current ball size and the
// position stored for the current orientation.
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

// Reads the ball size and orientation as they are at the call and keeps nothing, so it has to run
// again after either changes.
void GameManager::adjustFirezonePosition() {
  eng::GameObject* zone = Firezone.get();
  if (zone == nullptr || zone->rectTransform() == nullptr) return;
  // A thumb-sized button: a little over two balls across, whatever the screen.
  const float ball = DrawingRoutines::Instance().GLOMP_SIZE_IN_PIXELS();
  // With a ball of 50 pixels the button is 120 by 120 and its label 40 high; a ball of 1 would
  // round the label down to 0, hence the floor of 1. While no ball size is known the old size
  // stays, and only the position is set.
  if (ball > 0) {
    zone->rectTransform()->sizeDelta({2.4f * ball, 2.4f * ball});
    if (eng::Text* label = zone->GetComponentInChildren<eng::Text>(true))
      label->fontSize = std::max(1, static_cast<int>(0.8f * ball));
  }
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
