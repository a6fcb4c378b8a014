/*
 * Joins the sources of links to the controller by filling callback slots that other parts of the
 * game call. Push messages arrive as data entries and are turned into parameter sets here, while
 * opened app links are passed on as whole addresses for the controller to read. The controller is
 * looked up through `GameManager::Live()` at the moment a link is handled, so a link that comes
 * while there is none has no effect on the game. Opened app links and the answers of the
 * short-link service are first queued to the main thread.
 */
#include "online/GameLinks.h"

#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/GlompUtilities.h"
#include "online/DynamicLinkManager.h"
#include "online/FireBaseRealTimeDatabaseManager.h"
#include "online/LinkStore.h"
#include "online/PushMessaging.h"
#include "online/UrlCryptography.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/engine/Application.h"

namespace GameLinks {

void handleFCMMessageReceived(const plat::PushMessage& message) {
  const bool opened = message.notificationOpened;
  std::string campaign;
  if (!message.data.empty()) {
    GlompUtilities::ParamSet ext;
    // The extras are gathered in a pass of their own, so that they are complete before the
    // "deeplink" entry is handled, whatever the order of the entries.
    for (const auto& entry : message.data)
      if (entry.first.rfind("deeplinkext", 0) == 0)
        for (const auto& pair : GlompUtilities::GetParams(entry.second)) ext[pair.first] = pair.second;
    for (const auto& entry : message.data) {
      if (entry.first == "deeplink") {
        GlompUtilities::ParamSet set = GlompUtilities::GetParams(entry.second);
        for (const auto& pair : ext) set[pair.first] = pair.second;
        // A link with "target_url" is a wrapper: the unescaped inner link supplies the whole set,
        // and the campaign is then read from that one.
        if (const auto target = set.find("target_url"); target != set.end())
          set = GlompUtilities::GetParams(GlompUtilities::UnescapeQueryPart(target->second));
        if (const auto c = set.find("campaign"); c != set.end()) campaign = c->second;
        if (opened)
          if (GameManager* gm = GameManager::Live()) gm->HandleDeepLink(set, true, true, true);
      } else if (entry.first == "openurl" && opened) {
        eng::Application::OpenURL(entry.second);
      }
    }
  }
  // Sent for opened and unopened messages alike; the campaign is "" when no link named one.
  AnalyticsComponent::GotPushNotification(campaign, opened, message.from, message.collapseKey, message.messageId);
}

void ShortenLink(const std::string& longLink, std::function<void(std::optional<std::string>)> done) {
  plat::GetBackend()->ShortenLinkAsync(longLink, [done = std::move(done)](const std::string& error,
                                                                          const std::string& link) {
    // `error` and `link` are copied because they are references that need not outlive the
    // service's callback.
    plat::MainThreadDispatcher::Instance().Enqueue([done, error, link] {
      if (!error.empty()) plat::LogWarning("short link: " + error);
      if (done) done(error.empty() ? std::optional<std::string>(link) : std::nullopt);
    });
  });
}

void InstallHooks() {
  Decipher = [](const std::string& v, const std::string& passphrase) {
    return GlompSpace::UrlCryptography::OpenSSLDecrypt(v, passphrase);
  };
  // A completed challenge's reward: granted with both checks off and no refusal window.
  GameManager::shellHooks.HandleDeepLink = [](const std::map<std::string, std::string>& params) {
    GameManager* gm = GameManager::Live();
    return gm != nullptr && gm->HandleDeepLink(params, false, false, false);
  };
  FireBaseRealTimeDatabaseManager::HandleDeepLink = [](const GlompUtilities::ParamSet& params, bool checkPromo,
                                                       bool checkUser, bool showErrors) {
    GameManager* gm = GameManager::Live();
    return gm != nullptr && gm->HandleDeepLink(params, checkPromo, checkUser, showErrors);
  };
  PushMessaging::handleFCMMessageReceived = [](const plat::PushMessage& m) { handleFCMMessageReceived(m); };
  GameManager::hooks.AttachDynamicLinkHandler = [] {
    DynamicLinkManager::instance().SetHandler([](const std::string& url) {
      // The service calls on its own thread; the link is handled on the next frame.
      plat::MainThreadDispatcher::Instance().Enqueue([url] {
        if (GameManager* gm = GameManager::Live()) gm->handleDynamicLinkReceived(url);
      });
    });
    // Links the backend keeps for this player come in the same way.
    LinkStore::instance().Start();
  };
  // A link already queued when this runs is still handled if a controller is live by then.
  GameManager::hooks.DetachDynamicLinkHandler = [] {
    LinkStore::instance().Stop();
    DynamicLinkManager::instance().SetHandler(nullptr);
  };
}

}  // namespace GameLinks
