/*
 * Starts a game from the menu and checks when the rotate-phone hint comes up, and that dismissing
 * it leads to exactly one playable level. ToHint brings a returning player to the waiting hint; a
 * case then sends its input through the backend, and UntilReadyToFire steps until the level can be
 * played. Shots and recorded screen views are counted afterwards, so an input handled twice, or
 * passed on to the gun, shows up as a wrong number. The second test varies the conditions that
 * decide whether the hint appears at all.
 */
#include <gtest/gtest.h>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

using eng::KeyCode;

// A first Easy game in portrait: the new-game button leads to the rotate-phone hint, and
// each way of dismissing it must start the level.
class RotatePhoneHint : public ShellTest {
 protected:
  void ToHint() {
    StartReturningPlayer([this] { return InMenu(); });
    PlayerData::difficulty(DIFF_EASY);
    ASSERT_FALSE(PlayerData::LandscapeAnimationShown());
    // The flag checked above must still be unset, or this press would go straight to play.
    gm->StartNewGameButton->Press();
    backend_->Step(1);
    ASSERT_EQ(gm->Mode, MODE_DO_NOTHING);
    ASSERT_TRUE(Shown(gm->RotatePhoneHint));
  }
  // Frames until the gun is loaded and ready, or -1.
  int UntilReadyToFire() {
    for (int frame = 0; frame < 300; ++frame) {
      // Play mode alone is not enough: a shot also needs a live glomp in the gun and the launch
      // flag. Being ready at once returns 0, which is why the caller accepts 0 and refuses -1.
      if (gm->Mode == MODE_PLAYGAME && gm->GlompInGunReadyToBeFiredAndNotDead() && Timing::Instance().ReadyToLaunch)
        return frame;
      backend_->Step(1);
    }
    return -1;
  }
  // Screen views of play, one per level started.
  int PlayScreenViews() const {
    int n = 0;
    for (const auto& r : analytics_->Records())
      if (r.kind == plat::AnalyticsRecord::Kind::ScreenView && r.name.rfind("play_game_", 0) == 0) ++n;
    return n;
  }
  eng::Vector2 ButtonCentre() const {
    // Worked out at each call, because the cases below are built before their round has a menu and
    // a button to measure.
    return gm->RotatePhoneHintDismissButton->gameObject()->rectTransform()->ScreenRect().center();
  }
};

TEST_F(RotatePhoneHint, EveryDismissalStartsTheLevelOnceAndTheHintIsNotShownAgain) {
  struct Case {
    const char* how;
    std::function<void()> dismiss;
  };
  const std::vector<Case> cases = {
      {"click on OK", [this] { backend_->Click(ButtonCentre()); }},
      {"tap on OK",
       [this] {
         backend_->TouchBegin(0, ButtonCentre());
         backend_->TouchEnd(0, ButtonCentre(), 2);
       }},
      {"tap beside the button",
       [this] {
         // Moves 400 along y only, so the tap misses the button and the sheet itself has to take
         // it.
         const eng::Vector2 at{ButtonCentre().x, ButtonCentre().y + 400};
         backend_->TouchBegin(0, at);
         backend_->TouchEnd(0, at, 2);
       }},
      {"click on the sheet's corner", [this] { backend_->Click({20, 20}); }},
      {"enter key", [this] { backend_->TapKey(KeyCode::Return); }},
      {"back key", [this] { backend_->TapKey(KeyCode::Escape); }},
      {"button and key in one frame",
       [this] {
         // No step is asked for between click and key; if both were acted on, two screen views
         // would be counted below.
         backend_->Click(ButtonCentre());
         backend_->TapKey(KeyCode::Return);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Fresh(c, &cases.front());
    ToHint();
    c.dismiss();
    backend_->Step(4);
    EXPECT_FALSE(Shown(gm->RotatePhoneHint));
    EXPECT_TRUE(PlayerData::LandscapeAnimationShown());
    ASSERT_GE(UntilReadyToFire(), 0) << GameModeName(gm->Mode);
    EXPECT_EQ(gm->GlompsUsed, 0) << "the dismissing press is not a shot";
    EXPECT_EQ(PlayScreenViews(), 1) << "one level";

    // The first tap on the field fires, and the next game goes straight to its level.
    const eng::Rect area = eng::Screen::safeArea();
    backend_->Click({area.width / 2, area.height / 2});
    backend_->Step(6);
    EXPECT_EQ(gm->GlompsUsed, 1);
  }
}

TEST_F(RotatePhoneHint, OnlyAFirstEasyGameInPortraitShowsIt) {
  struct Case {
    const char* what;
    Difficulty difficulty;
    bool landscape, shownBefore, hint;
  };
  // Each later row differs from the first in one condition, so a failing row names the condition
  // that was ignored.
  const std::vector<Case> cases = {
      {"Easy, portrait, first time", DIFF_EASY, false, false, true},
      {"Easy, portrait, seen", DIFF_EASY, false, true, false},
      {"Easy, landscape", DIFF_EASY, true, false, false},
      {"Medium, portrait", DIFF_MEDIUM, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh(c, &cases.front());
    if (c.landscape) backend_->SetScreenSize(1920, 1080);
    StartReturningPlayer([this] { return InMenu(); });
    PlayerData::difficulty(c.difficulty);
    PlayerData::LandscapeAnimationShown(c.shownBefore);
    gm->StartNewGameButton->Press();
    backend_->Step(1);
    EXPECT_EQ(gm->Mode, c.hint ? MODE_DO_NOTHING : MODE_PLAYGAME) << GameModeName(gm->Mode);
    EXPECT_EQ(Shown(gm->RotatePhoneHint), c.hint);
    // Other keys leave the hint waiting.
    backend_->TapKey(KeyCode::P);
    backend_->TapKey(KeyCode::C, 1);
    backend_->Step(3);
    // Without the hint the same keys go to a running game, whose mode is not checked again.
    if (c.hint) {
      EXPECT_EQ(gm->Mode, MODE_DO_NOTHING);
    }
  }
}

}  // namespace
