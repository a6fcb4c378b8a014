/*
 * Declares the component for one goodie-shop row and the special-offer record that can dress it.
 * SetupButton takes the goodie, the price and the count, plus an optional offer for the ribbon.
 * The record picks one ribbon type, and the row holds an object and a text for each of the four
 * types.
 */
#pragma once
// One offer of the goodie shop: a number of one goodie for a price in gold.
#include <optional>
#include <string>

#include "foundation/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

enum class GoodieShopButtonActionType : std::int32_t { IAP = 0, Gold = 1 };
enum class GoodieShopRibbonType : std::int32_t { CornerRibbon = 0, MiddleRibbon = 1, BottomLeftRibbon = 2, SpecialOfferRibbon = 3 };

// Declared ahead because the offer's static function below takes a row by reference before the
// class is defined.
class GoodieShopButtonHandler;

struct GoodieShopSpeciaOffer {
  GoodieShopSpeciaOffer(GoodieShopRibbonType type, std::string text) : ribbonType(type), RibbonText(std::move(text)) {}
  GoodieShopRibbonType ribbonType;
  std::string RibbonText;
  static void SetCoinShopButtonWithSpecialOffer(const GoodieShopSpeciaOffer& offer, GoodieShopButtonHandler& row);
};

class GoodieShopButtonHandler : public eng::Component {
 public:
  static constexpr float kRowHeight = 40;
  // A little over two plain rows: 2 x 40 = 80 against 80.4.
  static constexpr float kSpecialOfferRowHeight = 80.4f;

  GoodieShopButtonActionType ActionType = GoodieShopButtonActionType::Gold;
  GoodieType RewardType = GoodieType::Mulligan;
  int Price = 0;
  int NumberOfGoodiesToGrant = 0;
  eng::Ref<eng::Text> RewardText, ButtonText;
  eng::Ref<eng::Image> IconImage, ButtonIconImage;
  eng::Ref<eng::GameObject> CornerRibbon, MiddleRibbon, BottomLeftRibbon, SpecialOfferRibbon;
  eng::Ref<eng::Text> CornerRibbonText, MiddleRibbonText, BottomLeftRibbonText, SpecialOfferRibbonText;
  eng::Ref<eng::Button> BuyButton;

  static GoodieShopButtonHandler* Create(eng::Transform* parent);

  // The ribbon is optional: a row without a special offer passes std::nullopt.
  void SetupButton(GoodieType goodie, int price, int numberOfGoodies, const std::optional<GoodieShopSpeciaOffer>& ribbon);
  void OnPointerClick();
  void OnActionComplete();
  float Height() const;
  void Height(float h);
};
