#pragma once
// The player's economy in the game scene: gold and the four goodie balances (kept in
// PlayerData and changed only here, each change announced by a static event), bundles,
// the goodie bar with which goodies are used in play, the store connection and purchase
// flow (GameInventory_Store.cpp), the gold shop (GameInventory_GoldShop.cpp) and the goodie
// shop (GameInventory_GoodieShop.cpp). The static operations work whether or not the
// component exists; the labels and panels are the scene's and are skipped when missing.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/GameEnums.h"
#include "foundation/GoldShopPack.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"
#include "platform/services/PurchaseService.h"

class CoinShopButtonHandler;
class GameManager;
class GoodieShopButtonHandler;

enum class GoldShopPackType : std::int32_t {
  BeginnersPack = 0,
  GlintsSpecial = 1,
  TobbsFavorite = 2,
  WendrelsChoice = 3,
  ProngsPreference = 4,
  OrlanthesPick = 5,
};

class GameInventory : public eng::Component, public plat::StoreListener {
 public:
  static constexpr const char* OBJECT_NAME = "GameInventory";

  // ---- item keys and names ----
  static constexpr const char* VIRTUAL_CURRENCY_TOKEN = "token";
  static constexpr const char* VIRTUAL_CURRENCY_GOLD = "gold";
  static constexpr const char* VIRTUAL_ITEM_REVIVE = "revive";
  static constexpr const char* VIRTUAL_ITEM_MULLIGAN = "mulligan";
  static constexpr const char* VIRTUAL_ITEM_STONE = "stone";
  static constexpr const char* VIRTUAL_ITEM_ROWBUILDER = "row_builder";
  static constexpr const char* VIRTUAL_ITEM_WILDCARD = "wildcard";
  static const std::array<std::string, 7> VIRTUAL_ITEMS;
  static const std::map<std::string, GoodieType> DictVirtualItemToGoodie;
  static constexpr const char* DISPLAY_NAME_MULLIGAN = "Mulligan";
  static constexpr const char* DISPLAY_NAME_STONE = "Stone";
  static constexpr const char* DISPLAY_NAME_WILDCARD = "Wildcard";
  static constexpr const char* DISPLAY_NAME_ROWBUILDER = "Row Builder";
  static constexpr const char* DISPLAY_NAME_GOLD = "Gold";
  static constexpr const char* DISPLAY_NAME_TOKEN = "Token";
  std::array<std::string, 4> DISPLAY_NAME_GOODIES_ARRAY;

  // ---- static events ----
  static inline plat::Event<GoodieType, int> onGoodsBalanceChangedEvent;
  static inline plat::Event<int> onCurrencyBalanceChangedEvent;
  // A purchase the shop asked for ended: success, and the catalogue id it completes ("" when
  // the failure names no product), so that a waiting row grants only its own product.
  static inline plat::Event<bool, const std::string&> onPurchaseCompleteEvent;
  static inline plat::Event<> OnHideCoinShopButtonPressedEvent;

  // ---- goodie-use state, for the life of the process ----
  static inline std::map<GoodieType, bool> activeGoodies;
  static inline GlompType lastGlompTypeInGun = GLOMP_EMPTY;

  GameInventory();
  ~GameInventory() override;
  // The inventory of the loaded scene, or none.
  static GameInventory* Instance();

  void Start() override;
  void OnDestroy() override;

  // Installs the inventory's answers to the controller, the board canvas and the scene.
  static void InstallHooks();
  // The inventory's object, the goodie bar, the menu's balance buttons and both shops.
  static void BuildScreens(GameManager& controller, eng::Transform* canvas);

  // ---- balances ----
  static bool giveCurrency(int amount);
  static bool SpendGold(int amount, const std::string& itemName);
  static int currencyBalance();
  static bool give(GoodieType goodie, int count);
  static void take(GoodieType goodie, int count);
  static int productBalance(GoodieType goodie);
  static int getGoodieBalanceFromPlayerData(GoodieType goodie);
  static void updateGoodiesInPlayerData(GoodieType goodie, int count);
  static bool StringToGoodieType(const std::string& key, GoodieType& goodie);
  static void GiveGoldShopPack(const GoldShopPack& pack);

  // ---- labels and counters ----
  static void UpdateCoinBalanceLabels(int balance);
  static void UpdateCoinBalanceLabels();
  void updateAllCounters();
  void updateWildcardCount(int count);
  void updateStoneCount(int count);
  void updateRowBuilderCount(int count);
  void updateMulliganCount(int count);
  static void updateGoodieCount(eng::Text* label, int count);
  void onGoodBalanceChanged(GoodieType goodie, int balance);

  // ---- goodie use ----
  static void useGoodie(GoodieType goodie);
  void LoadStone();
  void LoadWildCard();
  void LoadRowBuilder();
  void UseMulligan();
  static bool deactivateAllGoodies(bool restoreBalance);

  // ---- goodie bar ----
  bool GoodieBarButtonsShowing = false;
  eng::Ref<eng::GameObject> ExpandButtonIcon, WildcardButton, StoneButton, RowBuilderButton, MulliganButton,
      BackGroundButton, PauseButton;
  // The counters on the goodie buttons and the two gold labels (in the gold shop, on the menu).
  eng::Ref<eng::Text> StoneCountLabel, RowBuilderCountLabel, WildcardCountLabel, MulliganCountLabel,
      CoinShopBalanceText, MenuCoinShopBalanceText;
  void ShowGoodieBarButtons(bool show);
  void OnExpandGameButtonsPressed();

  // ==== store catalogue and purchase flow (GameInventory_Store.cpp) ====
  struct CatalogueEntry {
    const char* id;
    // The remote settings holding its Apple App Store and Google Play product ids.
    std::string (GlompSpace::RemoteConfigSettings::*iosId)() const;
    std::string (GlompSpace::RemoteConfigSettings::*androidId)() const;
    int gold;  // 0 for a bundle
    std::optional<GoldShopPackType> pack;
  };
  static constexpr const char* kProductID10_coins = "10_coins";
  static constexpr const char* kProductID50_coins = "50_coins";
  static constexpr const char* kProductID100_coins = "100_coins";
  static constexpr const char* kProductID250_coins = "250_coins";
  static constexpr const char* kProductID500_coins = "500_coins";
  static constexpr const char* kProductID1000_coins = "1000_coins";
  static constexpr const char* kProductIDBeginners_pack = "Beginners_pack";
  static constexpr const char* kProductIDGlintsSpecial_pack = "GlintsSpecial_pack";
  static constexpr const char* kProductIDTobbsFavorite_pack = "TobbsFavorite_pack";
  static constexpr const char* kProductIDWendrelsChoice_pack = "WendrelsChoice_pack";
  static constexpr const char* kProductIDProngsPreference_pack = "ProngsPreference_pack";
  static constexpr const char* kProductIDOrlanthesPick_pack = "OrlanthesPick_pack";
  static constexpr const char* k_Environment = "production";
  static constexpr const char* kStoreApple = "AppleAppStore";
  static constexpr const char* kStoreGooglePlay = "GooglePlay";
  // The twelve products in catalogue order.
  static const std::array<CatalogueEntry, 12>& Catalogue();
  static const CatalogueEntry* FindInCatalogue(const std::string& id);
  // The product definitions as the store is given them, store ids from the remote settings.
  static std::vector<plat::ProductDefinition> CatalogueDefinitions();
  // The stored list of transactions already granted or queued (the most recent ones).
  static constexpr const char* KEY_PROCESSED_TRANSACTIONS = "IapProcessedTransactions";
  static constexpr std::size_t kProcessedTransactionsKept = 100;

  static void InitializePurchaseServicesIfNeeded(std::function<void()> success,
                                                 std::function<void(const std::string&)> error);
  static void InitializePurchaseServices(std::function<void()> success, std::function<void(const std::string&)> error);
  void InitializePurchasing();
  static bool IsInitialized();
  bool InitializeFailed() const { return initializeFailed_; }
  void BuyProductID(const std::string& productId);
  void iapSuccess(const std::string& productId);
  void iapFail(const std::string& message, const std::string& productId = "");
  static void GrantIAP(const std::string& productId);
  static GoldShopPack GetGoldShopPackByType(GoldShopPackType type);
  static void getLocalizedPriceTexts();
  static std::string getLocalizedPriceByProductID(const std::string& productId);
  static inline std::array<std::string, 6> packPriceStrings{};   // pack1PriceString .. pack6PriceString
  static inline std::array<int, 6> packCoinsToGrant{10, 50, 100, 250, 500, 1000};  // pack1CoinsToGrant ..

  // The store's listener.
  void OnInitialized() override;
  void OnInitializeFailed(plat::InitializationFailureReason reason, const std::string& message) override;
  plat::ProcessingResult ProcessPurchase(const plat::PurchaseEvent& purchase) override;
  void OnPurchaseFailed(const std::string& productId, plat::PurchaseFailureReason reason) override;
  // ==== end of store ====

  // ==== gold shop (GameInventory_GoldShop.cpp) ====
  std::vector<eng::Ref<eng::GameObject>> GoldShopOptionRowArray, GoldShopOptionPairPanelArray;
  // CoinshopVerticalOptionsContainer is the shop's body under its title: the scroll view
  // of the rows and the show-more button.
  eng::Ref<eng::GameObject> CoinShopContainer, CoinshopVerticalOptionsContainer, GoldShopVerticalOptionsContainer,
      GoldshopVerticalOptionsScrollView, ShowMoreGoldOfferButton;
  eng::Ref<eng::Button> closeButton;
  eng::Ref<eng::Text> CoinShopTitle1Text;
  // Whether the screen is wide landscape; the controller's orientation and the screen decide.
  static bool WideLandscape();
  // The body's anchors within the shop panel outside wide landscape (and as built).
  static constexpr eng::Vector2 kGoldShopBodyMin{0.02338309f, 0.02197193f}, kGoldShopBodyMax{0.9772314f, 0.9124528f};
  void ShowCoinShopPanel();
  void OnShowMoreGoldOffersButtonPressed();
  void OnHideCoinShopButtonPressed();
  void HideCoinShopPanelIfCloseIsEnabled();
  void HideCoinShopPanel();
  bool IsCoinShopShowing() const;
  void disableCoinShop();
  void enableButtons(bool enabled);
  void ShowActivityIndicator(bool show);
  void StartCoRoutineShowActivityIndicator(bool show);
  void OnGoldShopOrientationChange();
  // The controller's re-layout of the shop: the rows' arrangement, then the body's anchors
  // unless the screen is wide landscape.
  void adjustCoinShopElements();
  void RemoveGoldShopButtons();
  void setupPackInButton(GoldShopPackType type, CoinShopButtonHandler& row);
  // The row handlers of the list now shown, in list order.
  std::vector<CoinShopButtonHandler*> CoinShopButtonHandlers() const;
  bool activityIndicatorShowing = false;
  // ==== end of gold shop ====

  // ==== goodie shop (GameInventory_GoodieShop.cpp) ====
  std::map<GoodieType, std::vector<int>>& GoodieShopPriceDict();
  std::map<GoodieType, std::vector<int>>& GoodieShopAmountDict();
  std::vector<eng::Ref<eng::GameObject>> goodieOptionRowArray;
  eng::Ref<eng::GameObject> GoodieShopPanel, GoodieShopVerticalOptionsContainer;
  eng::Ref<eng::Text> GoodieShopTitle;
  eng::Ref<eng::Image> GoodieShopTitleImage;
  static void SetupGoodieShop(GoodieType goodie);
  static void ShowGoodiesShop();
  static void HideGoodiesShop();
  void OnDismissGoodieShopPressed();
  bool IsGoodieShopShowing() const;
  static void RemoveGoodieShopButtons();
  std::vector<GoodieShopButtonHandler*> goodieShopButtonHandlerArray() const;
  // ==== end of goodie shop ====

 private:
  static void loadGunWithSpecialGlomp(GlompType kind);
  static void restoreLastGlompInGun();
  void BuildShortList();
  void BuildFullList();
  CoinShopButtonHandler& MakeGoldShopRow();
  void PairRowsForLandscape();
  void DissolvePairPanels();
  // Sizes the rows' container to the list and scales it to the scroll view's width; a short
  // list is scaled to show whole above the show-more button.
  void FitGoldShopList(float listHeight);
  static bool TransactionProcessed(const std::string& transactionId);
  static void RememberTransaction(const std::string& transactionId);
  bool ProcessKnownPurchase(const std::string& definitionId);

  bool initializeFailed_ = false;
  std::string purchaseInFlight_;
  plat::ScopedConnection goldEvent_, goodsEvent_;
  std::optional<std::map<GoodieType, std::vector<int>>> priceDict_, amountDict_;
  static inline GameInventory* instance_ = nullptr;
};
