// The controller's whole-application commands: quit, the menu's start-up again, restart.
#include "board/DrawingRoutines.h"
#include "flow/GameManager.h"
#include "flow/LoadGameManagerScene.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/RewardedVideoService.h"

namespace {

void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
  if (eng::GameObject* g = object.get()) g->SetActive(active);
}

void HideScreens() {
  DrawingRoutines& drawing = DrawingRoutines::Instance();
  drawing.ShowPlayFieldObjects(false);
  drawing.ShowTextEntryObjects(false);
  drawing.ShowAllPoemObjects(false);
  drawing.ShowMenuObjects(false);
}

}  // namespace

void GameManager::quitApp() { eng::Application::Quit(); }

void GameManager::reloadMenu() {
  // A game under way is kept in its file, as a pause would, so that the popup queue offers
  // it again instead of dropping it with the menu.
  SaveGame();
  const bool noIaps = PlayerData::NoIaps();
  SetActive(GoldBalanceButton, !noIaps);
  SetActive(TokenBalanceButton, !noIaps);
  Mode = MODE_SHOWTITLE;
  if (!noIaps && shellHooks.ActivateGameInventory) shellHooks.ActivateGameInventory();
  // As at start-up: the local table is switched on for local scores only, and left as it is
  // otherwise (the menu lists it until the leaderboard list replaces it).
  if (PlayerData::OnlyLocalHighScore()) SetActive(LocalHighScoreContainer, true);
  HideScreens();
  if (!PlayerData::AcceptedPrivacyPolicy()) return;

  if (shellHooks.loadNewGlompSetIfNeeded) {
    shellHooks.loadNewGlompSetIfNeeded();
  } else {
    remoteGlompSetLoaded = true;
  }
  ActivateSocialLoginManager();
  DrawingRoutines::Instance().GLOMP_Y_STRETCH(1);
  HideScreens();
  if (shellHooks.StartAdManager) {
    shellHooks.StartAdManager();
  } else {
    plat::GetRewardedVideo().Init(PlayerData::userId());
  }
  if (shellHooks.ActivatePlatformGameServices) shellHooks.ActivatePlatformGameServices();
  if (!PlayerData::OnlyLocalHighScore() && shellHooks.LeaderboardAuthenticate) shellHooks.LeaderboardAuthenticate();

  eng::Application::targetFrameRate(60);
  onOrientaionChanged();
  const GlompSpace::RemoteConfigSettings& remote = GlompSpace::RemoteConfigSettings::instance();
  if (remote.EnableCrossSellGlompRezootBanner()) {
    if (shellHooks.ShowCrossSellBanner) shellHooks.ShowCrossSellBanner(true);
  } else if (remote.EnableGlompGearBanner()) {
    if (shellHooks.populateItemAttributesArray) shellHooks.populateItemAttributesArray();
  }
  AimSensitivity = PlayerData::AimSensitivity();

  init();
  if (shellHooks.UpdateCoinBalanceLabels) shellHooks.UpdateCoinBalanceLabels();
  unSubscribeToEvents();
  subscribeToEvents();
  touchGesturesSimplified.trackingMask = GestureType::Tap;
  // Storing the difficulty again refreshes the menu's challenge values.
  PlayerData::difficulty(PlayerData::difficulty());
  SetActive(SplashScreenCanvas, false);
  if (shellHooks.loadQuarlesGui) shellHooks.loadQuarlesGui(PlayerData::QuarlesGui());
}

void GameManager::restartApp() {
  if (destroyingGameManager) return;
  // The game under way is kept in its file; the new controller's popup queue offers it.
  SaveGame();
  destroyingGameManager = true;
  eng::SceneManager::LoadSceneAsync(LoadGameManagerScene::SCENE_NAME);
}
