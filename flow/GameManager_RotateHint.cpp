// The rotate-phone hint: shown instead of the first level of a new Easy game in portrait
// until the player has seen it once; dismissing it starts the level.
#include "flow/GameManager.h"
#include "foundation/PlayerData.h"

bool GameManager::RotatePhoneHintShowing() const { return RotatePhoneHint && RotatePhoneHint->activeInHierarchy(); }

void GameManager::ShowRotatePhoneHint() {
  if (RotatePhoneHint) {
    RotatePhoneHint->SetActive(true);
  } else {
    // A scene without the hint cannot show it: the level starts at once, and the hint
    // stays due for a scene that has it.
    nextLevel();
  }
}

void GameManager::OnRotationAnimationDismiss() {
  // The sheet, its button and a key can all answer in one frame; the level starts once,
  // and only while the new game still waits for the hint.
  if (Mode != MODE_DO_NOTHING || !RotatePhoneHintShowing()) return;
  PlayerData::LandscapeAnimationShown(true);
  nextLevel();
  RotatePhoneHint->SetActive(false);
}
