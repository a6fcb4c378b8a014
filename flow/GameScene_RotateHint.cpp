// The rotate-phone hint of a first Easy game in portrait: a dark sheet over the whole
// screen with a phone drawn upright and turned on its side, a line of text and an OK
// button. A tap or click anywhere on the sheet, the button, or the back and enter keys
// dismiss it (the controller's OnRotationAnimationDismiss).
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
#include "flow/ScreenLayout.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using GameSceneUi::Area;

GameObject* Block(const std::string& name, Transform* parent, Vector2 min, Vector2 max, Color color) {
  auto* object = Area(name, parent, min, max);
  auto* image = object->AddComponent<eng::Image>();
  image->color = color;
  image->raycastTarget = false;
  return object;
}

// A phone of its frame, screen and home button within `min` to `max` of the parent.
void Phone(const std::string& name, Transform* parent, Vector2 min, Vector2 max, bool sideways) {
  Transform* body = Block(name, parent, min, max, Color{0.75f, 0.78f, 0.85f, 1})->transform();
  if (sideways) {
    Block(name + "Screen", body, {0.06f, 0.1f}, {0.84f, 0.9f}, Color{0.15f, 0.45f, 0.85f, 1});
    Block(name + "Button", body, {0.88f, 0.4f}, {0.95f, 0.6f}, Color{0.3f, 0.3f, 0.35f, 1});
  } else {
    Block(name + "Screen", body, {0.1f, 0.16f}, {0.9f, 0.94f}, Color{0.15f, 0.45f, 0.85f, 1});
    Block(name + "Button", body, {0.4f, 0.04f}, {0.6f, 0.11f}, Color{0.3f, 0.3f, 0.35f, 1});
  }
}

}  // namespace

void GameScene::BuildRotatePhoneHint(GameManager& gm, Transform* canvas) {
  GameObject* sheet = Area("RotatePhoneHint", canvas, {0, 0}, {1, 1});
  sheet->AddComponent<eng::Image>()->color = Color{0.02f, 0.03f, 0.1f, 0.94f};
  // The whole sheet takes a tap, so a player who does not see the button still goes on.
  sheet->AddComponent<eng::Button>()->onClick.Connect([] {
    if (GameManager* controller = GameManager::Instance()) controller->OnRotationAnimationDismiss();
  });
  // The sheet covers the window; what it shows stands in a portrait-shaped card on it.
  GameObject* card = Area("RotatePhoneHintCard", sheet->transform(), {0, 0}, {1, 1});
  Transform* s = card->transform();

  auto* title = Area("RotatePhoneHintText", s, {0.06f, 0.66f}, {0.94f, 0.8f})->AddComponent<eng::Text>();
  title->text("Turn your phone sideways\nfor a bigger board!");
  title->fontSize = 64;
  title->alignment = eng::TextAnchor::MiddleCenter;
  title->raycastTarget = false;

  // The phone upright, an arrow, and the phone on its side.
  Phone("RotatePhoneHintUpright", s, {0.14f, 0.4f}, {0.34f, 0.6f}, false);
  Block("RotatePhoneHintArrow", s, {0.4f, 0.49f}, {0.55f, 0.51f}, Color{1, 0.8f, 0.2f, 1});
  Block("RotatePhoneHintArrowHead", s, {0.55f, 0.475f}, {0.58f, 0.525f}, Color{1, 0.8f, 0.2f, 1});
  Phone("RotatePhoneHintSideways", s, {0.62f, 0.44f}, {0.9f, 0.56f}, true);

  gm.RotatePhoneHintDismissButton = GameSceneUi::Button("RotatePhoneHintOkButton", "OK", s, {0.3f, 0.22f},
                                                        {0.7f, 0.3f}, &GameManager::OnRotationAnimationDismiss);
  gm.RotatePhoneHint = sheet;
  gm.screenLayout.AddWindow("RotatePhoneHint", card, {0, 0}, {1, 1});
  sheet->SetActive(false);
}
