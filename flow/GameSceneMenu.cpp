// The between-games menu: for now its screen and the new-game button; the difficulty sign,
// statistics, score table and challenge panel join it with the menu's own work.
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"

void GameScene::BuildMenu(GameManager& controller, eng::Transform* canvas) {
  auto* screen = GameSceneUi::Area("MenuScreen", canvas, {0, 0}, {1, 1});
  // An opaque ground under the menu: the board of the last game keeps its balls, robot and
  // aiming line in the scene, and the menu must not show them through.
  auto* ground = GameSceneUi::Area("MenuBackground", screen->transform(), {0, 0}, {1, 1});
  auto* groundImage = ground->AddComponent<eng::Image>();
  groundImage->color = eng::Color{0.02f, 0.02f, 0.06f, 1};
  // Presses on the ground select nothing, so the first tap of a game is not taken for a
  // press on a control.
  groundImage->raycastTarget = false;
  auto* texts = GameSceneUi::Area("MenuTexts", screen->transform(), {0, 0}, {1, 1});

  auto* newGame = GameSceneUi::Stretch(MakeButton("StartNewGameButton", "New Game", screen->transform()),
                                       {0.3166667f, 0.525f}, {0.6833333f, 0.571f});
  auto* button = newGame->GetComponent<eng::Button>();
  button->onClick.Connect([] {
    if (GameManager* gm = GameManager::Instance()) gm->OnNewGameButtonClick();
  });

  controller.MenuScreen = screen;
  controller.MenuTexts = texts;
  controller.StartNewGameButton = button;
}
