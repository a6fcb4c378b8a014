/*
 * Connects the online services to the callback slots that other layers call. Most slots are filled
 * by the services' own installers; the short-link request and the leaderboard share click are
 * filled here.
 */
#include "online/OnlineWiring.h"

#include "flow/GameManager.h"
#include "online/BoardShare.h"
#include "online/FacebookManager.h"
#include "online/FireBaseRealTimeDatabaseManager.h"
#include "online/FirebaseManager.h"
#include "online/GameLinks.h"
#include "online/GlompSetLoading.h"
#include "online/LeaderboardManager.h"
#include "online/SocialTourney.h"
#include "online/PushMessaging.h"
#include "online/PushTopicManager.h"
#include "platform/core/DeploymentConfig.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/services/BackendService.h"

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
  // With a backend server configured, the share asks it for a short link; else it sends the
  // long dynamic link.
  BoardShare::requestShortLink = nullptr;
  if (!plat::GetDeploymentConfig().Get(plat::DeploymentConfig::kBackendAddress).empty()) {
    BoardShare::requestShortLink = [](const std::string& longLink, BoardShare::ShortLinkDone done) {
      // Looked up at each request rather than held by the hook, so the hook keeps no backend
      // alive. Without a backend the caller gets nullopt at once, not through the queue.
      std::shared_ptr<plat::BackendService> backend = plat::GetBackend();
      if (!backend) return done(std::nullopt);
      backend->ShortenLinkAsync(longLink, [done](const std::string& error, const std::string& link) {
        // The answer reaches done through the main-thread queue, with copies of everything it
        // needs, since the completion may have returned before it runs. An error and an empty link
        // both become nullopt.
        plat::MainThreadDispatcher::Instance().Enqueue([done, error, link] {
          done(error.empty() && !link.empty() ? std::optional<std::string>(link) : std::nullopt);
        });
      });
    };
  }
  GameManager::shellHooks.OnLeaderboardShareClick = [] {
    // Live is asked at the click, so the hook holds no pointer to a manager that may since have
    // gone.
    if (GameManager* gm = GameManager::Live()) gm->OnLeaderboardShareClick();
  };
  LeaderboardManager::InstallHooks();
  SocialTourney::InstallHooks();
}

}  // namespace online
