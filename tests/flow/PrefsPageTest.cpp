/*
 * Checks what the preferences page displays for given stored settings. A test writes to
 * PlayerData, opens the page over a paused game and runs one frame, in which the labels and
 * toggles are filled in from the store. Changes made while the page is open therefore show after
 * the next frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/PrefsPage.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

// The preferences page over a paused game on the real scene, refreshed by its mode.
class PrefsPageTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartReturningPlayer([this] { return InMenu(); });
  }
  void ShowPage() {
    gm->SetMode(MODE_OPTIONS, SET_OLD_MODE_TO_NEW_MODE, MODE_PAUSE);
    // The frame does the refresh, so settings must be stored before this helper is called.
    backend_->Step(1);
    // A fatal assertion in a helper leaves the helper only; the calling test continues.
    ASSERT_EQ(gm->Mode, MODE_OPTIONS);
  }
};

TEST_F(PrefsPageTest, SoundOffGreysTheVolumeAndLocksItsButtonsButShowsTheStoredVolume) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    PlayerData::SoundOn(on);
    PlayerData::SoundVolume(35);
    ShowPage();
    EXPECT_TRUE(Shown(gm->PrefsContainer));
    EXPECT_FALSE(Shown(gm->MenuScreen));
    EXPECT_EQ(gm->PrefsVolumeText->text(), "Volume: 35");
    // Greying affects the colour alone: the text keeps the stored 35 while sound is off.
    const eng::Color expected = on ? eng::Color{1, 1, 1, 1} : eng::Color{0.3f, 0.3f, 0.3f, 1};
    EXPECT_EQ(gm->PrefsVolumeText->color, expected);
    EXPECT_EQ(gm->VolumeUpButton->interactable, on);
    EXPECT_EQ(gm->VolumeDownButton->interactable, on);
    // The label names what a press will do, not the current state.
    EXPECT_EQ(gm->PrefsSoundToggleButtonText->text(), on ? "Turn Off Sound" : "Turn On Sound");
  }
}

TEST_F(PrefsPageTest, EachFrequencyHasItsLabelAndStrayValuesReadAsTheNearest) {
  // Values above 4 read as 4 and values below 0 as 0, so a label can be found for whatever number
  // is stored.
  const struct {
    int stored;
    const char* label;
  } cases[] = {{0, "Never (0%)"},        {1, "Very Rare (0.25%)"}, {2, "Rare (1%)"},
               {3, "Common (5%)"},       {4, "Ridiculous (20%)"},  {5, "Ridiculous (20%)"},
               {INT32_MAX, "Ridiculous (20%)"}, {-1, "Never (0%)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Written straight to the store, as an edited preference file would hold it.
    PlayerData::MagicFrequency(c.stored);
    ShowPage();
    EXPECT_EQ(gm->PrefsMagicGlompFrequencyText->text(), c.label);
  }
}

TEST_F(PrefsPageTest, TheOtherControlsFollowTheStoredSettingsEveryFrame) {
  PlayerData::GameSpeed(1.0f);
  PlayerData::MinimumFramePeriod(25);
  PlayerData::EvilJourney(true);
  PlayerData::UseSmallGlompGraphics(2);
  ShowPage();
  // The speed is written with two decimals, so 1.0 becomes 1.00.
  EXPECT_EQ(gm->PrefsGameSpeedText->text(), "Game Speed:   1.00");
  EXPECT_EQ(gm->PrefsFrameDelayTextText->text(), "Frame Delay: 25");
  EXPECT_TRUE(gm->PrefsEvilJourneyToggle->isOn());
  // The stored 2 lights the small toggle alone; 0, set further down, lights the automatic one.
  EXPECT_FALSE(gm->PrefsAutoUseBigSmallGlompGraphicsToggle->isOn());
  EXPECT_FALSE(gm->PrefsUseBigGlompGraphicsToggle->isOn());
  EXPECT_TRUE(gm->PrefsUseSmallGlompGraphicsToggle->isOn());
  // A setting changed elsewhere shows on the next frame; ask-about-cheese always reads off.
  PlayerData::EvilJourney(false);
  PlayerData::UseSmallGlompGraphics(0);
  // Switched on by hand first, so that reading it as off after the frame proves the frame reset
  // it.
  gm->PrefsAskAboutCheeseToggle->SetIsOnWithoutNotify(true);
  backend_->Step(1);
  EXPECT_FALSE(gm->PrefsEvilJourneyToggle->isOn());
  EXPECT_TRUE(gm->PrefsAutoUseBigSmallGlompGraphicsToggle->isOn());
  EXPECT_FALSE(gm->PrefsAskAboutCheeseToggle->isOn());
  // The page's OK button goes back to where the page was opened from.
  gm->PrefsOkButton->Press();
  EXPECT_EQ(gm->Mode, MODE_PAUSE);
  EXPECT_FALSE(Shown(gm->PrefsContainer));
}

}  // namespace
