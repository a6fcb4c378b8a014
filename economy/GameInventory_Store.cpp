// The store side of the inventory: starting the purchase services, the catalogue of twelve
// consumable products, starting a purchase, and turning each transaction the store hands
// over into exactly one grant (at once, through the waiting shop, or queued for the popup
// before the menu). The player's data reaches the disk before the store hears that a
// purchase is complete, so a crash between the two can only make the store deliver it again,
// and a transaction delivered again is recognised by its id and grants nothing twice.
#include <algorithm>
#include <exception>

#include "economy/GameInventory.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"

using GlompSpace::RemoteConfigSettings;

namespace {

// Empty pieces are dropped, so "a||b" gives "a" and "b", and an empty text gives an empty list.
std::vector<std::string> SplitBar(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t bar = text.find('|', start);
    const std::size_t end = bar == std::string::npos ? text.size() : bar;
    if (end > start) parts.push_back(text.substr(start, end - start));
    // Steps over the bar. After the last piece this is size + 1, which ends the loop.
    start = end + 1;
  }
  return parts;
}

// A transaction id as the stored list holds it: the list's separator and the escape sign are
// written as %7C and %25, so that every id is kept whole and no two ids are taken for one.
std::string StoredTransactionId(const std::string& id) {
  std::string out;
  for (const char c : id) {
    // With the escape sign itself escaped, the id "a|b" is stored as "a%7Cb", while an id that
    // really reads "a%7Cb" is stored as "a%257Cb".
    if (c == '|') out += "%7C";
    else if (c == '%') out += "%25";
    else out += c;
  }
  return out;
}
}  // namespace

// A row without a pack type grants its gold amount. A row with one has gold 0, and its contents
// are looked up by GetGoldShopPackByType at the time of the grant. The order of the rows matters
// too, because getLocalizedPriceTexts matches them to the price texts by index.
const std::array<GameInventory::CatalogueEntry, 12>& GameInventory::Catalogue() {
  using R = RemoteConfigSettings;
  // The rows hold pointers to the config getters, not their results. The table is built once, yet
  // each use reads the store ids the config has at that moment.
  static const std::array<CatalogueEntry, 12> entries = {{
      {kProductID10_coins, &R::IapGoldPack1Ios, &R::IapGoldPack1Android, 10, std::nullopt},
      {kProductID50_coins, &R::IapGoldPack2Ios, &R::IapGoldPack2Android, 50, std::nullopt},
      {kProductID100_coins, &R::IapGoldPack3Ios, &R::IapGoldPack3Android, 100, std::nullopt},
      {kProductID250_coins, &R::IapGoldPack4Ios, &R::IapGoldPack4Android, 250, std::nullopt},
      {kProductID500_coins, &R::IapGoldPack5Ios, &R::IapGoldPack5Android, 500, std::nullopt},
      {kProductID1000_coins, &R::IapGoldPack6Ios, &R::IapGoldPack6Android, 1000, std::nullopt},
      {kProductIDBeginners_pack, &R::IapBeginnersPackIos, &R::IapBeginnersPackAndroid, 0,
       GoldShopPackType::BeginnersPack},
      {kProductIDGlintsSpecial_pack, &R::IapGlintsSpecialPackIos, &R::IapGlintsSpecialPackAndroid, 0,
       GoldShopPackType::GlintsSpecial},
      {kProductIDTobbsFavorite_pack, &R::IapTobbsFavoritePackIos, &R::IapTobbsFavoritePackAndroid, 0,
       GoldShopPackType::TobbsFavorite},
      {kProductIDWendrelsChoice_pack, &R::IapWendrelsChoicePackIos, &R::IapWendrelsChoicePackAndroid, 0,
       GoldShopPackType::WendrelsChoice},
      {kProductIDProngsPreference_pack, &R::IapProngsPreferencePackIos, &R::IapProngsPreferencePackAndroid, 0,
       GoldShopPackType::ProngsPreference},
      {kProductIDOrlanthesPick_pack, &R::IapOrlanthesPickPackIos, &R::IapOrlanthesPickPackAndroid, 0,
       GoldShopPackType::OrlanthesPick},
  }};
  return entries;
}

// The result points into the static table, so it stays valid for the rest of the run. An unknown
// id gives null, which callers must check.
const GameInventory::CatalogueEntry* GameInventory::FindInCatalogue(const std::string& id) {
  for (const CatalogueEntry& e : Catalogue())
    if (id == e.id) return &e;
  return nullptr;
}

// Built anew on each call, so the definitions carry the store ids the remote config holds when
// InitializePurchasing connects.
std::vector<plat::ProductDefinition> GameInventory::CatalogueDefinitions() {
  const RemoteConfigSettings& remote = RemoteConfigSettings::instance();
  std::vector<plat::ProductDefinition> definitions;
  for (const CatalogueEntry& e : Catalogue()) {
    plat::ProductDefinition d;
    d.id = e.id;
    d.type = plat::ProductType::Consumable;
    d.storeIds = {{(remote.*e.iosId)(), kStoreApple}, {(remote.*e.androidId)(), kStoreGooglePlay}};
    definitions.push_back(std::move(d));
  }
  return definitions;
}

// ---- services core and connection ----

void GameInventory::InitializePurchaseServicesIfNeeded(std::function<void()> success,
                                                       std::function<void(const std::string&)> error) {
  plat::PurchaseService& store = plat::GetPurchases();
  // A start already under way is treated like a finished one, so Initialize is not issued a second
  // time. In both cases success runs synchronously, before this call returns.
  if (store.IsInitialized() || store.Initializing()) {
    if (success) success();
    return;
  }
  InitializePurchaseServices(std::move(success), std::move(error));
}

void GameInventory::InitializePurchaseServices(std::function<void()> success,
                                               std::function<void(const std::string&)> error) {
  // A failure can come back as a returned text or as an exception. Both end up in this one
  // optional, so the error callback is called in a single place, and outside the try block: an
  // exception thrown by the callback itself is not caught here.
  std::optional<std::string> failure;
  try {
    failure = plat::GetPurchases().Initialize(k_Environment, success);
  } catch (const std::exception& e) {
    failure = std::string(e.what());
  }
  if (failure && error) error(*failure);
}

void GameInventory::InitializePurchasing() {
  if (IsInitialized()) return;
  plat::GetPurchases().Connect(CatalogueDefinitions(), this);
}

// This asks about the connection made by Connect, which is a different state from the service's
// own IsInitialized, checked in InitializePurchaseServicesIfNeeded.
bool GameInventory::IsInitialized() { return plat::GetPurchases().Connected(); }

void GameInventory::OnInitialized() { AnalyticsComponent::OnIAPInitialized(); }

void GameInventory::OnInitializeFailed(plat::InitializationFailureReason reason, const std::string& /*message*/) {
  AnalyticsComponent::OnIapInitializeFailed(plat::ReasonName(reason));
  initializeFailed_ = true;
}

// ---- a purchase ----

void GameInventory::BuyProductID(const std::string& productId) {
  // Each early way out reports to analytics and then goes through iapFail, so a row waiting on
  // onPurchaseCompleteEvent gets an answer even when the store was never asked. Exceptions take
  // the same route through the catch below.
  try {
    if (!IsInitialized()) {
      AnalyticsComponent::IAPFail(productId, "not_initialized");
      iapFail("not initialized", productId);
      return;
    }
    plat::PurchaseService& store = plat::GetPurchases();
    const std::optional<plat::Product> product = store.WithID(productId);
    if (!product || !product->availableToPurchase) {
      AnalyticsComponent::IAPFail(productId, "product_id_not_found");
      iapFail("product not found", productId);
      return;
    }
    AnalyticsComponent::InitiatePurchase(productId);
    // Set before the store is called, so that an answer arriving from inside InitiatePurchase
    // already finds the mark. If the call throws, iapFail gets the same id and clears the mark
    // again.
    purchaseInFlight_ = productId;
    store.InitiatePurchase(productId);
  } catch (const std::exception& e) {
    AnalyticsComponent::IAPFail(productId,
                                AnalyticsComponent::CutToUtf16Units(plat::Format("exception: {0}", e.what()), 90));
    iapFail(e.what(), productId);
  }
}

// The id is compared in its stored, escaped form. Comparing the raw id would miss any id that
// holds a bar or a percent sign. The list is read from the preference store on each call, so there
// is no copy in memory that could go stale.
bool GameInventory::TransactionProcessed(const std::string& transactionId) {
  const auto done = SplitBar(plat::GetPreferenceStore().GetString(KEY_PROCESSED_TRANSACTIONS));
  return std::find(done.begin(), done.end(), StoredTransactionId(transactionId)) != done.end();
}

// New ids go to the end, which keeps the list ordered from oldest to newest. That order is what
// lets the trimming below cut from the front.
void GameInventory::RememberTransaction(const std::string& transactionId) {
  auto done = SplitBar(plat::GetPreferenceStore().GetString(KEY_PROCESSED_TRANSACTIONS));
  done.push_back(StoredTransactionId(transactionId));
  // Only transactions the store may still deliver again need remembering: those of the
  // last runs. The oldest are let go.
  if (done.size() > kProcessedTransactionsKept)
    done.erase(done.begin(), done.begin() + static_cast<std::ptrdiff_t>(done.size() - kProcessedTransactionsKept));
  std::string joined;
  // A bar goes before each entry but the first, so "a" and "b" become "a|b". Escaped entries hold
  // no bar of their own, so SplitBar gets back the same entries.
  for (const std::string& d : done) joined += (joined.empty() ? "" : "|") + d;
  plat::GetPreferenceStore().SetString(KEY_PROCESSED_TRANSACTIONS, joined);
}

plat::ProcessingResult GameInventory::ProcessPurchase(const plat::PurchaseEvent& purchase) {
  // A purchase without a transaction id cannot be recognised later. It skips this check, is
  // granted, and is not remembered below.
  if (!purchase.transactionId.empty() && TransactionProcessed(purchase.transactionId)) {
    plat::LogInfo("purchases: transaction " + purchase.transactionId + " was granted before; completing it");
    return plat::ProcessingResult::Complete;
  }
  AnalyticsComponent::IAPSuccess(purchase.definitionId, purchase.storeSpecificId);
  PlayerData::IAPSuccessCount(PlayerData::IAPSuccessCount() + 1);
  // False means the id is not in the catalogue and nothing has been granted yet, so trying again
  // with a mapped id cannot grant twice.
  if (!ProcessKnownPurchase(purchase.definitionId)) {
    // A store may hand over its own product id; it is mapped back through the catalogue.
    std::string mapped;
    const RemoteConfigSettings& remote = RemoteConfigSettings::instance();
    for (const CatalogueEntry& e : Catalogue()) {
      // The ids of both stores are compared, whichever platform is running. Empty config values
      // are skipped, because an empty one would equal an empty storeSpecificId and map the
      // purchase to an unrelated product.
      for (const std::string& storeId : {(remote.*e.iosId)(), (remote.*e.androidId)()})
        if (!storeId.empty() && (storeId == purchase.definitionId || storeId == purchase.storeSpecificId))
          mapped = e.id;
      // The first row with a match wins, so if two rows were configured with the same store id,
      // the earlier one would be granted.
      if (!mapped.empty()) break;
    }
    AnalyticsComponent::MappedIapDef(purchase.storeSpecificId, mapped);
    if (!mapped.empty()) {
      AnalyticsComponent::IAPSuccess(mapped, purchase.storeSpecificId);
      ProcessKnownPurchase(mapped);
    } else {
      plat::LogWarning("purchases: a purchase of an unknown product was completed without a grant");
    }
  }
  // The id is remembered only after the grant has run. Written earlier, it could make a
  // redelivered purchase look granted when it was not. A purchase of an unknown product is
  // remembered as well, so its redelivery ends at the check at the top.
  if (!purchase.transactionId.empty()) RememberTransaction(purchase.transactionId);
  plat::GetPreferenceStore().Flush();
  return plat::ProcessingResult::Complete;
}

bool GameInventory::ProcessKnownPurchase(const std::string& definitionId) {
  if (!FindInCatalogue(definitionId)) return false;
  // Set before iapSuccess, so that the handlers it invokes already see the flag.
  if (definitionId == kProductIDBeginners_pack) PlayerData::MadeBeginnersPackIAP(true);
  iapSuccess(definitionId);
  return true;
}

// A completed purchase takes one of three ways: to the waiting row's handlers, to a direct grant
// when a game manager exists outside the title mode, or into the queue for the popup before the
// menu. Each way excludes the others, which keeps it to one grant.
void GameInventory::iapSuccess(const std::string& productId) {
  // Only the row that asked for this very product may take it; any other completed purchase
  // (one the store delivers again) is granted here.
  const bool awaited = productId == purchaseInFlight_;
  // Cleared before the handlers run. A handler that starts another purchase sets the mark anew,
  // and clearing it afterwards would wipe that new mark.
  if (awaited) purchaseInFlight_.clear();
  if (awaited && onPurchaseCompleteEvent.HandlerCount() > 0) {
    // On this way GrantIAP is not called here. Granting is left to the handler that receives true.
    onPurchaseCompleteEvent.Invoke(true, productId);
    return;
  }
  GameManager* gm = GameManager::Instance();
  // Without a game manager the mode counts as the title, so the purchase is queued and not granted
  // on the spot.
  const GameMode mode = gm ? gm->Mode : MODE_SHOWTITLE;
  AnalyticsComponent::IAPSuccessWithoutCallBackRegistered(productId, GameModeName(mode), false);
  if (gm && mode != MODE_SHOWTITLE) {
    GrantIAP(productId);
    return;
  }
  // Queued first and checked second, so that the check for restored purchases can already find
  // this product in the queue.
  PlayerData::AddIAPToBeGrantedInModePopupBeforeMenu(productId);
  if (gm) gm->CheckForRestoredPurchases(true);
}

void GameInventory::iapFail(const std::string& /*message*/, const std::string& productId) {
  // A failure of some other product leaves the awaited purchase marked. An empty id names no
  // product and clears whatever is waiting.
  if (productId == purchaseInFlight_ || productId.empty()) purchaseInFlight_.clear();
  // Unlike iapSuccess, this does not ask whether the product was awaited. Handlers are told of
  // each failure and have the product id to tell them apart.
  if (onPurchaseCompleteEvent.HandlerCount() > 0) onPurchaseCompleteEvent.Invoke(false, productId);
}

void GameInventory::OnPurchaseFailed(const std::string& productId, plat::PurchaseFailureReason reason) {
  // A cancellation has its own analytics event and a duplicate transaction has none, but all
  // reasons reach iapFail, so the waiting row is released in each case.
  if (reason == plat::PurchaseFailureReason::UserCancelled) {
    AnalyticsComponent::IAPCanceledByUser(productId, plat::ReasonName(reason));
  } else if (reason != plat::PurchaseFailureReason::DuplicateTransaction) {
    AnalyticsComponent::IAPFail(productId, plat::ReasonName(reason));
  }
  iapFail(plat::ReasonName(reason), productId);
}

// The grant is made before the window is shown and does not depend on it: without a game manager
// the player still receives the goods, only without the message. For the 500 coin product this
// gives 500 gold and shows "500 Gold has been added to your balance".
void GameInventory::GrantIAP(const std::string& productId) {
  const CatalogueEntry* entry = FindInCatalogue(productId);
  if (!entry) return;
  GameManager* gm = GameManager::Instance();
  if (!entry->pack) {
    giveCurrency(entry->gold);
    if (gm) gm->ShowInfoWindow(plat::Format("{0} Gold has been added to your balance", entry->gold), {}, "OK");
    return;
  }
  const GoldShopPack pack = GetGoldShopPackByType(*entry->pack);
  GiveGoldShopPack(pack);
  if (gm) gm->ShowInfoWindow(plat::Format("{0} Has been purchased.", pack.PackName), {}, "OK");
}

GoldShopPack GameInventory::GetGoldShopPackByType(GoldShopPackType type) {
  const RemoteConfigSettings& remote = RemoteConfigSettings::instance();
  switch (type) {
    case GoldShopPackType::BeginnersPack: return remote.BeginnersPack();
    case GoldShopPackType::GlintsSpecial: return remote.GlintsSpecialPack();
    case GoldShopPackType::TobbsFavorite: return remote.TobbsFavorite();
    case GoldShopPackType::WendrelsChoice: return remote.WendrelsChoicePack();
    case GoldShopPackType::ProngsPreference: return remote.ProngsPreferencePack();
    case GoldShopPackType::OrlanthesPick: return remote.OrlanthesPickPack();
  }
  // Reached only by a value outside the cases above, which yields a default-constructed pack.
  return GoldShopPack();
}

void GameInventory::getLocalizedPriceTexts() {
  if (!IsInitialized()) return;
  // The index ties each price text to the catalogue row in the same position, so packPriceStrings
  // may not grow beyond the twelve rows, and reordering the catalogue moves the prices with it.
  for (std::size_t i = 0; i < packPriceStrings.size(); ++i)
    packPriceStrings[i] = getLocalizedPriceByProductID(Catalogue()[i].id);
}

// An empty text stands both for a store that is not connected and for a product it does not know.
std::string GameInventory::getLocalizedPriceByProductID(const std::string& productId) {
  if (!IsInitialized()) return "";
  const std::optional<plat::Product> product = plat::GetPurchases().WithID(productId);
  return product ? product->localizedPriceString : "";
}
