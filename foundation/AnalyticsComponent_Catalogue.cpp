// The one table of every analytics event the game can send, with its parameters in the
// order sent. Tests hold each recorded event against it, so a misspelt name, a missing or
// extra parameter, a wrong order or a wrong type shows up as a failure.
#include <cctype>

#include "foundation/AnalyticsComponent.h"
#include "foundation/GameEnums.h"
#include "platform/core/Format.h"

using A = AnalyticsComponent;
using Names = AnalyticsComponent::FirebaseAnalyticsEventAndParameterNames;
using T = AnalyticsComponent::CatalogueParameter::Type;

namespace {

using P = AnalyticsComponent::CatalogueParameter;
// These shared entries keep a parameter's name and type identical in each row that uses it, so
// changing one here changes what those events must send. The order is still set by each row.
const P kLevelName{Names::ParameterLevelName, T::Text};
// Used where "value" carries a yes or no, which the events file sends as the integer 1 or 0. The
// same parameter name is a Real in the ad impression and aim sensitivity rows, so those spell it
// out instead of using this entry.
const P kValueFlag{Names::ParameterValue, T::Integer};
const P kError{A::PARAM_ERROR, T::Text};
const P kDefinitionId{A::PARAM_IAP_PRODUCT_DEFINITION_ID, T::Text};
const P kStoreId{A::PARAM_IAP_PRODUCT_STORE_ID, T::Text};
const P kFailureReason{A::PARAM_IAP_FAILURE_REASON, T::Text};
const P kGoodie{A::PARAM_GOODIE_TYPE, T::Text};
const P kSignUpMethod{Names::ParameterSignUpMethod, T::Text};
const P kAchievementId{Names::ParameterAchievementId, T::Text};
const P kLevel{Names::ParameterLevel, T::Integer};
// Sent as 1 or 0, because the outcome bools go through Flag before they are logged.
const P kSuccess{Names::ParameterSuccess, T::Integer};
const P kGameNumber{A::PARAM_GAME_NUMBER_SEED, T::Integer};
const P kSessionId{A::PARAM_GAME_SESSION_ID, T::Text};
// Real because the play time is passed as a double. A sender that rounded it to an integer would
// fail the type check even if the number were the same.
const P kPlaySeconds{A::PARAM_TOTAL_GAME_PLAY_TIME_SECONDS, T::Real};
// The plain zoom event sends 1 or 0 here, while the landscape zoom event sends its zoom mode
// number. Both are integers, so one entry serves both rows.
const P kIsZoomed{A::PARAM_IS_ZOOMED, T::Integer};
const P kIsLandscape{A::PARAM_IS_LANDSCAPE, T::Integer};
// Holds the width in the zoom and orientation events, and kY holds the height.
const P kX{A::PARAM_X, T::Real};
const P kY{A::PARAM_Y, T::Real};
const P kTotalActiveDays{A::PARAM_TOTAL_ACTIVE_DAYS, T::Integer};
const P kDaysInARow{A::PARAM_ACTIVE_DAYS_IN_A_ROW, T::Integer};
const P kTokens{A::PARAM_NUM_OF_TOKENS, T::Integer};
const P kGold{A::PARAM_NUM_OF_GOLD, T::Integer};
const P kSetUrl{A::PARAM_GLOMP_SET_REMOTE_BASE_URL, T::Text};
const P kSetName{A::PARAM_GLOMP_SET_NAME, T::Text};
// The five parameters that both mode events start with. The invalid-mode event uses the list as it
// is, and the ordinary mode event adds a sixth through Plus, so an insertion here shifts both and
// SetMode must follow.
const std::vector<P> kModeChange{{A::PARAM_CURRENT_MODE, T::Text},
                                 {A::PARAM_NEW_MODE, T::Text},
                                 {A::PARAM_CURRENT_OLD_MODE, T::Text},
                                 {A::PARAM_NEW_OLD_MODE, T::Text},
                                 {A::PARAM_SET_GAME_MODE_TYPE, T::Text}};
// Shared by the show, revive and dismiss events, which all go through fireReviveEvent. The eight
// entries must stay in the order that method builds them, since the comparison goes position by
// position.
const std::vector<P> kRevive{kLevelName,
                             {Names::ParameterValue, T::Integer},
                             {Names::ParameterVirtualCurrencyName, T::Text},
                             {A::PARAM_REWARDED_VIDEO_OPTION_SHOWING, T::Integer},
                             {A::PARAM_REVIVE_NUM_IN_A_ROW, T::Integer},
                             {A::PARAM_REVIVE_DIED_FROM_WALL_DROP, T::Integer},
                             {A::PARAM_NUM_OF_WALL_DROPS, T::Integer},
                             {Names::ParameterCheckoutOption, T::Text}};

// Takes the list by value, so the push changes a copy and the shared list keeps its length. With
// kModeChange the result has six entries while kModeChange still has five.
std::vector<P> Plus(std::vector<P> a, const P& b) {
  a.push_back(b);
  return a;
}

// Gives the readable type word for the mismatch messages of CheckAgainstCatalogue.
const char* TypeName(T t) { return t == T::Text ? "text" : t == T::Integer ? "integer" : "real"; }
// Maps the alternative held by the value to a catalogue type. Only a std::string counts as text
// and only a 64-bit integer as integer; whatever else the variant holds is reported as Real.
T TypeOf(const plat::AnalyticsValue& v) {
  return std::holds_alternative<std::string>(v) ? T::Text : std::holds_alternative<std::int64_t>(v) ? T::Integer : T::Real;
}

// A name matches a pattern ending in "{0}" when the rest is a non-negative decimal number.
bool MatchesNumberPattern(const std::string& pattern, const std::string& name) {
  // The placeholder has to be the last thing in the pattern, because text after it is not
  // compared.
  const auto at = pattern.find("{0}");
  // Ordinary event names have no placeholder and must match exactly, including case.
  if (at == std::string::npos) return pattern == name;
  const std::string prefix = pattern.substr(0, at);
  // The name must be longer than the prefix, so that at least one digit follows. For a pattern
  // "x_{0}", the name "x_" is turned down here.
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  // The cast matters because isdigit is undefined for negative values, which a plain char can have
  // for non-ASCII bytes. A minus sign or a decimal point fails the test, so "x_-1" and "x_1.5" do
  // not match.
  for (std::size_t i = prefix.size(); i < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  // Leading zeros are refused but a lone zero is allowed: "x_0" and "x_10" match, "x_07" does not.
  return name.size() == prefix.size() + 1 || name[prefix.size()] != '0';
}

}  // namespace

// Rows are searched from the top by CheckAgainstCatalogue, and a name may have more than one row
// when an event has several valid shapes, as EVT_GLOMP_GEAR_CLICK does with and without an item
// name. A new event needs a row here whose parameters are in the order its sender lists them.
const std::vector<AnalyticsComponent::CatalogueEvent>& AnalyticsComponent::Catalogue() {
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid. The trailing true on the ad impression row marks it primaryOnly, which makes a
  // custom event of that name fail the check.
  static const std::vector<CatalogueEvent> table{
      // core
      {EVT_ERROR_DETECTED, {kError}},
      {Names::EventAdImpression,
       {{Names::ParameterAdPlatform, T::Text},
        {Names::ParameterAdSource, T::Text},
        {Names::ParameterAdUnitName, T::Text},
        {Names::ParameterAdFormat, T::Text},
        {Names::ParameterCurrency, T::Text},
        {Names::ParameterValue, T::Real},
        {Names::ParameterPrecision, T::Text},
        {Names::ParameterCountry, T::Text},
        {Names::ParameterLifetimeRevenue, T::Real}},
       true},
      {EVT_NEW_FCM_TOKEN, {{PARAM_EVT_TOKEN_0, T::Text}, {PARAM_EVT_TOKEN_1, T::Text}}},
      {EVT_RC_SUCCEEDED_FIRST_RUN, {}},
      {EVT_RC_TIMED_OUT_FIRST_RUN, {}},
      // play, saved games, challenges
      {Names::EventLevelStart, {kLevelName, kGameNumber, kSessionId}},
      {EVT_LEVEL_RESUME, {kLevelName, kGameNumber, kSessionId, kPlaySeconds}},
      {Names::EventLevelEnd, {kLevelName, kSuccess, kGameNumber, kSessionId, kPlaySeconds}},
      {Names::EventPostScore, {{Names::ParameterScore, T::Integer}, kLevel}},
      {EVT_LEVEL_BLOCK_PLAY_COMING_SOON, {kLevelName}},
      {Names::EventTutorialBegin, {}},
      {Names::EventTutorialComplete, {}},
      {Names::EventUnlockAchievement, {kAchievementId}},
      {EVT_LEVEL_RESUME_FAILED, {kError}},
      {EVT_LEVEL_SAVE_FAILED, {kError}},
      {EVT_DELETE_SAVE_FAILED, {kError}},
      {EVT_RESUME_SAVED_GAME_IMPRESSION, {}},
      {EVT_RESUME_SAVED_GAME_CLICK, {}},
      {EVT_DISMISS_RESUME_SAVED_GAME, {}},
      {EVT_PAUSE_GAME, {}},
      {EVT_RESUME_PAUSED_GAME, {}},
      {EVT_RUN_MULLIGAN, {kLevelName}},
      {EVT_END_GAME_CLICK, {kLevelName}},
      {EVT_CONFIRMED_ABORT_GAME, {kLevelName}},
      {EVT_DISMISS_ABORT_GAME, {kLevelName}},
      {EVT_SET_MODE_INVALID, kModeChange},
      {EVT_SET_MODE, Plus(kModeChange, {PARAM_SET_GAME_MODE_INVALID, T::Integer})},
      {Names::EventGlompChallengeNewActive, {kAchievementId, kLevel}},
      {Names::EventGlompChallengeCompleted, {kAchievementId, kLevel}},
      {Names::EventGlompChallengeReset, {kAchievementId, kLevel, kSuccess}},
      // purchases, currency, goodies
      {EVT_IAP_INITIALIZED, {}},
      {EVT_IAP_INITIALIZE_FAILED, {kError}},
      {EVT_IAP_INITIATE_PURCHASE, {kDefinitionId}},
      {EVT_IAP_FAIL, {kDefinitionId, kFailureReason}},
      {EVT_IAP_CANCELED_BY_USER, {kDefinitionId, kFailureReason}},
      {EVT_IAP_SUCCESS, {kDefinitionId, kStoreId}},
      {EVT_UNRECOGNIZED_IAP_DEF, {kDefinitionId, kStoreId}},
      {EVT_MAPPED_IAP_DEF, {kDefinitionId, kStoreId}},
      {EVT_IAP_SUCCESS_WITHOUT_CALLBACK_REGISTERED,
       {kDefinitionId, {PARAM_CURRENT_MODE, T::Text}, {PARAM_NON_CONSUMABLE_GRANTED_ALREADY, T::Integer}}},
      {EVT_SAVED_IAP_GRANTED_AT_POPUP_BEFORE_MENU, {kDefinitionId}},
      {Names::EventEarnVirtualCurrency,
       {{Names::ParameterVirtualCurrencyName, T::Text}, {Names::ParameterValue, T::Integer}}},
      {Names::EventSpendVirtualCurrency,
       {{Names::ParameterItemName, T::Text},
        {Names::ParameterVirtualCurrencyName, T::Text},
        {Names::ParameterValue, T::Integer}}},
      {EVT_EARN_GOODIE, {kGoodie, {PARAM_AMOUNT, T::Integer}}},
      {EVT_USE_GOODIE, {kGoodie, {PARAM_AMOUNT, T::Integer}}},
      {EVT_USE_GOODIE_CLICKED, {kGoodie}},
      {EVT_LOAD_GUN_WITH_SPECIAL_GLOMP, {{PARAM_GLOMP_TYPE, T::Text}}},
      {EVT_GOODIE_SHOP_ITEM_CLICKED,
       {{PARAM_GOODIE_SHOP_BUTTON_ACTION_TYPE, T::Text},
        kGoodie,
        {PARAM_GOLD_BALANCE, T::Integer},
        {PARAM_PRICE_IN_GOLD, T::Integer},
        {PARAM_SUFFICIENT_BALANCE, T::Integer}}},
      {EVT_SETUP_GOODIE_SHOP, {kGoodie}},
      {EVT_HIDE_GOODIE_SHOP, {}},
      {EVT_SHOW_GOODIE_BAR_BUTTONS, {{PARAM_SHOW, T::Integer}}},
      {EVT_OPEN_GOLD_SHOP, {}},
      {EVT_OPEN_TOKEN_SHOP, {{Names::ParameterValue, T::Integer}}},
      {EVT_GOODIES_GRANTED_FROM_REALTIME_DB, {kSuccess}},
      {EVT_OFFER_WALL_IMPRESSION, {}},
      {EVT_OFFER_WALL_CLICK, {{PARAM_MENU_SCREEN, T::Text}}},
      {EVT_OFFER_WALL_REWARD_AWARDED, {}},
      {EVT_OFFER_WALL_SHOW_FAILED, {}},
      {EVT_OFFER_WALL_CREDITS_FAILED, {}},
      // ads, rewarded offers, revive, daily reward
      {EVT_HANDLE_AD_LOADED_REWARD, {}},
      {EVT_HANDLE_AD_UNAVAILABLE_REWARD, {}},
      {EVT_HANDLE_AD_OPENED_REWARD, {}},
      {EVT_HANDLE_AD_LEFT_APPLICATION_REWARD, {}},
      {EVT_HANDLE_AD_REWARDED_REWARD, {}},
      {EVT_AD_REWARDED_EVENT_FIRED_BUT_NOT_SUBSCRIBED_TO, {}},
      {EVT_HANDLE_AD_CLOSED_REWARD, {}},
      {EVT_HANDLE_AD_LOADED_INTERSTITIAL, {}},
      {EVT_HANDLE_AD_FAILED_TO_LOAD_INTERSTITAL, {}},
      {EVT_HANDLE_AD_OPENED_INTERSTITAL, {}},
      {EVT_HANDLE_AD_LEFT_APPLICATION_INTERSTITAL, {}},
      {EVT_HANDLE_AD_CLOSED_INTERSTITAL, {}},
      {EVT_HANDLE_AD_STARTED_REWARD, {}},
      {EVT_HANDLE_AD_FAILED_TO_LOAD_REWARD, {}},
      {EVT_FAILED_TO_LOAD_FIRST_REWARD_VIDEO, {}},
      {EVT_FIRST_REWARD_VIDEO_WAIT_TIME_OUT, {{PARAM_TIME_IN_SECONDS, T::Real}}},
      {EVT_REWARDED_VIDEO_FOR_TOKEN_IMPRESSION, {}},
      {EVT_INTERSTITIAL_REWARDED_VIDEO_FOR_TOKEN_IMPRESSION, {}},
      {EVT_FREE_TOKENS_INSTEAD_OF_REWARDED_VIDEO_FOR_TOKEN_IMPRESSION, {}},
      {EVT_NO_FREE_TOKENS_OPTION_AVAILABLE_FOR_TOKEN_IMPRESSION, {}},
      {EVT_TIMER_TILL_REWARDED_VIDEO_FOR_TOKEN_IMPRESSION, {}},
      {EVT_TOKEN_REWARDED_VIDEO_CLICK, {}},
      {EVT_REVIVE_REWARDED_VIDEO_CLICK, {}},
      {EVT_TOKEN_INTERSTITIAL_INSTEAD_OF_REWARDED_VIDEO_CLICK, {}},
      {EVT_TOKEN_REWARDED_VIDEO_AWARDED, {}},
      {EVT_REVIVE_REWARDED_VIDEO_AWARDED, {}},
      {EVT_TOKEN_REWARDED_VIDEO_CLOSED, {}},
      {EVT_REVIVE_REWARDED_VIDEO_CLOSED, {}},
      {EVT_TOKEN_INTERSTITIAL_INSTEAD_OF_REWARDED_VIDEO_CLOSED, {}},
      {EVT_FREE_TOKENS_GRANTED, {}},
      {EVT_REVIVE_SHOW, kRevive},
      {EVT_REVIVE_GAME, kRevive},
      {EVT_REVIVE_DISMISS, kRevive},
      {EVT_SHOW_DAILY_REWARD, {kDaysInARow, {PARAM_REWARDED_VIDEO_AVAILABLE, T::Integer}, kTokens, kGold}},
      {EVT_DAILY_REWARD_START_WATCH_REWARDED_VIDEO_DOUBLE_BONUS, {kDaysInARow, kTokens, kGold}},
      {EVT_DAILY_REWARD_REWARDED_VIDEO_AWARDED_DOUBLE_BONUS, {kDaysInARow, kTokens, kGold}},
      // menus, settings, screens
      {EVT_TOGGLE_SOUND, {kValueFlag, kLevelName}},
      {EVT_TOGGLE_ROTATION_LOCKED, {kValueFlag, kLevelName}},
      {EVT_TOGGLE_USER_DISABLED_PUSH_NOTIFICATIONS, {kValueFlag, kLevelName}},
      {EVT_TOGGLE_AIMER, {kValueFlag, kLevelName}},
      {EVT_TOGGLE_FIREZONE, {kValueFlag, kLevelName}},
      {EVT_TOGGLE_GYRO, {kValueFlag, kLevelName}},
      {EVT_OPEN_AIM_SENSITIVITY, {}},
      {EVT_SET_AIM_SENSITIVITY, {{Names::ParameterValue, T::Real}}},
      {EVT_RESET_AIM_SENSITIVITY, {}},
      {EVT_SETTINGS_EMAIL, {kLevelName}},
      {EVT_ZOOM_CLICKED, {kIsZoomed, kIsLandscape, kX, kY, kLevelName}},
      {EVT_LANDSCAPE_ZOOM_CLICKED, {kIsZoomed, kIsLandscape, kX, kY, kLevelName}},
      {EVT_ORIENTATION_CHANGED, {kIsLandscape, kX, kY, kLevelName}},
      {EVT_UNLOCK_PUZZLE_SCREEN_IMPRESSION, {kValueFlag}},
      {EVT_UNLOCK_PUZZLE_SCREEN_FB_CLICK, {kValueFlag}},
      {EVT_UNLOCK_PUZZLE_SCREEN_TWITTER_CLICK, {kValueFlag}},
      {EVT_UNLOCK_PUZZLE_SCREEN_DISMISSED, {kValueFlag}},
      {EVT_UNLOCK_PUZZLE_KEY_CLICK, {kValueFlag}},
      {EVT_DIFFICULTY_SIGN_CLICK, {kLevelName}},
      {EVT_LEADERBOARD_DIFFICULTY_SIGN_CLICK, {kLevelName}},
      {EVT_LEADERBOARD_PLAY_CLICK, {kLevelName}},
      {EVT_LEADERBOARD_UI_CLICK, {kLevelName}},
      {EVT_MAIN_MENU_LEADERBOARD_OPENED, {}},
      {EVT_MAIN_MENU_LEADERBOARD_CLOSED, {}},
      {EVT_GLOMP_GEAR_CLICK, {kLevelName}},
      {EVT_GLOMP_GEAR_CLICK, {kLevelName, {Names::ParameterItemName, T::Text}}},
      {EVT_CROSS_SELL_INSTALL_CLICK, {{Names::ParameterItemName, T::Text}}},
      {EVT_RATE_US_FLOW_IMPRESSION, {kLevelName, kTotalActiveDays}},
      {EVT_RATE_US_ENJOY_YES_CLICKED, {kLevelName, kTotalActiveDays}},
      {EVT_RATE_US_ENJOY_NO_CLICKED, {kLevelName, kTotalActiveDays}},
      {EVT_RATE_US_SORRY_EMAIL_CLICKED, {kLevelName, kTotalActiveDays}},
      {EVT_RATE_US_THANK_YOU_RATE_CLICKED, {kLevelName, kTotalActiveDays}},
      {EVT_RATE_US_DISMISS, {kLevelName, kTotalActiveDays}},
      // activity, lifecycle, accounts, push, remote settings, ball sets
      {EVT_ACTIVE_ON_DAY_FORMAT, {}},
      {EVT_TOTAL_ACTIVE_DAYS_FORMAT, {}},
      {EVT_ACTIVE_DAYS_IN_A_ROW_FORMAT, {}},
      {EVT_ON_APPLICATION_PAUSE, {{PARAM_PAUSED, T::Integer}}},
      {EVT_ON_APPLICATION_QUIT, {}},
      {EVT_RC_FETCH_STATUS, {{PARAM_EVT_FETCH_STATUS, T::Text}, {PARAM_EVT_FETCH_EXTRA_DATA, T::Text}}},
      {Names::EventSignUp, {kSignUpMethod}},
      {Names::EventLogin, {kSignUpMethod}},
      {EVT_FAILED_LOGIN, {kSignUpMethod}},
      {EVT_FB_LOGIN_CLICK, {}},
      {EVT_FB_LOGOUT_CLICK, {}},
      {EVT_FB_LOGIN_COMPLETE, {kSuccess}},
      {EVT_PUSH_ACTION,
       {{PARAM_EVT_CAMPAIGN_TAG, T::Text},
        {PARAM_EVT_NOTIFICATION_OPENED, T::Text},
        {PARAM_EVT_FROM, T::Text},
        {PARAM_EVT_COLLAPSE_KEY, T::Text},
        {PARAM_EVT_MESSAGE_ID, T::Text}}},
      {EVT_GLOMP_SET_REMOTE_LOADED_SUCCESS, {kSetUrl, kSetName}},
      {EVT_GLOMP_SET_REMOTE_LOADED_FAIL, {kSetUrl, kSetName}},
      {EVT_GLOMP_SET_REMOTE_ERROR, {kError}},
      {EVT_GLOMP_SET_BY_NAME_LOADED_SUCCESS, {kSetName}},
      {EVT_GLOMP_SET_BY_NAME_LOADED_FAIL, {kSetName}},
      {EVT_FCM_OPT_IN_IMPRESSION, {kLevelName}},
      {EVT_FCM_OPT_IN_CLICK, {kLevelName}},
      {EVT_FCM_OPT_OUT_CLICK, {kLevelName}},
  };
  return table;
}

// Here "{0}" stands for a difficulty name, unlike in the event names, where it stands for a
// number. The two are therefore matched by different code in CheckAgainstCatalogue.
const std::vector<const char*>& AnalyticsComponent::CatalogueScreens() {
  static const std::vector<const char*> screens{
      "start_up", "popup_before_menu", "daily_reward", "resume_saved_game", "main_menu_{0}", "main_menu_ldrbrd",
      "play_game_{0}", "bonus", "paused", "token_shop", "poem", "highscores_after_game", "revive_offer"};
  return screens;
}

// Returns an empty string when the record fits and otherwise a sentence saying what is wrong, so a
// caller can use the result directly as a failure message.
std::string AnalyticsComponent::CheckAgainstCatalogue(const plat::AnalyticsRecord& record) {
  using Kind = plat::AnalyticsRecord::Kind;
  // A screen view is judged by its name alone; parameters on the record are not looked at.
  if (record.kind == Kind::ScreenView) {
    for (const char* s : CatalogueScreens()) {
      const std::string pattern = s;
      const auto at = pattern.find("{0}");
      // A pattern without a placeholder needs an exact match. The continue then skips the
      // difficulty loop, which would only build the same text again.
      if (at == std::string::npos) {
        if (pattern == record.name) return "";
        continue;
      }
      // Fills in the name of each difficulty from 0 to kDifficultyCount - 1 and compares the whole
      // result, so "play_game_" followed by something that is not a difficulty name is reported as
      // unknown.
      for (int d = 0; d < kDifficultyCount; ++d)
        if (plat::Format(pattern, DifficultyName(d)) == record.name) return "";
    }
    return "screen \"" + record.name + "\" is not in the catalogue";
  }
  // Kinds other than screen views and the two event kinds have no catalogue rows, so they pass
  // without a check.
  if (record.kind != Kind::Event && record.kind != Kind::CustomEvent) return "";
  // This message stands only if no row has a matching name. Once a row matches by name but fails
  // otherwise, a more precise reason replaces it.
  std::string why = "event \"" + record.name + "\" is not in the catalogue";
  for (const auto& row : Catalogue()) {
    if (!MatchesNumberPattern(row.name, record.name)) continue;
    // The loop goes on instead of returning, so a later row with the same name could still accept
    // the custom event.
    if (row.primaryOnly && record.kind == Kind::CustomEvent) {
      why = "event \"" + record.name + "\" belongs to the primary service only";
      continue;
    }
    // Empty means that no difference has been found so far. The loop condition and the final test
    // both rely on that.
    std::string mismatch;
    // The count is compared first because a difference here keeps the loop below from running.
    // That is what makes indexing record.params with the row's positions stay in range.
    if (row.parameters.size() != record.params.size())
      mismatch = plat::Format("event \"{0}\" has {1} parameters, the catalogue {2}", record.name,
                              record.params.size(), row.parameters.size());
    // Stops after the first difference, so the message names the earliest wrong parameter. Its
    // position is counted from 0.
    for (std::size_t i = 0; mismatch.empty() && i < row.parameters.size(); ++i) {
      const auto& want = row.parameters[i];
      const auto& got = record.params[i];
      // Name and type are compared at the same position, so two swapped parameters fail even when
      // both are present and correctly typed.
      if (got.first != want.name || TypeOf(got.second) != want.type)
        mismatch = plat::Format("event \"{0}\" parameter {1} is \"{2}\" ({3}), the catalogue has \"{4}\" ({5})",
                                record.name, i, got.first, TypeName(TypeOf(got.second)), want.name,
                                TypeName(want.type));
    }
    // One fitting row is enough. A gear click with two parameters first fails the one-parameter
    // row, then fits the next one and passes, and the earlier reason is dropped.
    if (mismatch.empty()) return "";
    // A later row with the same name overwrites the reason, so the last failing row is the one
    // reported. A gear click with three parameters is described against the two-parameter row.
    why = mismatch;
  }
  return why;
}
