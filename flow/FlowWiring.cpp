#include "flow/FlowWiring.h"

#include "flow/AnalyticsHooks.h"
#include "flow/GameManager.h"
#include "flow/MainSettingsScreen.h"
#include "flow/PlayerDataHooks.h"
#include "flow/RateUsMessage.h"
#include "flow/TutorialManager.h"
#include "flow/Prefs.h"

namespace flow {

void InstallHooks() {
  // Each screen of the flow adds its installer here, in the order the screens depend on.
  GameManager::InstallSavedGameHooks();
  InstallAnalyticsHooks();
  TutorialManager::InstallHooks();
  InstallPlayerDataHooks();
  Prefs::InstallHooks();
  RateUsMessage::InstallHooks();
  MainSettingsScreen::InstallHooks();
  GameManager::InstallZoomHooks();
}

}  // namespace flow
