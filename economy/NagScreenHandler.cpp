/*
 * Builds the shop panel and makes, places and removes its option rows. Build creates the panel
 * hidden, with most parts simply stretched over it; setupNagScreenButtons later replaces the old
 * rows with new ones and lays everything out. Row handlers and row objects sit in two lists that
 * are filled and cleared together. The close button finds the panel through current_ and passes
 * the dismissal on to GameManager.
 */
#include "economy/NagScreenHandler.h"

#include <string>

#include "economy/NagsAndPoems.h"
#include "flow/GameManager.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"

#include "platform/services/OverlayParts.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;

using plat::overlay::Area;

using plat::overlay::Place;

using plat::overlay::Label;

const Color kWindow{0.08f, 0.1f, 0.25f, 0.97f};
const Color kButton{0.15f, 0.35f, 0.75f, 1};

}  // namespace

void NagScreenHandler::OnDestroy() {
  RemoveNagScreenButtons();
  // Another panel may have registered itself in Awake by now; clearing without this test would
  // lose it.
  if (current_ == this) current_ = nullptr;
}

// Makes one row under the options container and wires its click, but leaves it hidden and without
// an offer until SetNagButton fills it. Returns null when the container is gone.
NagScreenButtonHandler* NagScreenHandler::MakeRow(int index) {
  GameObject* list = NagScreenVerticalOptionsContainer.get();
  if (!list) return nullptr;
  GameObject* row = Area("NagScreenOption" + std::to_string(index), list->transform(), {0, 0}, {1, 1});
  auto* handler = row->AddComponent<NagScreenButtonHandler>();
  handler->NagOption = row;
  GameObject* button = Area("NagButton", row->transform(), {0.04f, 0.1f}, {0.46f, 0.9f});
  auto* image = button->AddComponent<eng::Image>();
  image->color = kButton;
  auto* b = button->AddComponent<eng::Button>();
  b->targetGraphic = image;
  handler->NagButton = b;
  handler->NagButtinImage = image;
  auto* icon = Area("IconImage", button->transform(), {0.04f, 0.15f}, {0.3f, 0.85f})->AddComponent<eng::Image>();
  // The icon lies over the button and must not take the press meant for it.
  icon->raycastTarget = false;
  handler->IconImage = icon;
  handler->ButtonText = Label("ButtonText", button->transform(), {0.3f, 0}, {0.98f, 1}, "", 40);
  handler->RewardText = Label("RewardText", row->transform(), {0.5f, 0}, {0.98f, 1}, "", 44);
  // The click holds a Ref and not a raw pointer, so a press after the row is gone finds null and
  // stops.
  eng::Ref<NagScreenButtonHandler> self = handler;
  b->onClick.Connect([self] {
    if (NagScreenButtonHandler* h = self.get()) h->OnPointerClick();
  });
  row->SetActive(false);
  return handler;
}

void NagScreenHandler::setupNagScreenButtons() {
  RemoveNagScreenButtons();
  for (int i = 0; i < kRowCount; ++i) {
    NagScreenButtonHandler* row = MakeRow(i);
    if (!row) continue;
    NagScreenOptionObjectArray.emplace_back(row->gameObject());
    NagScreenButtonHandlers.push_back(row);
  }
  // Each new row fills the whole container, so they overlap until this call stacks them.
  LayoutCurrent();
}

void NagScreenHandler::RemoveNagScreenButtons() {
  // The rows go at the end of the frame; their subscriptions go now, so that an interstitial
  // closing later pays no row of an older set-up.
  for (NagScreenButtonHandler* row : NagScreenButtonHandlers)
    if (row) row->DropSubscriptions();
  for (const auto& object : NagScreenOptionObjectArray)
    if (GameObject* g = object.get()) eng::Destroy(g);
  // This list holds raw pointers, so it has to be emptied along with the objects being destroyed.
  NagScreenButtonHandlers.clear();
  NagScreenOptionObjectArray.clear();
}

void NagScreenHandler::OnNagScreenDismissButtonPressed() {
  if (GameManager* gm = GameManager::Instance()) gm->OnNagScreenDismissButtonPressed();
}

void NagScreenHandler::ShowIcon(NagScreenButtonHandler& row) const {
  eng::Image* icon = row.IconImage.get();
  if (!icon || !icon->gameObject()) return;
  // With three icons, entries 0 to 2 are shown; -1 or 3 hides the icon object.
  const bool shown = row.IconEntry >= 0 && row.IconEntry < static_cast<int>(NagIcons.size());
  if (shown) icon->sprite = NagIcons[static_cast<std::size_t>(row.IconEntry)];
  icon->gameObject()->SetActive(shown);
}

// Positions are fractions of the parent, given as lower-left and upper-right corners. Only the
// panel's own box depends on the orientation; the title, sub-title, rows and close button keep the
// same bands inside it either way.
void NagScreenHandler::Layout(bool landscape) {
  GameObject* panel = NagScreenContainer.get();
  if (!panel) return;
  if (landscape) {
    Place(panel, {0.2f, 0.04f}, {0.8f, 0.96f});
  } else {
    Place(panel, {0.05f, 0.2f}, {0.95f, 0.8f});
  }
  if (eng::Text* title = NagYoureOutOfGamesText.get()) Place(title->gameObject(), {0.05f, 0.86f}, {0.95f, 0.98f});
  if (eng::Text* sub = NagGetMoreGamesText.get()) Place(sub->gameObject(), {0.05f, 0.78f}, {0.95f, 0.86f});
  Place(NagScreenVerticalOptionsContainer.get(), {0.03f, 0.14f}, {0.97f, 0.77f});
  if (eng::Button* dismiss = NagScreenDismissButton.get()) Place(dismiss->gameObject(), {0.3f, 0.02f}, {0.7f, 0.12f});
  // Rows stack from the top in their fixed order; hidden rows keep their places.
  const float height = 1.0f / kRowCount;
  for (std::size_t i = 0; i < NagScreenOptionObjectArray.size(); ++i) {
    // With five rows the height is 0.2: row 0 spans 0.8 to 1.0 and row 4 spans 0 to 0.2.
    const float top = 1.0f - height * static_cast<float>(i);
    Place(NagScreenOptionObjectArray[i].get(), {0, top - height}, {1, top});
  }
}

void NagScreenHandler::LayoutCurrent() {
  NagScreenHandler* panel = Current();
  if (!panel) return;
  GameManager* gm = GameManager::Instance();
  // GameManager's flag decides when there is one. Otherwise the screen size does, and a square
  // screen counts as portrait.
  const bool landscape = gm ? gm->IsLandscape : eng::Screen::width() > eng::Screen::height();
  panel->Layout(landscape);
}

void NagScreenHandler::Build(GameManager& controller, eng::Transform* canvas) {
  // The handler lives on an object of its own, so hiding the panel does not deactivate the handler
  // with it.
  GameObject* holder = GameObject::Create("NagScreenHandler");
  auto* handler = holder->AddComponent<NagScreenHandler>();
  current_ = handler;
  GameObject* panel = Area("NagScreenContainer", canvas, {0.05f, 0.2f}, {0.95f, 0.8f});
  panel->AddComponent<eng::Image>()->color = kWindow;
  handler->NagScreenContainer = panel;
  handler->NagYoureOutOfGamesText = Label("NagYoureOutOfGamesText", panel->transform(), {0, 0}, {1, 1}, "", 60);
  handler->NagGetMoreGamesText = Label("NagGetMoreGamesText", panel->transform(), {0, 0}, {1, 1}, "", 44);
  handler->NagScreenVerticalOptionsContainer = Area("NagScreenVerticalOptionsContainer", panel->transform(), {0, 0}, {1, 1});
  GameObject* dismiss = Area("NagScreenDismissButton", panel->transform(), {0, 0}, {1, 1});
  auto* image = dismiss->AddComponent<eng::Image>();
  image->color = kButton;
  auto* button = dismiss->AddComponent<eng::Button>();
  button->targetGraphic = image;
  handler->NagScreenDismissButtonText =
      Label("NagScreenDismissButtonText", dismiss->transform(), {0, 0}, {1, 1}, "Close", 44);
  button->onClick.Connect([] {
    if (NagScreenHandler* h = Current()) h->OnNagScreenDismissButtonPressed();
  });
  handler->NagScreenDismissButton = button;
  panel->SetActive(false);
  controller.screenLayout.Add("TokenShop", panel, [](const LayoutFrame& f) {
    if (NagScreenHandler* h = Current()) h->Layout(f.landscape);
  });
}
