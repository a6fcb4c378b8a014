// The start-up chain: from the controller's start callback through the waits for remote
// settings, consent, the privacy opt-in, the social-login SDK, rewarded videos, the store
// and the ball skin, to the start-up mode. Each wait is a routine polled once per frame on
// the real-time clock; the frame loop runs all the while in the title mode.
#include "board/DrawingRoutines.h"
#include "board/Timing.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "foundation/RandomGenerator.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/engine/Application.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/services/ConsentService.h"
#include "platform/services/PurchaseService.h"
#include "platform/services/RewardedVideoService.h"
#include "platform/services/SocialLoginService.h"

namespace {

using GlompSpace::RemoteConfigSettings;

// A reference that no longer resolves is passed over, so the chain keeps running when a panel or
// button is absent.
void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
  if (eng::GameObject* g = object.get()) g->SetActive(active);
}

void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) t->text(text);
}

// Deadlines and the polls that test them must both read this clock, otherwise the waits would end
// at the wrong moment.
double Now() { return eng::Time::realtimeSinceStartup(); }

}  // namespace

// ---- the services behind the chain, with the local stand-ins where nothing is installed ----

void GameManager::InitializePurchaseServices() {
  // The store may answer after a restart has replaced this controller.
  eng::Ref<GameManager> self(this);
  auto success = [self] {
    if (GameManager* gm = self.get()) gm->OnPurchaseServicesSuccess();
  };
  auto error = [self](const std::string& message) {
    if (GameManager* gm = self.get()) gm->OnPurchaseServicesError(message);
  };
  // An installed hook replaces the platform store completely and takes over the duty of calling
  // one of the two callbacks. If neither is called, the chain that BeginStartUpChain left to the
  // store does not start.
  if (shellHooks.InitializePurchaseServicesIfNeeded) {
    shellHooks.InitializePurchaseServicesIfNeeded(success, error);
    return;
  }
  plat::PurchaseService& store = plat::GetPurchases();
  // A store that is already up answers inside this call, so the chain can start before
  // InitializePurchaseServices returns.
  if (store.IsInitialized()) {
    success();
    return;
  }
  // A failure returned here is reported at once, while success arrives through the callback. Both
  // can happen for one request, which chainStarted_ absorbs.
  if (auto failure = store.Initialize("production", success)) error(*failure);
}

// This query and the three after it prefer the hook and fall back to the platform service. The
// waits below poll them every frame, so a hook put here should answer quickly and not block.
bool GameManager::StoreIsInitialized() const {
  return shellHooks.StoreIsInitialized ? shellHooks.StoreIsInitialized() : plat::GetPurchases().IsInitialized();
}

bool GameManager::StoreInitializeFailed() const {
  return shellHooks.StoreInitializeFailed ? shellHooks.StoreInitializeFailed() : plat::GetPurchases().InitializeFailed();
}

bool GameManager::FbInitialized() const {
  return shellHooks.FbInitialized ? shellHooks.FbInitialized() : plat::GetSocialLogin().IsInitialized();
}

bool GameManager::IsRewardedVideoLoaded() const {
  return shellHooks.IsRewardedVideoLoaded ? shellHooks.IsRewardedVideoLoaded() : plat::GetRewardedVideo().IsRewardedVideoLoaded();
}

bool GameManager::LastRewardBasedVideoFailedToLoad() const {
  return shellHooks.LastRewardBasedVideoFailedToLoad ? shellHooks.LastRewardBasedVideoFailedToLoad()
                                                : plat::GetRewardedVideo().LastLoadFailed();
}

// The chain calls this twice, before the login wait and again in initGameManager, so a hook
// installed here must tolerate a repeated call.
void GameManager::ActivateSocialLoginManager() {
  if (shellHooks.ActivateSocialLoginManager) {
    shellHooks.ActivateSocialLoginManager();
  } else {
    plat::GetSocialLogin().Init();
  }
}

// ---- start callback ----

void GameManager::BeginStartUpChain() {
  eng::Ref<GameManager> self(this);
  // The consent request runs alongside the store and the remote settings; nothing waits for it
  // here. waitForRemoteConfig later holds until ConsentInfoUpdated is set. The weak reference
  // covers an answer that comes after this controller is gone.
  plat::GetConsent().RequestConsentInfoUpdate([self](std::optional<std::string> error) {
    if (GameManager* gm = self.get()) gm->OnConsentInfoUpdated(std::move(error));
  });
  if (PlayerData::NoIaps()) {
    SetActive(GoldBalanceButton, false);
    SetActive(TokenBalanceButton, false);
  }
  // Set before either branch, because the store may answer immediately and start the chain from
  // within the call below.
  Mode = MODE_SHOWTITLE;
  // Without purchases the chain starts directly. With them it starts from the store's answer,
  // whether that is success or error.
  if (PlayerData::NoIaps()) {
    StartCoroutine(waitForRemoteConfig());
  } else {
    InitializePurchaseServices();
  }
  if (PlayerData::OnlyLocalHighScore()) SetActive(LocalHighScoreContainer, true);
}

void GameManager::OnConsentInfoUpdated(std::optional<std::string> error) {
  // An error counts as an answer. The wait on this flag has no deadline, so leaving it unset would
  // hold the game on the title for good.
  if (error) {
    ConsentInfoUpdated = true;
    return;
  }
  plat::GetConsent().LoadAndShowConsentFormIfRequired([] { ConsentInfoUpdated = true; });
}

void GameManager::OnPurchaseServicesSuccess() { activateGameInventoryAndWaitForRemoteConfig(); }

// A failed store does not keep the game from starting: the error takes the same path as success
// and the message is dropped.
void GameManager::OnPurchaseServicesError(const std::string& /*message*/) {
  activateGameInventoryAndWaitForRemoteConfig();
}

void GameManager::activateGameInventoryAndWaitForRemoteConfig() {
  // A store that answers twice (an error, then its completion) must not start a second chain.
  if (chainStarted_) return;
  // Set before the hook runs, so an answer arriving from inside it already meets the guard above.
  chainStarted_ = true;
  if (shellHooks.ActivateGameInventory) shellHooks.ActivateGameInventory();
  StartCoroutine(waitForRemoteConfig());
}

// ---- remote settings, consent, force update and privacy ----

eng::Routine GameManager::waitForRemoteConfig() {
  // The path without purchases comes here directly, so the flag is set again to turn away a store
  // answer that comes later.
  chainStarted_ = true;
  const std::string appVersion = eng::Application::version();
  // The stored version must be compared before the next line overwrites it. With "1.0" stored and
  // "1.1" running this is true once; the next start of "1.1" finds them equal.
  const bool newOrUpdated = PlayerData::Version() != appVersion;
  PlayerData::Version(appVersion);
  RemoteConfigSettings& remote = RemoteConfigSettings::instance();
  const double deadline = Now() + RemoteConfigSettings::RemoteConfigFetchTimeoutInSeconds(newOrUpdated);
  remote.FetchDataWithTimeOut();
  // Ends at the deadline or when the fetch is done, whichever comes first. With a timeout of 5
  // seconds begun at 2.0, it gives up at 7.0 and goes on with the settings as they stand.
  co_await eng::WaitWhile([deadline, &remote] { return Now() < deadline && !remote.RemoteConfigIsDone; });
  if (newOrUpdated) {
    if (remote.RemoteConfigIsDone) {
      AnalyticsComponent::RemoteConfigSucceededFirstTimeFetched();
    } else {
      AnalyticsComponent::RemoteConfigTimedOutFirstTimeFetched();
    }
  }
  postRemoteConfigInit();
  // Unlike the other waits this one has no time limit, so no later step runs before consent is
  // settled.
  co_await eng::WaitUntil([] { return ConsentInfoUpdated; });
  DrawingRoutines::Instance().HideScreens();
  // A forced update ends the chain: the routine returns with nothing scheduled to resume it, and
  // the player stays on this screen.
  if (remote.ForceAppUpdate()) {
    showForceUpdateScreen();
    co_return;
  }
  // With the prompt switched off remotely, acceptance is recorded without asking, which lets the
  // next test pass.
  if (!remote.PromtAcceptPrivacyPolicyEnabled()) PlayerData::AcceptedPrivacyPolicy(true);
  if (!PlayerData::AcceptedPrivacyPolicy()) {
    showPrivacyPolicyOptIn();
    // This routine ends here. OnPrivacyPolicyPlayButtonPressed starts the rest of the chain as a
    // new one.
    co_return;
  }
  co_await waitForFacebookAndInitGameManager();
}

void GameManager::postRemoteConfigInit() {
  if (shellHooks.UpdateGlompChallengeValues) shellHooks.UpdateGlompChallengeValues();
}

void GameManager::showForceUpdateScreen() {
  SetActive(ForceUpdateScreen, true);
  TintBackdrop(true);
}

void GameManager::showPrivacyPolicyOptIn() {
  const RemoteConfigSettings& remote = RemoteConfigSettings::instance();
  const std::string eula = remote.AndroidEulaUrl();
  const std::string privacy = remote.AndroidPrivacyPolicyUrl();
  // In all three texts {0} is the licence address and {1} the privacy address, so remote wording
  // must keep that numbering.
  SetText(AcceptanceTermsText, plat::Format(remote.AcceptanceTermsTextAndroid(), eula, privacy));
  SetText(SmallPrintText, plat::Format(remote.SmallPrintTextAndroid(), eula, privacy));
  SetText(IfYouDoNotAgreeText, plat::Format(remote.IfYouDoNotAgreeTextAndroid(), eula, privacy));
  const bool shortTerms = remote.ShortAcceptanceTermsOn();
  if (shortTerms) {
    SetText(ShortPrivacyTitleText, remote.ShortPrivacyTitleText());
    SetText(ShortPrivacyContentText, remote.ShortPrivacyContentText());
  }
  // Exactly one of the two containers is shown, both inside the panel activated next.
  SetActive(PrivacyShortContainer, shortTerms);
  SetActive(PrivacyLongContainer, !shortTerms);
  SetActive(PrivacyPolicyPanel, true);
  TintBackdrop(true);
  // The connection is kept so that the play button can end it once the panel closes.
  privacyLinkNotOpened_ =
      eng::Application::urlNotOpened().Connect([this](const std::string& url) { OnPrivacyLinkNotOpened(url); });
}

void GameManager::OnPrivacyLinkNotOpened(const std::string& url) {
  eng::GameObject* panel = PrivacyPolicyPanel.get();
  eng::Text* label = PrivacyLinkAddressText.get();
  // The signal covers the whole application, so a link that fails while this panel is hidden is
  // ignored.
  if (!panel || !panel->activeSelf() || !label) return;
  label->text("No browser could open the page. You can read it at:\n" + url);
  label->gameObject()->SetActive(true);
}

void GameManager::OnPrivacyPolicyPlayButtonPressed() {
  // A missing toggle counts as not agreed. That matters for the long terms alone: there an
  // unticked box brings the pop-up and stops, while with the short terms pressing play is itself
  // the agreement.
  const bool agreed = PrivacyAgreementToggle && PrivacyAgreementToggle->isOn();
  if (!agreed && !RemoteConfigSettings::instance().ShortAcceptanceTermsOn()) {
    SetActive(PopUpDidNotAgreeToTerms, true);
    return;
  }
  // Acceptance is stored before the chain resumes, so the next start passes the privacy check
  // without the panel.
  PlayerData::AcceptedPrivacyPolicy(true);
  PlayerData::LastPrivacyPolicyAcceptedDate(plat::GetClock().UtcNow());
  SetActive(PrivacyPolicyPanel, false);
  TintBackdrop(false);
  privacyLinkNotOpened_.Disconnect();
  StartCoroutine(waitForFacebookAndInitGameManager());
}

void GameManager::OnPopUpDidNotAgreeToTermsOKPressed() { SetActive(PopUpDidNotAgreeToTerms, false); }

void GameManager::promtPrePermissionPopupForAppleATT() { StartCoroutine(waitForFacebookAndInitGameManager()); }

// ---- social login, the services, rewarded video, store and ball skin ----

eng::Routine GameManager::waitForFacebookAndInitGameManager() {
  ActivateSocialLoginManager();
  // The social-login SDK gets a hundred times the first-run wait for remote settings.
  const double deadline = Now() + 100.0 * RemoteConfigSettings::RemoteConfigFetchTimeoutInSeconds(true);
  // Running out of time is not an error: initGameManager follows either way. With a first-run
  // timeout of 3 seconds, a login SDK that never answers delays the start by 300.
  co_await eng::WaitWhile([this, deadline] { return Now() < deadline && !FbInitialized(); });
  initGameManager();
}

void GameManager::initGameManager() {
  if (PlayerData::QuarlesGui()) loadQuarlesGui(true);
  // An installed hook has to set remoteGlompSetLoaded itself when its set is ready; otherwise the
  // last wait of the chain lasts until its deadline.
  if (shellHooks.loadNewGlompSetIfNeeded) {
    shellHooks.loadNewGlompSetIfNeeded();
  } else {
    // No remote ball skins: the built-in set is the one to use.
    remoteGlompSetLoaded = true;
  }
  ActivateSocialLoginManager();
  if (shellHooks.StartBackend) shellHooks.StartBackend();
  if (hooks.WriteNewUser) hooks.WriteNewUser();
  DrawingRoutines::Instance().GLOMP_Y_STRETCH(1);
  DrawingRoutines::Instance().HideScreens();
  if (shellHooks.StartAdManager) {
    shellHooks.StartAdManager();
  } else {
    plat::GetRewardedVideo().Init(PlayerData::userId());
  }
  if (shellHooks.ActivatePlatformGameServices) shellHooks.ActivatePlatformGameServices();
  if (!PlayerData::OnlyLocalHighScore() && shellHooks.LeaderboardAuthenticate) {
    // The hook is copied into the queued task, so the task does not depend on this controller
    // still being alive when the dispatcher runs it.
    auto authenticate = shellHooks.LeaderboardAuthenticate;
    plat::MainThreadDispatcher::Instance().Enqueue([authenticate] { authenticate(); });
  }
  eng::Application::targetFrameRate(60);
  onOrientaionChanged();
  const RemoteConfigSettings& remote = RemoteConfigSettings::instance();
  // The cross-sell banner takes precedence: with both settings on, the gear banner's data is not
  // requested.
  if (remote.EnableCrossSellGlompRezootBanner()) {
    ShowCrossSellBanner(true);
  } else if (remote.EnableGlompGearBanner()) {
    if (shellHooks.populateItemAttributesArray) shellHooks.populateItemAttributesArray();
  }
  AimSensitivity = PlayerData::AimSensitivity();
  StartCoroutine(waitForRewardedVideoToLoadOrFailLoading());
}

eng::Routine GameManager::waitForRewardedVideoToLoadOrFailLoading() {
  const RemoteConfigSettings& remote = RemoteConfigSettings::instance();
  double timeout = remote.RewardVideoLoadTimeoutInSeconds();
  double deadline = Now() + timeout;
  // A reported failure ends the wait as well as a loaded video does, so the full timeout is spent
  // just when neither answer comes.
  co_await eng::WaitWhile([this, deadline] {
    return Now() < deadline && !LastRewardBasedVideoFailedToLoad() && !IsRewardedVideoLoaded();
  });
  // Failure is tested first, so a load that failed is not also counted as timed out. A loaded
  // video reports nothing.
  if (LastRewardBasedVideoFailedToLoad()) {
    AnalyticsComponent::FailedToLoadFirstRewardVideo();
  } else if (!IsRewardedVideoLoaded()) {
    AnalyticsComponent::FirstRewardVideoWaitTimedOut(timeout);
  }

  // Each wait gets a fresh deadline counted from the end of the one before. With a timeout of 5
  // seconds the three together can take about 15.
  timeout = remote.RewardVideoLoadTimeoutInSeconds();
  deadline = Now() + timeout;
  co_await eng::WaitWhile(
      [this, deadline] { return Now() < deadline && !StoreIsInitialized() && !StoreInitializeFailed(); });

  timeout = remote.RewardVideoLoadTimeoutInSeconds();
  deadline = Now() + timeout;
  co_await eng::WaitWhile([this, deadline] { return Now() < deadline && !remoteGlompSetLoaded; });
  // Reached however the waits ended: a missing video, store or ball skin delays the game but does
  // not stop it.
  completeInitGameManagerAfterLoadingRewardedVideo();
}

void GameManager::completeInitGameManagerAfterLoadingRewardedVideo() {
  // The order matters: init enters the start-up mode first, and the splash screen goes last, so it
  // covers the game until the labels, events and gestures are set up.
  init();
  if (shellHooks.UpdateCoinBalanceLabels) shellHooks.UpdateCoinBalanceLabels();
  subscribeToEvents();
  touchGesturesSimplified.trackingMask = GestureType::Tap;
  if (shellHooks.initGestureTracker) shellHooks.initGestureTracker();
  SetActive(SplashScreenCanvas, false);
}

void GameManager::init() {
  // Offers the stored best of every difficulty to the leaderboard at each start, unless scores are
  // kept local or no hook is installed.
  if (!PlayerData::OnlyLocalHighScore() && shellHooks.AddScoreToLeaderboardHighscoreIfHigher) {
    for (int d = 0; d < kDifficultyCount; ++d)
      shellHooks.AddScoreToLeaderboardHighscoreIfHigher(PlayerData::PersonalHighScoresGet(d), static_cast<Difficulty>(d));
  }
  if (shellHooks.UpdateGamesLeftText) shellHooks.UpdateGamesLeftText();
  Timing::Instance().TimerCycle();
  // Seeding from the local clock makes games started at different moments draw different
  // sequences.
  RandomGenerator::PutSeed(static_cast<std::int32_t>(static_cast<std::uint32_t>(plat::GetClock().LocalNow())));
  // This ends the title mode that BeginStartUpChain set and that has been running through all the
  // waits.
  SetMode(MODE_STARTUP, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  AnalyticsComponent::TrackScreen("start_up");
  PlayerData::UseFastDraw(true);
}
