/*
 * Opens, fills and closes the token shop, and locks it while a rewarded video runs.
 * SetNagScreenActive prepares the rows just before a hidden panel appears; dismissing hides the
 * panel and then moves the game to a fitting mode. The object is created on first use and can be
 * dropped, so callbacks fetch it through Instance when they run. InstallHooks ties these functions
 * to the game manager, the scene loading and the building of the economy screens.
 */
#include "economy/NagsAndPoems.h"

#include "board/GameBoardUIElementCanvas.h"
#include "economy/AdConstraintChecker.h"
#include "economy/AdmobManager.h"
#include "economy/DailyReward.h"
#include "economy/GameInventory.h"
#include "economy/NagScreenHandler.h"
#include "economy/TokenBalance.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/LoadGameManagerScene.h"
#include "flow/Prefs.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"

using Action = NagScreenButtonHandler::NagButtonActionType;
using Reward = NagScreenButtonHandler::GameCreditRewardType;

// A call after setAsNull makes a new object, so a reference must not be kept across that call.
NagsAndPoems& NagsAndPoems::Instance() {
  if (!instance_) instance_ = std::make_unique<NagsAndPoems>();
  return *instance_;
}

void NagsAndPoems::setAsNull() { instance_.reset(); }

bool NagsAndPoems::IsNagScreenShowing() const {
  NagScreenHandler* panel = NagScreenHandler::Current();
  // activeInHierarchy also counts the parents: a panel switched on under an inactive parent is not
  // showing.
  return panel && panel->NagScreenContainer && panel->NagScreenContainer->activeInHierarchy();
}

void NagsAndPoems::SetNagScreenActive(bool active, NagScreenTypes type) {
  NagScreenHandler* panel = NagScreenHandler::Current();
  if (!panel || !panel->NagScreenContainer) return;
  if (!active) AnalyticsComponent::TrackScreenLastScreen();
  // Rows are rebuilt only on the change from hidden to shown. Rebuilding on a repeated show would
  // destroy rows in use and drop an interstitial still awaited.
  if (active && !panel->NagScreenContainer->activeSelf()) setupNagScreenOptions(type);
  panel->NagScreenContainer->SetActive(active);
  if (GameManager* gm = GameManager::Instance()) gm->TintBackdrop(active);
}

// Row 0 gets the first way to earn tokens that applies now, rows 1 to 3 get the gold packs, and
// row 4 stays hidden as MakeRow left it.
void NagsAndPoems::setupNagScreenOptions(NagScreenTypes) {
  NagScreenHandler* panel = NagScreenHandler::Current();
  GameManager* gm = GameManager::Instance();
  if (!panel || !gm) return;
  gm->AddListenersToNagScreenDismissButton([] { NagsAndPoems::Instance().DismissNagScreen(); });
  panel->setupNagScreenButtons();
  AnalyticsComponent::ShowTokenShop(PlayerData::GamesLeftToPlayBeforeBlock());
  AnalyticsComponent::TrackScreen("token_shop");
  if (eng::Text* sub = panel->NagGetMoreGamesText.get()) sub->alignment = eng::TextAnchor::MiddleCenter;
  if (eng::Text* title = panel->NagYoureOutOfGamesText.get()) title->text("Token Shop");
  if (eng::Text* sub = panel->NagGetMoreGamesText.get()) sub->text("Get More Tokens");
  if (eng::Text* dismiss = panel->NagScreenDismissButtonText.get()) dismiss->text("Close");
  auto& rows = panel->NagScreenButtonHandlers;
  // Rows 0 to 3 are indexed below, and without an options container the list is empty.
  if (rows.size() < 4) return;
  const GlompSpace::RemoteConfigSettings& remote = GlompSpace::RemoteConfigSettings::instance();
  const std::int32_t r = remote.TokenRVAmount();
  // The video type travels in the price argument; SetNagButton casts it back.
  const auto token = static_cast<std::int32_t>(RewardedVideoType::REWARDED_VIDEO_TOKEN);
  // The order matters. While videos are not enabled the video row is set up all the same, and
  // SetNagButton turns it into a display of the time left. The later branches can then count on
  // videos being enabled, and try a loaded video, a loaded interstitial and free tokens in turn.
  if (!AdConstraintChecker::instance().IsRewardedVideoEnabled(RewardedVideoType::REWARDED_VIDEO_TOKEN)) {
    AnalyticsComponent::TimerTillRewardedVideoForTokenImpression();
    rows[0]->SetNagButton(Action::RewardedVideo, Reward::Amount, r, token, "");
  } else if (IsRewardedVideoForTokensAvailable()) {
    AnalyticsComponent::RewardedVideoForTokenImpression();
    rows[0]->SetNagButton(Action::RewardedVideo, Reward::Amount, r, token, "");
  } else if (IsInterstitialAsRewardedVideoForTokensAvailable()) {
    AnalyticsComponent::InterstitialRewardedVideoForTokenImpression();
    rows[0]->SetNagButton(Action::InterstitialInsteadOfRewardedVideo, Reward::Amount, r, token, "");
  } else if (IsFreeTokensInsteadOfRewardedVideoAvailable()) {
    AnalyticsComponent::FreeTokensInsteadOfRewardedVideoForTokenImpression();
    rows[0]->SetNagButton(Action::FREE, Reward::Amount, r, 0, "");
  } else {
    AnalyticsComponent::NoFreeTokensOptionAvailableForTokenImpression();
    rows[0]->ShowOption(false);
  }
  // A pack whose configured amount or price is 0 or less stays hidden: 10 tokens at price 0 would
  // not show.
  rows[1]->SetNagButton(Action::Coins, Reward::Amount, remote.TokenPack1Amount(), remote.TokenPack1Price(), "");
  rows[2]->SetNagButton(Action::Coins, Reward::Amount, remote.TokenPack2Amount(), remote.TokenPack2Price(), "");
  rows[3]->SetNagButton(Action::Coins, Reward::Amount, remote.TokenPack3Amount(), remote.TokenPack3Price(), "");
}

void NagsAndPoems::DismissNagScreen() {
  SetNagScreenActive(false, NagScreenTypes::TokenShop);
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // MODE_PLAYGAME and MODE_PAUSE stay as they are. MODE_PAUSE_GAME_PLAY returns to the old mode
  // and brings back the goodie bar. The poem and the remaining modes go on to the pop-up before
  // the menu.
  switch (gm->Mode) {
    case MODE_PLAYGAME:
    case MODE_PAUSE: break;
    case MODE_POEM:
      gm->SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
      Prefs::CheckHighScore();
      break;
    case MODE_PAUSE_GAME_PLAY:
      gm->SetModeToOldMode();
      GameBoardUIElementCanvas::Instance().ShowGoodieBar(true);
      break;
    default:
      gm->SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
      AnalyticsComponent::TrackScreen("popup_before_menu");
      break;
  }
}

// Must be paired with EnableNagScreen, which the video's closed and failed steps call. Without it
// the rows and the close button would stay locked.
void NagsAndPoems::DisableNagScreen() {
  if (GameInventory* inventory = GameInventory::Instance()) inventory->StartCoRoutineShowActivityIndicator(true);
  enableButtons(false);
}

void NagsAndPoems::EnableNagScreen() {
  if (GameInventory* inventory = GameInventory::Instance()) inventory->StartCoRoutineShowActivityIndicator(false);
  enableButtons(true);
}

void NagsAndPoems::enableButtons(bool enabled) {
  NagScreenHandler* panel = NagScreenHandler::Current();
  if (!panel) return;
  for (NagScreenButtonHandler* row : panel->NagScreenButtonHandlers)
    if (row) row->Enable(enabled);
  // Locking the close button also stops InvokeClickNagScreenDismissButtonIfIsEnabled, which tests
  // IsInteractable before it presses.
  if (eng::Button* dismiss = panel->NagScreenDismissButton.get()) dismiss->interactable = enabled;
}

void NagsAndPoems::InvokeClickNagScreenDismissButtonIfIsEnabled() {
  NagScreenHandler* panel = NagScreenHandler::Current();
  if (!panel) return;
  if (eng::Button* dismiss = panel->NagScreenDismissButton.get())
    if (dismiss->IsInteractable()) dismiss->Press();
}

bool NagsAndPoems::IsRewardedVideoForTokensAvailable() {
  return AdmobManager::instance().IsRewardedVideoLoaded() &&
         AdConstraintChecker::instance().IsRewardedVideoEnabled(RewardedVideoType::REWARDED_VIDEO_TOKEN);
}

// An interstitial stands in for a video only when fewer than 2 games are left: 0 or 1 qualifies, 2
// does not.
bool NagsAndPoems::IsInterstitialAsRewardedVideoForTokensAvailable() {
  return AdmobManager::instance().IsInterstitialVideoLoaded() &&
         AdConstraintChecker::instance().IsRewardedVideoEnabled(RewardedVideoType::REWARDED_VIDEO_TOKEN) &&
         PlayerData::GamesLeftToPlayBeforeBlock() < 2;
}

// Needs no loaded ad, but both the free-token check and the video check must pass, with the same
// limit on games left.
bool NagsAndPoems::IsFreeTokensInsteadOfRewardedVideoAvailable() {
  return AdConstraintChecker::instance().IsFreeTokensEnabled(RewardedVideoType::REWARDED_VIDEO_TOKEN) &&
         AdConstraintChecker::instance().IsRewardedVideoEnabled(RewardedVideoType::REWARDED_VIDEO_TOKEN) &&
         PlayerData::GamesLeftToPlayBeforeBlock() < 2;
}

// Meant to run once: each call wraps the screen builder it finds, so a second call would build the
// panel twice.
void NagsAndPoems::InstallHooks() {
  auto& h = GameManager::hooks;
  h.TokenShopShowing = [] { return NagsAndPoems::Instance().IsNagScreenShowing(); };
  h.InvokeClickNagScreenDismissButtonIfIsEnabled = [] {
    NagsAndPoems::Instance().InvokeClickNagScreenDismissButtonIfIsEnabled();
  };
  LoadGameManagerScene::hooks.NagsAndPoems = [] { setAsNull(); };
  // The panel is built before the inventory's shops, so that the gold shop opened from a
  // pack row shows over it; the pop-up windows are built after both.
  auto inventoryScreens = GameScene::BuildEconomyScreens;
  // Keeps the former builder in the capture, because this assignment replaces it; an empty one is
  // skipped.
  GameScene::BuildEconomyScreens = [inventoryScreens](GameManager& controller, eng::Transform* canvas) {
    NagScreenHandler::Build(controller, canvas);
    if (inventoryScreens) inventoryScreens(controller, canvas);
    TokenBalance::WireBalanceButton(controller);
    DailyReward::Build(controller, canvas);
  };
}
