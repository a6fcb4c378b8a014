// Ball sets: the choice of set at menu start (a link's, stored with its expiry, else the
// remote settings'), built-in sets by name, remote sets downloaded picture by picture through
// the download cache, and their installation into the character pictures the board draws.
#include <cfloat>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/GlompSetPictures.h"
#include "content/PictureLibrary.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/DownloadedPictures.h"
#include "foundation/GlompUtilities.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "online/GameLinks.h"
#include "online/GlompSetLoading.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"

using GlompSpace::RemoteConfigSettings;

namespace {

std::string Cut90(const std::string& text) { return text.size() > 90 ? text.substr(0, 90) : text; }

void ReportException(const std::string& message) {
  AnalyticsComponent::RemoteGlompSetError(Cut90(plat::Format("exception: {0}", message)));
}

std::string TwoDigits(int n) { return plat::Format("{0:D2}", n); }

// Empties the cache folder when it holds more files than two sets' worth would leave behind.
void TrimCacheFolder() {
  namespace fs = std::filesystem;
  const std::string folder = plat::Format("{0}/{1}", plat::PersistentDataPath(), GlompSetLoading::kCacheFolder);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  std::size_t files = 0;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) ++files;
  if (ec) {
    ReportException(ec.message());
    return;
  }
  if (files <= static_cast<std::size_t>(GlompSetLoading::kMaxCacheFiles)) return;
  fs::remove_all(folder, ec);
  if (ec) {
    ReportException(ec.message());
    return;
  }
  if (auto r = plat::CreateDirectories(folder); !r) ReportException(r.error);
}

// The picture of a finished download, or null (the reason reported) when it is none.
std::shared_ptr<eng::Texture> DecodeSetPicture(const plat::DownloadRequest& request, const std::string& setName,
                                               int number) {
  std::string error;
  auto texture = DownloadedPictures::Decode(request.Bytes(), plat::Format("{0}_{1}", setName, TwoDigits(number)),
                                            GlompSetLoading::kMaxPictureSide, error);
  if (!texture) ReportException(error);
  return texture;
}

}  // namespace

void GameManager::loadNewGlompSetIfNeeded() {
  const RemoteConfigSettings& remote = RemoteConfigSettings::instance();
  if (remote.DisableAllDynamicLinkGlompSets()) PlayerData::DynamicLinkRemoteGlompSetExpirationDateID(INT_MIN);
  const std::int32_t today = GlompUtilities::GetTodaysDateAsDateID();
  if (PlayerData::DynamicLinkRemoteGlompSetExpirationDateID() < today) {
    // No valid link choice: the remote settings decide, while their own expiry lies ahead.
    const std::string type = remote.GlompSetLoadingType();
    const bool current = today < remote.GlompSetExpirationDateID();
    if (type == "LoadByName" && current) {
      loadGlompSetByName(remote.GlompSetName());
    } else if (type == "LoadFromLink" && current) {
      if (GlompSetLoading::Start(*this, remote.GlompSetBaseurl(), remote.GlompSetName(), "png", DBL_MAX,
                                 remote.GlompSetAbsoluteDateIDRefresh()))
        return;
    }
  } else {
    const std::string type = PlayerData::DynamicLinkRemoteGlompSetType();
    if (type == "LoadByName") {
      loadGlompSetByName(PlayerData::DynamicLinkRemoteGlompSetName());
    } else if (type == "LoadFromLink") {
      if (GlompSetLoading::Start(*this, PlayerData::DynamicLinkRemoteGlompSetUrlBase(),
                                 PlayerData::DynamicLinkRemoteGlompSetName(),
                                 PlayerData::DynamicLinkRemoteGlompSetfileExtension(), DBL_MAX, 0))
        return;
    }
  }
  remoteGlompSetLoaded = true;
}

bool GameManager::loadGlompSetByName(const std::string& glompSetName) {
  // The name becomes part of a resource path.
  if (!DownloadedPictures::IsSafeName(glompSetName)) {
    AnalyticsComponent::fireLoadGlompSetByNameFailEvent(glompSetName);
    return false;
  }
  std::vector<std::shared_ptr<eng::Texture>> images;
  for (int n = 1; n <= GlompCharacterImages::kCount; ++n) {
    auto texture =
        content::GlompSetTextureFor(plat::Format("Sprites/glompsets/{0}/{0}_{1}", glompSetName, TwoDigits(n)));
    if (!texture) {
      AnalyticsComponent::fireLoadGlompSetByNameFailEvent(glompSetName);
      return false;
    }
    images.push_back(std::move(texture));
  }
  setNewGlompset(images);
  AnalyticsComponent::fireLoadGlompSetByNameSuccessEvent(glompSetName);
  return true;
}

eng::Routine GameManager::loadRemoteGlompSet(std::string urlBase, std::string glompSetName, std::string fileExtension,
                                             double hoursUntilCacheRefresh,
                                             std::int32_t absoluteDateIDToRefreshCache) {
  remoteGlompSetLoaded = false;
  bool success = true;
  std::vector<std::shared_ptr<eng::Texture>> images(GlompCharacterImages::kCount);
  // The name and the extension become a file name and part of an address: nothing from a
  // link or the remote settings may climb out of the folder or change the address.
  if (!DownloadedPictures::IsSafeName(glompSetName) || !DownloadedPictures::IsSafeName(fileExtension)) {
    AnalyticsComponent::RemoteGlompSetError(
        Cut90("refused ball set name or extension: " + glompSetName + " ." + fileExtension));
    success = false;
  } else {
    TrimCacheFolder();
  }
  // Locals that live across a wait are declared outside the loop: the compiler's coroutine
  // frames mishandle objects scoped inside a loop body around a co_await.
  std::shared_ptr<plat::DownloadRequest> request;
  plat::DownloadRequest* pending = nullptr;
  for (int n = 1; success && n <= GlompCharacterImages::kCount; ++n) {
    const std::size_t place = static_cast<std::size_t>(n - 1);
    request = GlompUtilities::getCachedWWW(
        plat::Format("{0}{1}/{1}_{2}.{3}", urlBase, glompSetName, TwoDigits(n), fileExtension),
        GlompSetLoading::kCacheFolder, plat::Format("{0}_{1}", glompSetName, TwoDigits(n)), hoursUntilCacheRefresh,
        absoluteDateIDToRefreshCache);
    pending = request.get();
    if (pending != nullptr) co_await eng::WaitWhile([pending] { return !pending->IsDone(); });
    if (request && request->Succeeded()) images[place] = DecodeSetPicture(*request, glompSetName, n);
    request.reset();
    if (!images[place]) success = false;
  }
  if (!success) images.clear();
  onGlompSetDoneLoadingEvent.Invoke(success, images);
  remoteGlompSetLoaded = true;
  if (!success) {
    AnalyticsComponent::fireLoadRemoteGlompSetFailEvent(urlBase, glompSetName);
    co_return;
  }
  AnalyticsComponent::fireLoadRemoteGlompSetSuccessEvent(urlBase, glompSetName);
  if (PlayFieldShowing()) {
    // The board keeps its pictures until the game is over; the popup queue installs this set.
    glompSetToLoad = images;
    loadGlompSetWhenGameIsDone = true;
  } else {
    setNewGlompset(images);
  }
}

void GameManager::setNewGlompset(const std::vector<std::shared_ptr<eng::Texture>>& images) {
  if (images.size() != static_cast<std::size_t>(GlompCharacterImages::kCount)) return;
  std::array<std::shared_ptr<eng::Sprite>, GlompCharacterImages::kCount> sprites;
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (!images[i] || images[i]->width() <= 0 || images[i]->height() <= 0) return;
    // Drawn at the size of the game's own pictures, whatever the set's pixel size.
    const float pixelsPerUnit = 100.0f * static_cast<float>(images[i]->width()) /
                                static_cast<float>(content::kGlompPictureSize);
    sprites[i] = eng::Sprite::Create(images[i]->name(), images[i], {0.5f, 0.5f}, pixelsPerUnit);
  }
  characterImages.Install(sprites);
}

namespace GlompSetLoading {

bool Start(GameManager& controller, const std::string& urlBase, const std::string& name, const std::string& extension,
           double hoursUntilCacheRefresh, std::int32_t absoluteDateIDToRefreshCache) {
  controller.remoteGlompSetLoaded = false;
  if (controller.StartCoroutine(controller.loadRemoteGlompSet(urlBase, name, extension, hoursUntilCacheRefresh,
                                                              absoluteDateIDToRefreshCache)))
    return true;
  controller.remoteGlompSetLoaded = true;
  return false;
}

void InstallHooks() {
  GameManager::shellHooks.loadNewGlompSetIfNeeded = [] {
    if (GameManager* gm = GameManager::Live()) gm->loadNewGlompSetIfNeeded();
  };
  GameManager::shellHooks.setNewGlompset = [](const std::vector<std::shared_ptr<eng::Texture>>& images) {
    if (GameManager* gm = GameManager::Live()) gm->setNewGlompset(images);
  };
  GameLinks::loadRemoteGlompSet = [](const std::string& urlBase, const std::string& name, const std::string& ext) {
    GameManager* gm = GameManager::Live();
    if (gm == nullptr || !DownloadedPictures::IsSafeName(name) || !DownloadedPictures::IsSafeName(ext)) return false;
    // Link choices reuse their cached pictures for as long as they exist.
    Start(*gm, urlBase, name, ext, DBL_MAX, 0);
    return true;
  };
  GameLinks::loadGlompSetByName = [](const std::string& name) {
    GameManager* gm = GameManager::Live();
    if (gm == nullptr || !DownloadedPictures::IsSafeName(name)) return false;
    gm->loadGlompSetByName(name);
    return true;
  };
}

}  // namespace GlompSetLoading
