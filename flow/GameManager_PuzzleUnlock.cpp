// The controller's side of the Puzzle unlock panel.
#include "flow/GameManager.h"
#include "flow/UnlockPuzzleScreen.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/engine/Application.h"

void GameManager::ShowUnlockPuzzleScreen() {
  if (UnlockPuzzleScreen* screen = unlockPuzzleScreen.get()) screen->ShowUnlockPuzzleScreen();
}

void GameManager::HandleonPuzzleSocialUnlockLinkClick() {
  eng::Application::OpenURL(GlompSpace::RemoteConfigSettings::instance().UnlockPuzzlFbURL());
}

// There is no removal code here: an empty value goes to the Add method, so this relies on that
// method replacing the earlier listener.
void GameManager::RemoveListenersFromDifficultyCongratsMessageButton() { AddListenersToIDifficultyCongratsMessageButton({}); }
