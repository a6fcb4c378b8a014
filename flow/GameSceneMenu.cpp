// The between-games menu: for now its screen and the new-game button; the difficulty sign,
// statistics, score table and challenge panel join it with the menu's own work.
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"

void GameScene::BuildMenu(GameManager& controller, eng::Transform* canvas) {
  auto* screen = eng::GameObject::CreateUI("MenuScreen", canvas);
  screen->rectTransform()->anchorMin({0, 0});
  screen->rectTransform()->anchorMax({1, 1});
  screen->rectTransform()->sizeDelta({0, 0});
  // An opaque ground under the menu: the board of the last game keeps its balls, robot and
  // aiming line in the scene, and the menu must not show them through.
  auto* ground = eng::GameObject::CreateUI("MenuBackground", screen->transform());
  ground->rectTransform()->anchorMin({0, 0});
  ground->rectTransform()->anchorMax({1, 1});
  ground->rectTransform()->sizeDelta({0, 0});
  auto* groundImage = ground->AddComponent<eng::Image>();
  groundImage->color = eng::Color{0.02f, 0.02f, 0.06f, 1};
  // Presses on the ground select nothing, so the first tap of a game is not taken for a
  // press on a control.
  groundImage->raycastTarget = false;
  auto* texts = eng::GameObject::CreateUI("MenuTexts", screen->transform());
  texts->rectTransform()->anchorMin({0, 0});
  texts->rectTransform()->anchorMax({1, 1});
  texts->rectTransform()->sizeDelta({0, 0});

  auto* newGame = MakeButton("StartNewGameButton", "New Game", screen->transform());
  auto* rect = newGame->rectTransform();
  rect->anchorMin({0.3166667f, 0.525f});
  rect->anchorMax({0.6833333f, 0.571f});
  rect->sizeDelta({0, 0});
  auto* button = newGame->GetComponent<eng::Button>();
  button->onClick.Connect([] {
    if (GameManager* gm = GameManager::Instance()) gm->OnNewGameButtonClick();
  });

  controller.MenuScreen = screen;
  controller.MenuTexts = texts;
  controller.StartNewGameButton = button;
}
