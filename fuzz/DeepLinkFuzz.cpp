// The whole link handler on arbitrary queries, in a running game, by every way a link comes
// in (a parameter set from a push or the database, an opened app link). Whatever a link
// says: balances stay within 0 and the largest 32-bit value and only a migration may lower
// them; no link starts a game without the player's answer; the window a link opens holds
// bounded text whose size tags are within their ranges; migrated score names are bounded.
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "foundation/GlompUtilities.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "fuzz/FuzzSupport.h"
#include "online/GameLinks.h"
#include "online/LinkGrants.h"
#include "platform/core/Clock.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/PreferenceStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

constexpr const char* kPlayer = "player-1";

struct Game {
  std::unique_ptr<eng::HeadlessBackend> backend = std::make_unique<eng::HeadlessBackend>();
  GameManager* gm = nullptr;
  Game() {
    static char dir[] = "/tmp/glomp-fuzz-links-XXXXXX";
    if (::mkdtemp(dir) != nullptr) ::setenv("GLOMP_DATA_DIR", dir, 1);
    plat::SetPreferenceStore(std::make_shared<plat::MemoryPreferenceStore>());
    plat::SetClock(std::make_shared<plat::FakeClock>(plat::CivilToTicks({2026, 3, 15, 10, 30})));
    GlompSpace::RemoteConfigSettings::instance().FetchDataWithTimeOut();
    GameLinks::InstallHooks();
    PlayerData::AcceptedPrivacyPolicy(true);
    PlayerData::userId(kPlayer);
    GameScene::Register();
    eng::SceneManager::LoadScene(GameScene::SCENE_NAME);
    for (int frame = 0; frame < 2000 && gm == nullptr; ++frame) {
      backend->Step(1);
      GameManager* found = eng::GameObject::FindObjectOfType<GameManager>();
      if (found != nullptr && found->Mode == MODE_BETWEENGAMES) gm = found;
    }
    // No link service runs under the fuzzer: every link comes from the input.
    if (GameManager::hooks.DetachDynamicLinkHandler) GameManager::hooks.DetachDynamicLinkHandler();
    fuzz::Check(gm != nullptr, "the game did not reach its menu");
  }
};

std::int64_t Sum() {
  return std::int64_t{PlayerData::CoinBalance()} + PlayerData::GamesLeftToPlayBeforeBlock() + PlayerData::Mulligan() +
         PlayerData::StoneBalance() + PlayerData::RowBuilderBalance() + PlayerData::WildcardBalance();
}

bool AllNonNegative() {
  return PlayerData::CoinBalance() >= 0 && PlayerData::GamesLeftToPlayBeforeBlock() >= 0 &&
         PlayerData::Mulligan() >= 0 && PlayerData::StoneBalance() >= 0 && PlayerData::RowBuilderBalance() >= 0 &&
         PlayerData::WildcardBalance() >= 0;
}

// Every "<size=N>" or "<size=N%>" of a shown text is within the ranges links are held to.
bool SizesHeld(std::string_view text) {
  constexpr std::string_view kTag = "<size=";
  for (std::size_t at = text.find(kTag); at != std::string_view::npos; at = text.find(kTag, at + 1)) {
    std::size_t i = at + kTag.size();
    long n = 0;
    bool any = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && n < 100000) {
      n = n * 10 + (text[i++] - '0');
      any = true;
    }
    if (!any) return false;
    const bool percent = i < text.size() && text[i] == '%';
    if (percent ? (n < LinkGrants::kMinPercent || n > LinkGrants::kMaxPercent)
                : (n < LinkGrants::kMinSize || n > LinkGrants::kMaxSize))
      return false;
  }
  return true;
}

// A congratulation window holds a title, a text, six goods lines and a caption, each bounded.
constexpr std::size_t kMaxWindowBytes = 4 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Game game;
  GameManager& gm = *game.gm;
  const std::string text = fuzz::Text(data, size);
  const auto params = GlompUtilities::KeyValueStringToDict(text);
  bool migration = false;
  // A migration writes the old installation's balances directly (held to 0 and above); the
  // handler reads url_type in any letter case.
  for (const auto& pair : params) {
    if (pair.first != "url_type") continue;
    std::string type = pair.second;
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    migration = type.find("migrateuser") != std::string::npos;
  }

  const std::int64_t before = Sum();
  gm.HandleDeepLink(params, size % 2 == 0, size % 3 == 0, true);
  fuzz::Check(AllNonNegative(), "a balance went below zero", text);
  if (!migration) fuzz::Check(Sum() >= before, "a link took goods away", text);
  const std::int64_t between = Sum();
  gm.handleDynamicLinkReceived("glomp://link?" + text);
  fuzz::Check(AllNonNegative(), "a balance went below zero after an opened link", text);
  if (!migration) fuzz::Check(Sum() >= between, "an opened link took goods away", text);
  plat::MainThreadDispatcher::Instance().RunPending();

  fuzz::Check(gm.Mode != MODE_PLAYGAME && gm.Mode != MODE_NEWGAME, "a link started a game unasked", text);
  if (gm.InfoContainerTextMesh->activeSelf()) {
    const std::string& shown = gm.InfoLabelTextMesh->text();
    fuzz::Check(shown.size() <= kMaxWindowBytes, "a link's window text is unbounded", text);
    fuzz::Check(SizesHeld(shown), "a link's size tag left its range", text);
  }
  if (migration)
    for (const auto& row : PlayerData::scoreName())
      for (const std::string& name : row) fuzz::Check(name.size() <= 64, "a migrated score name is unbounded", text);

  // Back to the menu and the same player for the next input, so inputs do not pile up.
  gm.InfoContainerTextMesh->SetActive(false);
  gm.InfoContainer->SetActive(false);
  gm.QuestionContainer->SetActive(false);
  if (gm.Mode != MODE_BETWEENGAMES) gm.SetMode(MODE_BETWEENGAMES, DONT_SET_OLD_MODE, MODE_BETWEENGAMES);
  PlayerData::userId(kPlayer);
  return 0;
}
