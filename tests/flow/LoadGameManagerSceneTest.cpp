#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "board/KaboomSprite.h"
#include "flow/GameScene.h"
#include "flow/LoadGameManagerScene.h"
#include "foundation/PlayerData.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"

namespace {

class LoadGameManagerSceneTest : public FlowTest {
 protected:
  // Steps until a controller of the game scene shows the menu.
  GameManager* StepToMenu() {
    for (int frame = 0; frame < 2000; ++frame) {
      backend_->Step(1);
      GameManager* gm = eng::GameObject::FindObjectOfType<GameManager>();
      if (gm != nullptr && gm->Mode == MODE_BETWEENGAMES) return gm;
    }
    return nullptr;
  }

  // A new game from the menu and one tap on the play field; the shots fired.
  int PlayOneShot(GameManager& gm) {
    gm.OnNewGameButtonClick();
    for (int frame = 0; frame < 300 && !(gm.Mode == MODE_PLAYGAME && gm.GlompInGunReadyToBeFiredAndNotDead() &&
                                         Timing::Instance().ReadyToLaunch);
         ++frame)
      backend_->Step(1);
    const eng::Rect area = eng::Screen::safeArea();
    backend_->Click({area.width / 2, area.height / 2});
    backend_->Step(6);
    return gm.GlompsUsed;
  }
};

// A restart in the middle of a game: the controller, the sound component and every
// process-wide object of the run are made anew, the stored values stay, and the new scene
// plays (a singleton left pointing into the old scene would fault here under the sanitizer).
TEST_F(LoadGameManagerSceneTest, RestartRebuildsTheRunAndTheNewScenePlays) {
  PlayerData::AcceptedPrivacyPolicy(true);
  PlayerData::difficulty(DIFF_MEDIUM);
  PlayerData::MagicFrequency(0);
  GameScene::Register();
  ASSERT_TRUE(eng::SceneManager::LoadScene(GameScene::SCENE_NAME));
  GameManager* first = StepToMenu();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(PlayOneShot(*first), 1);
  const int played = PlayerData::GamesPlayed();

  eng::Ref<GameManager> oldController = first;
  eng::Ref<AudioManager> oldSound = eng::GameObject::FindObjectOfType<AudioManager>();
  ASSERT_TRUE(oldSound);
  KaboomSprite::Instance().drot = 7;  // a mark on one of the run's objects
  first->restartApp();
  EXPECT_TRUE(first->destroyingGameManager);

  GameManager* second = StepToMenu();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(oldController);
  EXPECT_FALSE(oldSound);
  EXPECT_EQ(eng::GameObject::FindObjectsOfType<GameManager>(true).size(), 1u);
  EXPECT_EQ(eng::GameObject::FindObjectsOfType<AudioManager>(true).size(), 1u);
  EXPECT_EQ(KaboomSprite::Instance().drot, 0);
  EXPECT_EQ(PlayerData::GamesPlayed(), played);
  EXPECT_TRUE(PlayerData::AcceptedPrivacyPolicy());

  EXPECT_EQ(PlayOneShot(*second), 1);
  EXPECT_EQ(PlayerData::GamesPlayed(), played + 1);
}

// A restart scene loaded after the controller has gone only loads the game scene again.
TEST_F(LoadGameManagerSceneTest, WithoutAControllerTheGameSceneStillLoads) {
  PlayerData::AcceptedPrivacyPolicy(true);
  GameScene::Register();
  ASSERT_TRUE(eng::SceneManager::LoadScene(LoadGameManagerScene::SCENE_NAME));
  backend_->Step(2);
  EXPECT_EQ(eng::SceneManager::ActiveSceneName(), GameScene::SCENE_NAME);
  EXPECT_NE(StepToMenu(), nullptr);
}

}  // namespace
