#pragma once
// The whole game started up to its menu with the link handler installed, for the tools that
// hand links to a running game.
#include <gtest/gtest.h>

#include "flow/GameScene.h"
#include "online/GameLinks.h"
#include "platform/core/Clock.h"
#include "platform/engine/SceneManager.h"
#include "tests/flow/FlowTestSupport.h"

class GameAtMenuTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    GameLinks::InstallHooks();
    PlayerData::AcceptedPrivacyPolicy(true);
    // Already here today: the daily reward does not hold the way to the menu.
    PlayerData::LastActiveDate(plat::GetClock().UtcNow());
    GameScene::Register();
    ASSERT_TRUE(eng::SceneManager::LoadScene(GameScene::SCENE_NAME));
    for (int frame = 0; frame < 2000 && gm_ == nullptr; ++frame) {
      backend_->Step(1);
      GameManager* gm = eng::GameObject::FindObjectOfType<GameManager>();
      if (gm != nullptr && gm->Mode == MODE_BETWEENGAMES) gm_ = gm;
    }
    ASSERT_NE(gm_, nullptr);
  }
  void TearDown() override {
    if (GameManager::hooks.DetachDynamicLinkHandler) GameManager::hooks.DetachDynamicLinkHandler();
    GameManager::shellHooks.HandleDeepLink = nullptr;
    GameLinks::Decipher = nullptr;
    FlowTest::TearDown();
  }
  GameManager* gm_ = nullptr;
};
