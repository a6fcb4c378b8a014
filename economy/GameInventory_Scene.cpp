// The inventory's scene objects (its component, the goodie bar in the board's button space,
// the balance buttons of the menu, the gold shop and the goodie shop) and its answers to the
// hooks of the controller and the board canvas.
#include "board/GameBoardUIElementCanvas.h"
#include "board/PlayFieldDrawObjects.h"
#include "economy/GameInventory.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "foundation/PlayerData.h"
#include "platform/engine/Mask.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"

#include "platform/services/OverlayParts.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;

using plat::overlay::Area;

using plat::overlay::Panel;
using plat::overlay::Label;

// A button whose click runs `handler` on the scene's inventory, when there is one.
eng::Button* Button(const std::string& name, const std::string& caption, Transform* parent, Vector2 min, Vector2 max,
                    void (GameInventory::*handler)(), int size = 44) {
  // The caption becomes a child named after the button with "Text" added. BuildGoodieBar and
  // BuildMenuBalances fetch it again as the button's text, so it is created even when the caption
  // is empty.
  GameObject* object = Area(name, parent, min, max);
  auto* image = object->AddComponent<eng::Image>();
  image->color = Color{0.15f, 0.35f, 0.75f, 1};
  auto* button = object->AddComponent<eng::Button>();
  button->targetGraphic = image;
  Label(name + "Text", object->transform(), {0, 0}, {1, 1}, caption, size);
  // The inventory is looked up at each click instead of being captured, so the button holds no
  // pointer to it. A null handler makes the click do nothing.
  button->onClick.Connect([handler] {
    GameInventory* inventory = GameInventory::Instance();
    if (inventory && handler) (inventory->*handler)();
  });
  return button;
}

const Color kWindow{0.08f, 0.1f, 0.25f, 0.97f};
// The shops' lists are laid out in the small units of their rows and scaled up to the canvas.
constexpr float kListScale = 3.5f;
// Equal to the gold shop's portrait width; at a scale of 3.5 the list covers 910 units of the
// canvas.
constexpr float kListWidth = 260;

GameObject* ListContainer(const std::string& name, Transform* parent) {
  GameObject* list = GameObject::CreateUI(name, parent);
  eng::RectTransform* rt = list->rectTransform();
  // The anchors meet in one point at the middle of the top edge, so sizeDelta is the real size and
  // the list grows downwards and evenly to the sides. That is what lets the gold shop change
  // between 260 and 520 without moving the list.
  rt->anchorMin({0.5f, 1});
  rt->anchorMax({0.5f, 1});
  rt->pivot({0.5f, 1});
  // The height of 600 is only a start for the gold shop, where FitGoldShopList sets the size and
  // scale again from the rows.
  rt->sizeDelta({kListWidth, 600});
  list->transform()->localScale({kListScale, kListScale, 1});
  return list;
}

void BuildGoodieBar(GameInventory& inv) {
  PlayFieldDrawObjects* field = PlayFieldDrawObjects::Current();
  // Without a board or its button space no bar is built, and the inventory's button references
  // stay unset.
  if (!field || !field->gameButtonContainer) return;
  Transform* bar = field->gameButtonContainer->transform();
  // Each slot names the inventory fields that are to receive the new button and its counter, so
  // one loop can fill all four. The pointers lead into inv and are used only within this function.
  struct Slot {
    const char* name;
    const char* caption;
    void (GameInventory::*handler)();
    eng::Ref<GameObject>* button;
    eng::Ref<eng::Text>* counter;
  };
  const Slot slots[] = {
      {"WildcardButton", "W", &GameInventory::LoadWildCard, &inv.WildcardButton, &inv.WildcardCountLabel},
      {"StoneButton", "S", &GameInventory::LoadStone, &inv.StoneButton, &inv.StoneCountLabel},
      {"RowBuilderButton", "R", &GameInventory::LoadRowBuilder, &inv.RowBuilderButton, &inv.RowBuilderCountLabel},
      {"MulliganButton", "M", &GameInventory::UseMulligan, &inv.MulliganButton, &inv.MulliganCountLabel},
  };
  // Seven equal places: expand, four goodies, background and pause. The goodies run from 1/7 to
  // 5/7 and pause ends at 1, so another button needs a new divisor.
  const float width = 1.0f / 7;
  eng::Button* expand = Button("ExpandGameButtons", ">", bar, {0, 0}, {width, 1}, &GameInventory::OnExpandGameButtonsPressed);
  // The icon is the object of the ">" caption, not the button itself, so it can be changed apart
  // from the button.
  inv.ExpandButtonIcon = expand->gameObject()->GetComponentInChildren<eng::Text>(true)->gameObject();
  float left = width;
  for (const Slot& s : slots) {
    // The handler is one of the inventory's own methods, so a click on the bar goes through
    // LoadStone and its like, whereas the controller's hooks for the same goodies call useGoodie
    // directly.
    eng::Button* b = Button(s.name, s.caption, bar, {left, 0}, {left + width, 1}, s.handler);
    *s.button = b->gameObject();
    *s.counter = Label(std::string(s.name) + "Count", b->transform(), {0.55f, 0.6f}, {1, 1}, "+", 24);
    left += width;
  }
  eng::Button* background = Button("BackGroundButton", "B", bar, {left, 0}, {left + width, 1}, nullptr);
  // Button connects only methods of GameInventory. This click belongs to the GameManager, so the
  // idle connection is removed and another is made; the pause button is handled the same way.
  background->onClick.Clear();
  background->onClick.Connect([] {
    if (GameManager* gm = GameManager::Instance()) gm->OnPauseChangeBackgroundButtonClick();
  });
  inv.BackGroundButton = background->gameObject();
  left += width;
  eng::Button* pause = Button("PauseButton", "II", bar, {left, 0}, {left + width, 1}, nullptr);
  pause->onClick.Clear();
  pause->onClick.Connect([] {
    if (GameManager* gm = GameManager::Instance()) gm->OnPauseButtonClick();
  });
  inv.PauseButton = pause->gameObject();
}

void BuildMenuBalances(GameManager& gm, GameInventory& inv) {
  // The menu may be missing; then the balance references of the manager and the inventory are not
  // set here.
  GameObject* menu = gm.MenuScreen.get();
  if (!menu) return;
  // The corners of the column's top edge, clear of the title between them (the title is
  // laid out by the menu; these keep their places in both orientations).
  eng::Button* gold = Button("GoldBalanceButton", "", menu->transform(), {0.7266667f, 0.93f}, {0.94f, 0.985f},
                             &GameInventory::ShowCoinShopPanel);
  // The button is built with an empty caption, and that caption serves as the gold balance label.
  inv.MenuCoinShopBalanceText = gold->gameObject()->GetComponentInChildren<eng::Text>(true);
  gm.GoldBalanceButton = gold->gameObject();
  // The token balance mirrors the gold one: its right edge at 0.2733 is as far from the left as
  // 0.7267 is from the right. It is a plain panel, so no click is connected to it here.
  GameObject* tokens = Panel("TokenBalanceButton", menu->transform(), {0.06f, 0.93f}, {0.2733333f, 0.985f},
                             Color{0.15f, 0.35f, 0.75f, 1});
  gm.MenuGamesLeftText = Label("MenuGamesLeftText", tokens->transform(), {0, 0}, {1, 1}, "", 44);
  gm.TokenBalanceButton = tokens;
}

// The nesting matters for the layout: the list lies in the scroll view, which lies in the body,
// which lies in the window. Each anchor is a fraction of its direct parent, so moving the body
// carries the view, the rows and the show-more button with it.
void BuildGoldShop(GameInventory& inv, Transform* canvas) {
  GameObject* shop = Panel("CoinShopContainer", canvas, {0.05f, 0.1f}, {0.95f, 0.9f}, kWindow);
  Transform* t = shop->transform();
  inv.CoinShopTitle1Text = Label("CoinShopTitle1Text", t, {0.1f, 0.92f}, {0.9f, 0.99f}, "Gold Shop", 60);
  inv.CoinShopBalanceText = Label("CoinShopBalanceText", t, {0.6f, 0.86f}, {0.97f, 0.92f}, "", 44);
  GameObject* body = Area("CoinshopVerticalOptionsContainer", t, GameInventory::kGoldShopBodyMin,
                          GameInventory::kGoldShopBodyMax);
  inv.CoinshopVerticalOptionsContainer = body;
  // The full list is longer than any window: its rows scroll, and show only inside the view.
  GameObject* scroll =
      Area("GoldshopVerticalOptionsScrollView", body->transform(), {0, 0.07871962f}, {1, 0.9137656f});
  scroll->AddComponent<eng::Mask>();
  inv.GoldshopVerticalOptionsScrollView = scroll;
  GameObject* list = ListContainer("GoldShopVerticalOptionsContainer", scroll->transform());
  inv.GoldShopVerticalOptionsContainer = list;
  // The scroll range comes from the height of the content, so it is right only after
  // FitGoldShopList has given the list the height of its rows. Sideways scrolling is off because
  // the rows are scaled to the view's width.
  auto* scrolling = scroll->AddComponent<eng::ScrollRect>();
  scrolling->content = list->rectTransform();
  scrolling->horizontal = false;
  // The button ends at 0.07 and the view starts at about 0.079, so they do not overlap in the
  // short list. BuildFullList hides the button when it extends the view over this strip.
  inv.ShowMoreGoldOfferButton = Button("ShowMoreGoldOfferButton", "Show more", body->transform(), {0.3f, 0.01f},
                                       {0.7f, 0.07f}, &GameInventory::OnShowMoreGoldOffersButtonPressed)
                                    ->gameObject();
  inv.closeButton =
      Button("CoinShopCloseButton", "X", t, {0.86f, 0.93f}, {0.98f, 0.99f}, &GameInventory::OnHideCoinShopButtonPressed);
  // The window is hidden once it is complete; ShowCoinShopPanel fills the rows and switches it on.
  shop->SetActive(false);
  inv.CoinShopContainer = shop;
}

void BuildGoodieShop(GameInventory& inv, Transform* canvas) {
  GameObject* shop = Panel("GoodieShopPanel", canvas, {0.08f, 0.25f}, {0.92f, 0.75f}, kWindow);
  Transform* t = shop->transform();
  inv.GoodieShopTitle = Label("GoodieShopTitle", t, {0.25f, 0.86f}, {0.85f, 0.98f}, "", 56);
  auto* image = Area("GoodieShopTitleImage", t, {0.05f, 0.86f}, {0.2f, 0.98f})->AddComponent<eng::Image>();
  // The picture is only for show and must not catch clicks meant for something else.
  image->raycastTarget = false;
  inv.GoodieShopTitleImage = image;
  GameObject* list = Area("GoodieShopOptions", t, {0, 0.12f}, {1, 0.85f});
  // The area keeps the rows between the title and the close button. This list is not scrolled or
  // refitted like the gold shop's: SetupGoodieShop only stacks its three or fewer rows.
  inv.GoodieShopVerticalOptionsContainer = ListContainer("GoodieShopVerticalOptionsContainer", list->transform());
  Button("GoodieShopDismissButton", "Close", t, {0.3f, 0.01f}, {0.7f, 0.1f}, &GameInventory::OnDismissGoodieShopPressed);
  shop->SetActive(false);
  inv.GoodieShopPanel = shop;
}

}  // namespace

void GameInventory::BuildScreens(GameManager& controller, eng::Transform* canvas) {
  // Started on its first activation, which the controller makes once the store's services
  // have answered (never while purchases are switched off).
  GameObject* object = GameObject::Create(OBJECT_NAME);
  // This has to come before the component is added, since a component on an active object could
  // start at once.
  object->SetActive(false);
  GameInventory& inv = *object->AddComponent<GameInventory>();
  BuildGoodieBar(inv);
  BuildMenuBalances(controller, inv);
  BuildGoldShop(inv, canvas);
  BuildGoodieShop(inv, canvas);
  // The gold shop's rows follow each re-layout: in pairs on a wide landscape screen.
  eng::Ref<GameInventory> shop(&inv);
  // The callback holds a reference and asks it each time, so a re-layout after the inventory is
  // gone does nothing.
  controller.screenLayout.Add("GoldShop", object, [shop](const LayoutFrame&) {
    if (GameInventory* live = shop.get()) live->adjustCoinShopElements();
  });
  // The anchors repeat those in BuildGoodieShop; change them together, or the window will move at
  // the first re-layout.
  controller.screenLayout.AddWindow("GoodieShop", inv.GoodieShopPanel.get(), {0.08f, 0.25f}, {0.92f, 0.75f});
}

// The hooks look up the inventory when they are called, so they can be installed before any
// inventory exists. This has to run before the scene is built, because BuildScreens is reached
// through the pointer assigned to GameScene.
void GameInventory::InstallHooks() {
  // Turns a method into a hook that takes no arguments and does nothing while there is no
  // inventory.
  auto withInventory = [](void (GameInventory::*f)()) {
    return [f] {
      if (GameInventory* inv = Instance()) (inv->*f)();
    };
  };
  auto& h = GameManager::hooks;
  h.UseMulligan = withInventory(&GameInventory::UseMulligan);
  // The goodie hooks go to static functions and do not test for an inventory here, unlike those
  // made by withInventory.
  h.LoadStone = [] { useGoodie(GoodieType::Stone); };
  h.LoadWildCard = [] { useGoodie(GoodieType::WildCard); };
  h.LoadRowBuilder = [] { useGoodie(GoodieType::RowBuilder); };
  // With no inventory the answer is false, so the controller treats the shop as closed.
  h.CoinShopShowing = [] { return Instance() && Instance()->IsCoinShopShowing(); };
  h.GoodiesShopShowing = [] { return Instance() && Instance()->IsGoodieShopShowing(); };
  h.HideCoinShopPanelIfCloseIsEnabled = withInventory(&GameInventory::HideCoinShopPanelIfCloseIsEnabled);
  h.HideGoodiesShop = [] { HideGoodiesShop(); };
  h.TakeMulliganGoodie = [] { take(GoodieType::Mulligan, 1); };
  h.DeactivateAllGoodies = [](bool refund) { deactivateAllGoodies(refund); };
  // Same call as the hook above, with the refund flag fixed to true for the end of a game.
  h.GameEnded = [] { deactivateAllGoodies(true); };

  auto& s = GameManager::shellHooks;
  s.InitializePurchaseServicesIfNeeded = [](GameManager::InfoAction success,
                                            std::function<void(const std::string&)> error) {
    InitializePurchaseServicesIfNeeded(std::move(success), std::move(error));
  };
  s.StoreIsInitialized = [] { return IsInitialized(); };
  // A missing inventory does not count as a failed start, so this stays false until one exists and
  // reports a failure.
  s.StoreInitializeFailed = [] { return Instance() && Instance()->InitializeFailed(); };
  s.ActivateGameInventory = [] {
    // With purchases switched off the object stays inactive, as BuildScreens left it.
    if (PlayerData::NoIaps()) return;
    if (GameInventory* inv = instance_) inv->gameObject()->SetActive(true);
  };
  s.UpdateCoinBalanceLabels = [] { UpdateCoinBalanceLabels(); };
  s.UpdateGamesLeftText = [] {
    if (GameManager* gm = GameManager::Instance()) gm->UpdateGamesLeftText();
  };
  s.GrantIAP = [](const std::string& productId) { GrantIAP(productId); };

  GameScene::BuildEconomyScreens = &GameInventory::BuildScreens;

  // The pictures of the goods in the shops' rich-text lines, as symbols of the text's fonts.
  for (const auto& [key, symbol, color] : {
           // The list is deduced from its entries, so all of them must be of one tuple type; a key
           // or symbol of another type would not compile. The key is the name by which text refers
           // to the picture.
           std::tuple{VIRTUAL_CURRENCY_GOLD, "\u25CF", Color{1, 0.82f, 0.2f, 1}},
           std::tuple{VIRTUAL_CURRENCY_TOKEN, "\u25C6", Color{0.45f, 0.8f, 1, 1}},
           std::tuple{VIRTUAL_ITEM_MULLIGAN, "\u21BB", Color{0.6f, 1, 0.6f, 1}},
           std::tuple{VIRTUAL_ITEM_STONE, "\u25A0", Color{0.7f, 0.7f, 0.72f, 1}},
           std::tuple{VIRTUAL_ITEM_ROWBUILDER, "\u2630", Color{1, 0.6f, 0.3f, 1}},
           std::tuple{VIRTUAL_ITEM_WILDCARD, "\u2605", Color{1, 0.55f, 1, 1}},
       })
    eng::RegisterTextSprite(key, symbol, color);

  // Taken by reference, so the assignments below change the canvas's own hooks and not a copy.
  auto& canvas = GameBoardUIElementCanvas::CanvasHooks();
  canvas.showGoodieBarButtons = [](bool show) {
    if (GameInventory* inv = Instance()) inv->ShowGoodieBarButtons(show);
  };
  // Pause has a hook of its own and the expand button is not reported at all. The order is that of
  // the bar from left to right. If the bar was not built the entries are null, so the list's
  // length does not tell whether the buttons exist.
  canvas.goodieButtons = [] {
    std::vector<GameObject*> buttons;
    if (GameInventory* inv = Instance())
      for (auto* b : {&inv->WildcardButton, &inv->StoneButton, &inv->RowBuilderButton, &inv->MulliganButton,
                      &inv->BackGroundButton})
        buttons.push_back(b->get());
    return buttons;
  };
  canvas.pauseButton = []() -> GameObject* {
    GameInventory* inv = Instance();
    return inv ? inv->PauseButton.get() : nullptr;
  };
}
