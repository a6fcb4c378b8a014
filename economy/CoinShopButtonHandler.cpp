/*
 * Builds a row of the gold shop, dresses it as a gold pack or a bundle, and carries a tap through
 * to the granted goods. Create lays out the parts for both looks once; a SetupButton overload then
 * fills in the product and switches parts on or off to match. OnPointerClick subscribes to the
 * shared purchase event and starts the purchase, OnPurchaseComplete picks out the outcome that
 * concerns the row, and OnActionComplete grants by RewardType. A row must be set up before it can
 * be tapped, since the product id and the goods come from the setup.
 */
#include "economy/CoinShopButtonHandler.h"

#include "economy/GameInventory.h"
#include "flow/GameManager.h"
#include "platform/core/Format.h"
#include "platform/engine/RectTransform.h"

namespace {

// With a zero sizeDelta the rectangle is exactly the span between its anchors, given as fractions
// of the parent: {0, 0} to {0.62, 1} takes the left 62% at full height and follows the row when
// its height changes.
eng::GameObject* Area(const std::string& name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max) {
  eng::GameObject* object = eng::GameObject::CreateUI(name, parent);
  object->rectTransform()->anchorMin(min);
  object->rectTransform()->anchorMax(max);
  object->rectTransform()->sizeDelta({0, 0});
  return object;
}

// Labels take no raycasts, so a tap on a caption reaches the button image behind it. Only the two
// bundle columns, whose lines carry tags, ask for rich text.
eng::Text* Label(const std::string& name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max, int size,
                 bool rich = false) {
  auto* label = Area(name, parent, min, max)->AddComponent<eng::Text>();
  label->fontSize = size;
  label->alignment = eng::TextAnchor::MiddleCenter;
  label->supportRichText = rich;
  label->raycastTarget = false;
  return label;
}

void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
  if (eng::GameObject* g = object.get()) g->SetActive(active);
}

void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) t->text(text);
}

// The buy button: beside the gold of a gold pack, below the name ribbon of a bundle.
void PlaceButton(const eng::Ref<eng::GameObject>& button, bool bundle) {
  if (eng::GameObject* g = button.get()) {
    // A gold pack's button takes 70% of 35, or 24.5 units. A bundle's takes 62% of 105, about 65,
    // and its top at 0.7 stays under the ribbon that starts at 0.78.
    g->rectTransform()->anchorMin({0.64f, bundle ? 0.08f : 0.15f});
    g->rectTransform()->anchorMax({0.98f, bundle ? 0.7f : 0.85f});
  }
}

// A ribbon: a coloured strip with its text.
eng::GameObject* Ribbon(const std::string& name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max,
                        eng::Color color, eng::Ref<eng::Text>& text) {
  eng::GameObject* ribbon = Area(name, parent, min, max);
  ribbon->AddComponent<eng::Image>()->color = color;
  text = Label(name + "Text", ribbon->transform(), {0, 0}, {1, 1}, 9);
  ribbon->SetActive(false);
  return ribbon;
}

}  // namespace

// Turns on the one ribbon the offer names and leaves the others as they are, so both setups call
// HideRibbons first; otherwise a reused row could show its old ribbon as well.
void CoinShopSpeciaOffer::SetCoinShopButtonWithSpecialOffer(const CoinShopSpeciaOffer& offer,
                                                            CoinShopButtonHandler& row) {
  switch (offer.ribbonType) {
    case CoinShopRibbonType::CornerRibbon:
      SetActive(row.CornerRibbon, true);
      SetText(row.CornerRibbonText, offer.RibbonText);
      break;
    case CoinShopRibbonType::MiddleRibbon:
      SetActive(row.MiddleRibbon, true);
      SetText(row.MiddleRibbonText, offer.RibbonText);
      break;
    case CoinShopRibbonType::BottomLeftRibbon:
      SetActive(row.BottomLeftRibbon, true);
      SetText(row.BottomLeftRibbonText, offer.RibbonText);
      break;
    case CoinShopRibbonType::SpecialOfferRibbon:
      // This ribbon type alone also changes the row's height.
      row.Height(CoinShopButtonHandler::kBundleRowHeight);
      SetActive(row.SpecialOfferRibbon, true);
      SetText(row.SpecialOfferRibbonText, offer.RibbonText);
      break;
  }
}

CoinShopButtonHandler* CoinShopButtonHandler::Create(eng::Transform* parent) {
  eng::GameObject* row = eng::GameObject::CreateUI("CoinShopOption", parent);
  eng::RectTransform* rt = row->rectTransform();
  // Anchors and pivot sit at the parent's top edge, so the row spans the full width and a change
  // of height moves only its lower edge. sizeDelta.y is then the height itself, which Height()
  // relies on.
  rt->anchorMin({0, 1});
  rt->anchorMax({1, 1});
  rt->pivot({0.5f, 1});
  rt->sizeDelta({0, kGoldPackRowHeight});
  auto* h = row->AddComponent<CoinShopButtonHandler>();
  auto* background = row->AddComponent<eng::Image>();
  background->color = eng::Color{0.12f, 0.16f, 0.38f, 1};
  background->raycastTarget = false;
  h->CoinShopOptionImage = background;

  eng::Transform* t = row->transform();
  eng::GameObject* single = Area("SingleProductContainer", t, {0, 0}, {0.62f, 1});
  h->SingleProductContainerRect = single;
  // The icon has a size of its own (set with the row), centred left of the gold.
  auto* icon = Area("IconImage", single->transform(), {0.16f, 0.5f}, {0.16f, 0.5f})->AddComponent<eng::Image>();
  icon->color = eng::Color{1, 0.82f, 0.2f, 1};
  icon->raycastTarget = false;
  h->IconImage = icon;
  // The gold stands below the strip where a "Most Popular" ribbon may show.
  h->RewardText = Label("RewardText", single->transform(), {0.32f, 0}, {1, 0.68f}, 14);
  h->CoinShopProductImageWithTextContainer = Area("ProductImageWithText", single->transform(), {0, 0}, {1, 1});
  h->CoinShopProductImageWithTextContainer->SetActive(false);
  eng::GameObject* pack = Area("PackProductContainer", single->transform(), {0, 0}, {1, 0.75f});
  h->PackProductContainer = pack;
  h->PackLeftColumnText = Label("PackLeftColumnText", pack->transform(), {0.02f, 0}, {0.5f, 1}, 9, true);
  h->PackRightColumnText = Label("PackRightColumnText", pack->transform(), {0.5f, 0}, {0.98f, 1}, 9, true);
  pack->SetActive(false);

  eng::GameObject* buttonArea = Area("ButtonRect", t, {0.64f, 0.15f}, {0.98f, 0.85f});
  h->ButtonRect = buttonArea;
  auto* buttonImage = buttonArea->AddComponent<eng::Image>();
  buttonImage->color = eng::Color{0.2f, 0.62f, 0.25f, 1};
  auto* button = buttonArea->AddComponent<eng::Button>();
  button->targetGraphic = buttonImage;
  h->BuyButton = button;
  h->ButtonText = Label("ButtonText", buttonArea->transform(), {0, 0}, {1, 1}, 12);
  // The click handler holds a Ref instead of the raw pointer and does nothing if the row is gone.
  eng::Ref<CoinShopButtonHandler> self(h);
  button->onClick.Connect([self] {
    if (CoinShopButtonHandler* r = self.get()) r->OnPointerClick();
  });

  eng::GameObject* ribbons = Area("RibbonContainer", t, {0, 0}, {1, 1});
  h->RibbonContainer = ribbons;
  eng::Transform* rtf = ribbons->transform();
  // The strips of a gold-pack row are as high as their text's line and stay off the buy
  // button and the gold.
  h->CornerRibbon = Ribbon("CornerRibbon", rtf, {0.8f, 0.68f}, {1, 1}, {0.85f, 0.2f, 0.2f, 1}, h->CornerRibbonText);
  h->MiddleRibbon = Ribbon("MiddleRibbon", rtf, {0.2f, 0.68f}, {0.6f, 1}, {0.85f, 0.2f, 0.2f, 1}, h->MiddleRibbonText);
  h->BottomLeftRibbon =
      Ribbon("BottomLeftRibbon", rtf, {0, 0}, {0.3f, 0.32f}, {0.85f, 0.45f, 0.1f, 1}, h->BottomLeftRibbonText);
  h->SpecialOfferRibbon =
      Ribbon("SpecialOfferRibbon", rtf, {0, 0.78f}, {1, 1}, {0.55f, 0.15f, 0.6f, 1}, h->SpecialOfferRibbonText);
  return h;
}

float CoinShopButtonHandler::Height() const { return rectTransform()->sizeDelta().y; }

void CoinShopButtonHandler::Height(float h) {
  eng::RectTransform* rt = rectTransform();
  rt->sizeDelta({rt->sizeDelta().x, h});
}

void CoinShopButtonHandler::Interactable(bool on) {
  if (eng::Button* b = BuyButton.get()) b->interactable = on;
}

void CoinShopButtonHandler::HideRibbons() {
  for (auto* r : {&CornerRibbon, &MiddleRibbon, &BottomLeftRibbon, &SpecialOfferRibbon}) SetActive(*r, false);
}

// Sets up a gold pack. It brings back the icon and gold text and hides the columns, undoing a
// bundle setup, so a row can change kind. The gold amount is both shown and, through
// NumberOfCoinsToGrant, paid out after the purchase.
void CoinShopButtonHandler::SetupButton(CoinShopRewardType reward, const std::string& productId,
                                        const std::string& priceText, int gold,
                                        const std::optional<CoinShopSpeciaOffer>& ribbon) {
  SetActive(CoinShopProductImageWithTextContainer, false);
  SetActive(PackProductContainer, false);
  if (eng::Image* icon = IconImage.get()) icon->gameObject()->SetActive(true);
  if (eng::Text* text = RewardText.get()) text->gameObject()->SetActive(true);
  HideRibbons();
  ActionType = CoinShopButtonActionType::IAP;
  RewardType = reward;
  ProductID = productId;
  SetText(RewardText, plat::ToText(static_cast<std::int64_t>(gold)));
  // The icon's two anchors coincide in one point, so sizeDelta is its whole size here.
  if (eng::Image* icon = IconImage.get()) icon->rectTransform()->sizeDelta({29.5f, 16});
  SetText(ButtonText, priceText);
  PlaceButton(ButtonRect, false);
  NumberOfCoinsToGrant = gold;
  // The height has to come before the ribbon: a SpecialOfferRibbon raises the row to 105, and
  // setting 35 afterwards would undo that.
  Height(kGoldPackRowHeight);
  if (ribbon) CoinShopSpeciaOffer::SetCoinShopButtonWithSpecialOffer(*ribbon, *this);
}

// Sets up a bundle. The row keeps its own copy of the pack, because OnActionComplete grants from
// it once the purchase has ended. The height is not set here directly; it comes with the
// SpecialOfferRibbon.
void CoinShopButtonHandler::SetupButton(const GoldShopPack& pack) {
  GoldShopPackToGive = pack;
  HideRibbons();
  ActionType = CoinShopButtonActionType::IAP;
  RewardType = CoinShopRewardType::Pack;
  ProductID = pack.ProductID;
  if (eng::Text* text = RewardText.get()) text->gameObject()->SetActive(false);
  if (eng::Image* icon = IconImage.get()) icon->gameObject()->SetActive(false);
  SetText(ButtonText, GameInventory::getLocalizedPriceByProductID(pack.ProductID));
  PlaceButton(ButtonRect, true);
  CoinShopSpeciaOffer ribbon;
  ribbon.ribbonType = CoinShopRibbonType::SpecialOfferRibbon;
  ribbon.RibbonText = pack.PackName;
  CoinShopSpeciaOffer::SetCoinShopButtonWithSpecialOffer(ribbon, *this);
  std::string left, right;
  int line = 0;
  // This list fixes the order on screen, whatever the order in Amounts. Only keys the pack has
  // advance the line count, which alternates the columns: a pack of gold, mulligan and wildcard
  // puts gold and wildcard on the left and mulligan on the right.
  for (const char* key : {GameInventory::VIRTUAL_CURRENCY_GOLD, GameInventory::VIRTUAL_CURRENCY_TOKEN,
                          GameInventory::VIRTUAL_ITEM_MULLIGAN, GameInventory::VIRTUAL_ITEM_STONE,
                          GameInventory::VIRTUAL_ITEM_ROWBUILDER, GameInventory::VIRTUAL_ITEM_WILDCARD}) {
    auto it = pack.Amounts.find(key);
    if (it == pack.Amounts.end()) continue;
    const std::string text = plat::Format("<sprite name={0}>  <color=white>{1}</color>", key,
                                          plat::Format("X {0}", it->second));
    std::string& column = line % 2 == 0 ? left : right;
    column += (column.empty() ? "" : "\n") + text;
    ++line;
  }
  SetText(PackLeftColumnText, left);
  SetText(PackRightColumnText, right);
  SetActive(PackProductContainer, true);
}

void CoinShopButtonHandler::ShowOption(bool show) { gameObject()->SetActive(show); }

void CoinShopButtonHandler::OnPointerClick() {
  GameInventory* inventory = GameInventory::Instance();
  if (!inventory || ActionType != CoinShopButtonActionType::IAP) return;
  eng::Ref<CoinShopButtonHandler> self(this);
  // The subscription comes before BuyProductID, so an outcome raised during that call is still
  // heard. The event is static and can outlive the row, hence the Ref.
  purchase_ = GameInventory::onPurchaseCompleteEvent.Connect([self](bool success, const std::string& productId) {
    if (CoinShopButtonHandler* row = self.get()) row->OnPurchaseComplete(success, productId);
  });
  inventory->disableCoinShop();
  inventory->BuyProductID(ProductID);
}

// Takes an outcome that carries this row's product id, or one with an empty id, which counts as
// this row's too. The shop panel is hidden on failure as well as on success.
void CoinShopButtonHandler::OnPurchaseComplete(bool success, const std::string& productId) {
  // Outcomes of other products are not this row's to take.
  if (!productId.empty() && productId != ProductID) return;
  // Disconnecting before the grant keeps a later outcome for the same product from paying out
  // again for one tap.
  purchase_.Disconnect();
  if (GameInventory* inventory = GameInventory::Instance()) inventory->HideCoinShopPanel();
  if (success) {
    OnActionComplete();
  } else {
    OnActionFailed();
  }
}

// Coins pays NumberOfCoinsToGrant; any other type hands over the stored pack. The grant does not
// depend on GameManager: without one, only the message is left out.
void CoinShopButtonHandler::OnActionComplete() {
  GameManager* gm = GameManager::Instance();
  if (RewardType == CoinShopRewardType::Coins) {
    GameInventory::giveCurrency(NumberOfCoinsToGrant);
    if (gm) gm->ShowInfoWindow(plat::Format("{0} Gold has been added to your balance", NumberOfCoinsToGrant), {}, "OK");
  } else {
    GameInventory::GiveGoldShopPack(GoldShopPackToGive);
    if (gm) gm->ShowInfoWindow(plat::Format("{0} Has been purchased.", GoldShopPackToGive.PackName), {}, "OK");
  }
}

void CoinShopButtonHandler::OnActionFailed() {
  if (ActionType != CoinShopButtonActionType::IAP) return;
  if (GameManager* gm = GameManager::Instance()) gm->ShowInfoWindow("Something went wrong.\nPlease try again", {}, "OK");
}

// Blanks the row but leaves its object active with its height unchanged, whereas ShowOption(false)
// switches the whole object off. Neither SetupButton turns these containers or the background back
// on, so a row blanked here stays blank after another setup.
void CoinShopButtonHandler::MakeInvisibleForPlaceHolder() {
  SetActive(SingleProductContainerRect, false);
  SetActive(ButtonRect, false);
  SetActive(RibbonContainer, false);
  if (eng::Image* image = CoinShopOptionImage.get()) image->enabled(false);
}

// Ends any wait for an outcome, so a destroyed row no longer listens to the static event.
void CoinShopButtonHandler::OnDestroy() { purchase_.Disconnect(); }
