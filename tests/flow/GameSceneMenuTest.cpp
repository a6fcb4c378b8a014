/*
 * Plays a Medium game in the real game scene, ends it through the keyboard and inspects the draw
 * list of the menu that follows. The checks lean on the order of that list: a later item is
 * painted over an earlier one, so the ground of the menu must come after the items of the board.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FlowTestSupport.h"
#include "flow/GameScene.h"
#include "foundation/PlayerData.h"
#include "platform/engine/SceneManager.h"

namespace {

class GameSceneMenu : public FlowTest {
 protected:
  // The controller is looked up again after each step, because the scene may not have one in the
  // first frames. A mode that is not reached within 2000 frames gives nullptr, which fails the
  // caller's assertion instead of hanging the run.
  GameManager* StepUntil(GameMode mode) {
    for (int frame = 0; frame < 2000; ++frame) {
      backend_->Step(1);
      GameManager* gm = eng::GameObject::FindObjectOfType<GameManager>();
      if (gm != nullptr && gm->Mode == mode) return gm;
    }
    return nullptr;
  }
};

// The board of the ended game stays in the scene (balls, robot, aiming line); the menu's
// ground is painted over all of it and over the whole window.
TEST_F(GameSceneMenu, TheMenuCoversTheBoardOfTheLastGame) {
  PlayerData::AcceptedPrivacyPolicy(true);
  PlayerData::difficulty(DIFF_MEDIUM);
  GameScene::Register();
  ASSERT_TRUE(eng::SceneManager::LoadScene(GameScene::SCENE_NAME));
  GameManager* gm = StepUntil(MODE_BETWEENGAMES);
  ASSERT_NE(gm, nullptr);
  gm->OnNewGameButtonClick();
  ASSERT_NE(StepUntil(MODE_PLAYGAME), nullptr);
  backend_->Step(30);
  gm->keyup(eng::KeyCode::E);  // "Really end this game?"
  gm->keyup(eng::KeyCode::Y);
  ASSERT_NE(StepUntil(MODE_BETWEENGAMES), nullptr);
  backend_->Step(2);

  const eng::DrawList& frame = backend_->LastFrame();
  const auto& items = frame.items;
  const auto ground =
      std::find_if(items.begin(), items.end(), [](const eng::DrawItem& i) { return i.name == "MenuBackground"; });
  ASSERT_NE(ground, items.end());
  EXPECT_EQ(ground->color.a, 1.0f);
  // The bounds start inverted so that the first vertex replaces all four. A ground without
  // vertices would keep left at 1e9 and fail the first check.
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (const eng::DrawVertex& v : ground->vertices) {
    left = std::min(left, v.position.x), right = std::max(right, v.position.x);
    top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
  }
  EXPECT_LE(left, 0.0f);
  EXPECT_LE(top, 0.0f);
  EXPECT_GE(right, static_cast<float>(frame.screenWidth));
  EXPECT_GE(bottom, static_cast<float>(frame.screenHeight));

  int boardItems = 0;
  // Overlay items may follow the ground; anything else after it would show through the menu.
  for (auto it = ground + 1; it != items.end(); ++it)
    if (!it->overlay) ADD_FAILURE() << it->name << " of the play field is painted over the menu";
  for (auto it = items.begin(); it != ground; ++it) boardItems += it->overlay ? 0 : 1;
  EXPECT_GT(boardItems, 0);  // the board is still there underneath
}

}  // namespace
