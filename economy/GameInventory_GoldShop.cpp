// The gold shop: a short list of offers with a show-more button, then the full list of
// bundles and gold packs; on a wide landscape screen the rows stand side by side in pairs.
#include <algorithm>

#include "economy/CoinShopButtonHandler.h"
#include "economy/GameInventory.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"

namespace {

// Gaps and heights here are in the list's own units, before its scale is applied: at a scale of
// 3.5 a gap of 4 takes 14 units of the canvas.
constexpr float kRowGap = 4;
// This is the height of a pair panel and of a column panel alike. Pair panels step down by it
// whatever their units measure, so a row taller than this would reach into the panel below.
constexpr float kPairPanelHeight = 105;
// The rows are laid out in small units, a portrait row 260 wide; a wide landscape list is
// two such rows side by side. The list is scaled up to the canvas by at most kListScale.
constexpr float kColumnListWidth = 260;
// It must stay twice kColumnListWidth, so that half a pair panel is about as wide as a portrait
// row.
constexpr float kPairListWidth = 520;
// ListContainer gives the list the same scale when the scene is built; FitGoldShopList then
// replaces it, going below this value when room is short.
constexpr float kListScale = 3.5f;

void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
  if (eng::GameObject* g = object.get()) g->SetActive(active);
}

// A reference can still resolve to an object that is already marked as destroyed, so a null test
// alone would let a removed row back into the layout.
bool Alive(const eng::Ref<eng::GameObject>& ref) {
  eng::GameObject* g = ref.get();
  return g && !g->destroyed();
}

void Anchors(const eng::Ref<eng::GameObject>& object, eng::Vector2 min, eng::Vector2 max) {
  if (eng::GameObject* g = object.get()) {
    g->rectTransform()->anchorMin(min);
    g->rectTransform()->anchorMax(max);
  }
}

void Place(const eng::Ref<eng::GameObject>& object, eng::Vector2 position) {
  if (eng::GameObject* g = object.get()) g->rectTransform()->anchoredPosition(position);
}

// A panel that holds units side by side (a pair) or rows one under another (a column).
eng::GameObject* MakePanel(const std::string& name, eng::Transform* parent) {
  // The anchors stretch the panel across its parent and hang it from the top edge, so the zero
  // width in sizeDelta means "as wide as the parent" and only the height is a real size.
  eng::GameObject* panel = eng::GameObject::CreateUI(name, parent);
  eng::RectTransform* rt = panel->rectTransform();
  rt->anchorMin({0, 1});
  rt->anchorMax({1, 1});
  rt->pivot({0.5f, 1});
  rt->sizeDelta({0, kPairPanelHeight});
  return panel;
}

// Puts a unit in one half of its pair panel.
void IntoHalf(eng::GameObject* unit, eng::GameObject* panel, int half) {
  unit->transform()->SetParent(panel->transform(), false);
  eng::RectTransform* rt = unit->rectTransform();
  // Half 0 spans 0 to 0.5 of the panel's width and half 1 spans 0.5 to 1.
  rt->anchorMin({half * 0.5f, 1});
  rt->anchorMax({half * 0.5f + 0.5f, 1});
  rt->pivot({0.5f, 1});
  rt->anchoredPosition({0, 0});
  // With stretched anchors the width is an offset, so the unit comes out one gap narrower than its
  // half: in a panel 520 wide that is 260 - 4 = 256. The unit's own height is kept.
  rt->sizeDelta({-kRowGap, rt->sizeDelta().y});
}

// The rows of a column panel, one under another.
void IntoColumn(eng::GameObject* row, eng::GameObject* column, float& y) {
  row->transform()->SetParent(column->transform(), false);
  eng::RectTransform* rt = row->rectTransform();
  rt->anchorMin({0, 1});
  rt->anchorMax({1, 1});
  rt->pivot({0.5f, 1});
  rt->sizeDelta({0, rt->sizeDelta().y});
  rt->anchoredPosition({0, y});
  // The caller's y moves down by the row's height with no gap, so it must start at 0 for each new
  // column. Three rows of 35 would end at -105, just filling a column panel.
  y -= rt->sizeDelta().y;
}

}  // namespace

// The ratio is taken in double because integer division would cut 1024 / 768 to 1; as it is, that
// screen gives 1.333 and counts as wide, while 1280 x 1024 gives 1.25 and does not. Without a
// GameManager, or with a height of zero, the answer is false and the portrait layout applies.
bool GameInventory::WideLandscape() {
  GameManager* gm = GameManager::Instance();
  const int h = eng::Screen::height();
  return gm && gm->IsLandscape && h > 0 && static_cast<double>(eng::Screen::width()) / h > 1.33;
}

// Rows that are gone or carry no handler are left out, so a position in this result need not match
// the position in GoldShopOptionRowArray.
std::vector<CoinShopButtonHandler*> GameInventory::CoinShopButtonHandlers() const {
  std::vector<CoinShopButtonHandler*> rows;
  for (const auto& ref : GoldShopOptionRowArray)
    if (Alive(ref))
      if (auto* h = ref->GetComponent<CoinShopButtonHandler>()) rows.push_back(h);
  return rows;
}

// The row is recorded as soon as it is created, because RemoveGoldShopButtons and the layout
// methods find rows only through GoldShopOptionRowArray. The container is used unchecked: callers
// make sure first that it is alive.
CoinShopButtonHandler& GameInventory::MakeGoldShopRow() {
  CoinShopButtonHandler* row = CoinShopButtonHandler::Create(GoldShopVerticalOptionsContainer->transform());
  GoldShopOptionRowArray.push_back(row->gameObject());
  return *row;
}

void GameInventory::setupPackInButton(GoldShopPackType type, CoinShopButtonHandler& row) {
  row.SetupButton(GetGoldShopPackByType(type));
}

void GameInventory::ShowCoinShopPanel() {
  AnalyticsComponent::ShowGoldShop();
  // The list is rebuilt on each opening, while the panel may still be hidden, so the shop starts
  // with the short list even if the full one was showing when it was closed.
  BuildShortList();
  SetActive(CoinShopContainer, true);
  if (GameManager* gm = GameManager::Instance()) gm->TintBackdrop(true);
}

namespace {

// A bundle that grants nothing is a mistake in the settings and is not offered.
bool Sells(const GoldShopPack& pack) {
  for (const auto& [key, amount] : pack.Amounts)
    if (amount > 0) return true;
  // A pack with an empty Amounts, or with nothing above zero in it, ends up here.
  return false;
}

}  // namespace

void GameInventory::BuildShortList() {
  if (!Alive(GoldShopVerticalOptionsContainer)) return;
  Anchors(GoldshopVerticalOptionsScrollView, {0, 0.07871962f}, {1, 0.9137656f});
  // This offset is more than decoration: FitGoldShopList adds it to the view's height to find how
  // much room the rows have, so it must be set before the rows are fitted.
  Place(GoldShopVerticalOptionsContainer, {0, WideLandscape() ? -42.31526f : -21.13992f});
  SetActive(ShowMoreGoldOfferButton, true);
  // Old rows go before new ones are made; otherwise they would stay in the array and be laid out
  // again with the new offers.
  RemoveGoldShopButtons();
  UpdateCoinBalanceLabels();
  if (eng::Text* title = CoinShopTitle1Text.get()) title->text("Gold Shop");
  packCoinsToGrant[0] = 10;
  packCoinsToGrant[1] = 50;
  packCoinsToGrant[2] = 100;
  // This must come before packPriceStrings is read for the coin rows below.
  getLocalizedPriceTexts();
  int bundles = 0;
  for (GoldShopPackType type : {GoldShopPackType::BeginnersPack, GoldShopPackType::GlintsSpecial,
                                GoldShopPackType::TobbsFavorite}) {
    // Only bundles that were really added count. If the beginner's pack is already bought,
    // GlintsSpecial and TobbsFavorite take the two places, provided they sell something.
    if (bundles == 2) break;
    if (type == GoldShopPackType::BeginnersPack && PlayerData::MadeBeginnersPackIAP()) continue;
    if (!Sells(GetGoldShopPackByType(type))) continue;
    setupPackInButton(type, MakeGoldShopRow());
    ++bundles;
  }
  MakeGoldShopRow().SetupButton(CoinShopRewardType::Coins, kProductID10_coins, packPriceStrings[0], 10, std::nullopt);
  CoinShopSpeciaOffer popular;
  popular.ribbonType = CoinShopRibbonType::MiddleRibbon;
  popular.RibbonText = "Most Popular";
  MakeGoldShopRow().SetupButton(CoinShopRewardType::Coins, kProductID50_coins, packPriceStrings[1], 50, popular);
  // At most two bundles and two coin packs reach this point, so the short list stays under the
  // five rows at which PairRowsForLandscape starts to group small rows in columns.
  PairRowsForLandscape();
}

void GameInventory::OnShowMoreGoldOffersButtonPressed() { BuildFullList(); }

void GameInventory::BuildFullList() {
  if (!Alive(GoldShopVerticalOptionsContainer)) return;
  RemoveGoldShopButtons();
  // The view now reaches down to 0, over the strip that the show-more button held; the button is
  // switched off below. That also frees FitGoldShopList from shrinking the rows to fit the height,
  // since this list can scroll.
  Anchors(GoldshopVerticalOptionsScrollView, {0, 0}, {1, 0.9123911f});
  Place(GoldShopVerticalOptionsContainer, {0, WideLandscape() ? -46.46553f : 2.089861f});
  SetActive(ShowMoreGoldOfferButton, false);
  UpdateCoinBalanceLabels();
  if (eng::Text* title = CoinShopTitle1Text.get()) title->text("Gold Shop");
  packCoinsToGrant = {10, 50, 100, 250, 500, 1000};
  getLocalizedPriceTexts();
  for (GoldShopPackType type : {GoldShopPackType::BeginnersPack, GoldShopPackType::GlintsSpecial,
                                GoldShopPackType::TobbsFavorite, GoldShopPackType::WendrelsChoice,
                                GoldShopPackType::ProngsPreference, GoldShopPackType::OrlanthesPick}) {
    if (type == GoldShopPackType::BeginnersPack && PlayerData::MadeBeginnersPackIAP()) continue;
    if (!Sells(GetGoldShopPackByType(type))) continue;
    setupPackInButton(type, MakeGoldShopRow());
  }
  // One index picks the product id, the price text and the number of coins, so Catalogue(),
  // packPriceStrings and packCoinsToGrant must keep the same order; otherwise a row would show the
  // price of another pack.
  for (std::size_t i = 0; i < 6; ++i) {
    std::optional<CoinShopSpeciaOffer> ribbon;
    // The second and third packs, of 50 and 100 coins, carry a ribbon; the others pass an empty
    // optional.
    if (i == 1 || i == 2) {
      ribbon.emplace();
      ribbon->ribbonType = i == 1 ? CoinShopRibbonType::MiddleRibbon : CoinShopRibbonType::BottomLeftRibbon;
      ribbon->RibbonText = i == 1 ? "Most Popular" : "Best Value";
    }
    MakeGoldShopRow().SetupButton(CoinShopRewardType::Coins, Catalogue()[i].id, packPriceStrings[i],
                                  packCoinsToGrant[i], ribbon);
  }
  PairRowsForLandscape();
}

// Brings the list back to plain rows directly under the container. The rows must be moved out
// before the panels are destroyed, since they are children of those panels. Setting each as last
// sibling in array order restores the order in which the offers were made. Their vertical
// positions are left to the caller.
void GameInventory::DissolvePairPanels() {
  eng::GameObject* container = GoldShopVerticalOptionsContainer.get();
  if (!container) return;
  for (const auto& ref : GoldShopOptionRowArray) {
    if (!Alive(ref)) continue;
    eng::RectTransform* rt = ref->rectTransform();
    ref->transform()->SetParent(container->transform(), false);
    ref->transform()->SetAsLastSibling();
    rt->anchorMin({0, 1});
    rt->anchorMax({1, 1});
    rt->pivot({0.5f, 1});
    rt->sizeDelta({0, rt->sizeDelta().y});
  }
  for (const auto& ref : GoldShopOptionPairPanelArray)
    if (eng::GameObject* panel = ref.get()) eng::Destroy(panel);
  GoldShopOptionPairPanelArray.clear();
}

void GameInventory::PairRowsForLandscape() {
  // The list as one column, one row under another; the pairing below replaces it. Returns
  // the column's height.
  auto stack = [this] {
    float y = 0, height = 0;
    auto place = [&](eng::GameObject* unit) {
      unit->rectTransform()->anchoredPosition({0, y});
      // The height ends at the bottom of the last row, without the gap after it. Rows of 30 and 60
      // are placed at 0 and -34 and give 34 + 60 = 94.
      height = -y + unit->rectTransform()->sizeDelta().y;
      y -= unit->rectTransform()->sizeDelta().y + kRowGap;
    };
    // The array also holds column panels, which sit inside pair panels; the parent test leaves
    // those out, so only panels directly in the container are stacked.
    if (!GoldShopOptionPairPanelArray.empty()) {
      for (const auto& ref : GoldShopOptionPairPanelArray)
        if (Alive(ref) && ref->transform()->parent() == GoldShopVerticalOptionsContainer->transform()) place(ref.get());
      return height;
    }
    for (const auto& ref : GoldShopOptionRowArray)
      if (Alive(ref) && ref->activeSelf()) place(ref.get());
    return height;
  };
  if (!Alive(GoldShopVerticalOptionsContainer)) return;
  if (!WideLandscape()) {
    FitGoldShopList(stack());
    return;
  }
  // Pairing starts from plain rows each time, so calling this again after a re-layout does not
  // nest panels in older ones.
  DissolvePairPanels();
  eng::Transform* container = GoldShopVerticalOptionsContainer->transform();
  std::vector<eng::GameObject*> shown;
  for (const auto& ref : GoldShopOptionRowArray)
    if (Alive(ref) && ref->activeSelf()) shown.push_back(ref.get());
  const std::size_t n = shown.size();
  std::vector<eng::GameObject*> units;
  // With fewer than five rows each row is a unit of its own, whatever its height.
  if (n < 5) {
    units = shown;
  } else {
    eng::GameObject* column = nullptr;
    int inColumn = 0;
    float y = 0;
    for (eng::GameObject* row : shown) {
      // A row over 40 high takes half a pair panel alone, while lower rows share a column, three
      // at most. A high row in between does not close the open column: later low rows still join
      // it, at the place in the order where the column began. Six high and six low rows make 6 + 2
      // = 8 units, thus four pairs.
      if (row->rectTransform()->sizeDelta().y > 40) {
        units.push_back(row);
        continue;
      }
      if (!column || inColumn == 3) {
        column = MakePanel("GoldShopColumnPanel", container);
        // Columns are recorded along with the pairs, so that DissolvePairPanels and
        // RemoveGoldShopButtons destroy them too.
        GoldShopOptionPairPanelArray.push_back(column);
        units.push_back(column);
        inColumn = 0;
        y = 0;
      }
      IntoColumn(row, column, y);
      ++inColumn;
    }
  }
  // Places for ceil(n / 2) pair panels; the units fill them two at a time.
  const std::size_t places = (n + 1) / 2;
  std::vector<eng::GameObject*> pairs;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (i % 2 == 0) {
      if (pairs.size() == places) break;
      eng::GameObject* pair = MakePanel("GoldShopPairPanel", container);
      GoldShopOptionPairPanelArray.push_back(pair);
      pairs.push_back(pair);
    }
    IntoHalf(units[i], pairs.back(), static_cast<int>(i % 2));
  }
  // In a longer list an odd last unit gets an invisible row beside it in the right half. The
  // filler goes into neither array, so it is not counted as an offer and is not switched by
  // enableButtons.
  if (n >= 5 && !units.empty() && units.size() % 2 == 1 && !pairs.empty()) {
    CoinShopButtonHandler* filler = CoinShopButtonHandler::Create(pairs.back()->transform());
    filler->MakeInvisibleForPlaceHolder();
    filler->gameObject()->name("GoldShopFiller");
    IntoHalf(filler->gameObject(), pairs.back(), 1);
  }
  float y = 0;
  for (eng::GameObject* pair : pairs) {
    pair->rectTransform()->anchoredPosition({0, y});
    y -= kPairPanelHeight + kRowGap;
  }
  // The last step's gap is taken off again: two pairs leave y at -218, and the list is 218 - 4 =
  // 214 high.
  FitGoldShopList(pairs.empty() ? 0 : -y - kRowGap);
}

void GameInventory::FitGoldShopList(float listHeight) {
  eng::GameObject* list = GoldShopVerticalOptionsContainer.get();
  eng::GameObject* view = GoldshopVerticalOptionsScrollView.get();
  if (!list || !view) return;
  // The width must match the layout just made: pairs need twice the width of a single column.
  const float width = WideLandscape() ? kPairListWidth : kColumnListWidth;
  eng::RectTransform* rt = list->rectTransform();
  // The container holds exactly its rows, so the scroll view knows how far they reach.
  rt->sizeDelta({width, std::max(listHeight, 0.0f)});
  const eng::Vector2 room = view->rectTransform()->rect().size();
  float k = kListScale;
  // The rows may fill 98% of the view's width. A view 780 wide with a list of 260 gives 0.98 * 780
  // / 260 = 2.94, which is below 3.5 and therefore used.
  if (room.x > 0) k = std::min(k, 0.98f * room.x / width);
  // The short list shows whole: none of its rows may hide behind the show-more button.
  const eng::GameObject* more = ShowMoreGoldOfferButton.get();
  // The offset is negative when the list starts below the view's top edge, so it reduces the room.
  // With a view 600 high, an offset of -20 and a list of 290, the scale is held to 580 / 290 = 2.
  const float below = room.y + rt->anchoredPosition().y;
  if (more && more->activeSelf() && listHeight > 0 && below > 0) k = std::min(k, below / listHeight);
  // A view without room yet (a minimised window) keeps the scale the rows are drawn for.
  if (!(k > 0)) k = kListScale;
  rt->localScale({k, k, 1});
}

void GameInventory::adjustCoinShopElements() {
  // Outside wide landscape the body gets its portrait anchors before the rows are fitted to it.
  if (!WideLandscape()) Anchors(CoinshopVerticalOptionsContainer, kGoldShopBodyMin, kGoldShopBodyMax);
  OnGoldShopOrientationChange();
}

// PairRowsForLandscape dissolves old panels itself only on a wide screen. On the way back to
// portrait that has to happen here first, or it would stack the pair panels instead of the single
// rows.
void GameInventory::OnGoldShopOrientationChange() {
  if (WideLandscape()) {
    PairRowsForLandscape();
  } else {
    DissolvePairPanels();
    PairRowsForLandscape();
  }
}

// The arrays are emptied at once, so rows made right after this call start a fresh list.
void GameInventory::RemoveGoldShopButtons() {
  for (const auto& ref : GoldShopOptionRowArray)
    if (eng::GameObject* row = ref.get()) eng::Destroy(row);
  GoldShopOptionRowArray.clear();
  for (const auto& ref : GoldShopOptionPairPanelArray)
    if (eng::GameObject* panel = ref.get()) eng::Destroy(panel);
  GoldShopOptionPairPanelArray.clear();
}

void GameInventory::OnHideCoinShopButtonPressed() {
  // The panel is hidden before the event fires, so listeners find the shop already closed.
  HideCoinShopPanel();
  OnHideCoinShopButtonPressedEvent.Invoke();
}

void GameInventory::HideCoinShopPanelIfCloseIsEnabled() {
  eng::Button* close = closeButton.get();
  // While disableCoinShop is in force the close button is not interactable and the request is
  // ignored. Without a close button the shop closes.
  if (close && !close->interactable) return;
  OnHideCoinShopButtonPressed();
}

void GameInventory::HideCoinShopPanel() {
  // This undoes disableCoinShop. The close button outlives the rows, so without it the next
  // opening could show a shop that cannot be closed.
  enableButtons(true);
  StartCoRoutineShowActivityIndicator(false);
  SetActive(CoinShopContainer, false);
  GameManager* gm = GameManager::Instance();
  // The goodie shop under it keeps its darkened background.
  if (gm && !IsGoodieShopShowing()) gm->TintBackdrop(false);
}

bool GameInventory::IsCoinShopShowing() const {
  eng::GameObject* panel = CoinShopContainer.get();
  // The panel counts as showing only if its parents are active as well.
  return panel && panel->activeInHierarchy();
}

// Pairs with HideCoinShopPanel, which clears the busy flag and enables the buttons again.
void GameInventory::disableCoinShop() {
  StartCoRoutineShowActivityIndicator(true);
  enableButtons(false);
}

void GameInventory::enableButtons(bool enabled) {
  if (eng::Button* close = closeButton.get()) close->interactable = enabled;
  for (CoinShopButtonHandler* row : CoinShopButtonHandlers()) row->Interactable(enabled);
}

void GameInventory::ShowActivityIndicator(bool show) {
  // The desktop has no platform spinner; the flag is what the shop's busy sign shows.
  activityIndicatorShowing = show;
}

// Despite the name nothing runs later: the flag has changed by the time this returns.
void GameInventory::StartCoRoutineShowActivityIndicator(bool show) { ShowActivityIndicator(show); }
