/*
 * Runs a real game up to play mode, opens the aim controls from the pause screen and checks the
 * gyro and fire-button toggles, the sensitivity overlay and the dragging of the fire button. Input
 * goes in as key taps, button presses and pointer moves, and frames are stepped so that the game
 * picks it up. Results are read from three places that can differ: the live game state, the stored
 * player data and the analytics log. The drag tests build on the same start but work on the fire
 * button in the running game.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/AimControlsScreen.h"
#include "flow/ClickAndDragTouchScript.h"
#include "foundation/DeviceRotation.h"
#include "platform/engine/Screen.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

class AimControls : public ShellTest {
 protected:
  // Each test starts in a running game, because the aim controls are reached through its pause
  // screen. RunUntil gives a negative value when the mode is not reached in time.
  void SetUp() override {
    ShellTest::SetUp();
    StartReturningPlayer([this] { return InMenu(); });
    gm->OnNewGameButtonClick();
    ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_PLAYGAME; }, 10), 0);
    screen = gm->aimControlsScreen.get();
    ASSERT_NE(screen, nullptr);
  }
  // The tap is only queued; the step makes the game read it.
  void Key(eng::KeyCode key) {
    backend_->TapKey(key);
    backend_->Step(1);
  }
  // Finds the button by its object name, so the panel that holds it has to be open first.
  static void Press(const std::string& name) {
    eng::GameObject* object = eng::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<eng::Button>()->Press();
  }
  void OpenFromPause() {
    Key(eng::KeyCode::Escape);
    ASSERT_EQ(gm->Mode, MODE_PAUSE);
    Press("PauseControlButton");
  }
  void OpenOverlay() {
    OpenFromPause();
    Press("AdjustSensitivityButton");
  }
  // Reads the first parameter of the latest such event. -1 means that none was sent, which cannot
  // be confused with the 0 and 1 of a toggle.
  std::int64_t LastValue(const std::string& event) const {
    const auto events = analytics_->Events(event);
    return events.empty() ? -1 : std::get<std::int64_t>(events.back().params.at(0).second);
  }
  // Owned by the game manager; this is a plain view of it.
  AimControlsScreen* screen = nullptr;
};

TEST_F(AimControls, GyroButtonIsOfferedOnlyWithAGyroscopeAndSwitchesGyroAiming) {
  OpenFromPause();
  EXPECT_FALSE(DeviceRotation::HasGyroscope()) << "a desktop has no gyroscope";
  EXPECT_FALSE(Shown(screen->GyroButton->gameObject()));
  EXPECT_EQ(DeviceRotation::GetLandscapeSteeringWheelRotation(), 0);
  screen->HideAimControlsScreen();

  // The button's visibility is decided when the screen opens, hence the screen is hidden, the
  // gyroscope switched on and the screen opened again.
  backend_->SetGyro(true, {0, 0, 1});
  PlayerData::UseGyroToAim(false);
  Press("PauseControlButton");
  ASSERT_TRUE(Shown(screen->GyroButton->gameObject()));
  EXPECT_EQ(screen->GyroButtonText->text(), "Turn On Gyro Aim");
  Press("GyroButton");
  EXPECT_TRUE(PlayerData::UseGyroToAim());
  EXPECT_EQ(screen->GyroButtonText->text(), "Turn Off Gyro Aim");
  EXPECT_EQ(LastValue("toggle_gyro"), 1);
  Press("GyroButton");
  EXPECT_FALSE(PlayerData::UseGyroToAim());
  EXPECT_EQ(LastValue("toggle_gyro"), 0);
}

TEST_F(AimControls, FireButtonToggleExplainsTheButtonWhenSwitchedOn) {
  PlayerData::FirezoneEnabled(false);
  OpenFromPause();
  EXPECT_EQ(screen->FireButtonText->text(), "Turn On Fire Button");
  Press("FireButton");
  EXPECT_TRUE(PlayerData::FirezoneEnabled());
  EXPECT_EQ(screen->FireButtonText->text(), "Turn Off Fire Button");
  ASSERT_TRUE(Shown(gm->InfoContainerTextMesh));
  EXPECT_EQ(gm->InfoLabelTextMesh->text(), AimControlsScreen::FIRE_ZONE_HINT_TEXT);
  EXPECT_EQ(gm->InfoOkButtonTextTextMesh->text(), "OK");
  EXPECT_EQ(LastValue("toggle_firezone"), 1);

  // Escape answers the hint first, then closes the aim controls, then resumes.
  Key(eng::KeyCode::Escape);
  EXPECT_FALSE(Shown(gm->InfoContainerTextMesh));
  EXPECT_TRUE(gm->AimControlsShowing());
  // Works without reopening anything, since Escape closed just the hint. Switching off shows no
  // hint.
  Press("FireButton");
  EXPECT_FALSE(PlayerData::FirezoneEnabled());
  EXPECT_EQ(screen->FireButtonText->text(), "Turn On Fire Button");
  EXPECT_FALSE(Shown(gm->InfoContainerTextMesh));
  EXPECT_EQ(LastValue("toggle_firezone"), 0);
}

TEST_F(AimControls, SensitivityOverlayAppliesAtOnceAndStoresOnlyOnDone) {
  // The stored and live values are set separately, as the test goes on to check that they drift
  // apart until Done.
  PlayerData::AimSensitivity(1.0f);
  gm->AimSensitivity = 1.0f;
  OpenOverlay();
  EXPECT_EQ(gm->Mode, MODE_ADJUST_AIM_SENSITIVITY);
  EXPECT_TRUE(screen->SensitivityOverlayShowing());
  // The overlay replaces the aim controls instead of lying on top of them.
  EXPECT_FALSE(gm->AimControlsShowing());
  EXPECT_EQ(analytics_->Events("open_aim_sensitivity").size(), 1u);
  backend_->Step(1);
  EXPECT_FALSE(Shown(gm->PauseSign)) << "the live game shows under the overlay";
  EXPECT_EQ(screen->AimSensitivitySlider->value(), 1.0f);

  screen->AimSensitivitySlider->value(1.5f);
  EXPECT_EQ(gm->AimSensitivity, 1.5f);
  // Dividing or scaling by a sensitivity of zero would freeze aiming, so the last usable value,
  // 1.5, stays in force.
  screen->AimSensitivitySlider->value(0);
  EXPECT_EQ(gm->AimSensitivity, 1.5f) << "a slider at 0 leaves the sensitivity as it was";
  EXPECT_EQ(PlayerData::AimSensitivity(), 1.0f) << "nothing is stored before Done";

  // Escape is Reset: 1 in use, nothing stored; Return is Done.
  screen->AimSensitivitySlider->value(1.7f);
  Key(eng::KeyCode::Escape);
  EXPECT_EQ(gm->AimSensitivity, 1.0f);
  EXPECT_EQ(screen->AimSensitivitySlider->value(), 1.0f);
  EXPECT_EQ(analytics_->Events("reset_aim_sensitivity").size(), 1u);
  screen->AimSensitivitySlider->value(1.25f);
  Key(eng::KeyCode::Return);
  EXPECT_EQ(PlayerData::AimSensitivity(), 1.25f);
  EXPECT_EQ(gm->Mode, MODE_PLAYGAME) << "Done resumes the paused game";
  EXPECT_FALSE(screen->SensitivityOverlayShowing());
  const auto set = analytics_->Events("set_aim_sensitivity");
  ASSERT_EQ(set.size(), 1u);
  EXPECT_NEAR(std::get<double>(set[0].params.at(0).second), 1.25, 1e-6);

  // Reset and then Done stores 1.
  OpenOverlay();
  // The earlier round stored 1.25, so reading 1 afterwards proves that Done saved the reset value.
  Press("ResetSensitivityButton");
  Press("CloseSensitivityButton");
  EXPECT_EQ(PlayerData::AimSensitivity(), 1.0f);
  EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
}

// Losing focus while the overlay is open pauses again. The mode to resume must still be play, not
// the overlay's own mode, or Escape would bring the player back to an overlay that is already
// closed.
TEST_F(AimControls, FocusLossOverTheOverlayPausesToTheModeOfTheFirstPause) {
  OpenOverlay();
  ASSERT_EQ(gm->Mode, MODE_ADJUST_AIM_SENSITIVITY);
  GameBoard::AimInput in;
  in.gyroAiming = true;
  in.steeringWheelRotation = 0.05f;
  in.hasFocus = false;
  gm->MouseMove(in);
  ASSERT_EQ(gm->Mode, MODE_PAUSE);
  EXPECT_EQ(gm->PauseMode, MODE_PLAYGAME);
  EXPECT_FALSE(screen->SensitivityOverlayShowing());
  Key(eng::KeyCode::Escape);
  EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
}

// Adds a visible fire button at a known place, with pointer helpers that work in screen
// coordinates.
class FireButtonDrag : public AimControls {
 protected:
  void SetUp() override {
    AimControls::SetUp();
    PlayerData::FirezoneEnabled(true);
    PlayerData::FirezoneXPortrait(0);
    PlayerData::FirezoneYPortrait(0);
    // 7 and 9 are markers for the landscape place: a portrait drag that wrote to the wrong pair
    // would overwrite them.
    PlayerData::FirezoneXLandscape(7);
    PlayerData::FirezoneYLandscape(9);
    GlompSpace::RemoteConfigSettings::instance();
    zone = gm->Firezone.get();
    ASSERT_NE(zone, nullptr);
    GameBoardUIElementCanvas::Instance().ShowGoodieBar(true);
    // One step lets the layout and visibility settle before the button is measured.
    backend_->Step(1);
    ASSERT_TRUE(zone->activeInHierarchy());
  }
  eng::Vector2 Centre() const {
    const eng::Rect r = zone->rectTransform()->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // The anchored position is what gets stored, while Centre() gives the screen position the
  // pointer needs; the two must not be mixed.
  eng::Vector2 Anchored() const { return zone->rectTransform()->anchoredPosition(); }
  // Pointer down at `from`, held for `heldMillis` while it moves to `to`, then released.
  void Drag(eng::Vector2 from, eng::Vector2 to, int heldMillis) {
    backend_->MouseDown(from);
    backend_->Step(1, 16);
    // 250 ms gives 5 moves and 600 ms gives 12, evenly spaced up to `to`. Under 50 ms there are no
    // moves at all, so the division by `frames` is never reached with zero.
    const int frames = heldMillis / 50;
    for (int i = 1; i <= frames; ++i) {
      const float t = static_cast<float>(i) / frames;
      backend_->MouseMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      backend_->Step(1, 50);
    }
    backend_->MouseUp(to);
    backend_->Step(1, 16);
  }
  eng::GameObject* zone = nullptr;
};

// 250 ms is below the hold time, so even a long slide within it counts as a press. The stored
// place stays 0 as well.
TEST_F(FireButtonDrag, APressShorterThanTheHoldNeverMovesTheButton) {
  const eng::Vector2 start = Anchored();
  const eng::Vector2 c = Centre();
  Drag(c, {c.x - 200, c.y + 300}, 250);
  EXPECT_EQ(Anchored().x, start.x);
  EXPECT_EQ(Anchored().y, start.y);
  EXPECT_EQ(PlayerData::FirezoneXPortrait(), 0);
}

TEST_F(FireButtonDrag, AfterTheHoldTheButtonFollowsThePointerAndItsPlaceIsStoredForTheOrientation) {
  ASSERT_FALSE(DrawingRoutines::Instance().Landscape);
  const eng::Vector2 c = Centre();
  // 600 ms passes the hold time. The button's centre should end up where the pointer does, within
  // a pixel.
  Drag(c, {c.x - 200, c.y + 300}, 600);
  const eng::Vector2 now = Centre();
  EXPECT_NEAR(now.x, c.x - 200, 1);
  EXPECT_NEAR(now.y, c.y + 300, 1);
  EXPECT_EQ(PlayerData::FirezoneXPortrait(), Anchored().x);
  EXPECT_EQ(PlayerData::FirezoneYPortrait(), Anchored().y);
  EXPECT_EQ(PlayerData::FirezoneXLandscape(), 7) << "the other orientation's place stays";
  EXPECT_EQ(PlayerData::FirezoneYLandscape(), 9);

  // After release the pointer moves on its own without the button.
  const eng::Vector2 placed = Anchored();
  backend_->MouseMove({10, 10});
  backend_->Step(3, 50);
  EXPECT_EQ(Anchored().x, placed.x);

  // The re-layout puts it back at its stored place.
  zone->rectTransform()->anchoredPosition({0, 0});
  gm->onOrientaionChanged();
  EXPECT_EQ(Anchored().x, placed.x);
  EXPECT_EQ(Anchored().y, placed.y);
}

TEST_F(FireButtonDrag, ADraggedButtonStaysInsideTheCanvas) {
  const eng::Vector2 c = Centre();
  // The target lies far beyond the left and top edges. Only those two sides are checked, with half
  // a pixel allowed for rounding.
  Drag(c, {-500, 50000}, 600);
  const eng::Rect own = zone->rectTransform()->ScreenRect();
  const eng::Rect area = gm->Firezone->transform()->parent()->gameObject()->rectTransform()->ScreenRect();
  EXPECT_GE(own.x, area.x - 0.5f);
  EXPECT_LE(own.y + own.height, area.y + area.height + 0.5f);
}

TEST_F(FireButtonDrag, APressThatSlidesOntoTheButtonDoesNotMoveIt) {
  const eng::Vector2 start = Anchored();
  const eng::Vector2 c = Centre();
  const eng::Rect r = zone->rectTransform()->ScreenRect();
  // The pointer goes down 300 pixels above the button and ends at its centre. The time is long
  // enough for a drag, so what rules it out is where the press began.
  Drag({c.x, r.y + r.height + 300}, c, 600);
  EXPECT_EQ(Anchored().x, start.x);
  EXPECT_EQ(Anchored().y, start.y);
}

}  // namespace
