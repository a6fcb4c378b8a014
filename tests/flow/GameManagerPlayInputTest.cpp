/*
 * Plays through the real scene to check how pointer input becomes aiming, a shot or a pause, and
 * how a new game is counted. InPlay loads the scene, waits for the menu, presses the new-game
 * button and waits again for play. The tests then send touch and mouse events together and read
 * the gun angle, the glomps used, the mode or the stored counts.
 */
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "flow/GameScene.h"
#include "foundation/PlayerData.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"

namespace {

// The controller's answers to the play step's input questions, through the real scene.
class GameManagerPlayInput : public FlowTest {
 protected:
  // A new game from the menu, with the gun loaded and ready.
  GameManager* InPlay() {
    PlayerData::AcceptedPrivacyPolicy(true);
    PlayerData::difficulty(DIFF_MEDIUM);
    PlayerData::MagicFrequency(0);
    GameScene::Register();
    EXPECT_TRUE(eng::SceneManager::LoadScene(GameScene::SCENE_NAME));
    GameManager* gm = nullptr;
    // The controller is looked up again each frame since it may not exist yet. The frame limit
    // keeps a start-up that never reaches the menu from hanging the test; the null result then
    // stops the caller at its ASSERT_NE.
    for (int frame = 0; frame < 2000 && !(gm && gm->Mode == MODE_BETWEENGAMES); ++frame) {
      backend_->Step(1);
      gm = eng::GameObject::FindObjectOfType<GameManager>();
    }
    if (!gm || gm->Mode != MODE_BETWEENGAMES) return nullptr;
    gm->OnNewGameButtonClick();
    // The mode alone isn't enough to go on: a tap is only a fair test once the gun is loaded and
    // the timing allows a launch.
    for (int frame = 0; frame < 300 && !(gm->Mode == MODE_PLAYGAME && gm->GlompInGunReadyToBeFiredAndNotDead() &&
                                         Timing::Instance().ReadyToLaunch);
         ++frame)
      backend_->Step(1);
    return gm->Mode == MODE_PLAYGAME ? gm : nullptr;
  }
  eng::Vector2 Centre() const {
    const eng::Rect area = eng::Screen::safeArea();
    return {area.width / 2, area.height / 2};
  }
};

TEST_F(GameManagerPlayInput, AQuickDragAimsWithoutFiringAndATapFires) {
  GameManager* gm = InPlay();
  ASSERT_NE(gm, nullptr);
  const float angle = gm->GunAngle;
  const eng::Vector2 from = Centre();
  const eng::Vector2 to{from.x + 300, from.y};
  // Down, across and up within 0.1 s: short enough for the clock's tap, too far for a tap.
  backend_->TouchBegin(0, from);
  backend_->MouseDown(from);
  backend_->TouchMove(0, to, 1);
  backend_->MouseMove(to, 1);
  backend_->TouchEnd(0, to, 2);
  backend_->MouseUp(to, 2);
  // Enough frames for a shot to show up if the drag had been taken as a tap.
  backend_->Step(8, 30);
  EXPECT_NE(gm->GunAngle, angle);
  EXPECT_EQ(gm->GlompsUsed, 0);

  // The same starting point without the 300-unit move must use exactly one glomp.
  backend_->Click(from);
  backend_->Step(8, 30);
  EXPECT_EQ(gm->GlompsUsed, 1);
}

TEST_F(GameManagerPlayInput, AimMovedWhileInTheBackgroundPausesTheGame) {
  GameManager* gm = InPlay();
  ASSERT_NE(gm, nullptr);
  // No resume follows, so the drag below arrives while the application still counts as paused.
  backend_->Pause();
  backend_->Step(1);
  const eng::Vector2 from = Centre();
  backend_->TouchBegin(0, from);
  backend_->MouseDown(from);
  backend_->TouchMove(0, {from.x + 40, from.y}, 1);
  backend_->MouseMove({from.x + 40, from.y}, 1);
  backend_->Step(3, 30);
  EXPECT_EQ(gm->Mode, MODE_PAUSE);
}

TEST_F(GameManagerPlayInput, EveryNewGameCountsAsPlayed) {
  const struct {
    int currentPlayer;
    int playerGames;  // games played counted for player 2
  } cases[] = {{0, 0}, {2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.currentPlayer);
    // Rebuilds the fixture by hand for each case. Both expect a total of 1, so counts carried over
    // from the first game would fail the second. The player is chosen after this and before the
    // game starts.
    TearDown();
    SetUp();
    PlayerData::CurrentPlayer(c.currentPlayer);
    GameManager* gm = InPlay();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(PlayerData::GamesPlayed(), 1);
    EXPECT_EQ(PlayerData::GamesPlayedDiffGet(DIFF_MEDIUM), 1);
    // Only the difficulty played may be counted.
    EXPECT_EQ(PlayerData::GamesPlayedDiffGet(DIFF_EASY), 0);
    EXPECT_EQ(PlayerData::PlayerGamesPlayedGet(2), c.playerGames);
    EXPECT_EQ(PlayerData::PlayerGamesPlayedDiffGet(2, DIFF_MEDIUM), c.playerGames);
  }
}

}  // namespace
