// The analytics events the flow sends, in their order, from a headless game scene. Every
// event here is also held against the catalogue as it is sent (CatalogueCheckedAnalytics).
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>

#include "flow/AnalyticsHooks.h"
#include "flow/GameScene.h"
#include "platform/engine/SceneManager.h"
#include "foundation/AnalyticsComponent.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

// Steps a player through the shell with the analytics hooks installed and compares the recorded
// events by name, order and parameter.
class AnalyticsEventsFlow : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    flow::InstallAnalyticsHooks();
  }
  void TearDown() override {
    // The hook is static and would outlive the fixture, so it is cleared before the rest is torn
    // down.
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
  // Returns a reference into the record, so the record has to live as long as the result is used.
  // If the name is absent, the test is marked failed and an empty static value is returned, which
  // keeps the reference valid.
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
  // The last layout event is the one compared, as start-up may report more than one before the
  // resolution settles.
  EXPECT_EQ(std::get<double>(Param(layout.back(), "x")), gm->resolution_x);
  EXPECT_EQ(std::get<double>(Param(layout.back(), "y")), gm->resolution_y);
}

// The first Escape pauses, the sound button is pressed, the second Escape resumes and the third
// pauses again so that the game can be ended. The expected list follows those steps one by one,
// which also shows that no step reports twice.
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

  // Drops the start events, so the list below begins with the first pause.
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
  // Sound was switched on before the game, so the toggle reports 0.
  EXPECT_EQ(std::get<std::int64_t>(Param(analytics_->Events("toggle_sound").at(0), "value")), 0);
  // Every event of the game that names the level names this one.
  int named = 0;
  for (const auto& r : analytics_->Records())
    for (const auto& [k, v] : r.params)
      if (k == "level_name") {
        ++named;
        EXPECT_EQ(std::get<std::string>(v), "DIFF_HARD_0") << r.name;
      }
  EXPECT_GE(named, 6);  // three events, each to both services
}

// The aimer's value means "aimer on" on every difficulty, though Child stores the opposite.
TEST_F(AnalyticsEventsFlow, PauseTogglesReportTheNewValue) {
  StartReturningPlayer([this] { return InMenu(); });
  gm->OnNewGameButtonClick();
  ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_PLAYGAME; }, 10), 0);
  // The order matters for the two sound rows: sound starts on, the first press reports 0 and the
  // second, from that state, reports 1. Both aimer flags start false, which means off for Hard but
  // on for Child, so one press gives 1 and 0.
  const struct {
    Difficulty difficulty;
    const char* button;
    const char* event;
    std::int64_t value;
  } cases[] = {
      {DIFF_HARD, "PauseToggleAimerButton", "toggle_aimer", 1},  // UseAimer was off
      {DIFF_CHILD, "PauseToggleAimerButton", "toggle_aimer", 0},  // NoChildAimer was off
      {DIFF_HARD, "PauseSoundToggleButton", "toggle_sound", 0},
      {DIFF_HARD, "PauseSoundToggleButton", "toggle_sound", 1},
  };
  PlayerData::UseAimer(false);
  PlayerData::NoChildAimer(false);
  PlayerData::SoundOn(true);
  for (const auto& c : cases) {
    PlayerData::difficulty(c.difficulty);
    // The previous case left the game paused; going back to play mode lets pauseGame() pause
    // afresh and build the buttons for the new difficulty.
    gm->Mode = MODE_PLAYGAME;
    gm->pauseGame();
    backend_->Step(1);
    analytics_->Clear();
    Press(c.button);
    const auto sent = analytics_->Events(c.event);
    ASSERT_EQ(sent.size(), 1u) << c.event;
    EXPECT_EQ(std::get<std::int64_t>(Param(sent[0], "value")), c.value) << c.event << " " << c.difficulty;
    EXPECT_EQ(std::get<std::string>(Param(sent[0], "level_name")), DifficultyName(c.difficulty) + "_0");
  }
}

// The front record is checked across all kinds and services, while Sent() looks at primary events
// alone. Together they show that the pause is reported before anything else it sets off.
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
  // Storing ZOOM1 alone sets off both events. The value reported is the one read back, so it is 0
  // here in spite of what was passed in.
  PlayerData::LandscapeZoomMode(ZOOM1);  // zoom is switched off remotely: reads back 0
  EXPECT_EQ(Sent(), (std::vector<std::string>{"landscape_zoom_clicked", "orientation_change"}));
  EXPECT_EQ(std::get<std::int64_t>(Param(analytics_->Events("landscape_zoom_clicked").at(0), "is_zoomed")), 0);
}

// A game saved as the application goes to the background, then offered in the next run:
// taken up once, turned down once.
class AnalyticsSavedGameFlow : public FlowTest {
 protected:
  // The hooks have to be in place before the scene loads, because the saved game is looked for
  // during start-up. Consent and difficulty are stored up front, so the run reaches the menu and
  // later screen names are known.
  void SetUp() override {
    FlowTest::SetUp();
    GameManager::InstallSavedGameHooks();
    flow::InstallAnalyticsHooks();
    PlayerData::AcceptedPrivacyPolicy(true);
    PlayerData::difficulty(DIFF_MEDIUM);
    PlayerData::MagicFrequency(0);
    GameScene::Register();
  }
  void TearDown() override {
    // These hooks are static too and are reset, so the next test starts without the saved-game
    // handling.
    GameManager::shellHooks = {};
    PlayerData::Hooks::LandscapeZoomModeChanged = nullptr;
    FlowTest::TearDown();
  }
  // Looks the manager up again on every frame, because a restart replaces it and an old pointer
  // would dangle. Gives null after 2000 frames without a menu.
  GameManager* StepToMenu() {
    for (int frame = 0; frame < 2000; ++frame) {
      backend_->Step(1);
      GameManager* gm = eng::GameObject::FindObjectOfType<GameManager>();
      if (gm != nullptr && gm->Mode == MODE_BETWEENGAMES) return gm;
    }
    return nullptr;
  }
  // Plays until the gun is ready, then the application goes to the background and back.
  void PlayAndBackground(GameManager& gm) {
    gm.OnNewGameButtonClick();
    for (int frame = 0; frame < 600 && gm.Mode != MODE_PLAYGAME; ++frame) backend_->Step(1);
    ASSERT_EQ(gm.Mode, MODE_PLAYGAME);
    backend_->Step(5);
    // Cleared just before the pause, so the first entry of the trail is what going to the
    // background sends first.
    analytics_->Clear();
    backend_->Pause();
    backend_->Step(1);
    backend_->Resume();
    backend_->Step(1);
  }
  // Events and screens in order, without mode reports, layout and retention events.
  std::vector<std::string> Trail() const {
    std::vector<std::string> out;
    for (const auto& r : analytics_->Records()) {
      // Screens get a "screen " prefix, so a screen and an event with the same name can be told
      // apart in one list.
      if (r.kind == plat::AnalyticsRecord::Kind::ScreenView) out.push_back("screen " + r.name);
      if (r.kind != plat::AnalyticsRecord::Kind::Event) continue;
      if (r.name.rfind("set_mode", 0) == 0 || r.name == "orientation_change" || r.name.rfind("Active", 0) == 0 ||
          r.name.rfind("TotalActive", 0) == 0)
        continue;
      out.push_back(r.name);
    }
    return out;
  }
};

// Covers three runs of the game: one is saved in the background, the second resumes it and saves
// again, and the third turns the offer down.
TEST_F(AnalyticsSavedGameFlow, SavedResumedAndDismissed) {
  ASSERT_TRUE(eng::SceneManager::LoadScene(GameScene::SCENE_NAME));
  GameManager* gm = StepToMenu();
  ASSERT_NE(gm, nullptr);
  PlayAndBackground(*gm);
  const auto trail = Trail();
  ASSERT_GE(trail.size(), 2u);
  EXPECT_EQ(trail[0], "on_application_pause");  // before the game is saved
  EXPECT_EQ(trail.back(), "on_application_pause");

  gm->restartApp();
  // The old manager is gone after the restart, so the pointer has to be taken again before use.
  gm = StepToMenu();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->PlainInfoWindowOpen());
  const auto offer = Trail();
  const auto shown = std::find(offer.begin(), offer.end(), "screen resume_saved_game");
  ASSERT_NE(shown, offer.end());
  ASSERT_NE(shown + 1, offer.end());
  // The impression must directly follow its screen view, and the count below makes sure that it is
  // sent once for the whole start-up.
  EXPECT_EQ(*(shown + 1), "resume_saved_game_impression");
  EXPECT_EQ(std::count(offer.begin(), offer.end(), "resume_saved_game_impression"), 1);
  analytics_->Clear();
  gm->InfoOKButton->Press();
  EXPECT_EQ(Trail(), (std::vector<std::string>{"resume_saved_game_click", "level_resume", "screen play_game_DIFF_MEDIUM"}));
  const auto resume = analytics_->Events("level_resume").at(0);
  // The third parameter of level_resume carries the session id, which has to match the one the
  // resumed game now runs under.
  EXPECT_EQ(std::get<std::string>(resume.params.at(2).second), gm->GameSessionId);

  // Saved again, and this time turned down.
  backend_->Pause();
  backend_->Step(1);
  backend_->Resume();
  backend_->Step(1);
  gm->restartApp();
  gm = StepToMenu();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->PlainInfoWindowOpen());
  analytics_->Clear();
  // Turning the offer down leads to the main menu, with no level_resume in between.
  gm->InfoNoButton->Press();
  EXPECT_EQ(Trail(), (std::vector<std::string>{"dismiss_resume_saved_game", "screen main_menu_DIFF_MEDIUM"}));
}

}  // namespace
