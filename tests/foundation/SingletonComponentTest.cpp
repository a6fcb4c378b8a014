/*
 * Checks that a component type keeps one live instance across scene loads, and that Instance finds
 * an existing one or creates it. A headless backend advances the frames, while a registered scene
 * builds a new copy of the component on loading, so a second load produces a duplicate of the
 * survivor. Pointer comparisons and a count of live copies show which one remained.
 */
#include <gtest/gtest.h>

#include "foundation/SingletonComponent.h"
#include "platform/engine/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

class Controller : public SingletonComponent<Controller> {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

int LiveControllers() {
  int n = 0;
  // A found component that is already marked destroyed adds 0, so a duplicate awaiting removal
  // does not count as live.
  for (Controller* c : eng::GameObject::FindObjectsOfType<Controller>(true)) n += c->destroyed() ? 0 : 1;
  return n;
}

TEST(SingletonComponentTest, SurvivesSceneReloadAndItsLaterCopyIsDestroyed) {
  eng::HeadlessBackend app;
  eng::SceneManager::RegisterScene("Game", [] {
    eng::GameObject::Create("GameManager")->AddComponent<Controller>();
    eng::GameObject::Create("Board");
  });
  eng::SceneManager::LoadScene("Game");
  Controller* first = Controller::Instance();
  EXPECT_EQ(first->gameObject()->name(), "GameManager") << "the scene's own component is found";
  app.Step(2);

  eng::SceneManager::LoadScene("Game");
  app.Step();
  EXPECT_EQ(Controller::Instance(), first);
  EXPECT_EQ(LiveControllers(), 1);
  // Two steps before the reload and one after it give 3. A replacement instance would have started
  // again from 0.
  EXPECT_EQ(first->updates, 3) << "the survivor kept running across the load";
  EXPECT_EQ(eng::GameObject::Find("GameManager"), first->gameObject());
  EXPECT_NE(eng::GameObject::Find("Board"), nullptr);

  // After the survivor is destroyed, the next scene's copy becomes the instance.
  eng::Destroy(first->gameObject());
  app.Step();
  eng::SceneManager::LoadScene("Game");
  Controller* second = Controller::Instance();
  EXPECT_NE(second, nullptr);
  EXPECT_FALSE(second->destroyed());
  app.Step();
  EXPECT_EQ(LiveControllers(), 1);
}

TEST(SingletonComponentTest, InstanceWithNoneAnywhereCreatesAnObjectNamedAfterTheType) {
  eng::HeadlessBackend app;
  Controller* made = Controller::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "Controller");
  EXPECT_TRUE(made->gameObject()->keptAcrossLoads());
  EXPECT_EQ(Controller::Instance(), made);
}

}  // namespace
