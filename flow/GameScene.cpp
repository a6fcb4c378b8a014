/*
 * Registers the game scene and builds it from code in one fixed pass. The sound object, the play
 * field and the interface canvas come first, then the controller, and after it the screens, which
 * receive the controller and mostly the canvas to hang their objects on. The layout step runs
 * last, when the screens exist. The order matters to later builders, since they use what earlier
 * ones made, such as the board's canvas.
 */
#include "flow/GameScene.h"

#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "flow/GameSceneUi.h"
#include "flow/LoadGameManagerScene.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"

void GameScene::Register() {
  eng::SceneManager::RegisterScene(SCENE_NAME, &GameScene::Build);
  LoadGameManagerScene::Register();
}

void GameScene::Build() {
  BuildAudioManager();
  BuildPlayField();
  eng::Transform* canvas = BuildInterfaceRoot();
  GameManager& controller = BuildController();
  // Wired here because the canvas is made before the controller exists, so BuildInterfaceRoot
  // cannot do it itself.
  controller.MenuCanvasScaler = canvas->gameObject()->GetComponent<eng::CanvasScaler>();
  BuildMenu(controller, canvas);
  BuildMenuContents(controller);
  BuildMenuBanners(controller, canvas);
  BuildStartupScreens(controller, canvas);
  BuildPauseScreen(controller, canvas);
  BuildAimControls(controller, canvas);
  BuildUnlockPuzzle(controller, canvas);
  BuildRateUs(canvas);
  BuildSettings(controller, canvas);
  BuildPoemScreen(controller, canvas);
  BuildTutorial(controller);
  // An optional hook: when nothing has been assigned to it, the scene is built without these
  // screens.
  if (BuildEconomyScreens) BuildEconomyScreens(controller, canvas);
  BuildDialogs(controller, canvas);
  BuildScoreScreens(controller, canvas);
  BuildLeaderboards(controller);
  BuildGlompChart(controller, canvas);
  BuildPrefsPage(controller, canvas);
  BuildRotatePhoneHint(controller, canvas);
  BuildBetaWelcome(controller, canvas);
  BuildZoomButtons(controller);
  // Every screen stands where the current orientation puts it from the start.
  controller.AddScreenPlacers();
}

void GameScene::BuildAudioManager() {
  // A kept sound component from an earlier load stays the one in use.
  if (eng::GameObject::Find(AudioManager::OBJECT_NAME) != nullptr) return;
  auto* object = eng::GameObject::Create(AudioManager::OBJECT_NAME);
  object->AddComponent<AudioManager>()->AssignGameSounds();
}

eng::Transform* GameScene::BuildInterfaceRoot() {
  eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
  auto* canvasObject = eng::GameObject::CreateUI(MENU_CANVAS_NAME);
  auto* canvas = canvasObject->AddComponent<eng::Canvas>();
  canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = 10;
  auto* scaler = canvasObject->AddComponent<eng::CanvasScaler>();
  scaler->uiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->referenceResolution({1080, 1920});
  // Halfway between matching the width and matching the height, so neither side alone decides the
  // scale when the screen turns away from the portrait reference size.
  scaler->matchWidthOrHeight(0.5f);
  return canvasObject->transform();
}

GameManager& GameScene::BuildController() {
  // After a restart the controller of the earlier load is gone; a kept one stays in use
  // and the new copy gives way to it.
  auto* object = eng::GameObject::Create(CONTROLLER_OBJECT_NAME);
  object->AddComponent<GameManager>();
  return *GameManager::Instance();
}

// The button comes back without a position or a click handler; callers stretch it to its anchors
// and connect the click themselves. The caption is a child object named after the button, with
// "Text" added.
eng::GameObject* GameScene::MakeButton(const std::string& name, const std::string& caption, eng::Transform* parent) {
  auto* object = eng::GameObject::CreateUI(name, parent);
  auto* image = object->AddComponent<eng::Image>();
  image->color = eng::Color{0.15f, 0.35f, 0.75f, 1};
  auto* button = object->AddComponent<eng::Button>();
  button->targetGraphic = image;
  auto* label = GameSceneUi::Area(name + "Text", object->transform(), {0, 0}, {1, 1});
  auto* text = label->AddComponent<eng::Text>();
  text->text(caption);
  text->fontSize = 48;
  text->alignment = eng::TextAnchor::MiddleCenter;
  // The label covers the whole button, so it must let the pointer through to the image beneath it.
  text->raycastTarget = false;
  return object;
}
