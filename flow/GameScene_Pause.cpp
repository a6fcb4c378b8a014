// The pause screen over the frozen game: the dimming tint, the two panels behind the
// buttons, the rocking pause sign and the buttons. Every object starts hidden and belongs
// to the pause group, so hiding the group clears the whole screen; the pause routine shows
// what it needs on each pause frame.
#include <utility>

#include "board/PlayFieldDrawObjects.h"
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

  // The panels and the sign make one window that keeps its portrait shape in any window;
  // the holder draws nothing and stays shown, the pause group shows and hides its parts.
  // It reaches a little above the sign, whose corners rise as it swings.
  const Vector2 windowMin{0.05f, 0.05f}, windowMax{0.95f, 0.89f};
  GameObject* window = Area("PauseWindow", canvas, windowMin, windowMax);
  Transform* w = window->transform();
  auto panel = [&](const std::string& name, Vector2 min, Vector2 max, Color color) {
    const auto inside = ScreenLayout::Within(windowMin, windowMax, min, max);
    return Panel(name, w, inside.first, inside.second, color);
  };
  GameObject* back = panel("PauseBackground", {0.05f, 0.06f}, {0.95f, 0.74f}, Color{0.05f, 0.07f, 0.2f, 0.95f});
  GameObject* forward =
      panel("PauseForwardBackground", {0.08f, 0.08f}, {0.92f, 0.72f}, Color{0.1f, 0.14f, 0.35f, 0.95f});
  gm.PauseBackground = back;
  gm.PauseForwardBackground = forward;
  objects.push_back(back);
  objects.push_back(forward);

  GameObject* sign = panel("PauseSign", {0.25f, 0.76f}, {0.75f, 0.86f}, Color{0.75f, 0.1f, 0.1f, 1});
  auto* signText = Area("PauseSignText", sign->transform(), {0, 0}, {1, 1})->AddComponent<eng::Text>();
  signText->text("Paused");
  signText->fontSize = 72;
  signText->alignment = eng::TextAnchor::MiddleCenter;
  signText->raycastTarget = false;
  gm.PauseSign = sign;
  objects.push_back(sign);

  // Seven rows of buttons on the forward panel, two to a row below the resume button.
  Transform* f = forward->transform();
  constexpr float kRowTop = 0.97f, kRowHeight = 0.115f, kRowGap = 0.025f;
  auto row = [&](int r) {
    const float top = kRowTop - r * (kRowHeight + kRowGap);
    return std::pair<float, float>{top - kRowHeight, top};
  };
  auto button = [&](const std::string& name, const std::string& caption, int r, int column,
                    void (GameManager::*handler)()) {
    const auto [y0, y1] = row(r);
    const Vector2 min = column < 0 ? Vector2{0.05f, y0} : Vector2{column == 0 ? 0.05f : 0.52f, y0};
    const Vector2 max = column < 0 ? Vector2{0.95f, y1} : Vector2{column == 0 ? 0.48f : 0.95f, y1};
    eng::Button* b = Button(name, caption, f, min, max, handler);
    CaptionOf(b)->fontSize = 40;
    return b;
  };

  eng::Button* resume = button("ResumeButton", "Resume", 0, -1, &GameManager::OnPauseResumeGameButtonClick);
  gm.ResumeButton = resume;
  objects.push_back(resume->gameObject());

  eng::Button* aimer =
      button("PauseToggleAimerButton", "Turn Off Aimer", 1, 0, &GameManager::OnPauseToggleAimerButtonClick);
  gm.PauseToggleAimerButtonRectTrans_New = aimer->gameObject();
  gm.PauseToggleAimerButtonText_New = CaptionOf(aimer);
  objects.push_back(aimer->gameObject());
  eng::Button* control = button("PauseControlButton", "Aim Controls", 1, 1, &GameManager::OnPauseControlButtonClick);
  gm.PauseControlButtonText = CaptionOf(control);

  eng::Button* sound =
      button("PauseSoundToggleButton", "Turn Off Sound", 2, 0, &GameManager::OnPauseSoundToggleButtonClick);
  gm.PauseSoundToggleButtonText = CaptionOf(sound);
  button("PauseChangeBackgroundButton", "Change Background", 2, 1, &GameManager::OnPauseChangeBackgroundButtonClick);

  // Shown by the pause frame unless the player has no goodies to buy.
  eng::Button* goodies =
      button("PauseNoGoodiesBackgroundButton", "Goodies", 3, 0, &GameManager::OnPauseGoodiesButtonClick);
  gm.PauseNoGoodiesBackgroundButton = goodies;
  objects.push_back(goodies->gameObject());
  button("PauseUseMulliganButton", "Mulligan", 3, 1, &GameManager::OnPauseUseMulliganButtonClick);

  button("PauseShowGlompChartButton", "Glomp Chart", 4, 0, &GameManager::OnPauseShowGlompChartButtonClick);
  button("PauseSaveGameButton", "Save Game", 4, 1, &GameManager::OnPauseSaveGameButtonClick);

  button("PauseGamePreferencesButton", "Preferences", 5, -1, &GameManager::OnPauseGamePreferencesButtonClick);

  button("PauseEndGameButton", "End Game", 6, 0, &GameManager::OnPauseEndGameButtonClick);
  button("PauseQuitAndExitButton", "Quit", 6, 1, &GameManager::OnPauseQuitAndExitButtonClick);

  for (GameObject* object : objects) {
    object->SetActive(false);
    if (PlayFieldDrawObjects* groups = PlayFieldDrawObjects::Current()) groups->PauseObjects.push_back(object);
  }
  gm.screenLayout.AddWindow("PauseScreen", window, windowMin, windowMax);
}
