// The rate-us dialog: title, description, a picture, two step buttons and a close button.
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
#include "flow/RateUsMessage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

namespace {

using GameSceneUi::Area;
using GameSceneUi::CaptionOf;
using GameSceneUi::Stretch;

// Builds the rate-us dialog from two siblings on the canvas: a holder that carries the
// RateUsMessage component, and the panel with everything visible. The component receives its parts
// through its fields, and since it does not sit on the panel, hiding the panel leaves its object
// active. Title, description, picture and the two step buttons are left blank here, and only the
// close button gets a click handler.
eng::Text* Label(const char* name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max, int size) {
  auto* label = Area(name, parent, min, max)->AddComponent<eng::Text>();
  label->fontSize = size;
  label->alignment = eng::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return label;
}

// MakeButton gives the button an empty caption and Stretch then puts it in its band of the parent.
eng::Button* StepButton(const char* name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max) {
  auto* button = Stretch(GameScene::MakeButton(name, "", parent), min, max)->GetComponent<eng::Button>();
  CaptionOf(button)->fontSize = 40;
  return button;
}

}  // namespace

void GameScene::BuildRateUs(eng::Transform* canvas) {
  eng::GameObject* holder = eng::GameObject::CreateUI("RateUsMessage", canvas);
  auto* dialog = holder->AddComponent<RateUsMessage>();
  eng::GameObject* panel = Area("rateUsMessagePanel", canvas, {0.1f, 0.28f}, {0.9f, 0.72f});
  panel->AddComponent<eng::Image>()->color = eng::Color{0.08f, 0.1f, 0.25f, 0.98f};
  eng::Transform* p = panel->transform();
  dialog->rateUsMessagePanel = panel;
  dialog->rateUsMessageTitle = Label("rateUsMessageTitle", p, {0.05f, 0.8f}, {0.95f, 0.96f}, 52);
  dialog->rateUsMessageDescription = Label("rateUsMessageDescription", p, {0.05f, 0.45f}, {0.95f, 0.78f}, 38);
  auto* image = Area("rateUsMessageImage", p, {0.4f, 0.3f}, {0.6f, 0.45f})->AddComponent<eng::Image>();
  image->raycastTarget = false;
  dialog->rateUsMessageImage = image;
  dialog->Button1 = StepButton("RateUsButton1", p, {0.08f, 0.06f}, {0.46f, 0.24f});
  dialog->Button2 = StepButton("RateUsButton2", p, {0.54f, 0.06f}, {0.92f, 0.24f});
  // The button overlaps the right end of the title, between 0.86 and 0.95, but the title ignores
  // raycasts and so does not take its clicks.
  eng::Button* close = StepButton("RateUsButtonX", p, {0.86f, 0.86f}, {0.98f, 0.98f});
  CaptionOf(close)->text("X");
  // The handler keeps a reference and tests it at each click, so a dialog that is gone makes the
  // click do nothing.
  eng::Ref<RateUsMessage> ref(dialog);
  close->onClick.Connect([ref] {
    if (RateUsMessage* d = ref.get()) d->OnDismissClicked();
  });
  dialog->ButtonX = close;
  panel->SetActive(false);
}
