#pragma once
// The single writer to both analytics services. Every reported thing of the game is one
// static operation here; each builds its parameter list and hands it to LogEvent.
// It sits at the bottom of the game's libraries because every layer reports through it.
//
// Callers convert before they call: a boolean is passed as bool (sent as 1 or 0), a
// difficulty as its number, and an enumeration reported by name (game mode, set-mode type,
// goodie, glomp type, purchase failure reason) as its member-name text.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/services/Analytics.h"

class AnalyticsComponent {
 public:
  class ParameterForAnalytics {
   public:
    ParameterForAnalytics(std::string name, std::string value);
    ParameterForAnalytics(std::string name, const char* value);
    ParameterForAnalytics(std::string name, std::int64_t value);
    ParameterForAnalytics(std::string name, double value);

    // The primary service's typed parameter.
    const std::pair<std::string, plat::AnalyticsValue>& FirebaseParameter() const { return param_; }
    // The same name and value as the second service's map entry.
    const std::pair<std::string, plat::AnalyticsValue>& keyValuePair() const { return param_; }

   private:
    std::pair<std::string, plat::AnalyticsValue> param_;
  };

  // Names of the primary service: some are this program's texts, the rest the service's own
  // standard event and parameter names.
  class FirebaseAnalyticsEventAndParameterNames {
   public:
    static constexpr const char* ParameterAdPlatform = "ad_platform";
    static constexpr const char* ParameterAdSource = "ad_source";
    static constexpr const char* ParameterAdUnitName = "ad_unit_name";
    static constexpr const char* ParameterAdFormat = "ad_format";
    static constexpr const char* ParameterPrecision = "revenue_precision";
    static constexpr const char* ParameterCountry = "country";
    static constexpr const char* ParameterLifetimeRevenue = "ad_lifetime_revenue";
    static constexpr const char* EventAdImpression = "ad_impression";
    static constexpr const char* EventGlompChallengeNewActive = "GLOMP_CHALLENGE_NEW_ACTIVE";
    static constexpr const char* EventGlompChallengeCompleted = "GLOMP_CHALLENGE_COMPLETED";
    static constexpr const char* EventGlompChallengeReset = "GLOMP_CHALLENGE_RESET";
    static constexpr const char* ParameterSignUpMethod = "SIGN_UP_METHOD";
    static constexpr const char* ParameterCheckoutOption = "CHECKOUT_OPTION";
    // The primary service's standard names.
    static constexpr const char* ParameterLevelName = "level_name";
    static constexpr const char* ParameterValue = "value";
    static constexpr const char* ParameterSuccess = "success";
    static constexpr const char* ParameterLevel = "level";
    static constexpr const char* ParameterScore = "score";
    static constexpr const char* ParameterAchievementId = "achievement_id";
    static constexpr const char* ParameterItemName = "item_name";
    static constexpr const char* ParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* ParameterCurrency = "currency";
    static constexpr const char* ParameterScreenName = "screen_name";
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventLevelEnd = "level_end";
    static constexpr const char* EventPostScore = "post_score";
    static constexpr const char* EventUnlockAchievement = "unlock_achievement";
    static constexpr const char* EventTutorialBegin = "tutorial_begin";
    static constexpr const char* EventTutorialComplete = "tutorial_complete";
    static constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* EventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* EventSignUp = "sign_up";
    static constexpr const char* EventLogin = "login";
    static constexpr const char* EventScreenView = "screen_view";
  };

  // The revive offer's state, as the three revive events report it.
  struct ReviveState {
    std::int64_t goldPrice = 0;
    bool showingRewardedVideoOption = false;
    bool showingFreeOption = false;
    std::int64_t numberOfRevivesInARow = 0;
    bool diedFromWallDrop = false;
    std::int64_t wallDrops = 0;
  };

  // Calls into higher libraries, installed by them at start-up; an empty slot is skipped.
  struct Hooks {
    // Push topics of a new install, and of the activity on (now, whole days since install).
    static inline std::function<void()> SubscribeNewInstallTopic;
    static inline std::function<void(plat::Ticks, double)> SubscribeActivityTopics;
    // The revive offer's current state; all zero while empty.
    static inline std::function<ReviveState()> CurrentReviveState;
    // Runs the action once the backend is ready; while empty the action runs at once.
    static inline std::function<void(std::function<void()>)> WhenBackendReady;
  };

  // One parameter of the catalogue table.
  struct CatalogueParameter {
    enum class Type { Text, Integer, Real };
    const char* name;
    Type type;
  };
  // One event of the catalogue: its name (a pattern ends in "{0}", filled with a number),
  // the parameters in the order sent, and whether it goes to the primary service only.
  struct CatalogueEvent {
    const char* name;
    std::vector<CatalogueParameter> parameters;
    bool primaryOnly = false;
  };
  // Every event the game can send; an event sent in two forms has two rows.
  static const std::vector<CatalogueEvent>& Catalogue();
  // Every screen the game can track; patterns end in "{0}", filled with a difficulty's name.
  static const std::vector<const char*>& CatalogueScreens();
  // The empty text when the event matches a row of the catalogue, else what is wrong.
  static std::string CheckAgainstCatalogue(const plat::AnalyticsRecord& record);

  static constexpr const char* NAME = "AnalyticsComponent";
  static constexpr const char* USERPROP_GENERIC_PARAM_1 = "GenericParam1";
  static constexpr const char* USERPROP_TOKEN_PREFIX = "Token{0}";
  static constexpr int NUM_OF_ACTIVE_DAY_EVENTS_TO_REPORT = 7;
  static constexpr int NUM_OF_TOTAL_ACTIVE_DAYS_TO_REPORT = 30;
  static constexpr int NUM_OF_ACTIVE_DAYS_IN_A_ROW_EVENTS_TO_REPORT = 7;

  // ---- core ----
  static constexpr const char* EVT_ERROR_DETECTED = "error_detected";
  static constexpr const char* PARAM_ERROR = "error";
  static constexpr const char* EVT_NEW_FCM_TOKEN = "newFCMToken";
  static constexpr const char* PARAM_EVT_TOKEN_0 = "token0";
  static constexpr const char* PARAM_EVT_TOKEN_1 = "token1";
  static constexpr const char* EVT_RC_SUCCEEDED_FIRST_RUN = "RC_succeeded_first_run";
  static constexpr const char* EVT_RC_TIMED_OUT_FIRST_RUN = "RC_timed_out_first_run";
  static constexpr const char* PARAM_LEVEL_NAME = FirebaseAnalyticsEventAndParameterNames::ParameterLevelName;

  // Sends one event to both services; without a list, the name alone.
  static void LogEvent(const std::string& name, const std::optional<std::vector<ParameterForAnalytics>>& params);

  // Component start: asks the backend gate to run the analytics set-up once it is ready.
  static void InitializeFirebase();
  // Data collection on, then the user id.
  static void InitializeFirebaseAnalytics();
  // The backend user id, or the local id while there is none.
  static void SetUserID();
  // Ignored when empty; else the user id of the primary service and the crash reporter.
  static void SetUserID(const std::string& userId);

  // Remembers the screen and sends a screen view unless the name is empty.
  static void TrackScreen(const std::string& screen);
  static void TrackScreenLastScreen();
  static void TrackScreenMainMenu(std::int32_t difficulty);
  static void TrackScreenPlayGame(std::int32_t difficulty);
  static inline std::string currentScreen;
  static inline std::string lastScreen;

  // "{difficulty member name}_{current level number}", computed anew for every event.
  static std::string levelNameAsString();

  // "error_detected" with the text cut to its first 100 characters (16-bit units).
  static void ErrorDetected(const std::string& error);
  // The ad-revenue event, to the primary service only; safe on any thread.
  static void AdImpression(const std::string& adPlatform, const std::string& adNetwork, const std::string& adUnit,
                           const std::string& instanceName, const std::string& currency, double revenue,
                           const std::string& precision, const std::string& country, double lifetimeRevenue);
  // A push registration token: the event when it is new, always the five token properties.
  static void OnFCMTokenReceived(const std::string& oldToken, const std::string& newToken);
  // That many consecutive pieces of the text (16-bit units, never splitting a character).
  static std::vector<std::string> splitStringIntoChunks(const std::string& text, int chunks);
  static void RemoteConfigTimedOutFirstTimeFetched();
  static void RemoteConfigSucceededFirstTimeFetched();

  // The first n UTF-16 units of a UTF-8 text, never splitting a character.
  static std::string CutToUtf16Units(const std::string& text, std::size_t n);
  // The length of a UTF-8 text in UTF-16 units.
  static std::size_t Utf16Length(const std::string& text);

  // ---- play, saved-game and challenge events ----
  static constexpr const char* PARAM_GAME_NUMBER_SEED = "game_number_seed";
  static constexpr const char* PARAM_GAME_SESSION_ID = "game_session_id";
  static constexpr const char* PARAM_TOTAL_GAME_PLAY_TIME_SECONDS = "total_play_time_seconds";
  static constexpr const char* PARAM_CURRENT_MODE = "current_mode";
  static constexpr const char* PARAM_NEW_MODE = "new_mode";
  static constexpr const char* PARAM_CURRENT_OLD_MODE = "current_old_mode";
  static constexpr const char* PARAM_NEW_OLD_MODE = "new_old_mode";
  static constexpr const char* PARAM_SET_GAME_MODE_TYPE = "set_game_mode_type";
  static constexpr const char* PARAM_SET_GAME_MODE_INVALID = "set_game_mode_invalid";
  static constexpr const char* EVT_LEVEL_RESUME = "level_resume";
  static constexpr const char* EVT_LEVEL_BLOCK_PLAY_COMING_SOON = "lvl_block_play_coming_soon";
  static constexpr const char* EVT_LEVEL_RESUME_FAILED = "level_resume_failed";
  static constexpr const char* EVT_LEVEL_SAVE_FAILED = "level_save_failed";
  static constexpr const char* EVT_DELETE_SAVE_FAILED = "delete_save_failed";
  static constexpr const char* EVT_RESUME_SAVED_GAME_IMPRESSION = "resume_saved_game_impression";
  static constexpr const char* EVT_RESUME_SAVED_GAME_CLICK = "resume_saved_game_click";
  static constexpr const char* EVT_DISMISS_RESUME_SAVED_GAME = "dismiss_resume_saved_game";
  static constexpr const char* EVT_PAUSE_GAME = "pause_game";
  static constexpr const char* EVT_RESUME_PAUSED_GAME = "resume_paused_game";
  static constexpr const char* EVT_RUN_MULLIGAN = "run_milligan";
  static constexpr const char* EVT_END_GAME_CLICK = "end_game_click";
  static constexpr const char* EVT_CONFIRMED_ABORT_GAME = "confirmed_abort_game";
  static constexpr const char* EVT_DISMISS_ABORT_GAME = "dismiss_abort_game";
  static constexpr const char* EVT_SET_MODE_INVALID = "set_mode_invalid";
  static constexpr const char* EVT_SET_MODE = "set_mode";

  static void LevelStart(std::int64_t gameNumber, const std::string& sessionId);
  static void LevelResume(std::int64_t gameNumber, const std::string& sessionId, double playSeconds);
  static void LevelEnd(bool won, std::int64_t gameNumber, const std::string& sessionId, double playSeconds);
  static void PostScore(std::int64_t score, std::int32_t difficulty);
  static void BlockPlayComingSoon();
  static void TutorialBegin();
  static void TutorialComplete();
  // The unlock achievement "{difficulty name}_unlocked".
  static void UnlockedDifficulty(std::int32_t difficulty);
  static void UnlockAchievement(const std::string& achievementId);
  static void LevelResumeFailed(const std::string& message);
  static void LevelSaveFailed(const std::string& message);
  static void DeleteSaveFailed(const std::string& message);
  static void ResumeSavedGameImpression();
  static void ResumeSavedGameClick();
  static void DismissResumeSavedGame();
  static void PauseGame();
  static void ResumePausedGame();
  static void RunMulligan();
  static void EndGameClicked();
  static void ConfirmedAbortGame();
  static void DismissAbortGame();
  // A mode change, by the member names of the modes and of the change type: "set_mode_invalid"
  // first when the change is invalid, then "set_mode", each behind its remote switch.
  static void SetMode(const std::string& currentMode, const std::string& newMode, const std::string& currentOldMode,
                      const std::string& newOldMode, const std::string& setGameModeType, bool invalid);
  static void GlompChallengeNewActive(const std::string& challengeId, std::int32_t difficulty);
  static void GlompChallengeCompleted(const std::string& challengeId, std::int32_t difficulty);
  static void GlompChallengeReset(const std::string& challengeId, bool completed, std::int32_t difficulty);

  // ---- purchase, currency and goodie events ----
  static constexpr const char* PARAM_IAP_PRODUCT_DEFINITION_ID = "iap_product_definition_id";
  static constexpr const char* PARAM_IAP_PRODUCT_STORE_ID = "iap_product_store_id";
  static constexpr const char* PARAM_IAP_FAILURE_REASON = "iap_failure_reason";
  static constexpr const char* PARAM_NON_CONSUMABLE_GRANTED_ALREADY = "non_consumable_granted_already";
  static constexpr const char* PARAM_GOODIE_TYPE = "goodie_type";
  static constexpr const char* PARAM_AMOUNT = "amount";
  static constexpr const char* PARAM_GOODIE_SHOP_BUTTON_ACTION_TYPE = "goodie_shop_btn_action_type";
  static constexpr const char* PARAM_GOLD_BALANCE = "gold_balance";
  static constexpr const char* PARAM_PRICE_IN_GOLD = "price_in_gold";
  static constexpr const char* PARAM_SUFFICIENT_BALANCE = "sufficient_balance";
  static constexpr const char* PARAM_GLOMP_TYPE = "glomp_type";
  static constexpr const char* PARAM_SHOW = "show";
  static constexpr const char* PARAM_MENU_SCREEN = "menu_screen";
  static constexpr const char* EVT_IAP_INITIALIZED = "store_iap_initialized";
  static constexpr const char* EVT_IAP_INITIALIZE_FAILED = "store_iap_initialize_failed";
  static constexpr const char* EVT_IAP_INITIATE_PURCHASE = "iap_initiate_purchase_glomp";
  static constexpr const char* EVT_IAP_FAIL = "iap_fail_glomp";
  static constexpr const char* EVT_IAP_CANCELED_BY_USER = "iap_cancel_glomp";
  static constexpr const char* EVT_IAP_SUCCESS = "iap_success_glomp";
  static constexpr const char* EVT_UNRECOGNIZED_IAP_DEF = "iap_inrecognized_def";
  static constexpr const char* EVT_MAPPED_IAP_DEF = "iap_mapped_def";
  static constexpr const char* EVT_IAP_SUCCESS_WITHOUT_CALLBACK_REGISTERED = "iap_success_without_callback_glomp";
  static constexpr const char* EVT_SAVED_IAP_GRANTED_AT_POPUP_BEFORE_MENU = "saved_iap_granted_at_b4_menu";
  static constexpr const char* EVT_EARN_GOODIE = "earn_goodie";
  static constexpr const char* EVT_USE_GOODIE = "use_goodie";
  static constexpr const char* EVT_USE_GOODIE_CLICKED = "use_goodie_clicked";
  static constexpr const char* EVT_LOAD_GUN_WITH_SPECIAL_GLOMP = "load_gun_w_special_glomp";
  static constexpr const char* EVT_GOODIE_SHOP_ITEM_CLICKED = "goodie_shop_item_clicked";
  static constexpr const char* EVT_SETUP_GOODIE_SHOP = "setup_goodie_shop";
  static constexpr const char* EVT_HIDE_GOODIE_SHOP = "hide_goodie_shop";
  static constexpr const char* EVT_SHOW_GOODIE_BAR_BUTTONS = "show_goodie_bar_btns";
  static constexpr const char* EVT_OPEN_GOLD_SHOP = "open_gold_shop";
  static constexpr const char* EVT_OPEN_TOKEN_SHOP = "open_token_shop";
  static constexpr const char* EVT_GOODIES_GRANTED_FROM_REALTIME_DB = "goodies_granted_from_rt_db";
  static constexpr const char* EVT_OFFER_WALL_IMPRESSION = "offer_wall_impression";
  static constexpr const char* EVT_OFFER_WALL_CLICK = "offer_wall_click";
  static constexpr const char* EVT_OFFER_WALL_REWARD_AWARDED = "offer_wall_reward_awarded";
  static constexpr const char* EVT_OFFER_WALL_SHOW_FAILED = "offer_wall_show_failed";
  static constexpr const char* EVT_OFFER_WALL_CREDITS_FAILED = "offer_wall_credits_failed";

  static void OnIAPInitialized();
  static void OnIapInitializeFailed(const std::string& reason);
  static void InitiatePurchase(const std::string& productId);
  static void IAPFail(const std::string& productId, const std::string& reason);
  static void IAPCanceledByUser(const std::string& productId, const std::string& reason);
  static void IAPSuccess(const std::string& definitionId, const std::string& storeId);
  static void UnrecognizedIapProduct(const std::string& definitionId, const std::string& storeId);
  // Note the argument order: the store id first; the event sends the definition id first.
  static void MappedIapDef(const std::string& storeId, const std::string& definitionId);
  static void IAPSuccessWithoutCallBackRegistered(const std::string& productId, const std::string& currentMode,
                                                  bool grantedAlready);
  static void GrantingSavedIAPAtPopupBeforeMenu(const std::string& productId);
  // currencyName "gold" or "token".
  static void EarnVirtualCurrency(const std::string& currencyName, std::int64_t amount);
  static void SpendVirtualCurrency(const std::string& itemName, const std::string& currencyName, std::int64_t amount);
  static void EarnGoodie(const std::string& goodie, std::int64_t count);
  static void UseGoodie(const std::string& goodie, std::int64_t count);
  static void UseGoodieClicked(const std::string& goodie);
  static void LoadGunWithSpecialGlomp(const std::string& glompType);
  static void OnGoodieShopItemClicked(const std::string& actionType, const std::string& goodie, std::int64_t price,
                                      std::int64_t goldBalance, bool sufficient);
  static void SetupGoodieShop(const std::string& goodie);
  static void HideGoodiesShop();
  static void ShowGoodieBarButtons(bool show);
  static void ShowGoldShop();
  static void ShowTokenShop(std::int64_t tokenBalance);
  static void GoodiesGrantedFromRealTimeDataBase(bool success);
  static void OfferWallImpression();
  static void OfferWallClick(const std::string& menuScreen);
  static void OfferWallRewardAwarded();
  static void OfferWallShowFailed();
  static void OfferWallCreditsFailed();

  // ---- ad, rewarded-offer, revive and daily-reward events ----
  static constexpr const char* PARAM_TIME_IN_SECONDS = "time_in_seconds";
  static constexpr const char* PARAM_ACTIVE_DAYS_IN_A_ROW = "active_days_in_a_row";
  static constexpr const char* PARAM_REWARDED_VIDEO_AVAILABLE = "rewarded_video_available";
  static constexpr const char* PARAM_NUM_OF_TOKENS = "num_of_tokens";
  static constexpr const char* PARAM_NUM_OF_GOLD = "num_of_gold";
  static constexpr const char* PARAM_REWARDED_VIDEO_OPTION_SHOWING = "rwrd_video_option_shwng";
  static constexpr const char* PARAM_REVIVE_NUM_IN_A_ROW = "revive_num_in_row";
  static constexpr const char* PARAM_REVIVE_DIED_FROM_WALL_DROP = "revive_died_frm_wall";
  static constexpr const char* PARAM_NUM_OF_WALL_DROPS = "num_wall_drops";
  static constexpr const char* EVT_HANDLE_AD_LOADED_REWARD = "handle_ad_loaded_reward";
  static constexpr const char* EVT_HANDLE_AD_UNAVAILABLE_REWARD = "handle_ad_inavailable_reward";
  static constexpr const char* EVT_HANDLE_AD_OPENED_REWARD = "handle_ad_opened_reward";
  static constexpr const char* EVT_HANDLE_AD_LEFT_APPLICATION_REWARD = "handle_ad_left_application_reward";
  static constexpr const char* EVT_HANDLE_AD_REWARDED_REWARD = "handle_ad_rewarded_reward";
  static constexpr const char* EVT_AD_REWARDED_EVENT_FIRED_BUT_NOT_SUBSCRIBED_TO = "RV_event_fired_no_subscribers";
  static constexpr const char* EVT_HANDLE_AD_CLOSED_REWARD = "handle_ad_closed_reward";
  static constexpr const char* EVT_HANDLE_AD_LOADED_INTERSTITIAL = "handle_ad_loaded_interstitial";
  static constexpr const char* EVT_HANDLE_AD_FAILED_TO_LOAD_INTERSTITAL = "handle_ad_failed_to_load_interstital";
  static constexpr const char* EVT_HANDLE_AD_OPENED_INTERSTITAL = "handle_ad_opened_interstital";
  static constexpr const char* EVT_HANDLE_AD_LEFT_APPLICATION_INTERSTITAL = "handle_ad_left_application_interstital";
  static constexpr const char* EVT_HANDLE_AD_CLOSED_INTERSTITAL = "handle_ad_closed_interstital";
  static constexpr const char* EVT_HANDLE_AD_STARTED_REWARD = "handle_ad_started_reward";
  static constexpr const char* EVT_HANDLE_AD_FAILED_TO_LOAD_REWARD = "handle_ad_failed_to_load_reward";
  static constexpr const char* EVT_FAILED_TO_LOAD_FIRST_REWARD_VIDEO = "failed_to_load_first_rv";
  static constexpr const char* EVT_FIRST_REWARD_VIDEO_WAIT_TIME_OUT = "first_rv_wait_timeout";
  static constexpr const char* EVT_REWARDED_VIDEO_FOR_TOKEN_IMPRESSION = "rv_token_impression";
  static constexpr const char* EVT_INTERSTITIAL_REWARDED_VIDEO_FOR_TOKEN_IMPRESSION =
      "interstitial_rv_token_impression";
  static constexpr const char* EVT_FREE_TOKENS_INSTEAD_OF_REWARDED_VIDEO_FOR_TOKEN_IMPRESSION =
      "free_tokens_instd_of_rv_impression";
  static constexpr const char* EVT_NO_FREE_TOKENS_OPTION_AVAILABLE_FOR_TOKEN_IMPRESSION =
      "no_free_tokens_optn_available";
  static constexpr const char* EVT_TIMER_TILL_REWARDED_VIDEO_FOR_TOKEN_IMPRESSION = "timer_to_rv_token_impression";
  static constexpr const char* EVT_TOKEN_REWARDED_VIDEO_CLICK = "token_rv_click";
  static constexpr const char* EVT_REVIVE_REWARDED_VIDEO_CLICK = "revive_rv_click";
  static constexpr const char* EVT_TOKEN_INTERSTITIAL_INSTEAD_OF_REWARDED_VIDEO_CLICK = "token_interstitial_rv_click";
  static constexpr const char* EVT_TOKEN_REWARDED_VIDEO_AWARDED = "token_rv_awarded";
  static constexpr const char* EVT_REVIVE_REWARDED_VIDEO_AWARDED = "revive_rv_awarded";
  static constexpr const char* EVT_TOKEN_REWARDED_VIDEO_CLOSED = "token_rv_closed";
  static constexpr const char* EVT_REVIVE_REWARDED_VIDEO_CLOSED = "revive_rv_closed";
  static constexpr const char* EVT_TOKEN_INTERSTITIAL_INSTEAD_OF_REWARDED_VIDEO_CLOSED =
      "token_interstitial_rv_closed";
  static constexpr const char* EVT_FREE_TOKENS_GRANTED = "free_tokens_granted";
  static constexpr const char* EVT_REVIVE_SHOW = "revive_show";
  static constexpr const char* EVT_REVIVE_GAME = "revive_game";
  static constexpr const char* EVT_REVIVE_DISMISS = "revive_dismissed";
  static constexpr const char* EVT_SHOW_DAILY_REWARD = "show_daily_reward";
  static constexpr const char* EVT_DAILY_REWARD_START_WATCH_REWARDED_VIDEO_DOUBLE_BONUS = "daily_rwrd_start_rv_bonus_x2";
  static constexpr const char* EVT_DAILY_REWARD_REWARDED_VIDEO_AWARDED_DOUBLE_BONUS = "daily_rwrd_awarded_rv_bonus_x2";

  static void HandleAdLoadedReward();
  static void HandleRewardAdUnavailable();
  static void HandleAdOpenedReward();
  static void HandleAdLeftApplicationReward();
  static void HandleRewardBasedVideoRewarded();
  static void AdRewardedEventFiredButNotSubscribedTo();
  static void HandleAdClosedReward();
  static void HandleAdLoadedInterstitial();
  static void HandleAdFailedToLoadInterstital();
  static void HandleAdOpenedInterstital();
  static void HandleAdLeftApplicationInterstital();
  static void HandleAdClosedInterstital();
  static void HandleAdVideoStartedReward();
  static void HandleAdFailedToLoadReward();
  static void FailedToLoadFirstRewardVideo();
  static void FirstRewardVideoWaitTimedOut(double timeoutSeconds);
  static void RewardedVideoForTokenImpression();
  static void InterstitialRewardedVideoForTokenImpression();
  static void FreeTokensInsteadOfRewardedVideoForTokenImpression();
  static void NoFreeTokensOptionAvailableForTokenImpression();
  static void TimerTillRewardedVideoForTokenImpression();
  static void TokenRewardedVideoClick();
  static void ReviveRewardedVideoClick();
  static void TokenInterstitialInsteadOfRewardedVideoClick();
  static void OnTokenRewardedVideoAwardedEvent();
  static void OnReviveRewardedVideoAwardedEvent();
  static void OnTokenRewardedVideoClosedEvent();
  static void OnReviveRewardedVideoClosedEvent();
  static void OnTokenInterstitialInsteadOfRewardedVideoClosedEvent();
  static void OnFreeTokensGrantedEvent();
  // The three revive events: the revive state (Hooks::CurrentReviveState) and the source.
  static void fireReviveEvent(const std::string& eventName, const std::string& source);
  static void ShowReviveOffer();
  // source: "RewardedVideo", "Coins" or "FREE".
  static void ReviveGame(const std::string& source);
  static void DismissReviveOffer();
  static void ShowDailyReward(std::int64_t day, bool videoAvailable, std::int64_t tokens, std::int64_t gold);
  static void OnDailyRewardStartWatchRewardedVideoDoubleBonus(std::int64_t days, std::int64_t tokens,
                                                              std::int64_t gold);
  static void OnDailyRewardRewardedVideoAwardedDoubleBonus(std::int64_t days, std::int64_t tokens, std::int64_t gold);

  // ---- menu, settings and screen events ----
  static constexpr const char* PARAM_IS_ZOOMED = "is_zoomed";
  static constexpr const char* PARAM_IS_LANDSCAPE = "is_landscape";
  static constexpr const char* PARAM_X = "x";
  static constexpr const char* PARAM_Y = "y";
  static constexpr const char* PARAM_TOTAL_ACTIVE_DAYS = "total_active_days";
  static constexpr const char* EVT_TOGGLE_SOUND = "toggle_sound";
  static constexpr const char* EVT_TOGGLE_ROTATION_LOCKED = "toggle_rotation_locked";
  static constexpr const char* EVT_TOGGLE_USER_DISABLED_PUSH_NOTIFICATIONS = "toggle_usr_disble_fcm";
  static constexpr const char* EVT_TOGGLE_AIMER = "toggle_aimer";
  static constexpr const char* EVT_TOGGLE_FIREZONE = "toggle_firezone";
  static constexpr const char* EVT_TOGGLE_GYRO = "toggle_gyro";
  static constexpr const char* EVT_OPEN_AIM_SENSITIVITY = "open_aim_sensitivity";
  static constexpr const char* EVT_SET_AIM_SENSITIVITY = "set_aim_sensitivity";
  static constexpr const char* EVT_RESET_AIM_SENSITIVITY = "reset_aim_sensitivity";
  static constexpr const char* EVT_SETTINGS_EMAIL = "settings_email";
  static constexpr const char* EVT_ZOOM_CLICKED = "zoom_clicked";
  static constexpr const char* EVT_LANDSCAPE_ZOOM_CLICKED = "landscape_zoom_clicked";
  static constexpr const char* EVT_ORIENTATION_CHANGED = "orientation_change";
  static constexpr const char* EVT_UNLOCK_PUZZLE_SCREEN_IMPRESSION = "unlock_pzzl_scrn_impression";
  static constexpr const char* EVT_UNLOCK_PUZZLE_SCREEN_FB_CLICK = "unlock_pzzl_scrn_fb_click";
  static constexpr const char* EVT_UNLOCK_PUZZLE_SCREEN_TWITTER_CLICK = "unlock_pzzl_scrn_twitter_click";
  static constexpr const char* EVT_UNLOCK_PUZZLE_SCREEN_DISMISSED = "unlock_pzzl_scrn_dismissed";
  static constexpr const char* EVT_UNLOCK_PUZZLE_KEY_CLICK = "unlock_puzl_key_click";
  static constexpr const char* EVT_DIFFICULTY_SIGN_CLICK = "difficulty_sign_click";
  static constexpr const char* EVT_LEADERBOARD_DIFFICULTY_SIGN_CLICK = "ldrbrd_difficulty_sign_click";
  static constexpr const char* EVT_LEADERBOARD_PLAY_CLICK = "ldrbrd_play_click";
  static constexpr const char* EVT_LEADERBOARD_UI_CLICK = "ldrbrd_ui_click";
  static constexpr const char* EVT_MAIN_MENU_LEADERBOARD_OPENED = "mainmenu_ldrbrd_opend";
  static constexpr const char* EVT_MAIN_MENU_LEADERBOARD_CLOSED = "mainmenu_ldrbrd_closed";
  static constexpr const char* EVT_GLOMP_GEAR_CLICK = "glomp_gear_click";
  static constexpr const char* EVT_CROSS_SELL_INSTALL_CLICK = "cross_sell_install_click";
  static constexpr const char* EVT_RATE_US_FLOW_IMPRESSION = "rate_us_flow_impression";
  static constexpr const char* EVT_RATE_US_ENJOY_YES_CLICKED = "rate_us_enjoy_yes_clicked";
  static constexpr const char* EVT_RATE_US_ENJOY_NO_CLICKED = "rate_us_enjoy_no_clicked";
  static constexpr const char* EVT_RATE_US_SORRY_EMAIL_CLICKED = "rate_us_sorry_email_clicked";
  static constexpr const char* EVT_RATE_US_THANK_YOU_RATE_CLICKED = "rate_us_thank_you_rate_clicked";
  static constexpr const char* EVT_RATE_US_DISMISS = "rate_us_dismiss";

  static void ToggleSound(bool on);
  static void ToggleRotationLock(bool locked);
  // Reads PlayerData::UserDisabledPushNotifications.
  static void ToggleUserPushNotifications();
  static void ToggleAimer(bool on);
  static void ToggleFireZone(bool on);
  static void ToggleGyro(bool on);
  static void OpenAimSensitivity();
  static void SetAimSensitivity(double sensitivity);
  static void ResetAimSensitivity();
  static void SettingsEmailClicked();
  static void OnZoomClicked(bool landscape, double width, double height, bool zoomed);
  static void OnLandscapeZoomClicked(bool landscape, double width, double height, std::int32_t zoomMode);
  static void OrientaionChanged(bool landscape, double width, double height);
  static void ShowUnlockPuzzleScreen(bool enabled);
  static void UnlockPuzzleScreenFbClick(bool enabled);
  static void UnlockPuzzleScreenTwitterClick(bool enabled);
  static void UnlockPuzzleScreenDismissed(bool enabled);
  static void UnlockPuzzleKeyClicked(bool correct);
  static void DifficultySignClick();
  static void LeaderboardDifficultySignClick();
  static void LeaderboardPlayButtonClick();
  static void ShowLeaderboardUI();
  static void MainMenuLeaderBoardOpened();
  static void MainMenuLeaderBoardClosed();
  static void GlompGearClick();
  // An empty item name sends the one-parameter form.
  static void GlompGearClick(const std::string& itemName);
  static void crossSellClicked(const std::string& productId);
  // Stores now as the last rate-us date first.
  static void RateUsFlowImpression();
  static void RateUsFlowEnjoyYesClicked();
  static void RateUsFlowEnjoyNoClicked();
  static void RateUsFlowSorryEmailClicked();
  static void RateUsFlowThankYouRateClicked();
  static void RateUsFlowDismiss();

  // ---- activity, lifecycle, account, push, remote-settings and ball-set events ----
  static constexpr const char* PARAM_PAUSED = "paused";
  static constexpr const char* PARAM_EVT_FETCH_STATUS = "fetch_status";
  static constexpr const char* PARAM_EVT_FETCH_EXTRA_DATA = "fetch_extra_data";
  static constexpr const char* PARAM_EVT_CAMPAIGN_TAG = "campaign_tag";
  static constexpr const char* PARAM_EVT_NOTIFICATION_OPENED = "notification_opened";
  static constexpr const char* PARAM_EVT_FROM = "from";
  static constexpr const char* PARAM_EVT_COLLAPSE_KEY = "collapse_key";
  static constexpr const char* PARAM_EVT_MESSAGE_ID = "message_id";
  static constexpr const char* PARAM_GLOMP_SET_REMOTE_BASE_URL = "glomp_set_url";
  static constexpr const char* PARAM_GLOMP_SET_NAME = "glomp_set_name";
  static constexpr const char* EVT_ACTIVE_ON_DAY_FORMAT = "ActiveOnDay{0}";
  static constexpr const char* EVT_TOTAL_ACTIVE_DAYS_FORMAT = "TotalActiveDays_{0}";
  static constexpr const char* EVT_ACTIVE_DAYS_IN_A_ROW_FORMAT = "ActiveDaysInARow{0}";
  static constexpr const char* EVT_ON_APPLICATION_PAUSE = "on_application_pause";
  static constexpr const char* EVT_ON_APPLICATION_QUIT = "on_application_quit";
  static constexpr const char* EVT_RC_FETCH_STATUS = "RC_fetch_status";
  static constexpr const char* EVT_FAILED_LOGIN = "login_failed";
  static constexpr const char* EVT_FB_LOGIN_CLICK = "fb_login_click";
  static constexpr const char* EVT_FB_LOGOUT_CLICK = "fb_logout_click";
  static constexpr const char* EVT_FB_LOGIN_COMPLETE = "fb_login_complete";
  static constexpr const char* EVT_PUSH_ACTION = "push_action";
  static constexpr const char* EVT_GLOMP_SET_REMOTE_LOADED_SUCCESS = "remote_glomp_set_loaded_success";
  static constexpr const char* EVT_GLOMP_SET_REMOTE_LOADED_FAIL = "remote_glomp_set_loaded_fail";
  static constexpr const char* EVT_GLOMP_SET_REMOTE_ERROR = "remote_glomp_set_error";
  static constexpr const char* EVT_GLOMP_SET_BY_NAME_LOADED_SUCCESS = "glomp_set_by_name_loaded_success";
  static constexpr const char* EVT_GLOMP_SET_BY_NAME_LOADED_FAIL = "glomp_set_by_name_loaded_fail";
  static constexpr const char* EVT_FCM_OPT_IN_IMPRESSION = "fcm_opt_in_impression";
  static constexpr const char* EVT_FCM_OPT_IN_CLICK = "fcm_opt_in_click";
  static constexpr const char* EVT_FCM_OPT_OUT_CLICK = "fcm_opt_out_click";

  // True on the first run or when a new UTC calendar day has begun since the last check;
  // counts the active days, sends the retention events and stores now as the last check.
  static bool CheckActivity();
  // Whole days from the install day to now's day (0 without a stored install date).
  static double reportActiveOnDaySinceInstall(plat::Ticks now);
  static void sendActiveDaysInARowEvent();
  static void OnApplicationPauseEvent(bool paused);
  static void OnApplicationQuitEvent();
  // status "Success", "Pending", "Failure_Throttled" or "Failure_Error".
  static void RemoteConfigFetchTaskStatus(const std::string& fetchStatus, const std::string& extraData);
  static void SignUp(const std::string& method);
  static void Login(const std::string& method);
  static void FailedLogin(const std::string& method);
  static void FacebookLoginClick();
  static void FacebookLogoutClick();
  static void FacebookLoginComplete(bool success);
  static void GotPushNotification(const std::string& campaignTag, bool opened, const std::string& from,
                                  const std::string& collapseKey, const std::string& messageId);
  // The base URL is cut to its first 90 characters here.
  static void fireLoadRemoteGlompSetSuccessEvent(const std::string& baseUrl, const std::string& setName);
  static void fireLoadRemoteGlompSetFailEvent(const std::string& baseUrl, const std::string& setName);
  // "remote_glomp_set_error"; senders cut the text to 90 characters themselves.
  static void RemoteGlompSetError(const std::string& error);
  static void fireLoadGlompSetByNameSuccessEvent(const std::string& setName);
  static void fireLoadGlompSetByNameFailEvent(const std::string& setName);
  static void fcmOptInImpression();
  static void fcmOptInClick();
  static void fcmOptOutClick();
};
