#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "board/KaboomSprite.h"
#include "flow/GameScene.h"
#include "foundation/PlayerData.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"

namespace {

class GameSceneGoldenGame : public FlowTest {
 protected:
  // The scene loaded and started up into the menu.
  GameManager* ToMenu() {
    PlayerData::AcceptedPrivacyPolicy(true);
    PlayerData::difficulty(DIFF_MEDIUM);
    PlayerData::MagicFrequency(0);
    GameScene::Register();
    EXPECT_TRUE(eng::SceneManager::LoadScene(GameScene::SCENE_NAME));
    for (int frame = 0; frame < 2000; ++frame) {
      backend_->Step(1);
      GameManager* gm = eng::GameObject::FindObjectOfType<GameManager>();
      if (gm != nullptr && gm->Mode == MODE_BETWEENGAMES) return gm;
    }
    return nullptr;
  }
};

TEST_F(GameSceneGoldenGame, ATapOnThePlayFieldFiresTheGun) {
  GameManager* gm = ToMenu();
  ASSERT_NE(gm, nullptr);
  gm->OnNewGameButtonClick();
  for (int frame = 0; frame < 300 && !(gm->Mode == MODE_PLAYGAME && gm->GlompInGunReadyToBeFiredAndNotDead() &&
                                       Timing::Instance().ReadyToLaunch);
       ++frame)
    backend_->Step(1);
  ASSERT_EQ(gm->GlompsUsed, 0);
  const eng::Rect area = eng::Screen::safeArea();
  backend_->Click({area.width / 2, area.height / 2});
  backend_->Step(6);
  EXPECT_EQ(gm->GlompsUsed, 1);
}

// The whole way through the scene: start-up into the menu, the new-game button, a numbered
// game played by a fixed script of gun angles, and the loss back out of play.
TEST_F(GameSceneGoldenGame, ScriptedGameEndsInItsGoldenModeAndScore) {
  PlayerData::AcceptedPrivacyPolicy(true);
  PlayerData::difficulty(DIFF_MEDIUM);
  PlayerData::MagicFrequency(0);
  GameScene::Register();
  ASSERT_TRUE(eng::SceneManager::LoadScene(GameScene::SCENE_NAME));

  GameManager* gm = nullptr;
  for (int frame = 0; frame < 2000; ++frame) {
    backend_->Step(1);
    gm = eng::GameObject::FindObjectOfType<GameManager>();
    if (gm != nullptr && gm->Mode == MODE_BETWEENGAMES) break;
  }
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->Mode, MODE_BETWEENGAMES) << GameModeName(gm->Mode);

  ASSERT_TRUE(gm->StartNewGameButton);
  gm->keyup(eng::KeyCode::N);  // presses the visible new-game button
  ASSERT_EQ(gm->Mode, MODE_NEWGAME);
  // A chosen number, as a link would give it, makes the board and the sequence golden.
  PlayerData::GameNumber(1234);
  PlayerData::UseGameNumber(true);
  backend_->Step(1);
  ASSERT_EQ(gm->Mode, MODE_PLAYGAME);
  EXPECT_EQ(gm->GameNumber, 1234);

  const float angles[] = {1.2f, 1.9f, 1.57f, 0.5f, 2.6f, 1.0f, 2.2f};
  int next = 0, shots = 0, used = gm->GlompsUsed;
  for (int frame = 0; frame < 100000; ++frame) {
    if (gm->Mode == MODE_MESSAGE) {
      backend_->TapKey(eng::KeyCode::Return);
    } else if (gm->Mode != MODE_PLAYGAME) {
      break;
    } else if (!gm->MouseClick && gm->GlompInGunReadyToBeFiredAndNotDead()) {
      gm->GunAngle = angles[next++ % std::size(angles)];
      gm->MouseClick = true;
    }
    backend_->Step(1, 30);
    if (gm->GlompsUsed != used) {
      used = gm->GlompsUsed;
      ++shots;
    }
  }
  EXPECT_EQ(GameModeName(gm->Mode), "MODE_POPUP_BEFORE_MENU");
  EXPECT_TRUE(gm->WeDied);
  EXPECT_EQ(shots, 29);
  EXPECT_EQ(gm->Score, 112);
}

}  // namespace
