// The aim controls panel over the pause screen, the aim-sensitivity overlay and the fire
// button on the board's interface canvas, and the first-game tutorial's tips.
#include <functional>

#include "board/GameBoardUIElementCanvas.h"
#include "board/PlayFieldDrawObjects.h"
#include "board/PlayerBoard.h"
#include "flow/AimControlsScreen.h"
#include "flow/ClickAndDragTouchScript.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
#include "flow/TutorialManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"
#include "platform/services/OverlayParts.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using GameSceneUi::Area;
using GameSceneUi::CaptionOf;
using GameSceneUi::Stretch;

using plat::overlay::Panel;
using plat::overlay::Label;

// A button whose click runs `handler` on the screen component while it lives.
eng::Button* ScreenButton(const std::string& name, const std::string& caption, Transform* parent, Vector2 min,
                          Vector2 max, AimControlsScreen* screen, void (AimControlsScreen::*handler)()) {
  auto* button = Stretch(GameScene::MakeButton(name, caption, parent), min, max)->GetComponent<eng::Button>();
  // The click holds a reference instead of a plain pointer, so a press after the screen component
  // is gone does nothing.
  eng::Ref<AimControlsScreen> ref(screen);
  button->onClick.Connect([ref, handler] {
    if (AimControlsScreen* s = ref.get()) (s->*handler)();
  });
  CaptionOf(button)->fontSize = 40;
  return button;
}

// Null when there is no current play field. The play field therefore has to be built before the
// aim controls and the tutorial, as GameScene::Build does.
GameObject* BoardCanvas() {
  PlayFieldDrawObjects* objects = PlayFieldDrawObjects::Current();
  return objects != nullptr ? objects->GameBoardAreaCanvas.get() : nullptr;
}

}  // namespace

// Builds under two canvases: the settings panel goes on the interface canvas, the sensitivity
// overlay and the fire button on the board's canvas. The screen component ties them together
// through its fields.
void GameScene::BuildAimControls(GameManager& gm, Transform* canvas) {
  // The component sits on a holder of its own, beside the panel and not on it, so switching the
  // panel off does not switch off the component.
  GameObject* holder = eng::GameObject::CreateUI("AimControlsScreen", canvas);
  auto* screen = holder->AddComponent<AimControlsScreen>();
  gm.aimControlsScreen = screen;

  GameObject* panel = Panel("AimControlsScreenPanel", canvas, {0.1f, 0.3f}, {0.9f, 0.7f}, Color{0.08f, 0.1f, 0.25f, 0.98f});
  Transform* p = panel->transform();
  screen->AimControlsScreenPanel = panel;
  Label("AimControlsTitle", p, {0.05f, 0.82f}, {0.95f, 0.97f}, "Aim Controls", 56);
  // The caption starts as the turn-on text whatever the player's setting is, because no setting is
  // read here. The label is kept in GyroButtonText so that it can be changed later; the fire
  // button below is built the same way.
  eng::Button* gyro = ScreenButton("GyroButton", AimControlsScreen::GYRO_BUTTON_TURN_ON_TEXT, p, {0.1f, 0.63f},
                                   {0.9f, 0.78f}, screen, &AimControlsScreen::OnGyroButtonClicked);
  screen->GyroButton = gyro;
  screen->GyroButtonText = CaptionOf(gyro);
  eng::Button* fire = ScreenButton("FireButton", AimControlsScreen::FIRE_ZONE_BUTTON_TURN_ON_TEXT, p, {0.1f, 0.44f},
                                   {0.9f, 0.59f}, screen, &AimControlsScreen::OnFireZoneButtonClicked);
  screen->FireButton = fire;
  screen->FireButtonText = CaptionOf(fire);
  ScreenButton("AdjustSensitivityButton", "Adjust Aim Sensitivity", p, {0.1f, 0.25f}, {0.9f, 0.4f}, screen,
               &AimControlsScreen::OnAdjustSensitivityButtonClicked);
  ScreenButton("AimControlsCloseButton", "Close", p, {0.3f, 0.05f}, {0.7f, 0.2f}, screen,
               &AimControlsScreen::OnDismissClicked);
  panel->SetActive(false);

  GameObject* board = BoardCanvas();
  // Without a board the panel above is complete, but the overlay fields, the fire button and its
  // hook stay unset, so code using those fields must expect empty references.
  if (board == nullptr) return;
  screen->GameBoardAreaCanvas = board;
  Transform* b = board->transform();

  // The overlay: the slider above the board, Reset and Done below it; the board between
  // them stays uncovered so that the player can try the aim.
  GameObject* overlay = Area("AimSensitivityContainer", b, {0, 0}, {1, 1});
  screen->AimSensitivityContainer = overlay;
  GameObject* top = Panel("TopSliderContainerPanel", overlay->transform(), {0, 1}, {1, 1}, Color{0, 0, 0, 0.6f});
  // Both anchors lie on the top edge, so the anchors give the strip no height. With the pivot on
  // that edge too, the 200 units set next reach downwards from it; the bottom strip mirrors this
  // and grows upwards.
  top->rectTransform()->pivot({0.5f, 1});
  top->rectTransform()->sizeDelta({0, 200});
  screen->TopSliderContainerPanel = top;
  GameObject* bottom = Panel("BottomSliderContainerPanel", overlay->transform(), {0, 0}, {1, 0}, Color{0, 0, 0, 0.6f});
  bottom->rectTransform()->pivot({0.5f, 0});
  bottom->rectTransform()->sizeDelta({0, 200});
  screen->BottomSliderContainerPanel = bottom;

  GameObject* track = Panel("AimSensitivitySlider", top->transform(), {0.15f, 0.15f}, {0.85f, 0.85f},
                            Color{0.3f, 0.3f, 0.4f, 1});
  screen->AimSensitivitySliderRT = track;
  auto* slider = track->AddComponent<eng::Slider>();
  // The range runs from 0 to 2, so its middle is 1. The fill made below spans half the track,
  // which is where a value of 1 belongs: 1 / 2 = 0.5.
  slider->minValue(0);
  slider->maxValue(2);
  screen->AimSensitivitySlider = slider;
  GameObject* fill = Panel("AimSensitivitySliderFill", track->transform(), {0, 0}, {0.5f, 1}, Color{0.3f, 0.7f, 1, 1});
  // The fill lies over the track and would take the pointer from the slider, which sits on the
  // track object.
  fill->GetComponent<eng::Image>()->raycastTarget = false;
  eng::Ref<AimControlsScreen> ref(screen);
  // Connected after the range is set, so setting the limits cannot reach OnAimSensitivityChanged
  // while the screen is still being put together.
  slider->onValueChanged.Connect([ref](float value) {
    if (AimControlsScreen* s = ref.get()) s->OnAimSensitivityChanged(value);
  });

  GameObject* buttons = Area("AimSensitivityButtonContainer", bottom->transform(), {0, 0}, {1, 1});
  screen->AimSensitivityButtonContainer = buttons;
  eng::Button* reset = ScreenButton("ResetSensitivityButton", "Reset", buttons->transform(), {0.08f, 0.23f},
                                    {0.45f, 0.77f}, screen, &AimControlsScreen::OnAimSensitivityResetClicked);
  screen->ResetSensitivityButton = reset->gameObject();
  eng::Button* done = ScreenButton("CloseSensitivityButton", "Done", buttons->transform(), {0.55f, 0.23f},
                                   {0.91f, 0.77f}, screen, &AimControlsScreen::OnAimSensitivityDoneClicked);
  screen->CloseSensitivityButton = done->gameObject();
  // Switched off once its contents are in place; the strips and buttons inside keep their own
  // active state and appear with it.
  overlay->SetActive(false);
  screen->SliderFill = fill;

  // The fire button: a picture the pointer lands on (not a selectable, which would keep the
  // tap from counting as a shot), draggable after a hold.
  GameObject* zone = eng::GameObject::CreateUI(PlayerBoard::FIREZONE_OBJECT_NAME, b);
  eng::RectTransform* rt = zone->rectTransform();
  // Its stored place is measured from the bottom-right corner, where a thumb finds it.
  rt->anchorMin({1, 0});
  // With both anchors and the pivot in the same corner, the 220 by 220 square extends left and up
  // from its position, so an offset of zero puts it exactly into the corner.
  rt->anchorMax({1, 0});
  rt->pivot({1, 0});
  rt->sizeDelta({220, 220});
  zone->AddComponent<eng::Image>()->color = Color{0.85f, 0.2f, 0.15f, 0.85f};
  Label("FirezoneText", zone->transform(), {0, 0}, {1, 1}, "FIRE", 56);
  zone->AddComponent<ClickAndDragTouchScript>();
  zone->SetActive(false);
  gm.Firezone = zone;
  // The hook looks up the live controller at each call and does not capture `gm`, since it is kept
  // outside this scene and could otherwise point to a controller that a restart has removed. With
  // no live controller it answers null.
  GameBoardUIElementCanvas::CanvasHooks().firezone = [] {
    GameManager* live = GameManager::Live();
    return live != nullptr ? live->Firezone.get() : nullptr;
  };
}

void GameScene::BuildTutorial(GameManager& gm) {
  GameObject* board = BoardCanvas();
  // With no board the tutorial's objects are not made, and the controller's references to them
  // stay as they were.
  if (board == nullptr) return;
  Transform* b = board->transform();

  // The click that dismisses a tip lands anywhere on the screen.
  GameObject* catcher = Panel("TutorialClickCatcher", b, {0, 0}, {1, 1}, Color{0, 0, 0, 0.01f});
  // The panel's image gives the button an area to be pressed on, and its alpha of 0.01 leaves the
  // board visible underneath.
  auto* catcherButton = catcher->AddComponent<eng::Button>();
  catcherButton->onClick.Connect([] {
    if (GameManager* live = GameManager::Live()) live->OnTutorialToolTipClicked();
  });
  // It has to start switched off: while active it covers the whole board and would take the
  // presses meant for the game.
  catcher->SetActive(false);
  gm.TutorialClickCatcher = catcher;

  // The canvas over the board, placed and sized by the tutorial at its first tip.
  GameObject* area = eng::GameObject::CreateUI("TutorialCanvasRect", b);
  eng::RectTransform* rt = area->rectTransform();
  rt->anchorMin({0.5f, 0.5f});
  rt->anchorMax({0.5f, 0.5f});
  // The anchors are the board's centre and the pivot is the area's top-left corner, so a position
  // here tells how far that corner lies from the middle of the board.
  rt->pivot({0, 1});
  gm.TutorialCanvasRect = area;
  // The animator sits on the area because the tip itself starts switched off; the area is left
  // active here.
  auto* anim = area->AddComponent<eng::Animator>();
  gm.TutorialTooltipAnim = anim;

  GameObject* tip = eng::GameObject::CreateUI("TutorialToolTipRect", area->transform());
  eng::RectTransform* tipRt = tip->rectTransform();
  tipRt->anchorMin({0, 1});
  tipRt->anchorMax({1, 1});
  // Pinned to the top edge of the area, the tip keeps that edge in place when its height is
  // scaled, so it unrolls downwards and folds back up.
  tipRt->pivot({0, 1});
  tipRt->sizeDelta({0, 180});
  auto* tipImage = tip->AddComponent<eng::Image>();
  tipImage->color = Color{1, 0.95f, 0.7f, 0.95f};
  // The tip is made after the click catcher and lies over it, so its picture must let a press
  // through for the tip to be dismissed.
  tipImage->raycastTarget = false;
  eng::Text* text = Label("TutorialToolTipText", tip->transform(), {0.04f, 0.05f}, {0.96f, 0.95f}, "", 44);
  text->color = Color{0.1f, 0.1f, 0.2f, 1};
  gm.TutorialToolTipText = text;
  tip->SetActive(false);
  gm.TutorialToolTipRect = tip;

  // The tip slides in and out by its scale.
  eng::Ref<GameObject> tipRef(tip);
  // The outer call picks the direction and returns the function that the animator state runs. Only
  // the height changes: at t = 0.2 the way in gives a scale of 0.2 and the way out 0.8.
  auto scaled = [tipRef](bool in) {
    return [tipRef, in](float t) {
      if (GameObject* g = tipRef.get()) {
        const float s = in ? t : 1 - t;
        g->transform()->localScale({1, s, 1});
      }
    };
  };
  // The state names are TutorialManager's own constants, so a state played by name there and the
  // one added here cannot drift apart.
  anim->AddState(TutorialManager::TOOLTIP_IN_STATE, eng::Animator::State{0.25f, false, scaled(true)});
  anim->AddState(TutorialManager::TOOLTIP_OUT_STATE, eng::Animator::State{0.25f, false, scaled(false)});

  // A child of the area and not of the tip, so the aiming hint is neither scaled with the tip nor
  // hidden when the tip is switched off.
  GameObject* hint = Panel("AimingTutorialContainer", area->transform(), {0.3f, 0.3f}, {0.7f, 0.5f},
                           Color{1, 1, 1, 0.25f});
  // The hint must not take the pointer either, so a swipe that starts on it is not caught by its
  // picture.
  hint->GetComponent<eng::Image>()->raycastTarget = false;
  Label("AimingTutorialText", hint->transform(), {0, 0}, {1, 1}, "<  swipe  >", 48)->color = Color{1, 1, 1, 0.9f};
  hint->SetActive(false);
  gm.AimingTutorialContainer = hint;
}
