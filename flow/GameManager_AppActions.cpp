// The controller's whole-application commands: quit, the menu's start-up again, restart.
#include <algorithm>

#include "board/DrawingRoutines.h"
#include "flow/EmailAddress.h"
#include "flow/GameManager.h"
#include "flow/LoadGameManagerScene.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/GlompUtilities.h"
#include "foundation/PlayerData.h"
#include "platform/core/Format.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/RewardedVideoService.h"

namespace {

// An empty reference is skipped, so callers can switch optional objects without testing for them.
void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
  if (eng::GameObject* g = object.get()) g->SetActive(active);
}

// What an input text holds; an empty input reads as the zero-width space alone.
bool EmptyInput(const eng::Ref<eng::InputField>& field) {
  const eng::InputField* f = field.get();
  // A field that is not there counts as empty, so the sign-up form refuses rather than going on
  // without it.
  if (f == nullptr) return true;
  const std::string& text = f->text();
  return text.empty() || text == "\u200B";
}

std::string InputText(const eng::Ref<eng::InputField>& field) {
  const eng::InputField* f = field.get();
  return f ? f->text() : std::string();
}

// Changes only the letters A to Z; the bytes of multi-byte UTF-8 characters lie outside that range
// and pass through untouched.
std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string TrimWhiteSpace(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(blanks);
  // A text of blanks alone has no first character to keep, and substr would throw if given npos as
  // its start.
  if (first == std::string::npos) return {};
  // For two blanks, "ab" and one blank, first is 2 and the last kept index is 3, so the length is
  // 3 - 2 + 1 = 2.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

void GameManager::quitApp() { eng::Application::Quit(); }

void GameManager::reloadMenu() {
  // A game under way is kept in its file, as a pause would, so that the popup queue offers
  // it again instead of dropping it with the menu.
  SaveGame();
  // One setting rules three things here: with purchases off, both balance buttons are hidden and
  // the inventory hook is not called.
  const bool noIaps = PlayerData::NoIaps();
  SetActive(GoldBalanceButton, !noIaps);
  SetActive(TokenBalanceButton, !noIaps);
  Mode = MODE_SHOWTITLE;
  if (!noIaps && shellHooks.ActivateGameInventory) shellHooks.ActivateGameInventory();
  // As at start-up: the local table is switched on for local scores only, and left as it is
  // otherwise (the menu lists it until the leaderboard list replaces it).
  if (PlayerData::OnlyLocalHighScore()) SetActive(LocalHighScoreContainer, true);
  DrawingRoutines::Instance().HideScreens();
  // Until the privacy policy is accepted the reload ends here, with the title mode set and the
  // screens hidden, but before social login, ads, game services, the leaderboard and init().
  if (!PlayerData::AcceptedPrivacyPolicy()) return;

  if (shellHooks.loadNewGlompSetIfNeeded) {
    shellHooks.loadNewGlompSetIfNeeded();
  } else {
    // With no hook there is no set to wait for, so the flag is raised at once.
    remoteGlompSetLoaded = true;
  }
  ActivateSocialLoginManager();
  DrawingRoutines::Instance().GLOMP_Y_STRETCH(1);
  DrawingRoutines::Instance().HideScreens();
  if (shellHooks.StartAdManager) {
    shellHooks.StartAdManager();
  } else {
    // The rewarded video service is started directly only when no hook takes over the starting of
    // ads.
    plat::GetRewardedVideo().Init(PlayerData::userId());
  }
  if (shellHooks.ActivatePlatformGameServices) shellHooks.ActivatePlatformGameServices();
  if (!PlayerData::OnlyLocalHighScore() && shellHooks.LeaderboardAuthenticate) shellHooks.LeaderboardAuthenticate();

  eng::Application::targetFrameRate(60);
  onOrientaionChanged();
  const GlompSpace::RemoteConfigSettings& remote = GlompSpace::RemoteConfigSettings::instance();
  // The two banners exclude each other: when both are enabled in the remote settings the
  // cross-sell banner wins and the item attributes are not filled.
  if (remote.EnableCrossSellGlompRezootBanner()) {
    ShowCrossSellBanner(true);
  } else if (remote.EnableGlompGearBanner()) {
    if (shellHooks.populateItemAttributesArray) shellHooks.populateItemAttributesArray();
  }
  AimSensitivity = PlayerData::AimSensitivity();

  init();
  if (shellHooks.UpdateCoinBalanceLabels) shellHooks.UpdateCoinBalanceLabels();
  // Dropping the subscriptions first keeps a repeated reload from registering the same handlers
  // twice.
  unSubscribeToEvents();
  subscribeToEvents();
  touchGesturesSimplified.trackingMask = GestureType::Tap;
  // Storing the difficulty again refreshes the menu's challenge values.
  PlayerData::difficulty(PlayerData::difficulty());
  SetActive(SplashScreenCanvas, false);
  loadQuarlesGui(PlayerData::QuarlesGui());
}

// The scene loads asynchronously, so this controller can still be called after the request. The
// flag set here turns a second call into a no-op, so there is neither another save nor another
// load.
void GameManager::restartApp() {
  if (destroyingGameManager) return;
  // The game under way is kept in its file; the new controller's popup queue offers it.
  SaveGame();
  destroyingGameManager = true;
  eng::SceneManager::LoadSceneAsync(LoadGameManagerScene::SCENE_NAME);
}

// ---- beta sign-up ----

void GameManager::showBetaWelcomeMessage() {
  SetActive(BetaWelcomeMessagePanel, true);
  SetActive(PopUpDidNotFillInfo, false);
  TintIphoneXBackground(true);
}

// One empty field of the two is enough to make this true.
bool GameManager::isBetaEmailOrNameInputEmpty() const { return EmptyInput(BetaNameText) || EmptyInput(BetaEmailText); }

bool GameManager::validateEmail(const std::optional<std::string>& text) {
  return text.has_value() && EmailAddress::Matches(*text);
}

// Checks for empty fields first and the form of the address second. A refusal leaves the panel
// open and stores nothing, so the player can correct the entry and press again; only an accepted
// entry reaches the stored values and initGameManager().
void GameManager::OnBetaWelcomePlayButtonPressed() {
  auto refuse = [this](const char* why) {
    if (eng::Text* t = BetaMessageValidationText.get()) t->text(why);
    SetActive(PopUpDidNotFillInfo, true);
  };
  if (isBetaEmailOrNameInputEmpty()) {
    refuse("Please fill in your Name and email to continue.");
    return;
  }
  // The lower-case copy serves the check alone; the address stored further down keeps the case in
  // which it was typed.
  const std::string email = LowerAscii(InputText(BetaEmailText));
  if (!validateEmail(email)) {
    refuse("Please enter a valid email.");
    return;
  }
  PlayerData::IsBeta(true);
  if (appHooks.MarkAsBeta) appHooks.MarkAsBeta();
  // Kept in the "|"-joined stored values' style: no separator from a typed text.
  auto withoutBars = [](std::string text) {
    // remove() shifts the kept characters forward and returns the new end, and erase() cuts off
    // what is left behind it: "a|b|c" becomes "abc".
    text.erase(std::remove(text.begin(), text.end(), '|'), text.end());
    return text;
  };
  PlayerData::BetaName(withoutBars(InputText(BetaNameText)));
  PlayerData::BetaEmail(withoutBars(InputText(BetaEmailText)));
  SetActive(BetaWelcomeMessagePanel, false);
  TintIphoneXBackground(false);
  // Runs last, so that the beta flag, name and address are already stored when the controller is
  // set up.
  initGameManager();
}

void GameManager::OnPopUpDidNotFillInfoOKPressed() { SetActive(PopUpDidNotFillInfo, false); }

// ---- feedback forms, banners, vibration ----

std::string GameManager::FeedbackFormUrl(const std::string& format, const std::string& kind) {
  // The sign-up address comes first, and the Facebook one fills in only when that is empty. Both
  // may be missing, and the form then gets an empty address.
  std::string email = PlayerData::BetaEmail();
  if (email.empty()) email = PlayerData::FacebookEmail();
  std::string name = PlayerData::BetaName();
  if (name.empty()) {
    const std::string first = PlayerData::FacebookFirstName(), last = PlayerData::FacebookLastName();
    // A last name without a first name is not used: "Ann" and "Lee" give "Ann Lee", "Ann" alone
    // gives "Ann", and "Lee" alone leaves the name empty.
    if (!first.empty()) name = last.empty() ? first : plat::Format("{0} {1}", first, last);
  }
  // The format's places are {0} user id, {1} address, {2} name and {3} kind. The first three are
  // escaped here, but the kind goes in as given, so callers must pass it already encoded, as in
  // "Bug+Reports".
  return plat::Format(format, GlompUtilities::MyEscapeURL(PlayerData::FirebaseAuthUserId()),
                      GlompUtilities::MyEscapeURL(TrimWhiteSpace(email)), GlompUtilities::MyEscapeURL(name), kind);
}

void GameManager::OnReportBugClicked() {
  eng::Application::OpenURL(FeedbackFormUrl(GlompSpace::RemoteConfigSettings::instance().ReportBugURL(), "Bug+Reports"));
}

void GameManager::OnFeatureRequestClicked() {
  eng::Application::OpenURL(
      FeedbackFormUrl(GlompSpace::RemoteConfigSettings::instance().FeatureRequestURL(), "Feature+Request"));
}

void GameManager::OnSendGeneralInputClicked() {
  eng::Application::OpenURL(
      FeedbackFormUrl(GlompSpace::RemoteConfigSettings::instance().SendGeneralInputURL(), "Comments"));
}

void GameManager::OnGlompRezootCrossSellBannerClicked() {
  PlayClick();
  // The click is reported before the link is opened, as opening it may take the player out of the
  // game.
  AnalyticsComponent::crossSellClicked("glomp_rezoot");
  eng::Application::OpenURL(GlompSpace::RemoteConfigSettings::instance().AndroidGlompRezootUrl());
}

void GameManager::OnOfferWallBannerClicked() {
  PlayClick();
  AnalyticsComponent::OfferWallClick("Banner");
}

void GameManager::vibrate() { eng::Application::Vibrate(); }
