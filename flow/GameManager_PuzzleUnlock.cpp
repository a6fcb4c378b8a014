// The controller's side of the Puzzle unlock panel and of the difficulty-unlocked congratulation.
#include <utility>

#include "flow/GameManager.h"
#include "flow/UnlockPuzzleScreen.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/engine/Application.h"

void GameManager::ShowUnlockPuzzleScreen() {
  if (UnlockPuzzleScreen* screen = unlockPuzzleScreen.get()) screen->ShowUnlockPuzzleScreen();
}

void GameManager::HandleonPuzzleSocialUnlockLinkClick() {
  eng::Application::OpenURL(GlompSpace::RemoteConfigSettings::instance().UnlockPuzzlFbURL());
}

void GameManager::AddListenersToIDifficultyCongratsMessageButton(std::function<void()> methodToRun) {
  difficultyCongratsListener = std::move(methodToRun);
}

void GameManager::RemoveListenersFromDifficultyCongratsMessageButton() { difficultyCongratsListener = nullptr; }

void GameManager::OnDifficultyCongratsMessageButtonPressed() {
  // A copy runs: the listener may show another congratulation that replaces it.
  std::function<void()> listener = difficultyCongratsListener;
  if (listener) listener();
  if (eng::GameObject* message = DifficultyUnlockedCongratsMessage.get()) message->SetActive(false);
  TintBackdrop(false);
}

void GameManager::GoToPuzzle() { PlayerData::difficulty(DIFF_PUZZLE); }
