// The re-layout mechanism and the controller's application commands on the headless engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/FlowWiring.h"
#include "flow/ScreenLayout.h"
#include "platform/core/Files.h"
#include "platform/engine/Engine.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

class ScreenLayoutTest : public FlowTest {};

// A placer runs when it is added and at every re-layout, with the frame's orientation; a
// minimised window places nothing; once its owner is gone the placer never runs again.
TEST_F(ScreenLayoutTest, PlacersRunUntilTheirOwnerGoes) {
  backend_->SetScreenSize(1340, 1000);
  backend_->Step(1);
  ScreenLayout layout;
  std::vector<std::string> runs;
  eng::GameObject* kept = eng::GameObject::Create("Kept");
  eng::GameObject* dropped = eng::GameObject::Create("Dropped");
  auto record = [&runs](const char* who) {
    return [&runs, who](const LayoutFrame& f) { runs.push_back(std::string(who) + (f.landscape ? " L" : " P")); };
  };
  layout.Add("kept", kept, record("kept"));
  layout.Add("dropped", dropped, record("dropped"));
  EXPECT_EQ(runs, (std::vector<std::string>{"kept L", "dropped L"}));

  runs.clear();
  layout.LayOut({false, 1330, 1000});
  EXPECT_EQ(runs, (std::vector<std::string>{"kept P", "dropped P"}));

  runs.clear();
  layout.LayOut({true, 0, 0});
  EXPECT_TRUE(runs.empty()) << "a minimised window";

  eng::Destroy(dropped);
  backend_->Step(1);
  runs.clear();
  layout.LayOut({true, 1340, 1000});
  EXPECT_EQ(runs, (std::vector<std::string>{"kept L"}));
  EXPECT_EQ(layout.Names(), std::vector<std::string>{"kept"});
}

// 1330 by 1000 is portrait (its ratio is not above 1.33) and 1340 by 1000 landscape.
TEST_F(ScreenLayoutTest, TheLandscapeLineLiesAboveFourToThree) {
  const struct {
    int width, height;
    bool landscape;
  } cases[] = {{1330, 1000, false}, {1340, 1000, true}, {1000, 1000, false}, {1920, 1080, true}, {1080, 1920, false}};
  RecordingGameManager& gm = StartRecordingController();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    backend_->SetScreenSize(c.width, c.height);
    backend_->Step(1);
    EXPECT_EQ(LayoutFrame::Current().landscape, c.landscape);
    EXPECT_EQ(gm.IsLandscape, c.landscape);
    EXPECT_EQ(DrawingRoutines::Instance().Landscape, c.landscape);
    EXPECT_EQ(gm.resolution[0], c.width);
  }
}

// A minimised window keeps the last layout and divides by nothing; the window's return
// lays everything out again.
TEST_F(ScreenLayoutTest, AMinimisedWindowSkipsTheReLayout) {
  RecordingGameManager& gm = StartRecordingController();
  backend_->SetScreenSize(1920, 1080);
  backend_->Step(1);
  int placed = 0;
  gm.screenLayout.Add("counter", gm.gameObject(), [&placed](const LayoutFrame&) { ++placed; });
  placed = 0;
  analytics_->Clear();
  backend_->SetScreenSize(0, 0);
  backend_->Step(3);
  EXPECT_EQ(placed, 0);
  EXPECT_TRUE(analytics_->Events("orientation_change").empty());
  EXPECT_EQ(gm.resolution[0], 1920);
  EXPECT_TRUE(gm.IsLandscape);
  backend_->SetScreenSize(720, 1280);
  backend_->Step(1);
  EXPECT_EQ(placed, 1);
  EXPECT_FALSE(gm.IsLandscape);
  EXPECT_EQ(analytics_->Events("orientation_change").size(), 1u);
}

class AppActions : public ShellTest {};

// Reloading the menu before the privacy policy was accepted leaves the game at its title;
// once accepted, the start-up runs again into the menu.
TEST_F(AppActions, ReloadMenuRunsTheStartUpAgainOnlyAfterThePrivacyPolicy) {
  StartReturningPlayer([this] { return InMenu(); });
  PlayerData::AcceptedPrivacyPolicy(false);
  gm->reloadMenu();
  backend_->Step(5);
  EXPECT_EQ(gm->Mode, MODE_SHOWTITLE);

  PlayerData::AcceptedPrivacyPolicy(true);
  analytics_->Clear();
  gm->reloadMenu();
  EXPECT_EQ(gm->Mode, MODE_STARTUP);
  EXPECT_EQ(gm->touchGesturesSimplified.trackingMask, GestureType::Tap);
  int startUpViews = 0;
  for (const auto& r : analytics_->Records())
    startUpViews += r.kind == plat::AnalyticsRecord::Kind::ScreenView && r.name == "start_up";
  EXPECT_EQ(startUpViews, 1) << "the start-up screen is reported again";
  ASSERT_GE(RunUntil([this] { return InMenu(); }, 5), 0);
}

// A game under way when the menu is reloaded is kept in the saved-game file.
TEST_F(AppActions, ReloadMenuMidGameKeepsTheGame) {
  GameManager::InstallSavedGameHooks();
  StartReturningPlayer([this] { return InMenu(); });
  gm->OnNewGameButtonClick();
  ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_PLAYGAME; }, 5), 0);
  gm->reloadMenu();
  EXPECT_TRUE(plat::FileExists(GameManager::SavedGamePath()));
  ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_BETWEENGAMES || gm->PlainInfoWindowOpen(); }, 5), 0);
}

}  // namespace
