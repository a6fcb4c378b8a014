// The simulated store's purchase sheet: a small panel over everything in the window that
// names the product and its price and lets the player buy, cancel or fail the purchase.
#include "platform/services/OverlayParts.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"
#include "platform/services/PurchaseService.h"

namespace plat {

struct SimulatedStore::OverlayState {
  eng::Ref<eng::GameObject> root;
  std::vector<ScopedConnection> clicks;
};

namespace {

using overlay::Area;
using overlay::Label;

}  // namespace

void SimulatedStore::ShowOverlay(const Product& product) {
  HideOverlay();
  overlay_ = std::make_shared<OverlayState>();
  eng::GameObject* root = plat::overlay::OverlayRoot("SimulatedStoreSheet", 1000);
  // The shade takes every tap, so nothing under the sheet reacts while it shows.
  Area("Shade", root->transform(), {0, 0}, {1, 1})->AddComponent<eng::Image>()->color = eng::Color{0, 0, 0, 0.6f};
  eng::GameObject* panel = Area("Sheet", root->transform(), {0.1f, 0.38f}, {0.9f, 0.62f});
  panel->AddComponent<eng::Image>()->color = eng::Color{0.95f, 0.95f, 0.97f, 1};
  eng::GameObject* title = Area("Title", panel->transform(), {0.05f, 0.55f}, {0.95f, 0.95f});
  Label(title->transform(), "TitleText", "Simulated store\n" + product.definitionId + "  " + product.localizedPriceString, 44)
      ->color = eng::Color{0.1f, 0.1f, 0.1f, 1};
  struct Choice {
    const char* name;
    const char* caption;
    PurchaseAnswer answer;
    float left;
  };
  const Choice choices[] = {{"BuyButton", "Buy", PurchaseAnswer::Buy(), 0.05f},
                            {"CancelButton", "Cancel", PurchaseAnswer::Cancel(), 0.36f},
                            {"FailButton", "Fail", PurchaseAnswer::Fail(), 0.67f}};
  std::weak_ptr<bool> alive = alive_;
  for (const Choice& c : choices) {
    eng::GameObject* b = Area(c.name, panel->transform(), {c.left, 0.08f}, {c.left + 0.28f, 0.45f});
    auto* image = b->AddComponent<eng::Image>();
    image->color = eng::Color{0.15f, 0.35f, 0.75f, 1};
    auto* button = b->AddComponent<eng::Button>();
    button->targetGraphic = image;
    Label(b->transform(), std::string(c.name) + "Text", c.caption, 44);
    const PurchaseAnswer answer = c.answer;
    overlay_->clicks.emplace_back(button->onClick.Connect([this, alive, answer] {
      // The answer is handed on after the click, since it destroys the sheet.
      if (alive.lock()) Later([this, answer] { Answer(answer); });
    }));
  }
  eng::DontDestroyOnLoad(root);
  overlay_->root = root;
}

void SimulatedStore::DropOverlayClicks() {
  if (overlay_) overlay_->clicks.clear();
  overlay_.reset();
}

void SimulatedStore::HideOverlay() {
  if (!overlay_) return;
  overlay_->clicks.clear();
  if (eng::GameObject* root = overlay_->root.get()) eng::Destroy(root);
  overlay_.reset();
}

}  // namespace plat
