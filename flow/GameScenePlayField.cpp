// The play field the board draws into: the main camera the board's meshes are seen through.
#include "flow/GameScene.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

void GameScene::BuildPlayField() {
  auto* cameraObject = eng::GameObject::Create("Main Camera");
  cameraObject->tag("MainCamera");
  auto* camera = cameraObject->AddComponent<eng::Camera>();
  camera->orthographic = true;
  camera->backgroundColor = eng::Color{0, 0, 0, 1};
}
