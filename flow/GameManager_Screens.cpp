// Routines that the modes and key commands reach but whose screens or steps are built by
// later work. Each is named after the routine it stands for and does nothing until that
// screen exists, so the mode machine, the keys and their tests already run through them.
#include "flow/GameManager.h"


// The modes above whose routine is still one of these empty stand-ins.
bool GameManager::ModeScreenBuilt(GameMode mode) const {
  switch (mode) {
    case MODE_CHART:    // GlompChart
    case MODE_OPTIONS:  // RunPrefsPage
      return false;
    default:
      return true;
  }
}

// ---- text entry and glomp chart ----
void GameManager::GlompChart() {}

// ---- between-games menu, popup queue, preferences, poem, high scores ----
void GameManager::RunPrefsPage() {}
void GameManager::RunPoem() {}


// ---- main settings screen and left menu ----
bool GameManager::MainSettingsShowing() const { return false; }
void GameManager::HideMainSettingsScreen() {}
void GameManager::ShowMainSettingsScreen() {}
void GameManager::SetRotationLock() {}
