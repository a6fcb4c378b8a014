// The beta welcome panel: a greeting, the player's name and e-mail, the play button that
// signs the player up, and the pop-up that says what is missing.
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"
#include "platform/services/OverlayParts.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using GameSceneUi::Area;

const Color kWindow{0.08f, 0.1f, 0.25f, 1};
// These fractions serve twice, when the windows are built and again in the layout callback, so
// changing one here moves both together.
constexpr Vector2 kPanelMin{0.05f, 0.2f}, kPanelMax{0.95f, 0.8f};
constexpr Vector2 kPopUpMin{0.1f, 0.4f}, kPopUpMax{0.9f, 0.6f};

using plat::overlay::Panel;
using plat::overlay::Label;

// Builds a text box as a pale plate carrying the InputField, with a child label that shows the
// typed text. The label starts empty and is inset by 3% at the left and right, so that text does
// not touch the plate's edge.
eng::InputField* Input(const std::string& name, Transform* parent, Vector2 min, Vector2 max) {
  GameObject* object = Panel(name, parent, min, max, Color{0.9f, 0.9f, 1, 1});
  auto* field = object->AddComponent<eng::InputField>();
  field->textComponent = Label(name + "Label", object->transform(), {0.03f, 0}, {0.97f, 1}, "", 44);
  field->textComponent->color = Color{0.05f, 0.05f, 0.2f, 1};
  field->textComponent->alignment = eng::TextAnchor::MiddleLeft;
  field->characterLimit(80);
  return field;
}

}  // namespace

// Builds two separate windows on the canvas, the welcome panel and the missing-information pop-up,
// and leaves both hidden. The pop-up is a sibling of the panel, not its child, so each is shown
// and hidden on its own.
void GameScene::BuildBetaWelcome(GameManager& gm, Transform* canvas) {
  GameObject* panel = Panel("BetaWelcomeMessagePanel", canvas, kPanelMin, kPanelMax, kWindow);
  Transform* p = panel->transform();
  // The content takes the upper 80% of the panel and the play button hangs on the panel itself,
  // from 0.05 to 0.17, below it. Hiding the content therefore leaves the button in place.
  GameObject* content = Area("BetaMessageContentContainer", p, {0, 0.2f}, {1, 1});
  Transform* c = content->transform();
  auto* image = Area("BetaWelcomeImage", c, {0.3f, 0.72f}, {0.7f, 0.97f})->AddComponent<eng::Image>();
  image->preserveAspect = true;
  image->color = Color{1, 0.85f, 0.3f, 1};
  gm.BetaWelcomeImage = image;
  gm.BetaWelcomeMessageText =
      Label("BetaWelcomeMessageText", c, {0.05f, 0.5f}, {0.95f, 0.7f}, "Welcome to the Glomp beta!", 52);
  Label("BetaNameCaption", c, {0.05f, 0.38f}, {0.3f, 0.48f}, "Name", 40);
  gm.BetaNameText = Input("BetaNameText", c, {0.32f, 0.37f}, {0.95f, 0.49f});
  Label("BetaEmailCaption", c, {0.05f, 0.22f}, {0.3f, 0.32f}, "E-mail", 40);
  gm.BetaEmailText = Input("BetaEmailText", c, {0.32f, 0.21f}, {0.95f, 0.33f});
  GameSceneUi::Button("BetaWelcomePlayButton", "Play", p, {0.3f, 0.05f}, {0.7f, 0.17f},
                      &GameManager::OnBetaWelcomePlayButtonPressed);

  GameObject* popUp = Panel("PopUpDidNotFillInfo", canvas, kPopUpMin, kPopUpMax, Color{0.2f, 0.08f, 0.1f, 1});
  gm.BetaMessageValidationText = Label("BetaMessageValidationText", popUp->transform(), {0.05f, 0.4f},
                                       {0.95f, 0.95f}, "", 44);
  GameSceneUi::Button("PopUpDidNotFillInfoOKButton", "OK", popUp->transform(), {0.3f, 0.07f}, {0.7f, 0.35f},
                      &GameManager::OnPopUpDidNotFillInfoOKPressed);

  gm.BetaWelcomeMessagePanel = panel;
  gm.BetaMessageContentContainer = content;
  gm.PopUpDidNotFillInfo = popUp;
  panel->SetActive(false);
  popUp->SetActive(false);
  // One layout entry refits both windows. The callback looks the manager up on each run instead of
  // capturing gm, and does nothing when there is no live one.
  gm.screenLayout.Add("BetaWelcome", panel, [](const LayoutFrame&) {
    if (GameManager* live = GameManager::Live()) {
      ScreenLayout::FitWindow(live->BetaWelcomeMessagePanel.get(), kPanelMin, kPanelMax);
      ScreenLayout::FitWindow(live->PopUpDidNotFillInfo.get(), kPopUpMin, kPopUpMax);
    }
  });
}
