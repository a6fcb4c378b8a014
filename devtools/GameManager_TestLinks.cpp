// Developer aids on the controller: the resume of a saved game from a fixed loadgame query,
// and a received dynamic link with a fixed enciphered link. Nothing in play calls them.
#include "board/DrawingRoutines.h"
#include "flow/GameManager.h"
#include "flow/Prefs.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/GlompUtilities.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "online/UrlCryptography.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kTestResumeQuery =
    "url_type=loadgame&game_CurrLevel=50&game_LastDifficulty=7&game_Score=150&showMessage=1&campaign=campaign&"
    "expirationDate=20200512";

// The test link's page, and the plain parameters its "v" carries: a small grant with its
// window. The value is enciphered under the passphrase in use, so the link opens whatever
// passphrase the deployment sets.
constexpr const char* kTestLinkPage = "https://glomp.example/testlink";
constexpr const char* kTestLinkPlain =
    "url_type=bonuspack&gold=1&token=1&showMessage=1&messageTitleKey=Test%20link&messageTitleKey1=%20works";

}  // namespace

void GameManager::testResumeGameFromDeepLink() {
  const auto params = GlompUtilities::KeyValueStringToDict(kTestResumeQuery);
  _save.reset();
  Save s = CreateSaveGameObjectFromDynamicLink(params);
  if (!s.MapValue) return;
  DrawingRoutines::Instance().SetupPlayfieldLocations();
  if (!s.AnimGlomp) {
    Save::Grid<SavedGlompSprite> sprites;
    for (const auto& column : AnimGlomp) {
      std::vector<SavedGlompSprite> cells;
      for (const GlompSprite& sprite : column) cells.emplace_back(sprite);
      sprites.push_back(std::move(cells));
    }
    s.AnimGlomp = std::move(sprites);
  }
  if (!s.CurrentGlomp) s.CurrentGlomp = SavedGlompSprite(CurrentGlomp);
  if (!s.RobotGlomp) s.RobotGlomp = SavedGlompSprite(RobotGlomp);
  if (!s.VatorGlomp) s.VatorGlomp = SavedGlompSprite(VatorGlomp);
  std::vector<std::int32_t> counts;
  s.TotalGlomps = calculateGlompCountAndTotalGlomps(*s.MapValue, s.CurrentGlomp->type, s.VatorGlomp->type, counts);
  s.GlompCount = std::move(counts);
  if (!s.WithinBounds()) {
    plat::LogError("test resume: the game lies outside the board's bounds");
    return;
  }
  _save = std::move(s);
  ShowInfoWindowWithYesNoButtons(
      "Would you like to continue your previous game from a Link?", [this] { onTestLoadGameFromDeepLinkClicked(); },
      [this] { onDismissResumeSavedGame(); }, "No", "Yes");
}

void GameManager::onTestLoadGameFromDeepLinkClicked() {
  AnalyticsComponent::ResumeSavedGameClick();
  if (_save) PlayerData::difficulty(_save->LastDifficulty);
  LoadGame();
  onOrientaionChanged();
}

void GameManager::testDynamicLinkReceived() {
  const std::string passphrase = GlompSpace::RemoteConfigSettings::instance().EncryptionKey();
  const std::string v = GlompSpace::UrlCryptography::OpenSSLEncrypt(kTestLinkPlain, passphrase).value_or("");
  const std::string link = std::string(kTestLinkPage) + "?v=" + GlompUtilities::MyEscapeURL(GlompUtilities::MyEscapeURL(v));
  const auto params = GlompUtilities::GetParams(link);
  if (const auto it = params.find("v"); it != params.end()) {
    const std::string plain =
        GlompSpace::UrlCryptography::OpenSSLDecrypt(GlompUtilities::UnescapeQueryPart(it->second), passphrase);
    if (plain.empty()) {
      drawExpiredMessage(false, true);
      return;
    }
    const auto set = GlompUtilities::KeyValueStringToDict(plain);
    const bool checkPromo = set.count("expirationDate") != 0 && set.count("promocode") != 0;
    const bool checkUser = set.count("userID") != 0;
    HandleDeepLink(set, checkPromo, checkUser, true);
    return;
  }
  if (params.count("puzzlekey") != 0) Prefs::ShowPuzzleUnlockedMessageIfUnlocked();
}
