// The event catalogue: one operation per reported thing, each sending its parameters in the
// order the catalogue table (AnalyticsComponent_Catalogue.cpp) lists them.
#include <cmath>

#include "foundation/AnalyticsComponent.h"
#include "foundation/GameEnums.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/Format.h"

using Names = AnalyticsComponent::FirebaseAnalyticsEventAndParameterNames;
using Param = AnalyticsComponent::ParameterForAnalytics;
using Params = std::vector<AnalyticsComponent::ParameterForAnalytics>;

namespace {

// The level name is read when the event is built, so an event reports the level that is current at
// the moment of the call, and callers must log before they switch levels if they mean the old one.
Param LevelName() { return {Names::ParameterLevelName, AnalyticsComponent::levelNameAsString()}; }
// Returns a 64-bit integer because that is the only integer type the catalogue check recognises.
// True becomes 1 and false becomes 0.
std::int64_t Flag(bool b) { return b ? 1 : 0; }
// Lets callers write the parameters as a braced list, or leave them out for events that have none.
// The name is a plain pointer, so a name built with Format must live until the call returns, which
// a temporary in the same expression does.
void Log(const char* name, Params params = {}) { AnalyticsComponent::LogEvent(name, params); }
// For events whose only parameter is the level name, matching the rows that list kLevelName alone.
void LogWithLevelName(const char* name) { Log(name, {LevelName()}); }
// "value" = the flag, then the level name: the toggles of the settings and aim screens.
void LogToggle(const char* name, bool on) { Log(name, {{Names::ParameterValue, Flag(on)}, LevelName()}); }
// The same flag as LogToggle but without the level name. The two are not interchangeable, because
// the catalogue checks the number of parameters.
void LogValueFlag(const char* name, bool on) { Log(name, {{Names::ParameterValue, Flag(on)}}); }
// The rate-us events share this shape: the level name, then the total of active days that
// CheckActivity keeps in PlayerData.
void LogRateUs(const char* name) {
  // The cast settles the value as a 64-bit integer, which the catalogue type Integer needs.
  Log(name, {LevelName(),
             {AnalyticsComponent::PARAM_TOTAL_ACTIVE_DAYS,
              static_cast<std::int64_t>(PlayerData::TotalActiveDaysSinceInstall())}});
}

}  // namespace

// ---- play, saved-game and challenge events ----

void AnalyticsComponent::LevelStart(std::int64_t gameNumber, const std::string& sessionId) {
  // Game number and session id are sent with the same names by the start, resume and end events,
  // so the events of one game can be joined.
  Log(Names::EventLevelStart,
      {LevelName(), {PARAM_GAME_NUMBER_SEED, gameNumber}, {PARAM_GAME_SESSION_ID, sessionId}});
}

// Has the parameters of LevelStart plus the play time so far, which stays a double to match the
// Real entry of the catalogue.
void AnalyticsComponent::LevelResume(std::int64_t gameNumber, const std::string& sessionId, double playSeconds) {
  Log(EVT_LEVEL_RESUME, {LevelName(),
                         {PARAM_GAME_NUMBER_SEED, gameNumber},
                         {PARAM_GAME_SESSION_ID, sessionId},
                         {PARAM_TOTAL_GAME_PLAY_TIME_SECONDS, playSeconds}});
}

// The result goes second, straight after the level name, ahead of the game number. A won game
// sends 1 and a lost one 0.
void AnalyticsComponent::LevelEnd(bool won, std::int64_t gameNumber, const std::string& sessionId,
                                  double playSeconds) {
  Log(Names::EventLevelEnd, {LevelName(),
                             {Names::ParameterSuccess, Flag(won)},
                             {PARAM_GAME_NUMBER_SEED, gameNumber},
                             {PARAM_GAME_SESSION_ID, sessionId},
                             {PARAM_TOTAL_GAME_PLAY_TIME_SECONDS, playSeconds}});
}

// Sends the difficulty as its number under the level parameter, not as a name. The cast widens it
// from 32 to 64 bits so that it is held as an integer.
void AnalyticsComponent::PostScore(std::int64_t score, std::int32_t difficulty) {
  Log(Names::EventPostScore,
      {{Names::ParameterScore, score}, {Names::ParameterLevel, static_cast<std::int64_t>(difficulty)}});
}

// Carries the level name, so the blocked level can be told from the event.
void AnalyticsComponent::BlockPlayComingSoon() { LogWithLevelName(EVT_LEVEL_BLOCK_PLAY_COMING_SOON); }
void AnalyticsComponent::TutorialBegin() { Log(Names::EventTutorialBegin); }
void AnalyticsComponent::TutorialComplete() { Log(Names::EventTutorialComplete); }

// Reported as an achievement, not as an event of its own. The id is the difficulty's name with
// "_unlocked" added, so a difficulty named "easy" would send "easy_unlocked". Renaming a
// difficulty therefore changes the id in the reports.
void AnalyticsComponent::UnlockedDifficulty(std::int32_t difficulty) {
  UnlockAchievement(plat::Format("{0}_unlocked", DifficultyName(difficulty)));
}

// Accepts whatever id it is given. The catalogue checks that the id is present and is text, not
// which ids exist.
void AnalyticsComponent::UnlockAchievement(const std::string& achievementId) {
  Log(Names::EventUnlockAchievement, {{Names::ParameterAchievementId, achievementId}});
}

// The resume, save and delete failures have the same single error parameter and differ only in the
// event name, so the name alone tells which step failed.
void AnalyticsComponent::LevelResumeFailed(const std::string& message) {
  Log(EVT_LEVEL_RESUME_FAILED, {{PARAM_ERROR, message}});
}
void AnalyticsComponent::LevelSaveFailed(const std::string& message) {
  Log(EVT_LEVEL_SAVE_FAILED, {{PARAM_ERROR, message}});
}
void AnalyticsComponent::DeleteSaveFailed(const std::string& message) {
  Log(EVT_DELETE_SAVE_FAILED, {{PARAM_ERROR, message}});
}
// The offer to resume is followed through three separate events, shown, accepted and dismissed,
// none of which carries a parameter.
void AnalyticsComponent::ResumeSavedGameImpression() { Log(EVT_RESUME_SAVED_GAME_IMPRESSION); }
void AnalyticsComponent::ResumeSavedGameClick() { Log(EVT_RESUME_SAVED_GAME_CLICK); }
void AnalyticsComponent::DismissResumeSavedGame() { Log(EVT_DISMISS_RESUME_SAVED_GAME); }
void AnalyticsComponent::PauseGame() { Log(EVT_PAUSE_GAME); }
void AnalyticsComponent::ResumePausedGame() { Log(EVT_RESUME_PAUSED_GAME); }
void AnalyticsComponent::RunMulligan() { LogWithLevelName(EVT_RUN_MULLIGAN); }
// A click on end game and the answer to it are separate events: this one, then a confirmation or a
// dismissal. Each carries the level name, so they can be compared per level.
void AnalyticsComponent::EndGameClicked() { LogWithLevelName(EVT_END_GAME_CLICK); }
void AnalyticsComponent::ConfirmedAbortGame() { LogWithLevelName(EVT_CONFIRMED_ABORT_GAME); }
void AnalyticsComponent::DismissAbortGame() { LogWithLevelName(EVT_DISMISS_ABORT_GAME); }

// Sends nothing, one event or two, depending on two remote switches. With both on, an invalid
// change sends the invalid event and then the ordinary one with the flag 1, while a valid change
// sends only the ordinary one with the flag 0.
void AnalyticsComponent::SetMode(const std::string& currentMode, const std::string& newMode,
                                 const std::string& currentOldMode, const std::string& newOldMode,
                                 const std::string& setGameModeType, bool invalid) {
  // These five must stay in the order of kModeChange in the catalogue. The arguments are all
  // strings, so swapping two of them would compile and also pass the type check.
  Params params{{PARAM_CURRENT_MODE, currentMode},
                {PARAM_NEW_MODE, newMode},
                {PARAM_CURRENT_OLD_MODE, currentOldMode},
                {PARAM_NEW_OLD_MODE, newOldMode},
                {PARAM_SET_GAME_MODE_TYPE, setGameModeType}};
  // The switches are read on each call, so a changed remote setting applies to the next mode
  // change.
  const auto& remote = GlompSpace::RemoteConfigSettings::instance();
  // Has to come before the sixth parameter is added below, because the invalid event's row allows
  // five parameters only.
  if (invalid && remote.ReportInvalidSetModeToAnalytics()) LogEvent(EVT_SET_MODE_INVALID, params);
  if (remote.ReportSetModeToAnalytics()) {
    // Appended last to match Plus in the catalogue, giving this event six parameters. It also
    // tells valid from invalid changes when the separate invalid event is switched off.
    params.emplace_back(PARAM_SET_GAME_MODE_INVALID, Flag(invalid));
    LogEvent(EVT_SET_MODE, params);
  }
}

// The challenge id travels in the achievement id parameter, and the difficulty in the level
// parameter as a number.
void AnalyticsComponent::GlompChallengeNewActive(const std::string& challengeId, std::int32_t difficulty) {
  Log(Names::EventGlompChallengeNewActive,
      {{Names::ParameterAchievementId, challengeId}, {Names::ParameterLevel, static_cast<std::int64_t>(difficulty)}});
}

void AnalyticsComponent::GlompChallengeCompleted(const std::string& challengeId, std::int32_t difficulty) {
  Log(Names::EventGlompChallengeCompleted,
      {{Names::ParameterAchievementId, challengeId}, {Names::ParameterLevel, static_cast<std::int64_t>(difficulty)}});
}

// Takes completed before difficulty but sends the level before the success flag, as the catalogue
// lists them.
void AnalyticsComponent::GlompChallengeReset(const std::string& challengeId, bool completed, std::int32_t difficulty) {
  Log(Names::EventGlompChallengeReset, {{Names::ParameterAchievementId, challengeId},
                                        {Names::ParameterLevel, static_cast<std::int64_t>(difficulty)},
                                        {Names::ParameterSuccess, Flag(completed)}});
}

// ---- purchase, currency and goodie events ----

void AnalyticsComponent::OnIAPInitialized() { Log(EVT_IAP_INITIALIZED); }
// The reason goes into the general error parameter, not the purchase failure reason, which belongs
// to events about a single product.
void AnalyticsComponent::OnIapInitializeFailed(const std::string& reason) {
  Log(EVT_IAP_INITIALIZE_FAILED, {{PARAM_ERROR, reason}});
}
void AnalyticsComponent::InitiatePurchase(const std::string& productId) {
  Log(EVT_IAP_INITIATE_PURCHASE, {{PARAM_IAP_PRODUCT_DEFINITION_ID, productId}});
}
// Failure and cancellation have the same two parameters but separate events, so a player who backs
// out is not counted among the failures. The caller decides which of the two applies.
void AnalyticsComponent::IAPFail(const std::string& productId, const std::string& reason) {
  Log(EVT_IAP_FAIL, {{PARAM_IAP_PRODUCT_DEFINITION_ID, productId}, {PARAM_IAP_FAILURE_REASON, reason}});
}
void AnalyticsComponent::IAPCanceledByUser(const std::string& productId, const std::string& reason) {
  Log(EVT_IAP_CANCELED_BY_USER, {{PARAM_IAP_PRODUCT_DEFINITION_ID, productId}, {PARAM_IAP_FAILURE_REASON, reason}});
}
// Both ids are sent because the one used in the game and the one used by the store can differ. The
// definition id comes first in each event that has the pair.
void AnalyticsComponent::IAPSuccess(const std::string& definitionId, const std::string& storeId) {
  Log(EVT_IAP_SUCCESS, {{PARAM_IAP_PRODUCT_DEFINITION_ID, definitionId}, {PARAM_IAP_PRODUCT_STORE_ID, storeId}});
}
void AnalyticsComponent::UnrecognizedIapProduct(const std::string& definitionId, const std::string& storeId) {
  Log(EVT_UNRECOGNIZED_IAP_DEF,
      {{PARAM_IAP_PRODUCT_DEFINITION_ID, definitionId}, {PARAM_IAP_PRODUCT_STORE_ID, storeId}});
}
// Takes the store id first, the reverse of IAPSuccess and UnrecognizedIapProduct, yet sends the
// definition id first like them. Both arguments are strings, so the compiler will not notice a
// call with the two swapped.
void AnalyticsComponent::MappedIapDef(const std::string& storeId, const std::string& definitionId) {
  Log(EVT_MAPPED_IAP_DEF, {{PARAM_IAP_PRODUCT_DEFINITION_ID, definitionId}, {PARAM_IAP_PRODUCT_STORE_ID, storeId}});
}
// The current mode goes along to show where the game was when the purchase arrived. The last flag
// is 1 when the caller says the product had been granted before.
void AnalyticsComponent::IAPSuccessWithoutCallBackRegistered(const std::string& productId,
                                                             const std::string& currentMode, bool grantedAlready) {
  Log(EVT_IAP_SUCCESS_WITHOUT_CALLBACK_REGISTERED, {{PARAM_IAP_PRODUCT_DEFINITION_ID, productId},
                                                    {PARAM_CURRENT_MODE, currentMode},
                                                    {PARAM_NON_CONSUMABLE_GRANTED_ALREADY, Flag(grantedAlready)}});
}
void AnalyticsComponent::GrantingSavedIAPAtPopupBeforeMenu(const std::string& productId) {
  Log(EVT_SAVED_IAP_GRANTED_AT_POPUP_BEFORE_MENU, {{PARAM_IAP_PRODUCT_DEFINITION_ID, productId}});
}
// The amount is sent as an integer under the general value parameter, and the currency name beside
// it says what was counted.
void AnalyticsComponent::EarnVirtualCurrency(const std::string& currencyName, std::int64_t amount) {
  Log(Names::EventEarnVirtualCurrency,
      {{Names::ParameterVirtualCurrencyName, currencyName}, {Names::ParameterValue, amount}});
}
// Puts the item bought ahead of the currency and the amount; earning has no item, so that event
// has two parameters where this one has three.
void AnalyticsComponent::SpendVirtualCurrency(const std::string& itemName, const std::string& currencyName,
                                              std::int64_t amount) {
  Log(Names::EventSpendVirtualCurrency, {{Names::ParameterItemName, itemName},
                                         {Names::ParameterVirtualCurrencyName, currencyName},
                                         {Names::ParameterValue, amount}});
}
// Earning and using a goodie send the same two parameters, so the amounts under the two event
// names can be set against each other. The count is passed on as given, with no check of its sign.
void AnalyticsComponent::EarnGoodie(const std::string& goodie, std::int64_t count) {
  Log(EVT_EARN_GOODIE, {{PARAM_GOODIE_TYPE, goodie}, {PARAM_AMOUNT, count}});
}
void AnalyticsComponent::UseGoodie(const std::string& goodie, std::int64_t count) {
  Log(EVT_USE_GOODIE, {{PARAM_GOODIE_TYPE, goodie}, {PARAM_AMOUNT, count}});
}
// Reports the tap only and has no amount; UseGoodie is the event that carries one.
void AnalyticsComponent::UseGoodieClicked(const std::string& goodie) {
  Log(EVT_USE_GOODIE_CLICKED, {{PARAM_GOODIE_TYPE, goodie}});
}
void AnalyticsComponent::LoadGunWithSpecialGlomp(const std::string& glompType) {
  Log(EVT_LOAD_GUN_WITH_SPECIAL_GLOMP, {{PARAM_GLOMP_TYPE, glompType}});
}
// Price comes before balance in the arguments, but the balance is sent first. Whether the balance
// suffices is taken from the caller and not worked out here from the two numbers, so the caller
// must keep the three consistent.
void AnalyticsComponent::OnGoodieShopItemClicked(const std::string& actionType, const std::string& goodie,
                                                 std::int64_t price, std::int64_t goldBalance, bool sufficient) {
  Log(EVT_GOODIE_SHOP_ITEM_CLICKED, {{PARAM_GOODIE_SHOP_BUTTON_ACTION_TYPE, actionType},
                                     {PARAM_GOODIE_TYPE, goodie},
                                     {PARAM_GOLD_BALANCE, goldBalance},
                                     {PARAM_PRICE_IN_GOLD, price},
                                     {PARAM_SUFFICIENT_BALANCE, Flag(sufficient)}});
}
void AnalyticsComponent::SetupGoodieShop(const std::string& goodie) {
  Log(EVT_SETUP_GOODIE_SHOP, {{PARAM_GOODIE_TYPE, goodie}});
}
void AnalyticsComponent::HideGoodiesShop() { Log(EVT_HIDE_GOODIE_SHOP); }
// One event covers both showing and hiding, with 1 for shown and 0 for hidden.
void AnalyticsComponent::ShowGoodieBarButtons(bool show) { Log(EVT_SHOW_GOODIE_BAR_BUTTONS, {{PARAM_SHOW, Flag(show)}}); }
void AnalyticsComponent::ShowGoldShop() { Log(EVT_OPEN_GOLD_SHOP); }
// Opening the token shop reports the balance in the value parameter, whereas opening the gold shop
// sends no parameters.
void AnalyticsComponent::ShowTokenShop(std::int64_t tokenBalance) {
  Log(EVT_OPEN_TOKEN_SHOP, {{Names::ParameterValue, tokenBalance}});
}
// Sent for both outcomes, so the success flag must be read before counting grants.
void AnalyticsComponent::GoodiesGrantedFromRealTimeDataBase(bool success) {
  Log(EVT_GOODIES_GRANTED_FROM_REALTIME_DB, {{Names::ParameterSuccess, Flag(success)}});
}
void AnalyticsComponent::OfferWallImpression() { Log(EVT_OFFER_WALL_IMPRESSION); }
// The only offer wall event with a parameter: the screen the click came from.
void AnalyticsComponent::OfferWallClick(const std::string& menuScreen) {
  Log(EVT_OFFER_WALL_CLICK, {{PARAM_MENU_SCREEN, menuScreen}});
}
void AnalyticsComponent::OfferWallRewardAwarded() { Log(EVT_OFFER_WALL_REWARD_AWARDED); }
void AnalyticsComponent::OfferWallShowFailed() { Log(EVT_OFFER_WALL_SHOW_FAILED); }
void AnalyticsComponent::OfferWallCreditsFailed() { Log(EVT_OFFER_WALL_CREDITS_FAILED); }

// ---- ad, rewarded-offer, revive and daily-reward events ----

void AnalyticsComponent::HandleAdLoadedReward() { Log(EVT_HANDLE_AD_LOADED_REWARD); }
// The ad callbacks below have no parameters. Which ad type and which step took place is carried by
// the event name alone, so a new step needs its own constant and its own catalogue row.
void AnalyticsComponent::HandleRewardAdUnavailable() { Log(EVT_HANDLE_AD_UNAVAILABLE_REWARD); }
void AnalyticsComponent::HandleAdOpenedReward() { Log(EVT_HANDLE_AD_OPENED_REWARD); }
void AnalyticsComponent::HandleAdLeftApplicationReward() { Log(EVT_HANDLE_AD_LEFT_APPLICATION_REWARD); }
void AnalyticsComponent::HandleRewardBasedVideoRewarded() { Log(EVT_HANDLE_AD_REWARDED_REWARD); }
void AnalyticsComponent::AdRewardedEventFiredButNotSubscribedTo() {
  Log(EVT_AD_REWARDED_EVENT_FIRED_BUT_NOT_SUBSCRIBED_TO);
}
void AnalyticsComponent::HandleAdClosedReward() { Log(EVT_HANDLE_AD_CLOSED_REWARD); }
void AnalyticsComponent::HandleAdLoadedInterstitial() { Log(EVT_HANDLE_AD_LOADED_INTERSTITIAL); }
void AnalyticsComponent::HandleAdFailedToLoadInterstital() { Log(EVT_HANDLE_AD_FAILED_TO_LOAD_INTERSTITAL); }
void AnalyticsComponent::HandleAdOpenedInterstital() { Log(EVT_HANDLE_AD_OPENED_INTERSTITAL); }
void AnalyticsComponent::HandleAdLeftApplicationInterstital() { Log(EVT_HANDLE_AD_LEFT_APPLICATION_INTERSTITAL); }
void AnalyticsComponent::HandleAdClosedInterstital() { Log(EVT_HANDLE_AD_CLOSED_INTERSTITAL); }
void AnalyticsComponent::HandleAdVideoStartedReward() { Log(EVT_HANDLE_AD_STARTED_REWARD); }
void AnalyticsComponent::HandleAdFailedToLoadReward() { Log(EVT_HANDLE_AD_FAILED_TO_LOAD_REWARD); }
void AnalyticsComponent::FailedToLoadFirstRewardVideo() { Log(EVT_FAILED_TO_LOAD_FIRST_REWARD_VIDEO); }
// The time stays a double so that even a whole number of seconds is recorded as Real, as the
// catalogue row requires.
void AnalyticsComponent::FirstRewardVideoWaitTimedOut(double timeoutSeconds) {
  Log(EVT_FIRST_REWARD_VIDEO_WAIT_TIME_OUT, {{PARAM_TIME_IN_SECONDS, timeoutSeconds}});
}
// The token offer can take several forms: a rewarded video, an interstitial, free tokens, no offer
// or a timer. Each form has its own impression event, and the caller picks the one that matches
// what is on screen.
void AnalyticsComponent::RewardedVideoForTokenImpression() { Log(EVT_REWARDED_VIDEO_FOR_TOKEN_IMPRESSION); }
void AnalyticsComponent::InterstitialRewardedVideoForTokenImpression() {
  Log(EVT_INTERSTITIAL_REWARDED_VIDEO_FOR_TOKEN_IMPRESSION);
}
void AnalyticsComponent::FreeTokensInsteadOfRewardedVideoForTokenImpression() {
  Log(EVT_FREE_TOKENS_INSTEAD_OF_REWARDED_VIDEO_FOR_TOKEN_IMPRESSION);
}
void AnalyticsComponent::NoFreeTokensOptionAvailableForTokenImpression() {
  Log(EVT_NO_FREE_TOKENS_OPTION_AVAILABLE_FOR_TOKEN_IMPRESSION);
}
void AnalyticsComponent::TimerTillRewardedVideoForTokenImpression() {
  Log(EVT_TIMER_TILL_REWARDED_VIDEO_FOR_TOKEN_IMPRESSION);
}
// Clicks, awards and closings are split between the token offer and the revive offer by event
// name, so the caller has to know which offer the video was started for.
void AnalyticsComponent::TokenRewardedVideoClick() { Log(EVT_TOKEN_REWARDED_VIDEO_CLICK); }
void AnalyticsComponent::ReviveRewardedVideoClick() { Log(EVT_REVIVE_REWARDED_VIDEO_CLICK); }
void AnalyticsComponent::TokenInterstitialInsteadOfRewardedVideoClick() {
  Log(EVT_TOKEN_INTERSTITIAL_INSTEAD_OF_REWARDED_VIDEO_CLICK);
}
void AnalyticsComponent::OnTokenRewardedVideoAwardedEvent() { Log(EVT_TOKEN_REWARDED_VIDEO_AWARDED); }
void AnalyticsComponent::OnReviveRewardedVideoAwardedEvent() { Log(EVT_REVIVE_REWARDED_VIDEO_AWARDED); }
void AnalyticsComponent::OnTokenRewardedVideoClosedEvent() { Log(EVT_TOKEN_REWARDED_VIDEO_CLOSED); }
void AnalyticsComponent::OnReviveRewardedVideoClosedEvent() { Log(EVT_REVIVE_REWARDED_VIDEO_CLOSED); }
void AnalyticsComponent::OnTokenInterstitialInsteadOfRewardedVideoClosedEvent() {
  Log(EVT_TOKEN_INTERSTITIAL_INSTEAD_OF_REWARDED_VIDEO_CLOSED);
}
void AnalyticsComponent::OnFreeTokensGrantedEvent() { Log(EVT_FREE_TOKENS_GRANTED); }

// Builds the parameters for the three revive events in one place, so they stay in step with the
// shared kRevive list. Only the event name and the source differ between them.
void AnalyticsComponent::fireReviveEvent(const std::string& eventName, const std::string& source) {
  // The state is fetched once, so the values in one event belong to the same moment. When no hook
  // is set, a default state is used and the event still goes out with its eight parameters. With
  // the free option showing, a price of 50 is sent as 0 and the video flag as 0, even if the video
  // option is also set.
  const ReviveState s = Hooks::CurrentReviveState ? Hooks::CurrentReviveState() : ReviveState{};
  // The tutorial's free revive shows no price and no video row.
  LogEvent(eventName, Params{LevelName(),
                             {Names::ParameterValue, s.showingFreeOption ? std::int64_t{0} : s.goldPrice},
                             {Names::ParameterVirtualCurrencyName, "gold"},
                             {PARAM_REWARDED_VIDEO_OPTION_SHOWING,
                              Flag(s.showingRewardedVideoOption && !s.showingFreeOption)},
                             {PARAM_REVIVE_NUM_IN_A_ROW, s.numberOfRevivesInARow},
                             {PARAM_REVIVE_DIED_FROM_WALL_DROP, Flag(s.diedFromWallDrop)},
                             {PARAM_NUM_OF_WALL_DROPS, s.wallDrops},
                             {Names::ParameterCheckoutOption, source}});
}
// Showing the offer has no revive source to report, but the parameter must still be passed,
// because the show, revive and dismiss events share one eight-parameter list.
void AnalyticsComponent::ShowReviveOffer() { fireReviveEvent(EVT_REVIVE_SHOW, ""); }
// The source ends up in the checkout option parameter and tells which way of reviving was used.
void AnalyticsComponent::ReviveGame(const std::string& source) { fireReviveEvent(EVT_REVIVE_GAME, source); }
void AnalyticsComponent::DismissReviveOffer() { fireReviveEvent(EVT_REVIVE_DISMISS, ""); }

// A negative day is sent as 0, so -1 becomes 0 while 3 stays 3. The two double-bonus events below
// send their day count unchanged.
void AnalyticsComponent::ShowDailyReward(std::int64_t day, bool videoAvailable, std::int64_t tokens,
                                         std::int64_t gold) {
  Log(EVT_SHOW_DAILY_REWARD, {{PARAM_ACTIVE_DAYS_IN_A_ROW, day < 0 ? std::int64_t{0} : day},
                              {PARAM_REWARDED_VIDEO_AVAILABLE, Flag(videoAvailable)},
                              {PARAM_NUM_OF_TOKENS, tokens},
                              {PARAM_NUM_OF_GOLD, gold}});
}
// Leaves out the video-available flag that ShowDailyReward has, so it sends three parameters
// instead of four.
void AnalyticsComponent::OnDailyRewardStartWatchRewardedVideoDoubleBonus(std::int64_t days, std::int64_t tokens,
                                                                         std::int64_t gold) {
  Log(EVT_DAILY_REWARD_START_WATCH_REWARDED_VIDEO_DOUBLE_BONUS,
      {{PARAM_ACTIVE_DAYS_IN_A_ROW, days}, {PARAM_NUM_OF_TOKENS, tokens}, {PARAM_NUM_OF_GOLD, gold}});
}
// Has the same parameters as the start event, so watches that began can be compared with those
// that earned the bonus.
void AnalyticsComponent::OnDailyRewardRewardedVideoAwardedDoubleBonus(std::int64_t days, std::int64_t tokens,
                                                                      std::int64_t gold) {
  Log(EVT_DAILY_REWARD_REWARDED_VIDEO_AWARDED_DOUBLE_BONUS,
      {{PARAM_ACTIVE_DAYS_IN_A_ROW, days}, {PARAM_NUM_OF_TOKENS, tokens}, {PARAM_NUM_OF_GOLD, gold}});
}

// ---- menu, settings and screen events ----

void AnalyticsComponent::ToggleSound(bool on) { LogToggle(EVT_TOGGLE_SOUND, on); }
// The argument is the new state after the toggle, with 1 meaning locked.
void AnalyticsComponent::ToggleRotationLock(bool locked) { LogToggle(EVT_TOGGLE_ROTATION_LOCKED, locked); }
// Takes no argument and reads the stored setting instead, so the caller must save the new choice
// first or the old one is reported. The flag says that notifications are disabled: 1 means the
// player turned them off, the opposite sense of the other toggles.
void AnalyticsComponent::ToggleUserPushNotifications() {
  LogToggle(EVT_TOGGLE_USER_DISABLED_PUSH_NOTIFICATIONS, PlayerData::UserDisabledPushNotifications());
}
void AnalyticsComponent::ToggleAimer(bool on) { LogToggle(EVT_TOGGLE_AIMER, on); }
void AnalyticsComponent::ToggleFireZone(bool on) { LogToggle(EVT_TOGGLE_FIREZONE, on); }
void AnalyticsComponent::ToggleGyro(bool on) { LogToggle(EVT_TOGGLE_GYRO, on); }
void AnalyticsComponent::OpenAimSensitivity() { Log(EVT_OPEN_AIM_SENSITIVITY); }
// Uses the same "value" name as the toggles but holds a real number, and no level name is sent
// with it.
void AnalyticsComponent::SetAimSensitivity(double sensitivity) {
  Log(EVT_SET_AIM_SENSITIVITY, {{Names::ParameterValue, sensitivity}});
}
void AnalyticsComponent::ResetAimSensitivity() { Log(EVT_RESET_AIM_SENSITIVITY); }
void AnalyticsComponent::SettingsEmailClicked() { LogWithLevelName(EVT_SETTINGS_EMAIL); }

// The zoom state is the last argument but the first parameter sent. Width and height go out under
// the x and y names.
void AnalyticsComponent::OnZoomClicked(bool landscape, double width, double height, bool zoomed) {
  Log(EVT_ZOOM_CLICKED, {{PARAM_IS_ZOOMED, Flag(zoomed)},
                         {PARAM_IS_LANDSCAPE, Flag(landscape)},
                         {PARAM_X, width},
                         {PARAM_Y, height},
                         LevelName()});
}
// The zoom mode is sent as its number in the parameter that OnZoomClicked fills with 1 or 0, so
// values of the two events should not be read the same way.
void AnalyticsComponent::OnLandscapeZoomClicked(bool landscape, double width, double height, std::int32_t zoomMode) {
  Log(EVT_LANDSCAPE_ZOOM_CLICKED, {{PARAM_IS_ZOOMED, static_cast<std::int64_t>(zoomMode)},
                                   {PARAM_IS_LANDSCAPE, Flag(landscape)},
                                   {PARAM_X, width},
                                   {PARAM_Y, height},
                                   LevelName()});
}
// Has the shape of the zoom events without the zoom parameter. The width and height are those the
// caller passes, so they should be measured after the turn if the new layout is meant.
void AnalyticsComponent::OrientaionChanged(bool landscape, double width, double height) {
  Log(EVT_ORIENTATION_CHANGED, {{PARAM_IS_LANDSCAPE, Flag(landscape)}, {PARAM_X, width}, {PARAM_Y, height}, LevelName()});
}
// The four screen events, shown, two link clicks and dismissed, each repeat the enabled flag, so
// they can be split by it without being joined.
void AnalyticsComponent::ShowUnlockPuzzleScreen(bool enabled) {
  LogValueFlag(EVT_UNLOCK_PUZZLE_SCREEN_IMPRESSION, enabled);
}
void AnalyticsComponent::UnlockPuzzleScreenFbClick(bool enabled) {
  LogValueFlag(EVT_UNLOCK_PUZZLE_SCREEN_FB_CLICK, enabled);
}
void AnalyticsComponent::UnlockPuzzleScreenTwitterClick(bool enabled) {
  LogValueFlag(EVT_UNLOCK_PUZZLE_SCREEN_TWITTER_CLICK, enabled);
}
void AnalyticsComponent::UnlockPuzzleScreenDismissed(bool enabled) {
  LogValueFlag(EVT_UNLOCK_PUZZLE_SCREEN_DISMISSED, enabled);
}
// Here the flag means a correct key, not an enabled screen as in the four events above.
void AnalyticsComponent::UnlockPuzzleKeyClicked(bool correct) { LogValueFlag(EVT_UNLOCK_PUZZLE_KEY_CLICK, correct); }
void AnalyticsComponent::DifficultySignClick() { LogWithLevelName(EVT_DIFFICULTY_SIGN_CLICK); }
void AnalyticsComponent::LeaderboardDifficultySignClick() { LogWithLevelName(EVT_LEADERBOARD_DIFFICULTY_SIGN_CLICK); }
void AnalyticsComponent::LeaderboardPlayButtonClick() { LogWithLevelName(EVT_LEADERBOARD_PLAY_CLICK); }
void AnalyticsComponent::ShowLeaderboardUI() { LogWithLevelName(EVT_LEADERBOARD_UI_CLICK); }
void AnalyticsComponent::MainMenuLeaderBoardOpened() { Log(EVT_MAIN_MENU_LEADERBOARD_OPENED); }
void AnalyticsComponent::MainMenuLeaderBoardClosed() { Log(EVT_MAIN_MENU_LEADERBOARD_CLOSED); }
// Sends the one-parameter form of the event, the first of its two rows in the catalogue.
void AnalyticsComponent::GlompGearClick() { LogWithLevelName(EVT_GLOMP_GEAR_CLICK); }
void AnalyticsComponent::GlompGearClick(const std::string& itemName) {
  // Without an item name, the shorter form is sent instead of a blank item, so the two catalogue
  // rows stay distinct in meaning.
  if (itemName.empty()) return GlompGearClick();
  Log(EVT_GLOMP_GEAR_CLICK, {LevelName(), {Names::ParameterItemName, itemName}});
}
// The product id goes into the item name parameter, the same one that gear clicks and currency
// spending use for their item.
void AnalyticsComponent::crossSellClicked(const std::string& productId) {
  Log(EVT_CROSS_SELL_INSTALL_CLICK, {{Names::ParameterItemName, productId}});
}
// Besides logging, this changes saved player data, unlike the other rate-us methods. It must be
// called only when the prompt is really shown.
void AnalyticsComponent::RateUsFlowImpression() {
  PlayerData::LastRateUsFlowDate(plat::GetClock().UtcNow());
  LogRateUs(EVT_RATE_US_FLOW_IMPRESSION);
}
// The answers only log. None of them moves the date stored by the impression.
void AnalyticsComponent::RateUsFlowEnjoyYesClicked() { LogRateUs(EVT_RATE_US_ENJOY_YES_CLICKED); }
void AnalyticsComponent::RateUsFlowEnjoyNoClicked() { LogRateUs(EVT_RATE_US_ENJOY_NO_CLICKED); }
void AnalyticsComponent::RateUsFlowSorryEmailClicked() { LogRateUs(EVT_RATE_US_SORRY_EMAIL_CLICKED); }
void AnalyticsComponent::RateUsFlowThankYouRateClicked() { LogRateUs(EVT_RATE_US_THANK_YOU_RATE_CLICKED); }
void AnalyticsComponent::RateUsFlowDismiss() { LogRateUs(EVT_RATE_US_DISMISS); }

// ---- activity, lifecycle, account, push, remote-settings and ball-set events ----

bool AnalyticsComponent::CheckActivity() {
  // The time is read once, so the day counts, the hooks and the stored date agree even if midnight
  // passes during the call.
  const plat::Ticks now = plat::GetClock().UtcNow();
  const plat::Ticks last = PlayerData::LastActiveDate();
  bool result = false;
  // On this path no total or in-a-row event is sent, and the stored total of active days is left
  // as it is.
  if (last == 0) {  // the minimum date: the first run
    PlayerData::ActiveDaysInARow(0);
    // An install date that already exists is kept, so a lost last-active date does not restart the
    // days since install.
    if (PlayerData::InstallDate() == 0) PlayerData::InstallDate(now);
    // Must follow the line that sets the install date, because without one the method returns 0
    // and logs nothing. On a fresh install both dates are equal, so day 0 is reported.
    const double d = reportActiveOnDaySinceInstall(now);
    // Called only on this first-run path. Both hooks are optional and are skipped when not set.
    if (Hooks::SubscribeNewInstallTopic) Hooks::SubscribeNewInstallTopic();
    if (Hooks::SubscribeActivityTopics) Hooks::SubscribeActivityTopics(now, d);
    result = true;
  } else {
    // Both ends go through DateOnly first, so dates are counted and not 24-hour spans: from 23:50
    // to 00:10 the next day is 1, while from 00:10 to 23:50 on the same day is 0.
    const auto days = static_cast<std::int64_t>(
        std::floor(static_cast<double>(plat::DateOnly(now) - plat::DateOnly(last)) / plat::kTicksPerDay));
    // With a count below 1, the same day again or a clock set back, no counter changes, no event
    // is sent and the result is false.
    if (days >= 1) {
      if (days == 1) {
        // The stored number counts the days that followed the first one, so the first day of a run
        // is 0 and the next day in a row makes it 1.
        const std::int32_t inARow = PlayerData::ActiveDaysInARow() + 1;
        // Has to be stored before the event is sent, because sendActiveDaysInARowEvent reads the
        // number back from PlayerData.
        PlayerData::ActiveDaysInARow(inARow);
        // The limit itself is excluded: with a limit of 10, the days 1 to 9 would be reported. The
        // count in PlayerData goes on growing beyond it.
        if (inARow < NUM_OF_ACTIVE_DAYS_IN_A_ROW_EVENTS_TO_REPORT) sendActiveDaysInARowEvent();
      } else {
        // A gap of two days or more starts a new run at 0, and that 0 is reported without a check
        // against the limit.
        PlayerData::ActiveDaysInARow(0);
        sendActiveDaysInARowEvent();
      }
      // Rises by one for each new active day, whether or not the run was broken. After days 1, 2
      // and 5, the run is back at 0, while the total has gone up by two since day 1.
      const std::int32_t total = PlayerData::TotalActiveDaysSinceInstall() + 1;
      PlayerData::TotalActiveDaysSinceInstall(total);
      // The number becomes part of the event name, so each total is an event of its own, and the
      // limit keeps the number of different names bounded.
      if (total < NUM_OF_TOTAL_ACTIVE_DAYS_TO_REPORT) Log(plat::Format(EVT_TOTAL_ACTIVE_DAYS_FORMAT, total).c_str());
      const double d = reportActiveOnDaySinceInstall(now);
      // Called on each new active day, including those whose events are past their limits, so the
      // topics can still follow the player.
      if (Hooks::SubscribeActivityTopics) Hooks::SubscribeActivityTopics(now, d);
      result = true;
    }
  }
  // Stored on each path, including the first run. That is what makes a second call on the same day
  // count 0 days and return false.
  PlayerData::LastActiveDate(now);
  return result;
}

// Logs the day since install if it is in range and returns that day either way, so CheckActivity
// can hand it to the topic hook.
double AnalyticsComponent::reportActiveOnDaySinceInstall(plat::Ticks now) {
  const plat::Ticks install = PlayerData::InstallDate();
  // An install date of 0 means none is stored. The 0 returned then looks like the install day to
  // the caller, but no event is logged.
  if (install == 0) return 0;
  // Counts dates like CheckActivity does: installed on the 1st and active on the 4th gives 3. The
  // floor keeps the number whole, since a fraction in the event name would not match the
  // catalogue's digits-only pattern.
  const double d =
      std::floor(static_cast<double>(plat::DateOnly(now) - plat::DateOnly(install)) / plat::kTicksPerDay);
  // A clock set back before the install day gives no day to report.
  if (d >= 0 && d < NUM_OF_ACTIVE_DAY_EVENTS_TO_REPORT) Log(plat::Format(EVT_ACTIVE_ON_DAY_FORMAT, d).c_str());
  // Can be negative or beyond the reporting limit, so users of the result must not assume the
  // range checked above.
  return d;
}

// Reports whatever count is stored at this moment, so callers must save the new count first. The
// limit is the caller's concern too, as none is applied here.
void AnalyticsComponent::sendActiveDaysInARowEvent() {
  Log(plat::Format(EVT_ACTIVE_DAYS_IN_A_ROW_FORMAT, PlayerData::ActiveDaysInARow()).c_str());
}

// One event serves both directions: 1 when the application is paused and 0 when it comes back.
void AnalyticsComponent::OnApplicationPauseEvent(bool paused) { Log(EVT_ON_APPLICATION_PAUSE, {{PARAM_PAUSED, Flag(paused)}}); }
void AnalyticsComponent::OnApplicationQuitEvent() { Log(EVT_ON_APPLICATION_QUIT); }
// Both values are text, and both are sent even when there is no extra data, because the row has
// two parameters.
void AnalyticsComponent::RemoteConfigFetchTaskStatus(const std::string& fetchStatus, const std::string& extraData) {
  Log(EVT_RC_FETCH_STATUS, {{PARAM_EVT_FETCH_STATUS, fetchStatus}, {PARAM_EVT_FETCH_EXTRA_DATA, extraData}});
}
void AnalyticsComponent::SignUp(const std::string& method) {
  Log(Names::EventSignUp, {{Names::ParameterSignUpMethod, method}});
}
// The login events reuse the sign-up method parameter, so sign-ups, logins and failed logins can
// be grouped by the same key.
void AnalyticsComponent::Login(const std::string& method) {
  Log(Names::EventLogin, {{Names::ParameterSignUpMethod, method}});
}
void AnalyticsComponent::FailedLogin(const std::string& method) {
  Log(EVT_FAILED_LOGIN, {{Names::ParameterSignUpMethod, method}});
}
void AnalyticsComponent::FacebookLoginClick() { Log(EVT_FB_LOGIN_CLICK); }
void AnalyticsComponent::FacebookLogoutClick() { Log(EVT_FB_LOGOUT_CLICK); }
// Sent for either outcome with a flag, whereas FailedLogin is an event of its own with the method
// as text.
void AnalyticsComponent::FacebookLoginComplete(bool success) {
  Log(EVT_FB_LOGIN_COMPLETE, {{Names::ParameterSuccess, Flag(success)}});
}
void AnalyticsComponent::GotPushNotification(const std::string& campaignTag, bool opened, const std::string& from,
                                             const std::string& collapseKey, const std::string& messageId) {
  // The opened state is sent as the word "True" or "False" and not through Flag, because the
  // catalogue lists this parameter as text. Changing it to 1 or 0 would fail the type check.
  Log(EVT_PUSH_ACTION, {{PARAM_EVT_CAMPAIGN_TAG, campaignTag},
                        {PARAM_EVT_NOTIFICATION_OPENED, opened ? "True" : "False"},
                        {PARAM_EVT_FROM, from},
                        {PARAM_EVT_COLLAPSE_KEY, collapseKey},
                        {PARAM_EVT_MESSAGE_ID, messageId}});
}
// Only the address is shortened, to at most 90 UTF-16 units; the set name is passed whole. Two
// long addresses that differ only after the cut look the same in the reports.
void AnalyticsComponent::fireLoadRemoteGlompSetSuccessEvent(const std::string& baseUrl, const std::string& setName) {
  Log(EVT_GLOMP_SET_REMOTE_LOADED_SUCCESS,
      {{PARAM_GLOMP_SET_REMOTE_BASE_URL, CutToUtf16Units(baseUrl, 90)}, {PARAM_GLOMP_SET_NAME, setName}});
}
// Uses the same cut as the success event, so a given address appears as the same text in both and
// the two can be compared.
void AnalyticsComponent::fireLoadRemoteGlompSetFailEvent(const std::string& baseUrl, const std::string& setName) {
  Log(EVT_GLOMP_SET_REMOTE_LOADED_FAIL,
      {{PARAM_GLOMP_SET_REMOTE_BASE_URL, CutToUtf16Units(baseUrl, 90)}, {PARAM_GLOMP_SET_NAME, setName}});
}
void AnalyticsComponent::RemoteGlompSetError(const std::string& error) {
  Log(EVT_GLOMP_SET_REMOTE_ERROR, {{PARAM_ERROR, error}});
}
// A set loaded by name has no address to report, so these two events carry the set name alone.
void AnalyticsComponent::fireLoadGlompSetByNameSuccessEvent(const std::string& setName) {
  Log(EVT_GLOMP_SET_BY_NAME_LOADED_SUCCESS, {{PARAM_GLOMP_SET_NAME, setName}});
}
void AnalyticsComponent::fireLoadGlompSetByNameFailEvent(const std::string& setName) {
  Log(EVT_GLOMP_SET_BY_NAME_LOADED_FAIL, {{PARAM_GLOMP_SET_NAME, setName}});
}
// The prompt and its two answers are sent as three events with the level name, so the share of
// players opting in can be worked out per level.
void AnalyticsComponent::fcmOptInImpression() { LogWithLevelName(EVT_FCM_OPT_IN_IMPRESSION); }
void AnalyticsComponent::fcmOptInClick() { LogWithLevelName(EVT_FCM_OPT_IN_CLICK); }
void AnalyticsComponent::fcmOptOutClick() { LogWithLevelName(EVT_FCM_OPT_OUT_CLICK); }
