// Purchases as a store hands them over, delivered again in any order, under any transaction
// id and product id, across restarts of the game: each transaction of a product the catalogue
// knows (by its own id or a store's id) is granted exactly once, a purchase without a
// transaction id each time it comes, an unknown product never, and the store is always told
// the purchase is complete.
#include <map>
#include <set>

#include "economy/GameInventory.h"
#include "foundation/PlayerData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/Analytics.h"
#include "platform/services/RemoteConfigScripted.h"

namespace {

// Each event takes bytes: what the product is, then the transaction: a new id of up to 15
// characters from a small alphabet (with the characters the stored list uses), an id used
// before, or none; and now and then the game restarts on the same stored data.
using fuzz::Reader;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One store for the run (a start of the player's data checks all of it, which is slow);
  // each input begins with no purchase on record and none queued.
  static const auto analytics = std::make_shared<plat::RecordingAnalytics>();
  static const bool once = [] {
    plat::SetLogSink([](plat::LogLevel, std::string_view) {});
    plat::SetAnalytics(analytics);
    plat::SetPreferenceStore(std::make_shared<plat::MemoryPreferenceStore>());
    PlayerData::ForgetProcessState();
    // The built-in remote defaults answer every read, as after start-up.
    plat::SetRemoteConfig(std::make_shared<plat::ScriptedRemoteConfig>());
    GlompSpace::RemoteConfigSettings::instance().FetchDataWithTimeOut();
    for (int i = 0; i < 3; ++i) plat::MainThreadDispatcher::Instance().RunPending();
    return true;
  }();
  (void)once;
  static const std::vector<plat::ProductDefinition> catalogue = GameInventory::CatalogueDefinitions();
  analytics->Clear();
  plat::GetPreferenceStore().DeleteKey(GameInventory::KEY_PROCESSED_TRANSACTIONS);
  while (!PlayerData::IapsToBeGranted().empty())
    PlayerData::RemoveIAPToBeGrantedInModePopupBeforeMenu(PlayerData::IapsToBeGranted().front());
  auto inventory = std::make_unique<GameInventory>();
  bool restarted = false;

  Reader in(data, size);
  std::vector<std::string> used;
  std::set<std::string> granted;  // transaction ids
  std::size_t expected = 0;
  static const char kAlphabet[] = "aT0|%-";
  for (int event = 0; event < 64 && in.More(); ++event) {
    const std::uint8_t what = in.Byte();
    if (what == 0xFF) {
      // A restart (one per input): the game reads the stored data afresh.
      if (restarted) continue;
      restarted = true;
      inventory.reset();
      PlayerData::ForgetProcessState();
      inventory = std::make_unique<GameInventory>();
      continue;
    }
    plat::PurchaseEvent purchase;
    const plat::ProductDefinition& product = catalogue[what % catalogue.size()];
    // The product by the catalogue's id, by the first store's id in the definition's place,
    // by the second store's id beside an unknown definition, or unknown altogether.
    bool known = true;
    switch ((what / catalogue.size()) % 4) {
      case 0: purchase.definitionId = product.id; break;
      case 1:
        purchase.definitionId = product.storeIds[0].first;
        known = !purchase.definitionId.empty();
        break;
      case 2:
        purchase.definitionId = "unknown";
        purchase.storeSpecificId = product.storeIds[1].first;
        known = !purchase.storeSpecificId.empty();
        break;
      default:
        purchase.definitionId = "unknown";
        purchase.storeSpecificId = "unknown.too";
        known = false;
        break;
    }
    const std::uint8_t how = in.Byte();
    if (how < 16 && !used.empty()) {
      purchase.transactionId = used[how % used.size()];
    } else if (how >= 16 && how < 240) {
      const std::size_t length = 1 + how % 15;
      for (std::size_t i = 0; i < length; ++i) purchase.transactionId += kAlphabet[in.Byte() % (sizeof kAlphabet - 1)];
      used.push_back(purchase.transactionId);
    }
    const bool fresh = purchase.transactionId.empty() || granted.insert(purchase.transactionId).second;
    if (known && fresh) ++expected;

    fuzz::Check(inventory->ProcessPurchase(purchase) == plat::ProcessingResult::Complete,
                "a purchase was left open", purchase.transactionId);
    fuzz::Check(PlayerData::IapsToBeGranted().size() == expected, "a purchase was granted other than once",
                purchase.transactionId);
  }
  return 0;
}
