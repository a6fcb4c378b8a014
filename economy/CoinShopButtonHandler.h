#pragma once
// One row of the gold shop: a gold pack or a bundle bought with real money through the
// purchase flow. A tap waits for the outcome of its own product, closes the shop and grants
// the goods itself.
#include <optional>
#include <string>

#include "foundation/GoldShopPack.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

class GameInventory;

enum class CoinShopButtonActionType : std::int32_t { IAP = 0 };
enum class CoinShopRewardType : std::int32_t { Coins = 0, Pack = 2 };
enum class CoinShopRibbonType : std::int32_t { CornerRibbon = 0, MiddleRibbon = 1, BottomLeftRibbon = 2, SpecialOfferRibbon = 3 };

class CoinShopButtonHandler;

// The ribbon of a row; the last three fields are carried but never read.
struct CoinShopSpeciaOffer {
  CoinShopRibbonType ribbonType = CoinShopRibbonType::CornerRibbon;
  std::string RibbonText;
  bool ShowPriceDiscount = false;
  float PriceDiscountPercentage = 0;
  CoinShopRewardType rewardType = CoinShopRewardType::Coins;
  static void SetCoinShopButtonWithSpecialOffer(const CoinShopSpeciaOffer& offer, CoinShopButtonHandler& row);
};

class CoinShopButtonHandler : public eng::Component {
 public:
  static constexpr float kGoldPackRowHeight = 35;
  static constexpr float kBundleRowHeight = 105;

  std::string ProductID;
  CoinShopButtonActionType ActionType = CoinShopButtonActionType::IAP;
  CoinShopRewardType RewardType = CoinShopRewardType::Coins;
  int NumberOfCoinsToGrant = 0;
  GoldShopPack GoldShopPackToGive;
  eng::Ref<eng::Text> ButtonText, RewardText, PackLeftColumnText, PackRightColumnText;
  eng::Ref<eng::Image> IconImage, CoinShopOptionImage;
  eng::Ref<eng::GameObject> CoinShopProductImageWithTextContainer, PackProductContainer, CornerRibbon,
      MiddleRibbon, BottomLeftRibbon, SpecialOfferRibbon, SingleProductContainerRect, ButtonRect, RibbonContainer;
  eng::Ref<eng::Text> CornerRibbonText, MiddleRibbonText, BottomLeftRibbonText, SpecialOfferRibbonText;
  eng::Ref<eng::Button> BuyButton;

  // A row with its parts under parent (the scene's row template).
  static CoinShopButtonHandler* Create(eng::Transform* parent);

  void SetupButton(CoinShopRewardType reward, const std::string& productId, const std::string& priceText, int gold,
                   const std::optional<CoinShopSpeciaOffer>& ribbon);
  void SetupButton(const GoldShopPack& pack);
  void ShowOption(bool show);
  void OnPointerClick();
  void OnPurchaseComplete(bool success, const std::string& productId);
  void OnActionComplete();
  void OnActionFailed();
  void MakeInvisibleForPlaceHolder();
  void OnDestroy() override;

  float Height() const;
  void Height(float h);
  // The row's own interactable state, turned off while a purchase runs.
  void Interactable(bool on);

 private:
  void HideRibbons();
  plat::ScopedConnection purchase_;
};
