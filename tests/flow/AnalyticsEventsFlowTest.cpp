// The analytics events the flow sends, in their order, from a headless game scene. Every
// event here is also held against the catalogue as it is sent (CatalogueCheckedAnalytics).
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/AnalyticsHooks.h"
#include "foundation/AnalyticsComponent.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

class AnalyticsEventsFlow : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    flow::InstallAnalyticsHooks();
  }
  void TearDown() override {
    PlayerData::Hooks::LandscapeZoomModeChanged = nullptr;
    ShellTest::TearDown();
  }
  // The primary-service events since the last clear, without the mode reports.
  std::vector<std::string> Sent() const {
    std::vector<std::string> names;
    for (const auto& r : analytics_->Records())
      if (r.kind == plat::AnalyticsRecord::Kind::Event && r.name.rfind("set_mode", 0) != 0) names.push_back(r.name);
    return names;
  }
  static const plat::AnalyticsValue& Param(const plat::AnalyticsRecord& r, const std::string& name) {
    for (const auto& [k, v] : r.params)
      if (k == name) return v;
    static const plat::AnalyticsValue none;
    ADD_FAILURE() << r.name << " has no " << name;
    return none;
  }
  void Key(eng::KeyCode key) {
    backend_->TapKey(key);
    backend_->Step(1);
  }
  static void Press(const std::string& name) {
    eng::GameObject* object = eng::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<eng::Button>()->Press();
  }
};

TEST_F(AnalyticsEventsFlow, StartUpChecksTheDayAndReportsTheLayout) {
  StartReturningPlayer([this] { return InMenu(); });
  const auto sent = Sent();
  // The first check of a new install reaches the popup queue and marks day 0.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "ActiveOnDay0"), 1);
  EXPECT_NE(PlayerData::LastActiveDate(), 0);
  const auto layout = analytics_->Events("orientation_change");
  ASSERT_FALSE(layout.empty());
  EXPECT_EQ(std::get<double>(Param(layout.back(), "x")), gm->resolution_x);
  EXPECT_EQ(std::get<double>(Param(layout.back(), "y")), gm->resolution_y);
}

TEST_F(AnalyticsEventsFlow, AGamePlayedPausedToggledAndAbandoned) {
  StartReturningPlayer([this] { return InMenu(); });
  PlayerData::difficulty(DIFF_HARD);
  PlayerData::SoundOn(true);
  analytics_->Clear();
  gm->OnNewGameButtonClick();
  ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_PLAYGAME; }, 10), 0);
  const auto start = analytics_->Events("level_start");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(std::get<std::string>(Param(start[0], "level_name")), "DIFF_HARD_0");
  EXPECT_EQ(std::get<std::int64_t>(Param(start[0], "game_number_seed")), gm->GameNumber);
  EXPECT_EQ(std::get<std::string>(Param(start[0], "game_session_id")), gm->GameSessionId);

  analytics_->Clear();
  Key(eng::KeyCode::Escape);
  Press("PauseSoundToggleButton");
  Key(eng::KeyCode::Escape);
  Key(eng::KeyCode::Escape);
  Press("PauseEndGameButton");
  ASSERT_EQ(gm->Mode, MODE_QUESTION);
  gm->OnQuestionYesButtonClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"pause_game", "toggle_sound", "resume_paused_game", "pause_game",
                                              "end_game_click", "confirmed_abort_game"}));
  const auto sound = analytics_->Events("toggle_sound").at(0);
  EXPECT_EQ(std::get<std::int64_t>(Param(sound, "value")), 0);
  EXPECT_EQ(std::get<std::string>(Param(sound, "level_name")), "DIFF_HARD_0");
}

TEST_F(AnalyticsEventsFlow, ApplicationPauseAndQuitAreReportedFirst) {
  StartReturningPlayer([this] { return InMenu(); });
  analytics_->Clear();
  gm->OnApplicationPause(true);
  gm->OnApplicationPause(false);
  gm->OnApplicationQuit();
  const auto records = analytics_->Records();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front().name, "on_application_pause");
  EXPECT_EQ(Sent(), (std::vector<std::string>{"on_application_pause", "on_application_pause", "on_application_quit"}));
  const auto pauses = analytics_->Events("on_application_pause");
  EXPECT_EQ(std::get<std::int64_t>(Param(pauses[0], "paused")), 1);
  EXPECT_EQ(std::get<std::int64_t>(Param(pauses[1], "paused")), 0);
}

TEST_F(AnalyticsEventsFlow, StoredLandscapeZoomIsReportedAsReadBackThenLaidOut) {
  StartReturningPlayer([this] { return InMenu(); });
  analytics_->Clear();
  PlayerData::LandscapeZoomMode(ZOOM1);  // zoom is switched off remotely: reads back 0
  EXPECT_EQ(Sent(), (std::vector<std::string>{"landscape_zoom_clicked", "orientation_change"}));
  EXPECT_EQ(std::get<std::int64_t>(Param(analytics_->Events("landscape_zoom_clicked").at(0), "is_zoomed")), 0);
}

}  // namespace
