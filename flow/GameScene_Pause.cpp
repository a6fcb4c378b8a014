// The pause screen over the frozen game: the dimming tint, the two panels behind the
// buttons, the rocking pause sign and the buttons. Every object starts hidden and belongs
// to the pause group, so hiding the group clears the whole screen; the pause routine shows
// what it needs on each pause frame.
#include "board/PlayFieldDrawObjects.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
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
using GameSceneUi::Button;
using GameSceneUi::CaptionOf;

GameObject* Panel(const std::string& name, Transform* parent, Vector2 min, Vector2 max, Color color) {
  auto* object = Area(name, parent, min, max);
  object->AddComponent<eng::Image>()->color = color;
  return object;
}

}  // namespace

void GameScene::BuildPauseScreen(GameManager& gm, Transform* canvas) {
  std::vector<GameObject*> objects;

  GameObject* tint = Panel("PauseTintImage", canvas, {0, 0}, {1, 1}, Color{0, 0, 0, 0.5f});
  gm.PauseTintImage = tint->GetComponent<eng::Image>();
  objects.push_back(tint);

  GameObject* back = Panel("PauseBackground", canvas, {0.1f, 0.2f}, {0.9f, 0.72f}, Color{0.05f, 0.07f, 0.2f, 0.95f});
  GameObject* forward =
      Panel("PauseForwardBackground", canvas, {0.13f, 0.23f}, {0.87f, 0.69f}, Color{0.1f, 0.14f, 0.35f, 0.95f});
  gm.PauseBackground = back;
  gm.PauseForwardBackground = forward;
  objects.push_back(back);
  objects.push_back(forward);

  GameObject* sign = Panel("PauseSign", canvas, {0.25f, 0.75f}, {0.75f, 0.85f}, Color{0.75f, 0.1f, 0.1f, 1});
  auto* signText = Area("PauseSignText", sign->transform(), {0, 0}, {1, 1})->AddComponent<eng::Text>();
  signText->text("Paused");
  signText->fontSize = 72;
  signText->alignment = eng::TextAnchor::MiddleCenter;
  signText->raycastTarget = false;
  gm.PauseSign = sign;
  objects.push_back(sign);

  Transform* f = forward->transform();
  eng::Button* resume =
      Button("ResumeButton", "Resume", f, {0.1f, 0.82f}, {0.9f, 0.96f}, &GameManager::OnPauseResumeGameButtonClick);
  gm.ResumeButton = resume;
  objects.push_back(resume->gameObject());

  eng::Button* aimer = Button("PauseToggleAimerButton", "Turn Off Aimer", f, {0.1f, 0.66f}, {0.9f, 0.8f},
                              &GameManager::OnPauseToggleAimerButtonClick);
  gm.PauseToggleAimerButtonRectTrans_New = aimer->gameObject();
  gm.PauseToggleAimerButtonText_New = CaptionOf(aimer);
  objects.push_back(aimer->gameObject());

  eng::Button* sound = Button("PauseSoundToggleButton", "Turn Off Sound", f, {0.1f, 0.5f}, {0.9f, 0.64f},
                              &GameManager::OnPauseSoundToggleButtonClick);
  gm.PauseSoundToggleButtonText = CaptionOf(sound);

  Button("PauseChangeBackgroundButton", "Change Background", f, {0.1f, 0.34f},
         {0.9f, 0.48f}, &GameManager::OnPauseChangeBackgroundButtonClick);
  Button("PauseEndGameButton", "End Game", f, {0.1f, 0.04f}, {0.48f, 0.3f}, &GameManager::OnPauseEndGameButtonClick);
  Button("PauseQuitAndExitButton", "Quit", f, {0.52f, 0.04f}, {0.9f, 0.3f},
         &GameManager::OnPauseQuitAndExitButtonClick);

  for (GameObject* object : objects) {
    object->SetActive(false);
    if (PlayFieldDrawObjects* groups = PlayFieldDrawObjects::Current()) groups->PauseObjects.push_back(object);
  }
}
