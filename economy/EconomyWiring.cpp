#include "economy/EconomyWiring.h"

#include "economy/AdmobManager.h"
#include "economy/DailyReward.h"
#include "economy/GameInventory.h"
#include "economy/NagsAndPoems.h"
#include "economy/ReviveHandler.h"
#include "economy/StoreAdSlider.h"
#include "flow/GameManager.h"
#include "flow/Prefs.h"

namespace economy {

void InstallHooks() {
  // Each part of the economy adds its installer here.
  GameInventory::InstallHooks();
  ReviveHandler::InstallHooks();
  // The score flow's token bonus (a Puzzle unlock) is the controller's token grant.
  Prefs::hooks.GrantTokens = [](int tokens) {
    GameManager::GrantTokens(tokens);
    if (GameManager* gm = GameManager::Live()) gm->UpdateGamesLeftText();
  };
  StoreAdSlider::InstallHooks();
  AdmobManager::InstallHooks();
  NagsAndPoems::InstallHooks();
  DailyReward::InstallHooks();
}

}  // namespace economy
