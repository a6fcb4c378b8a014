#include "online/OnlineWiring.h"

#include "flow/GameManager.h"
#include "online/FacebookManager.h"
#include "online/FireBaseRealTimeDatabaseManager.h"
#include "online/FirebaseManager.h"
#include "online/GameLinks.h"
#include "online/GlompSetLoading.h"
#include "online/PushMessaging.h"
#include "online/PushTopicManager.h"

namespace online {

void InstallHooks() {
  // Each online service adds its installer here.
  FirebaseManager::InstallHooks();
  FireBaseRealTimeDatabaseManager::InstallHooks();
  GlompSpace::PushTopicManager::InstallHooks();
  PushMessaging::InstallHooks();
  GameLinks::InstallHooks();
  GameManager::InstallChallengeHooks();
  GlompSetLoading::InstallHooks();
  GlompSpace::FacebookManager::InstallHooks();
  GameManager::shellHooks.OnLeaderboardShareClick = [] {
    if (GameManager* gm = GameManager::Live()) gm->OnLeaderboardShareClick();
  };
}

}  // namespace online
