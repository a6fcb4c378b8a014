// The Puzzle unlock panel: title, two social buttons, the password box (hidden until a social
// link was followed once) and a close button.
#include <string>

#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
#include "flow/UnlockPuzzleScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using GameSceneUi::Area;
using GameSceneUi::CaptionOf;
using GameSceneUi::Stretch;

// Builds the unlock panel and connects its buttons to an UnlockPuzzleScreen component. PanelButton
// makes a button whose click looks the screen up through a Ref, so a click after the screen is
// gone does nothing. BuildUnlockPuzzle creates the screen first, because each button needs it,
// then fills the panel and stores in the screen the parts that change later. The password box and
// the whole panel are switched off separately, so showing the panel does not reveal the box.
eng::Button* PanelButton(const std::string& name, const std::string& caption, Transform* parent, Vector2 min,
                         Vector2 max, UnlockPuzzleScreen* screen, void (UnlockPuzzleScreen::*handler)()) {
  auto* button = Stretch(GameScene::MakeButton(name, caption, parent), min, max)->GetComponent<eng::Button>();
  eng::Ref<UnlockPuzzleScreen> ref(screen);
  button->onClick.Connect([ref, handler] {
    if (UnlockPuzzleScreen* s = ref.get()) (s->*handler)();
  });
  CaptionOf(button)->fontSize = 40;
  return button;
}

}  // namespace

// The screen component lives on a holder beside the panel, not inside it, so the holder stays
// active when the panel is hidden.
void GameScene::BuildUnlockPuzzle(GameManager& gm, Transform* canvas) {
  GameObject* holder = eng::GameObject::CreateUI("UnlockPuzzleScreen", canvas);
  auto* screen = holder->AddComponent<UnlockPuzzleScreen>();
  gm.unlockPuzzleScreen = screen;

  GameObject* panel = Area("UnlockPuzzleScreenePanel", canvas, {0.08f, 0.25f}, {0.92f, 0.75f});
  panel->AddComponent<eng::Image>()->color = Color{0.08f, 0.1f, 0.25f, 0.98f};
  Transform* p = panel->transform();
  screen->UnlockPuzzleScreenePanel = panel;

  auto* title = Area("UnlockPuzzleTitleText", p, {0.05f, 0.72f}, {0.95f, 0.96f})->AddComponent<eng::Text>();
  title->fontSize = 44;
  title->alignment = eng::TextAnchor::MiddleCenter;
  title->raycastTarget = false;
  screen->TitleText = title;

  // The captions of both social buttons are kept in the screen, so their wording can be set
  // without searching the tree.
  eng::Button* fb = PanelButton("UnlockPuzzleFacebookButton", "", p, {0.05f, 0.52f}, {0.48f, 0.68f}, screen,
                                &UnlockPuzzleScreen::OnFacebookButtonClicked);
  screen->FacebookButtonText = CaptionOf(fb);
  eng::Button* tw = PanelButton("UnlockPuzzleTwitterButton", "", p, {0.52f, 0.52f}, {0.95f, 0.68f}, screen,
                                &UnlockPuzzleScreen::OnTwitterButtonClicked);
  screen->TwitterButtonText = CaptionOf(tw);

  // The field and the Unlock button are both children of this box, so one SetActive on it shows or
  // hides them together. Their anchors are fractions of the box: the field takes the left 0.65 and
  // the button starts at 0.7.
  GameObject* box = Area("unlockPuzzlePasswordContainer", p, {0.05f, 0.25f}, {0.95f, 0.47f});
  screen->unlockPuzzlePasswordContainer = box;
  GameObject* field = Area("unlockPuzzleKeyInput", box->transform(), {0, 0}, {0.65f, 1});
  field->AddComponent<eng::Image>()->color = Color{1, 1, 1, 1};
  auto* input = field->AddComponent<eng::InputField>();
  auto* typed = Area("unlockPuzzleKeyInputText", field->transform(), {0.04f, 0}, {0.96f, 1})->AddComponent<eng::Text>();
  typed->fontSize = 40;
  typed->color = Color{0, 0, 0, 1};
  typed->alignment = eng::TextAnchor::MiddleLeft;
  typed->raycastTarget = false;
  input->textComponent = typed;
  // The hint has the same rectangle, size and alignment as the typed text, so the two line up;
  // change them together.
  auto* hint = Area("unlockPuzzleKeyInputPlaceholder", field->transform(), {0.04f, 0}, {0.96f, 1})
                   ->AddComponent<eng::Text>();
  hint->text("Password");
  hint->fontSize = 40;
  hint->color = Color{0.5f, 0.5f, 0.5f, 1};
  hint->alignment = eng::TextAnchor::MiddleLeft;
  hint->raycastTarget = false;
  input->placeholder = hint;
  screen->unlockPuzzleKeyInput = input;
  PanelButton("UnlockPuzzleKeyButton", "Unlock", box->transform(), {0.7f, 0}, {1, 1}, screen,
              &UnlockPuzzleScreen::OnUnlockPuzzleKeyClicked);
  box->SetActive(false);

  PanelButton("UnlockPuzzleCloseButton", "Close", p, {0.3f, 0.04f}, {0.7f, 0.2f}, screen,
              &UnlockPuzzleScreen::OnDismissClicked);
  panel->SetActive(false);
}
