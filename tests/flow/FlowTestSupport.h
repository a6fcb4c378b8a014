#pragma once
// A controller on the headless engine with its stores swapped for memory ones, and a
// subclass that records which screen routines the mode machine and the keys reach.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/DrawingRoutines.h"
#include "board/GameBoardUIElementCanvas.h"
#include "board/KaboomSprite.h"
#include "board/PlayFieldDrawObjects.h"
#include "board/Robot.h"
#include "board/Timing.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "flow/LoadGameManagerScene.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/PreferenceStore.h"
#include "platform/engine/Application.h"
#include "platform/services/RemoteConfigScripted.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/Analytics.h"
#include "tests/foundation/CatalogueCheckedAnalytics.h"
#include "tests/support/TempDataDir.h"

class RecordingGameManager : public GameManager {
 public:
  std::vector<std::string> calls;
  bool aimControlsShowing = false, mainSettingsShowing = false, leftMenuOpen = false, tipShowing = false;

  void Paused() override { calls.push_back("Paused"); }
  void TextEntry() override { calls.push_back("TextEntry"); }
  void DoQuestion() override { calls.push_back("DoQuestion"); }
  void DoMessage() override { calls.push_back("DoMessage"); }
  void Quitting() override { calls.push_back("Quitting"); }
  void GlompChart() override { calls.push_back("GlompChart"); }
  void PauseGamePlay() override { calls.push_back("PauseGamePlay"); }
  void popupsBeforeMenu() override { calls.push_back("popupsBeforeMenu"); }
  void RunPrefsPage() override { calls.push_back("HandlePrefsPage"); }
  void RunPoem() override { calls.push_back("DoPoem"); }
  void RunBetweenGamesMenu() override { calls.push_back("BetweenGames"); }
  void RunHighScoreScreenBetweenGames() override { calls.push_back("HighScoreScreenBetweenGames"); }
  void pauseGame() override { calls.push_back("pauseGame"); }
  void ResumePausedGame() override { calls.push_back("ResumePausedGame"); }
  void changeBackgroundAction() override { calls.push_back("changeBackgroundAction"); }
  void toggleAimer() override { calls.push_back("toggleAimer"); }
  void showQuitGamePromt() override { calls.push_back("showQuitGamePromt"); }
  void OnLeaderboardPlayButtonClick() override { calls.push_back("OnLeaderboardPlayButtonClick"); }
  bool AimControlsShowing() const override { return aimControlsShowing; }
  void CloseAimControls() override { calls.push_back("CloseAimControls"); }
  void InvokeAimSensitivityResetClick() override { calls.push_back("AimSensitivityReset"); }
  void InvokeAimSensitivityDoneClick() override { calls.push_back("AimSensitivityDone"); }
  bool MainSettingsShowing() const override { return mainSettingsShowing; }
  void HideMainSettingsScreen() override { calls.push_back("HideMainSettingsScreen"); }
  bool LeftMenuOpen() const override { return leftMenuOpen; }
  void CloseLeftMenu() override { calls.push_back("CloseLeftMenu"); }
  bool TutorialTipShowing() const override { return tipShowing; }
  void OnTutorialDismissed(bool paused) override { calls.push_back(paused ? "TipDismissedPaused" : "TipDismissed"); }
  void SetRotationLock() override { calls.push_back("SetRotationLock"); }
  void ShowAllPauseObjects(bool show) override { calls.push_back(show ? "ShowPause" : "HidePause"); }
  void PlayFrame() override { calls.push_back("RunGame"); }
  void BonusFrame() override { calls.push_back("DoBonus"); }
  void ScoreSignsFrame() override { calls.push_back("ShowScore"); }
  void AimAdjustFrame() override { calls.push_back("AdjustAimerFlow"); }
  void ChartBackdropFrame() override { calls.push_back("ChartBackdrop"); }
  // Every routine is recorded here, so every mode counts as having its screen.
  bool ModeScreenBuilt(GameMode) const override { return true; }
};

class FlowTest : public ::testing::Test {
 protected:
  // The data folder lives as long as the test, so a "next run" (TearDown then SetUp) finds
  // what the last one stored there.
  const std::string& DataDir() const { return dataDir_.path(); }

  void SetUp() override {
    backend_ = std::make_unique<eng::HeadlessBackend>();
    previousStore_ = plat::SetPreferenceStore(std::make_shared<plat::MemoryPreferenceStore>());
    // Every event sent must match the analytics catalogue.
    analytics_ = std::make_shared<CatalogueCheckedAnalytics>();
    previousAnalytics_ = plat::SetAnalytics(analytics_);
    plat::MainThreadDispatcher::Instance().Clear();
    previousRemote_ = plat::SetRemoteConfig(remote_);
    // The built-in defaults answer every remote read, as after start-up.
    GlompSpace::RemoteConfigSettings::instance().FetchDataWithTimeOut();
    GameManager::hooks = {};
    DropSceneSingletons();
  }
  void TearDown() override {
    backend_.reset();
    GameManager::hooks = {};
    DropSceneSingletons();
    plat::MainThreadDispatcher::Instance().Clear();
    plat::SetRemoteConfig(previousRemote_);
    plat::SetAnalytics(previousAnalytics_);
    plat::SetPreferenceStore(previousStore_);
  }

  // As a restart does: the singletons that hold scene objects of the last load go.
  static void DropSceneSingletons() { LoadGameManagerScene::ForgetSceneSingletons(); }

  // A started controller that records its routines, settled in the menu.
  RecordingGameManager& StartRecordingController() { return StartController<RecordingGameManager>(); }

  template <typename Controller>
  Controller& StartController() {
    // A returning player who accepted the privacy policy: the start-up chain waits for nothing.
    PlayerData::Version(eng::Application::version());
    PlayerData::AcceptedPrivacyPolicy(true);
    auto* object = eng::GameObject::Create("GameManager");
    Controller* gm = object->AddComponent<Controller>();
    gm_ = gm;
    // The store answers its start on a later turn of the main thread, as a real one does;
    // the start-up step then runs on the next frame.
    backend_->Step(1);
    for (int i = 0; i < 10 && (gm->Mode == MODE_SHOWTITLE || gm->Mode == MODE_STARTUP); ++i) backend_->Step(1);
    gm_->calls.clear();
    analytics_->Clear();
    return *gm;
  }

  // Names of the primary-service events, oldest first.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& r : analytics_->Records())
      if (r.kind == plat::AnalyticsRecord::Kind::Event) names.push_back(r.name);
    return names;
  }

  TempDataDir dataDir_;
  std::unique_ptr<eng::HeadlessBackend> backend_;
  std::shared_ptr<plat::RecordingAnalytics> analytics_;
  std::shared_ptr<plat::PreferenceStore> previousStore_;
  std::shared_ptr<plat::AnalyticsService> previousAnalytics_;
  std::shared_ptr<plat::ScriptedRemoteConfig> remote_ = std::make_shared<plat::ScriptedRemoteConfig>();
  std::shared_ptr<plat::RemoteConfigService> previousRemote_;
  RecordingGameManager* gm_ = nullptr;
};
