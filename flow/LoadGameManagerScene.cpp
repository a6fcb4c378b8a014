/*
 * Tears down one run of the game and starts the next. The scene's start first takes hold of the
 * surviving controller and sound component, then clears the singletons, destroys what it took hold
 * of, and asks for the game scene last. Objects owned by other libraries are cleared through hook
 * slots, called at fixed places among the direct calls.
 */
#include "flow/LoadGameManagerScene.h"

#include "board/DrawingRoutines.h"
#include "board/GameBoardUIElementCanvas.h"
#include "board/KaboomSprite.h"
#include "board/LevelData.h"
#include "board/LoadLevs.h"
#include "board/PlayFieldDrawObjects.h"
#include "board/Robot.h"
#include "board/Timing.h"
#include "flow/AudioManager.h"
#include "flow/BetweenGamesClass.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/MiloMenu.h"
#include "flow/PoemShow.h"
#include "foundation/MeshGLCoordinateStack.h"
#include "foundation/MeshPooling.h"
#include "platform/engine/SceneManager.h"

namespace {

void Run(const std::function<void()>& drop) {
  if (drop) drop();
}

}  // namespace

// The scene is built by code: its factory makes one object with this component, whose start does
// all the work.
void LoadGameManagerScene::Register() {
  eng::SceneManager::RegisterScene(SCENE_NAME, [] {
    eng::GameObject::Create("LoadGameManagerScene")->AddComponent<LoadGameManagerScene>();
  });
}

void LoadGameManagerScene::ForgetSceneSingletons() {
  PlayFieldDrawObjects::Drop();
  GameBoardUIElementCanvas::setAsNull();
  BetweenGamesClass::setAsNull();
  MiloMenu::setAsNull();
  DrawingRoutines::setAsNull();
  KaboomSprite::setAsNull();
  // The hook calls stand in sequence with the direct ones, so a new singleton needs a deliberate
  // place in this list.
  Run(hooks.LeaderboardManager);
  LevelData::setAsNull();
  LoadLevs::setAsNull();
  MeshGLCoordinateStack::setAsNull();
  MeshPooling::setAsNull();
  Run(hooks.NagsAndPoems);
  PoemShow::setAsNull();
  Run(hooks.PrefsPage);
  Run(hooks.ReviveHandler);
  Run(hooks.SocialTourney);
  Timing::setAsNull();
  Run(hooks.Tourney);
  Run(hooks.TutorialManager);
  Robot::setAsNull();
  Run(hooks.AdmobManager);
}

void LoadGameManagerScene::Start() {
  // Looked up without making one: a controller that is already gone stays gone.
  if (GameManager* gm = eng::GameObject::FindObjectOfType<GameManager>(true)) {
    gameManager = gm;
    gameManagerGO = gm->gameObject();
  }
  if (AudioManager* audio = eng::GameObject::FindObjectOfType<AudioManager>(true)) {
    audioManager = audio;
    audioManagerGO = audio->gameObject();
  }
  ForgetSceneSingletons();
  restartApp();
  eng::SceneManager::LoadSceneAsync(GameScene::SCENE_NAME);
}

// The controller is the gate: without one nothing is destroyed here, the sound component included.
// Past that, the two objects and the sound component are each checked on their own.
void LoadGameManagerScene::restartApp() {
  if (!gameManager) return;
  eng::Destroy(gameManager.get());
  if (eng::GameObject* go = gameManagerGO.get()) eng::Destroy(go);
  if (AudioManager* audio = audioManager.get()) eng::Destroy(audio);
  if (eng::GameObject* go = audioManagerGO.get()) eng::Destroy(go);
}
