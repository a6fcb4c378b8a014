// The goodie shop: three gold offers of one goodie, each with the discount per goodie
// against the first offer on a ribbon; play is held while it shows.
#include <cmath>

#include "board/GameBoardUIElementCanvas.h"
#include "economy/GameInventory.h"
#include "economy/GoodieShopButtonHandler.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/Format.h"

using GlompSpace::RemoteConfigSettings;

namespace {

// Position 0 to 2 in each list is the offer, and a price belongs to the amount at the same
// position. Offer 0 is the one SetupGoodieShop measures discounts against, so the order within a
// list matters.
void BuildDicts(std::map<GoodieType, std::vector<int>>& prices, std::map<GoodieType, std::vector<int>>& amounts) {
  const RemoteConfigSettings& r = RemoteConfigSettings::instance();
  prices[GoodieType::Mulligan] = {r.MulliganPack1Price(), r.MulliganPack2Price(), r.MulliganPack3Price()};
  prices[GoodieType::RowBuilder] = {r.RowbuilderPack1Price(), r.RowbuilderPack2Price(), r.RowbuilderPack3Price()};
  prices[GoodieType::Stone] = {r.StonePack1Price(), r.StonePack2Price(), r.StonePack3Price()};
  prices[GoodieType::WildCard] = {r.WildcardPack1Price(), r.WildcardPack2Price(), r.WildcardPack3Price()};
  amounts[GoodieType::Mulligan] = {r.MulliganPack1Amount(), r.MulliganPack2Amount(), r.MulliganPack3Amount()};
  amounts[GoodieType::RowBuilder] = {r.RowbuilderPack1Amount(), r.RowbuilderPack2Amount(), r.RowbuilderPack3Amount()};
  amounts[GoodieType::Stone] = {r.StonePack1Amount(), r.StonePack2Amount(), r.StonePack3Amount()};
  amounts[GoodieType::WildCard] = {r.WildcardPack1Amount(), r.WildcardPack2Amount(), r.WildcardPack3Amount()};
}

// Rows of a list, top to bottom, with a small gap.
void StackRows(const std::vector<eng::Ref<eng::GameObject>>& rows) {
  float y = 0;
  for (const auto& ref : rows) {
    eng::GameObject* row = ref.get();
    if (!row || row->destroyed() || !row->activeSelf()) continue;
    eng::RectTransform* rt = row->rectTransform();
    rt->anchoredPosition({0, y});
    // Two rows of 50 are placed at 0 and -54. Skipped rows leave no hole, because y moves only for
    // rows that are placed.
    y -= rt->sizeDelta().y + 4;
  }
}

}  // namespace

std::map<GoodieType, std::vector<int>>& GameInventory::GoodieShopPriceDict() {
  // The settings are read on the first call and kept. Prices and amounts are built together, so
  // one cannot exist without the other; priceDict_ alone tells whether that has happened.
  if (!priceDict_) {
    priceDict_.emplace();
    amountDict_.emplace();
    BuildDicts(*priceDict_, *amountDict_);
  }
  return *priceDict_;
}

std::map<GoodieType, std::vector<int>>& GameInventory::GoodieShopAmountDict() {
  // Called for its side effect: it makes sure that amountDict_ is filled before it is
  // dereferenced.
  GoodieShopPriceDict();
  return *amountDict_;
}

// A row without a handler is passed over, so the result can be shorter than goodieOptionRowArray.
std::vector<GoodieShopButtonHandler*> GameInventory::goodieShopButtonHandlerArray() const {
  std::vector<GoodieShopButtonHandler*> rows;
  for (const auto& ref : goodieOptionRowArray)
    if (eng::GameObject* row = ref.get(); row && !row->destroyed())
      if (auto* h = row->GetComponent<GoodieShopButtonHandler>()) rows.push_back(h);
  return rows;
}

void GameInventory::SetupGoodieShop(GoodieType goodie) {
  AnalyticsComponent::SetupGoodieShop(GoodieTypeName(static_cast<std::int32_t>(goodie)));
  GameInventory* inventory = Instance();
  const auto g = static_cast<std::int32_t>(goodie);
  // The goodie's number indexes DISPLAY_NAME_GOODIES_ARRAY below, so anything outside 0 to 3 stops
  // here, before the rows of an earlier goodie are removed. The analytics call has been made by
  // then.
  if (!inventory || g < 0 || g > 3) return;
  RemoveGoodieShopButtons();
  if (eng::Text* title = inventory->GoodieShopTitle.get()) title->text(inventory->DISPLAY_NAME_GOODIES_ARRAY[g]);
  // These references stay valid through the loop: the second call finds the dictionaries built,
  // and adding a key to a std::map does not move the other entries.
  const std::vector<int>& prices = inventory->GoodieShopPriceDict()[goodie];
  const std::vector<int>& amounts = inventory->GoodieShopAmountDict()[goodie];
  // An offer of no goodies or for no gold is a mistake in the settings and is not offered;
  // without a sound first offer there is nothing to measure a discount against.
  auto sound = [&](std::size_t i) { return i < prices.size() && i < amounts.size() && prices[i] > 0 && amounts[i] > 0; };
  const bool firstSound = sound(0);
  // Gold per goodie in the first offer. If that offer is left out, the other sound ones are still
  // listed, but without a ribbon.
  const float u1 = firstSound ? static_cast<float>(prices[0]) / static_cast<float>(amounts[0]) : 0;
  eng::GameObject* container = inventory->GoodieShopVerticalOptionsContainer.get();
  for (std::size_t i = 0; i < 3; ++i) {
    if (!sound(i) || !container) continue;
    std::optional<GoodieShopSpeciaOffer> ribbon;
    if (firstSound) {
      // If the first offer is 100 gold for 5, u1 is 20; 150 gold for 10 is 15 each, a ratio of
      // 0.75, so r is 75 and the ribbon reads "25% Off".
      const float unit = static_cast<float>(prices[i]) / static_cast<float>(amounts[i]);
      const float ratio = unit / u1;
      const float r = ratio * 100.0f;
      // The remaining percentage is cut, not rounded, so 87.6 becomes 87 and shows as 13% off. A
      // value that is not finite must not be converted to int, and -1000 keeps it from earning a
      // ribbon.
      const int d = std::isfinite(r) ? 100 - static_cast<int>(std::trunc(r)) : -1000;
      // The first offer comes to 0 and a dearer one falls below that, so neither gets a ribbon.
      // The limit of 1 also drops tiny savings: a ratio of 0.995 is cut to 99 and gives 1.
      if (d > 1) ribbon.emplace(GoodieShopRibbonType::MiddleRibbon, plat::Format("{0}% Off", d));
    }
    GoodieShopButtonHandler* row = GoodieShopButtonHandler::Create(container->transform());
    row->SetupButton(goodie, prices[i], amounts[i], ribbon);
    inventory->goodieOptionRowArray.push_back(row->gameObject());
  }
  StackRows(inventory->goodieOptionRowArray);
  if (eng::Image* image = inventory->GoodieShopTitleImage.get()) image->color = eng::Color{1, 1, 1, 1};
  ShowGoodiesShop();
}

// The manager is required, not optional: without it the game could not be paused, so the panel
// stays hidden and the goodie bar is left as it is.
void GameInventory::ShowGoodiesShop() {
  GameInventory* inventory = Instance();
  GameManager* gm = GameManager::Instance();
  if (!inventory || !gm) return;
  GameBoardUIElementCanvas::Instance().ShowGoodieBar(false);
  // The current mode is kept as the old mode here, which HideGoodiesShop relies on when it calls
  // SetModeToOldMode.
  gm->SetMode(MODE_PAUSE_GAME_PLAY, SET_OLD_MODE_TO_CURRENT_MODE, MODE_POPUP_BEFORE_MENU);
  if (eng::GameObject* panel = inventory->GoodieShopPanel.get()) panel->SetActive(true);
  gm->TintBackdrop(true);
  gm->ShowCursor(true);
}

// The steps of ShowGoodiesShop are undone one by one, each with its own check, so a missing
// inventory does not keep the game paused or the goodie bar hidden.
void GameInventory::HideGoodiesShop() {
  AnalyticsComponent::HideGoodiesShop();
  GameInventory* inventory = Instance();
  GameManager* gm = GameManager::Instance();
  if (gm) gm->SetModeToOldMode();
  if (inventory)
    if (eng::GameObject* panel = inventory->GoodieShopPanel.get()) panel->SetActive(false);
  if (gm) gm->TintBackdrop(false);
  GameBoardUIElementCanvas::Instance().ShowGoodieBar(true);
}

void GameInventory::OnDismissGoodieShopPressed() { HideGoodiesShop(); }

bool GameInventory::IsGoodieShopShowing() const {
  eng::GameObject* panel = GoodieShopPanel.get();
  return panel && panel->activeInHierarchy();
}

// As in the gold shop, destroying and clearing go together; a row left in the array would be
// stacked among the next goodie's offers.
void GameInventory::RemoveGoodieShopButtons() {
  GameInventory* inventory = Instance();
  if (!inventory) return;
  for (const auto& ref : inventory->goodieOptionRowArray)
    if (eng::GameObject* row = ref.get()) eng::Destroy(row);
  inventory->goodieOptionRowArray.clear();
}
