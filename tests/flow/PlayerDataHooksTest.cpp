#include <gtest/gtest.h>

#include "board/LoadLevs.h"
#include "flow/FlowWiring.h"
#include "flow/Prefs.h"
#include "platform/core/PreferenceStore.h"
#include "platform/engine/Engine.h"
#include "tests/flow/FlowTestSupport.h"

namespace {

class PlayerDataHooks : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    flow::InstallHooks();
  }
  void TearDown() override {
    PlayerData::Hooks::LandscapeZoomModeChanged = nullptr;
    PlayerData::Hooks::JourneyStage = nullptr;
    PlayerData::Hooks::UpdateIsDifficultyLocked = nullptr;
    PlayerData::Hooks::ChallengeRewardCheckRequested = nullptr;
    Prefs::Reset();
    FlowTest::TearDown();
  }
};

// A new zoom mode is reported with the controller's view of the screen and lays the screen
// out again at once, without waiting for the next frame to notice anything.
TEST_F(PlayerDataHooks, ANewZoomModeIsReportedAndReLaysOutTheScreen) {
  remote_->SetRemoteValue("EnableZoom", true);
  RecordingGameManager& gm = StartRecordingController();
  eng::Engine::Get().screen().SetSize(1920, 1080);  // turned, not yet seen by a frame
  ASSERT_FALSE(gm.IsLandscape);
  PlayerData::LandscapeZoomMode(ZOOM1);
  EXPECT_TRUE(gm.IsLandscape);
  EXPECT_EQ(gm.resolution[0], 1920);
  EXPECT_EQ(gm.resolution[1], 1080);
  const auto events = analytics_->Events("landscape_zoom_clicked");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(std::get<std::int64_t>(events[0].params.at(0).second), ZOOM1);

  // With the remote switch off the mode reads, and is reported, as none.
  remote_->SetRemoteValue("EnableZoom", false);
  PlayerData::LandscapeZoomMode(ZOOM2);
  const auto later = analytics_->Events("landscape_zoom_clicked");
  ASSERT_EQ(later.size(), 2u);
  EXPECT_EQ(std::get<std::int64_t>(later[1].params.at(0).second), NONE);
}

// Journey keeps the fire button where the player put it for the difficulty of its stage.
TEST_F(PlayerDataHooks, JourneyFireZoneKeysFollowTheStage) {
  PlayerData::difficulty(DIFF_JOURNEY);
  const struct {
    int stage;
    const char* key;
  } cases[] = {{0, "FirezoneXPortrait_0"}, {2, "FirezoneXPortrait_2"}, {4, "FirezoneXPortrait_4"},
               {6, "FirezoneXPortrait_4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    LoadLevs::Instance().CurrLevel = c.stage;
    PlayerData::FirezoneXPortrait(0.25f + static_cast<float>(c.stage));
    EXPECT_FLOAT_EQ(plat::GetPreferenceStore().GetFloat(c.key), 0.25f + static_cast<float>(c.stage));
  }
}

// Choosing a difficulty brings the menu's challenge cache to that difficulty's stored
// challenge, and a collected amount raises the cache's reward check.
TEST_F(PlayerDataHooks, TheChallengeCacheFollowsTheDifficultyAndTheCollectedAmount) {
  PlayerData::GlompChallengeCompletedSet(DIFF_EVIL, true);
  Prefs::IsDifficultyLocked = true;
  PlayerData::difficulty(DIFF_EVIL);
  EXPECT_TRUE(Prefs::GlompChallengeCompleted);
  EXPECT_FALSE(Prefs::IsDifficultyLocked);
  PlayerData::difficulty(DIFF_EASY);
  EXPECT_FALSE(Prefs::GlompChallengeCompleted);

  Prefs::GlompChallengeCheckIfNeedToGiveReward = false;
  PlayerData::GlompChallengeAmountCollectedSet(DIFF_EASY, 3);
  EXPECT_TRUE(Prefs::GlompChallengeCheckIfNeedToGiveReward);
}

}  // namespace
