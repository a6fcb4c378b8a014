#include <gtest/gtest.h>

#include "tests/flow/StartupTestSupport.h"

namespace {

using eng::KeyCode;

// The keys and buttons of a running game on the real controller: none of them may leave
// the player in a mode whose screen is not built (the routine would draw nothing and no
// key would lead out).
class UnbuiltScreens : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartReturningPlayer([this] { return InMenu(); });
    PlayerData::difficulty(DIFF_MEDIUM);
    gm->OnNewGameButtonClick();
    ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_PLAYGAME; }, 10), 0);
  }
  void Key(KeyCode key) {
    backend_->TapKey(key);
    backend_->Step(2);
  }
};

TEST_F(UnbuiltScreens, NoKeyOrButtonOfPlayOrPauseEntersAMissingScreen) {
  for (GameMode mode : {MODE_CHART, MODE_OPTIONS}) {
    if (gm->ModeScreenBuilt(mode)) continue;  // built since: its own tests cover it
    SCOPED_TRACE(GameModeName(mode));
    if (mode == MODE_CHART) {
      Key(KeyCode::C);
      EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
      Key(KeyCode::P);
      ASSERT_EQ(gm->Mode, MODE_PAUSE);
      Key(KeyCode::C);
      EXPECT_EQ(gm->Mode, MODE_PAUSE);
      gm->OnPauseShowGlompChartButtonClick();
      EXPECT_EQ(gm->Mode, MODE_PAUSE);
    } else {
      Key(KeyCode::P);
      ASSERT_EQ(gm->Mode, MODE_PAUSE);
      gm->OnPauseGamePreferencesButtonClick();
      EXPECT_EQ(gm->Mode, MODE_PAUSE);
    }
    // The pause screen still answers: the game goes on.
    backend_->Step(1);
    Key(KeyCode::Escape);
    EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
  }
}

}  // namespace
