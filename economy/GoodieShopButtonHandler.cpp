/*
 * Builds one row of the goodie shop from code and handles a purchase made on it with gold. Create
 * lays out the icon, texts, buy button and four hidden ribbons. SetupButton then fills the row
 * with a goodie, price and amount, and may dress it with a special offer. A click compares the
 * price with the coin balance and either opens the coin shop or spends the gold and hands over the
 * goodies. The click works from the values SetupButton stored, so the row must be set up before it
 * can sell anything.
 */
#include "economy/GoodieShopButtonHandler.h"

#include "economy/GameInventory.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "platform/core/Format.h"
#include "platform/engine/RectTransform.h"

namespace {

eng::GameObject* Area(const std::string& name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max) {
  eng::GameObject* object = eng::GameObject::CreateUI(name, parent);
  object->rectTransform()->anchorMin(min);
  object->rectTransform()->anchorMax(max);
  // With a size delta of zero the rectangle is exactly the area between the anchors, so min and
  // max are fractions of the parent: {0.03, 0.2} to {0.25, 0.8} covers 22% of its width and 60% of
  // its height.
  object->rectTransform()->sizeDelta({0, 0});
  return object;
}

eng::Text* Label(const std::string& name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max, int size) {
  auto* label = Area(name, parent, min, max)->AddComponent<eng::Text>();
  label->fontSize = size;
  label->alignment = eng::TextAnchor::MiddleCenter;
  // Labels lie over the button, so they must not catch the pointer, or they would take the click
  // meant for it.
  label->raycastTarget = false;
  return label;
}

void Show(const eng::Ref<eng::GameObject>& object, const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::GameObject* g = object.get()) g->SetActive(true);
  if (eng::Text* t = label.get()) t->text(text);
}

eng::GameObject* Ribbon(const std::string& name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max,
                        eng::Ref<eng::Text>& text) {
  eng::GameObject* ribbon = Area(name, parent, min, max);
  ribbon->AddComponent<eng::Image>()->color = eng::Color{0.85f, 0.2f, 0.2f, 1};
  // The label is a child of the ribbon and is hidden and shown with it. It is handed back through
  // the reference parameter so the row can change its text later.
  text = Label(name + "Text", ribbon->transform(), {0, 0}, {1, 1}, 9);
  ribbon->SetActive(false);
  return ribbon;
}

// The goodie's icon colour; the scene has no pictures of its own for them.
eng::Color GoodieColor(GoodieType goodie) {
  switch (goodie) {
    case GoodieType::Mulligan: return {0.4f, 0.8f, 1, 1};
    case GoodieType::Stone: return {0.55f, 0.55f, 0.55f, 1};
    case GoodieType::WildCard: return {1, 0.4f, 0.85f, 1};
    case GoodieType::RowBuilder: return {0.5f, 1, 0.4f, 1};
  }
  // A value outside the four goodies gets plain white.
  return {1, 1, 1, 1};
}

}  // namespace

void GoodieShopSpeciaOffer::SetCoinShopButtonWithSpecialOffer(const GoodieShopSpeciaOffer& offer,
                                                              GoodieShopButtonHandler& row) {
  switch (offer.ribbonType) {
    case GoodieShopRibbonType::CornerRibbon: Show(row.CornerRibbon, row.CornerRibbonText, offer.RibbonText); break;
    case GoodieShopRibbonType::MiddleRibbon: Show(row.MiddleRibbon, row.MiddleRibbonText, offer.RibbonText); break;
    case GoodieShopRibbonType::BottomLeftRibbon:
      Show(row.BottomLeftRibbon, row.BottomLeftRibbonText, offer.RibbonText);
      break;
    case GoodieShopRibbonType::SpecialOfferRibbon:
      // This is the only ribbon that changes the row's height, so the offer has to be applied
      // after SetupButton has set the normal height.
      row.Height(GoodieShopButtonHandler::kSpecialOfferRowHeight);
      Show(row.SpecialOfferRibbon, row.SpecialOfferRibbonText, offer.RibbonText);
      break;
  }
}

GoodieShopButtonHandler* GoodieShopButtonHandler::Create(eng::Transform* parent) {
  eng::GameObject* row = eng::GameObject::CreateUI("GoodieShopOption", parent);
  eng::RectTransform* rt = row->rectTransform();
  // Both anchors lie on the parent's top edge and span its full width. A size delta of x = 0
  // therefore means full width, and y is the row's height itself, which the Height methods rely
  // on.
  rt->anchorMin({0, 1});
  rt->anchorMax({1, 1});
  rt->pivot({0.5f, 1});
  rt->sizeDelta({0, kRowHeight});
  auto* background = row->AddComponent<eng::Image>();
  background->color = eng::Color{0.12f, 0.16f, 0.38f, 1};
  background->raycastTarget = false;
  auto* h = row->AddComponent<GoodieShopButtonHandler>();
  eng::Transform* t = row->transform();
  auto* icon = Area("IconImage", t, {0.03f, 0.2f}, {0.25f, 0.8f})->AddComponent<eng::Image>();
  icon->raycastTarget = false;
  h->IconImage = icon;
  h->RewardText = Label("RewardText", t, {0.27f, 0}, {0.6f, 1}, 14);
  eng::GameObject* buttonArea = Area("BuyButton", t, {0.64f, 0.15f}, {0.98f, 0.85f});
  auto* buttonImage = buttonArea->AddComponent<eng::Image>();
  buttonImage->color = eng::Color{0.2f, 0.62f, 0.25f, 1};
  auto* button = buttonArea->AddComponent<eng::Button>();
  button->targetGraphic = buttonImage;
  h->BuyButton = button;
  auto* coin = Area("ButtonIconImage", buttonArea->transform(), {0.05f, 0.2f}, {0.3f, 0.8f})->AddComponent<eng::Image>();
  coin->color = eng::Color{1, 0.82f, 0.2f, 1};
  coin->raycastTarget = false;
  h->ButtonIconImage = coin;
  h->ButtonText = Label("ButtonText", buttonArea->transform(), {0.3f, 0}, {1, 1}, 12);
  // The listener holds a reference that is checked at the click, so a click that arrives after the
  // row is gone does nothing.
  eng::Ref<GoodieShopButtonHandler> self(h);
  button->onClick.Connect([self] {
    if (GoodieShopButtonHandler* r = self.get()) r->OnPointerClick();
  });
  h->CornerRibbon = Ribbon("CornerRibbon", t, {0.8f, 0.72f}, {1, 1}, h->CornerRibbonText);
  h->MiddleRibbon = Ribbon("MiddleRibbon", t, {0.3f, 0.78f}, {0.7f, 1}, h->MiddleRibbonText);
  h->BottomLeftRibbon = Ribbon("BottomLeftRibbon", t, {0, 0}, {0.3f, 0.25f}, h->BottomLeftRibbonText);
  h->SpecialOfferRibbon = Ribbon("SpecialOfferRibbon", t, {0, 0.78f}, {1, 1}, h->SpecialOfferRibbonText);
  return h;
}

float GoodieShopButtonHandler::Height() const { return rectTransform()->sizeDelta().y; }

void GoodieShopButtonHandler::Height(float h) {
  eng::RectTransform* rt = rectTransform();
  // Only y is changed. The x part is kept, so the row's width stays tied to its parent.
  rt->sizeDelta({rt->sizeDelta().x, h});
}

void GoodieShopButtonHandler::SetupButton(GoodieType goodie, int price, int numberOfGoodies,
                                          const std::optional<GoodieShopSpeciaOffer>& ribbon) {
  // A row may be set up more than once, so all ribbons are hidden first. Otherwise one from an
  // earlier offer would stay visible.
  for (auto* r : {&CornerRibbon, &MiddleRibbon, &BottomLeftRibbon, &SpecialOfferRibbon})
    if (eng::GameObject* g = r->get()) g->SetActive(false);
  ActionType = GoodieShopButtonActionType::Gold;
  RewardType = goodie;
  if (eng::Text* t = RewardText.get()) t->text(plat::Format("X {0}", numberOfGoodies));
  if (eng::Image* icon = IconImage.get()) {
    icon->color = GoodieColor(goodie);
    icon->rectTransform()->sizeDelta({29.5f, 16});
  }
  Price = price;
  if (eng::Text* t = ButtonText.get()) t->text(plat::ToText(static_cast<std::int64_t>(price)));
  NumberOfGoodiesToGrant = numberOfGoodies;
  // The normal height is restored before the offer is applied. In the opposite order it would undo
  // the taller special offer row.
  Height(kRowHeight);
  if (ribbon) GoodieShopSpeciaOffer::SetCoinShopButtonWithSpecialOffer(*ribbon, *this);
}

void GoodieShopButtonHandler::OnPointerClick() {
  if (ActionType != GoodieShopButtonActionType::Gold) return;
  const int balance = PlayerData::CoinBalance();
  const auto goodie = static_cast<std::int32_t>(RewardType);
  // A price equal to the balance can be paid: 50 gold buys an item for 50, while 49 opens the coin
  // shop and spends nothing.
  if (Price > balance) {
    AnalyticsComponent::OnGoodieShopItemClicked("Gold", GoodieTypeName(goodie), Price, balance, false);
    if (GameInventory* inventory = GameInventory::Instance()) inventory->ShowCoinShopPanel();
    return;
  }
  // Reported before the gold is spent, with the balance read at the top, so the event shows what
  // the player had at the click.
  AnalyticsComponent::OnGoodieShopItemClicked("Gold", GoodieTypeName(goodie), Price, balance, true);
  std::string item;
  // The table runs from item name to goodie, so the name is found by searching its values. If
  // several names lead to the same goodie, the last one visited is used. If none does, the
  // goodie's number stands in, so the spending is still recorded under some item.
  for (const auto& [key, g] : GameInventory::DictVirtualItemToGoodie)
    if (g == RewardType) item = key;
  if (item.empty()) item = plat::ToText(static_cast<std::int64_t>(goodie));
  GameInventory::SpendGold(Price, item);
  OnActionComplete();
}

void GoodieShopButtonHandler::OnActionComplete() {
  const auto g = static_cast<std::int32_t>(RewardType);
  if (g < 0 || g > 3) return;
  // The goodies are given before the window is asked for, so they arrive even without a game
  // manager. The shop is not hidden here but by the callback passed to the window.
  GameInventory::give(RewardType, NumberOfGoodiesToGrant);
  if (GameManager* gm = GameManager::Instance())
    gm->ShowInfoWindow("Purchase Successful!", [] { GameInventory::HideGoodiesShop(); }, "OK");
}
