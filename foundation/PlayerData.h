#pragma once
// Everything the game keeps on the device, one typed property per stored key, over the
// encodings of PlayerPrefsEx. Every accessor reads or writes the store on every call, except
// for the few in-memory caches named below, so a value written through one accessor is seen
// at once by every other. The start-up check CheckSanity runs once per process, before the
// first access to any member completes.
//
// Getter forms used in the comments: D returns the default for an absent key and writes
// nothing; W writes the default first; T is a flag that reads true until stored false;
// A is an array that reads as its default for an absent key; R is a table row that element
// operations write with its default first; M is a date that reads as tick 0 when absent.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/GameEnums.h"
#include "platform/core/Clock.h"
#include "platform/core/Event.h"

class PlayerData {
 public:
  using IntTable = std::vector<std::vector<std::int32_t>>;     // [row][column]
  using StringTable = std::vector<std::vector<std::string>>;
  using BoolTable = std::vector<std::vector<bool>>;

  static constexpr const char* NAME = "PlayerData";
  static constexpr const char* NOBODY = "Nobody";
  static constexpr int kScoreTableRows = 15;   // difficulty rows; the game writes 0..8
  static constexpr int kScoreTableRanks = 10;
  static constexpr int kPlayerCount = 8;
  static constexpr int kStatsDifficultyCount = 10;
  static constexpr int kBackgroundCount = 30;

  // Calls into higher libraries, installed by them at start-up. With a slot left empty the
  // value is still stored and the call is skipped.
  struct Hooks {
    // Prefs::UpdateIsDifficultyLocked, after a new difficulty is stored.
    static inline std::function<void()> UpdateIsDifficultyLocked;
    // Reports the zoom mode (the value read back) to analytics and re-lays out the screen.
    static inline std::function<void(LANDSCAPE_ZOOM_MODE)> LandscapeZoomModeChanged;
    // Raises Prefs::GlompChallengeCheckIfNeedToGiveReward.
    static inline std::function<void()> ChallengeRewardCheckRequested;
    // LoadLevs::CurrLevel, the current Journey stage; 0 while empty.
    static inline std::function<int()> JourneyStage;
  };

  PlayerData() {}

  // Clamps stored settings and statistics into their ranges; see PlayerData.cpp.
  static void CheckSanity();
  // Drops every in-memory cache and re-arms the start-up check, as a new process would.
  // For tests and for a store swapped under the running game.
  static void ForgetProcessState();

  // ---- Keys ------------------------------------------------------------------------
  // Game set-up
  static constexpr const char* KEY_DIFFICULTY = "difficulty";
  static constexpr const char* KEY_CUSTOM_BIG = "CustomBig";
  static constexpr const char* KEY_CUSTOM_COLUMNS = "CustomColumns";
  static constexpr const char* KEY_CUSTOM_ROWS = "CustomRows";
  static constexpr const char* KEY_CUSTOM_SKULLS = "CustomSkulls";
  static constexpr const char* KEY_CUSTOM_DANGER_BAR = "CustomDangerBar";
  static constexpr const char* KEY_MAGIC_FREQUENCY = "MagicFrequency";
  static constexpr const char* KEY_GAME_SPEED = "GameSpeed";
  static constexpr const char* KEY_MINIMUM_FRAME_PERIOD = "MinimumFramePeriod";
  static constexpr const char* KEY_STARTING_LEVEL = "StartingLevel";
  static constexpr const char* KEY_PUZZLE_ORDER = "PuzzleOrder";
  static constexpr const char* KEY_USE_GAME_NUMBER = "UseGameNumber";
  static constexpr const char* KEY_GAME_NUMBER = "GameNumber";
  static constexpr const char* KEY_RUN_GOTD = "RunGOTD";
  static constexpr const char* KEY_GOTD_CODE = "GOTDCode";
  static constexpr const char* KEY_EVIL_JOURNEY = "EvilJourney";
  // Players
  static constexpr const char* KEY_CURRENT_PLAYER = "CurrentPlayer";
  static constexpr const char* KEY_PLAYER_NAMES = "PlayerNames";
  static constexpr const char* KEY_PLAYER_STATS_WARN = "PlayerStatsWarn";
  // Sound
  static constexpr const char* KEY_SOUND_ON = "SoundOn";
  static constexpr const char* KEY_SOUND_VOLUME = "SoundVolume";
  static constexpr const char* KEY_SOUND_REVERB = "SoundReverb";
  static constexpr const char* KEY_NO_DONG = "NoDong";
  static constexpr const char* KEY_ALWAYS_PLAY_PLEASE = "AlwaysPlayPlease";
  static constexpr const char* KEY_MUSIC_ON = "MusicOn";
  static constexpr const char* KEY_MUSIC_VOLUME = "MusicVolume";
  // Aim and fire zone
  static constexpr const char* KEY_USE_AIMER = "UseAimer";
  static constexpr const char* KEY_NO_CHILD_AIMER = "NoChildAimer";
  static constexpr const char* KEY_ASK_ABOUT_CHEESE = "AskAboutCheese";
  static constexpr const char* KEY_USE_GYRO_TO_AIM = "UseGyroToAim";
  static constexpr const char* KEY_AIM_SENSITIVITY = "AimSensitivity";
  static constexpr const char* KEY_MAX_MOUSE_TAP_TIME = "MaxMouseTapTime";
  static constexpr const char* KEY_FIREZONE_ENABLED = "FirezoneEnabled";
  static constexpr const char* KEY_FIREZONE_X_PORTRAIT_FORMAT = "FirezoneXPortrait_{0}";
  static constexpr const char* KEY_FIREZONE_Y_PORTRAIT_FORMAT = "FirezoneYPortrait_{0}";
  static constexpr const char* KEY_FIREZONE_X_LANDSCAPE_FORMAT = "FirezoneXLandscape_{0}";
  static constexpr const char* KEY_FIREZONE_Y_LANDSCAPE_FORMAT = "FirezoneYLandscape_{0}";
  // Display and orientation
  static constexpr const char* KEY_SHOW_PAUSE_SIGN = "ShowPauseSign";
  static constexpr const char* KEY_DANGER_FLASH = "DangerFlash";
  static constexpr const char* KEY_SHOW_GLOMP_GEAR = "ShowGlompGear";
  static constexpr const char* KEY_USE_SMALL_GLOMP_GRAPHICS = "UseSmallGlompGraphics";
  static constexpr const char* KEY_USE_FAST_DRAW = "UseFastDraw";
  static constexpr const char* KEY_USE_FULL_SCREEN = "UseFullScreen";
  static constexpr const char* KEY_ROTATION_LOCKED = "RotationLocked";
  static constexpr const char* KEY_LOCKED_DEVICE_ORIENTATION = "LockedDeviceOrientation";
  static constexpr const char* KEY_LANDSCAPE_ANIMATION_SHOWN = "landscapeAnimationShown";
  static constexpr const char* KEY_LANDSCAPE_ZOOM_MODE = "landscapeZoomMode";
  // Carried over from the desktop game
  static constexpr const char* KEY_WINDOW_X = "WindowX";
  static constexpr const char* KEY_WINDOW_Y = "WindowY";
  static constexpr const char* KEY_WHICH_GRAPHICS_SET = "WhichGraphicsSet";
  static constexpr const char* KEY_PUZZLE_LEVEL_FILENAME = "PuzzleLevelFilename";
  static constexpr const char* KEY_USE_PRELOADED_PUZZ_SET = "UsePreloadedPuzzSet";
  static constexpr const char* KEY_USER_PUZZLE_FILE = "UserPuzzleFile";
  static constexpr const char* KEY_WHICH_PRELOADED_PUZZ_SET = "WhichPreloadedPuzzSet";
  static constexpr const char* KEY_USE_GRAPHICS_SET = "UseGraphicsSet";
  static constexpr const char* KEY_GRAPHICS_SET_FILENAME = "GraphicsSetFilename";
  static constexpr const char* KEY_GOTD_DATE = "GOTDDate";
  static constexpr const char* KEY_NEWS_ITEM = "NewsItem";
  static constexpr const char* KEY_NEWS_PREFS = "NewsPrefs";
  static constexpr const char* KEY_FULL_SCREEN_WIDTH = "FullScreenWidth";
  static constexpr const char* KEY_FULL_SCREEN_HEIGHT = "FullScreenHeight";
  static constexpr const char* KEY_FULL_SCREEN_BITS = "FullScreenBits";
  static constexpr const char* KEY_WINDOW_LOC_X = "WindowLocX";
  static constexpr const char* KEY_WINDOW_LOC_Y = "WindowLocY";
  static constexpr const char* KEY_TEX_FILTER = "TexFilter";

  // Statistics
  static constexpr const char* KEY_TOTAL_GAMES = "TotalGames";
  static constexpr const char* KEY_GAMES_PLAYED = "GamesPlayed";
  static constexpr const char* KEY_GAMES_WON = "GamesWon";
  static constexpr const char* KEY_ACTIVE_DAYS_IN_A_ROW = "ActiveDaysInARow";
  static constexpr const char* KEY_TOTAL_ACTIVE_DAYS_SINCE_INSTALL = "TotalActiveDaysSinceInstall";
  static constexpr const char* KEY_INSTALL_DATE = "InstallDate";
  static constexpr const char* KEY_LAST_ACTIVE_DATE = "LastActiveDate";
  static constexpr const char* KEY_GAMES_PLAYED_DIFF = "GamesPlayedDiff";
  static constexpr const char* KEY_GAMES_WON_DIFF = "GamesWonDiff";
  static constexpr const char* KEY_PLAYER_GAMES_PLAYED = "PlayerGamesPlayed";
  static constexpr const char* KEY_PLAYER_GAMES_WON = "PlayerGamesWon";
  static constexpr const char* KEY_TOURN_WINS = "TournWins";
  static constexpr const char* KEY_TOURN_LOSSES = "TournLosses";
  static constexpr const char* KEY_TOURN_TIES = "TournTies";
  static constexpr const char* KEY_PLAYER_GAMES_PLAYED_DIFF = "PlayerGamesPlayedDiff";  // rows _0.._7
  static constexpr const char* KEY_PLAYER_GAMES_WON_DIFF = "PlayerGamesWonDiff";
  // Local high-score tables and score entry
  static constexpr const char* KEY_ROW_FORMAT = "{0}_{1}";
  static constexpr const char* KEY_HIGH_SCORE = "bestScore";  // rows _0.._14
  static constexpr const char* KEY_SCORE_NAME = "bestScoreName";
  static constexpr const char* KEY_SCORE_CHEESE = "ScoreCheese";
  static constexpr const char* KEY_LAST_SCORE_NAME = "LastScoreName";
  static constexpr const char* KEY_LAST_RANK = "LastRank";
  static constexpr const char* KEY_LAST_HIGH_SCORE_DIFFICULTY_INDEX = "LastHSDiffIdx";
  static constexpr const char* KEY_CURR_SCORE_ENTRY = "CurrScoreEntry";
  static constexpr const char* KEY_PERSONAL_HIGH_SCORES = "PersonalHighScores";
  static constexpr const char* KEY_TOURNEY_PERSONAL_HIGH_SCORES = "TourneyPersonalHighScores";
  static constexpr const char* KEY_TOURNEY_SEEDS = "TourneySeeds";
  static constexpr const char* KEY_TOURNEY_NUMBER_OF_GAMES = "TourneyNumberOfGames";

  // Balances and purchases
  static constexpr const char* KEY_COIN_BALANCE = "CoinBalance";
  static constexpr const char* KEY_GAMES_LEFT_TO_PLAY_BEFORE_BLOCK = "GamesLeftB4Block";
  static constexpr const char* KEY_STONE_BALANCE = "stone";
  static constexpr const char* KEY_WILDCARD_BALANCE = "wildcard";
  static constexpr const char* KEY_ROW_BUILDER_BALANCE = "rowBuilder";
  static constexpr const char* KEY_MULLIGAN = "push_roof";
  static constexpr const char* KEY_DANGER_BAR_BALANCE = "danger_bar";
  static constexpr const char* KEY_MADE_BEGINNERS_PACK_IAP = "madeBeginnersPackIAP";
  static constexpr const char* KEY_IAP_SUCCESS_COUNT = "IAPSuccessCount";
  static constexpr const char* KEY_SHOW_DAILY_REWARD = "showDailyReward";
  static constexpr const char* KEY_IAPS_TO_BE_GRANTED = "IapToBeGranted";
  static constexpr const char* KEY_PROMO_CODE_EXPIRATIONS_ID = "PromoCodeExpirationsId";
  static constexpr const char* KEY_PROMO_CODE_EXPIRATIONS = "PromoCodeExpirations";
  // Pacing, rate-us and privacy
  static constexpr const char* KEY_REWARDED_VIDEO_TIME_TO_RESET_CONSTRAINTS = "rewardedVideoTimeToResetConstraintsDate";
  static constexpr const char* KEY_REWARDED_VIDEO_ENABLED = "rewardedVideoEnabled";
  static constexpr const char* KEY_FREE_TOKENS_TIME_TO_RESET_CONSTRAINTS = "freeTokensTimeToResetConstraintsDate";
  static constexpr const char* KEY_FREE_TOKENS_ENABLED = "freeTokensEnabled";
  static constexpr const char* KEY_LAST_RATE_US_FLOW_DATE = "lastRateUsFlowDate";
  static constexpr const char* KEY_PREVIOUS_LAST_RATE_US_FLOW_DATE = "prevLastRateUsFlowDate";
  static constexpr const char* KEY_ACCEPTED_PRIVACY_POLICY = "acceptedPrivacyPolicy";
  static constexpr const char* KEY_LAST_PRIVACY_POLICY_ACCEPTED_DATE = "lastPrivacyPolicyAcceptedDate";
  // Identity and profile
  static constexpr const char* KEY_USER_ID = "userId";
  static constexpr const char* KEY_FIREBASE_AUTH_USER_ID = "firebaseAuthUserId";
  static constexpr const char* KEY_SOCIAL_USER_PROFILE_ID = "SocialUserProfileId";
  static constexpr const char* KEY_FACEBOOK_EMAIL = "fbEmail";
  static constexpr const char* KEY_FACEBOOK_ID = "fbId";
  static constexpr const char* KEY_FACEBOOK_FIRST_NAME = "fbFirstName";
  static constexpr const char* KEY_FACEBOOK_LAST_NAME = "fbLastName";
  static constexpr const char* KEY_BETA_EMAIL = "betaEmail";
  static constexpr const char* KEY_BETA_NAME = "betaName";
  static constexpr const char* KEY_IS_BETA = "isBeta";
  static constexpr const char* KEY_REFRESH_TOKEN = "REFRESH_TOKEN";
  static constexpr const char* KEY_ID_TOKEN = "ID_TOKEN";
  static constexpr const char* KEY_EXPIRES_IN = "EXPIRES_IN";
  static constexpr const char* KEY_REFRESHED_AT = "REFRESHED_AT";
  static constexpr const char* KEY_FIREBASE_REST_AUTH_USER_ID = "FB_REST_USER_ID";
  static constexpr const char* KEY_GLOMP_PLAYER_ID = "GlompPlayerID";
  static constexpr const char* KEY_GLOMP_PLAYER_PASSWORD = "GlompPlayerPassword";
  static constexpr const char* KEY_GLOMP_PLAYER_NAME = "GlompPlayerName";
  static constexpr const char* KEY_GLOMP_PLAYER_EMAIL = "GlompPlayerEmail";
  // Push notifications
  static constexpr const char* KEY_USER_DISABLED_PUSH_NOTIFICATIONS = "userDisabledPush";
  static constexpr const char* KEY_FCM_TOKEN = "FCM_token";
  static constexpr const char* KEY_FCM_ACTIVATED = "fcmActivated";
  static constexpr const char* KEY_USER_PROMPTED_TO_ACTIVATE_FCM = "usrPromptedAboutFcm";
  static constexpr const char* KEY_PUSH_TOPICS_SUBSCRIBED = "PushTopicsSubscribed";
  // Ball set chosen by a link
  static constexpr const char* KEY_DYNAMIC_LINK_REMOTE_GLOMP_SET_TYPE = "DynamicLinkRemoteGlompSetType";
  static constexpr const char* KEY_DYNAMIC_LINK_REMOTE_GLOMP_SET_URL_BASE = "dynamicLinkRemoteGlompSetUrlBase";
  static constexpr const char* KEY_DYNAMIC_LINK_REMOTE_GLOMP_SET_NAME = "dynamicLinkRemoteGlompSetName";
  static constexpr const char* KEY_DYNAMIC_LINK_REMOTE_GLOMP_SET_FILE_EXTENSION = "dynamicLinkRemoteGlompSetfileExtension";
  static constexpr const char* KEY_DYNAMIC_LINK_REMOTE_GLOMP_SET_EXPIRATION_DATE_ID = "dynamicLinkRemoteGlompSetExpirationDateID";
  // Collection challenge, per difficulty: "{0}_{1}" with the difficulty's member name
  static constexpr const char* KEY_GLOMP_CHALLENGE_LAST_ID = "glompChallengeLastId";
  static constexpr const char* KEY_GLOMP_CHALLENGE_TYPE = "glompChallengeLastType";
  static constexpr const char* KEY_GLOMP_CHALLENGE_AMOUNT_TO_COLLECT = "glompChallengeAmountToCollect";
  static constexpr const char* KEY_GLOMP_CHALLENGE_AMOUNT_COLLECTED = "glompChallengeAmountCollected";
  static constexpr const char* KEY_GLOMP_CHALLENGE_CHECK_IF_NEED_TO_GIVE_REWARD = "glompChallengeCheckIfNeedToGiveReward";
  static constexpr const char* KEY_GLOMP_CHALLENGE_COMPLETED = "glompChallengeCompleted";
  static constexpr const char* KEY_GLOMP_CHALLENGE_CURRENT_END_DATE = "glompChallengeCurrentEndDate";
  static constexpr const char* KEY_GLOMP_CHALLENGE_IS_ACTIVE = "glompChallengeIsActive";
  static constexpr const char* KEY_GLOMP_CHALLENGE_ENCRYPTED_REWARD_PARAMETERS = "glompChallengeRewardParams";
  // Feature switches and markers
  static constexpr const char* KEY_REVIVE_ENABLED = "reviveEnabled";
  static constexpr const char* KEY_PUZZLE_MODE_SOCIAL_UNLOCKED = "puzzleModeSocialUnlocked";
  static constexpr const char* KEY_PUZZLE_SOCIAL_BUTTON_PRESSED = "puzzleSocialBtnClicked";
  static constexpr const char* KEY_ONLY_LOCAL_HIGH_SCORE = "onlylocalhighscore";
  static constexpr const char* KEY_NO_IAPS = "noiaps";
  static constexpr const char* KEY_QUARLES_GUI = "quarlesgui";
  static constexpr const char* KEY_TUTORIAL_COMPLETED = "TutorialCompleted";
  static constexpr const char* KEY_VERSION = "glompVersion";

  // ---- Settings ----------------------------------------------------------------------
  // Game set-up
  static Difficulty difficulty();  // W, DIFF_CHILD
  static void difficulty(Difficulty value);
  static bool CustomBig();  // W, true
  static void CustomBig(bool value);
  static std::int32_t CustomColumns();  // D, 10
  static void CustomColumns(std::int32_t value);
  static std::int32_t CustomRows();  // D, 5
  static void CustomRows(std::int32_t value);
  static std::int32_t CustomSkulls();  // D, 7
  static void CustomSkulls(std::int32_t value);
  static std::int32_t CustomDangerBar();  // D, 10
  static void CustomDangerBar(std::int32_t value);
  static std::int32_t MagicFrequency();  // D, 1
  static void MagicFrequency(std::int32_t value);
  static float GameSpeed();  // D, 1.0
  static void GameSpeed(float value);
  static std::int32_t MinimumFramePeriod();  // D, 20 ms
  static void MinimumFramePeriod(std::int32_t value);
  static std::int32_t StartingLevel();  // D, 0
  static void StartingLevel(std::int32_t value);
  static ::PuzzleOrder PuzzleOrder();  // D, PUZZ_NUMERIC
  static void PuzzleOrder(::PuzzleOrder value);
  static bool UseGameNumber();  // W, false
  static void UseGameNumber(bool value);
  static std::int32_t GameNumber();  // D, 0
  static void GameNumber(std::int32_t value);
  static bool RunGOTD();  // W, false
  static void RunGOTD(bool value);
  static std::int32_t GOTDCode();  // D, 0
  static void GOTDCode(std::int32_t value);
  static bool EvilJourney();  // W, false
  static void EvilJourney(bool value);

  // Players: a named player is 1..8, 0 for none; lists are indexed by number - 1
  static std::int32_t CurrentPlayer();  // D, 0
  static void CurrentPlayer(std::int32_t value);
  static std::vector<std::string> PlayerNames();  // A, the eight default names
  static void PlayerNames(const std::vector<std::string>& value);
  static std::string PlayerNamesGet(int index);
  static void PlayerNamesSet(int index, const std::string& name);
  static bool PlayerStatsWarn();  // W, false
  static void PlayerStatsWarn(bool value);

  // Sound
  static bool SoundOn();  // W, true
  static void SoundOn(bool value);
  static std::int32_t SoundVolume();  // D, 70
  static void SoundVolume(std::int32_t value);
  static bool SoundReverb();  // W, true
  static void SoundReverb(bool value);
  static bool NoDong();  // W, false
  static void NoDong(bool value);
  static bool AlwaysPlayPlease();  // W, false
  static void AlwaysPlayPlease(bool value);
  static bool MusicOn();  // W, true
  static void MusicOn(bool value);
  static std::int32_t MusicVolume();  // D, 50
  static void MusicVolume(std::int32_t value);

  // Aim and fire zone
  static bool UseAimer();  // W, false
  static void UseAimer(bool value);
  static bool NoChildAimer();  // W, false
  static void NoChildAimer(bool value);
  static bool AskAboutCheese();  // writes 0 when absent; always reads false
  static void AskAboutCheese(bool value);
  static bool UseGyroToAim();  // W, false
  static void UseGyroToAim(bool value);
  static float AimSensitivity();  // D, 1.0; a value not above 0 is stored as 1.0
  static void AimSensitivity(float value);
  static float MaxMouseTapTime();  // D, 0.25 s; a negative value is stored as 0.25
  static void MaxMouseTapTime(float value);
  static bool FirezoneEnabled();  // W, false
  static void FirezoneEnabled(bool value);
  // Kept per difficulty (firezoneDifficulty) and orientation; D, 0.0.
  static float FirezoneXPortrait();
  static void FirezoneXPortrait(float value);
  static float FirezoneYPortrait();
  static void FirezoneYPortrait(float value);
  static float FirezoneXLandscape();
  static void FirezoneXLandscape(float value);
  static float FirezoneYLandscape();
  static void FirezoneYLandscape(float value);

  // Display and orientation
  static bool ShowPauseSign();  // W, true
  static void ShowPauseSign(bool value);
  static bool DangerFlash();  // W, false
  static void DangerFlash(bool value);
  static bool ShowGlompGear();  // W, true
  static void ShowGlompGear(bool value);
  static std::int32_t UseSmallGlompGraphics();  // D, 0 automatic, 1 big, 2 small
  static void UseSmallGlompGraphics(std::int32_t value);
  static bool UseFastDraw();  // W, true
  static void UseFastDraw(bool value);
  static bool UseFullScreen();  // W, false
  static void UseFullScreen(bool value);
  // Not stored: 30 background switches kept in memory; callers change entries in place.
  static std::vector<bool>& UseBkg();
  static void UseBkg(const std::vector<bool>& value);  // does nothing
  static bool RotationLocked();  // W, false
  static void RotationLocked(bool value);
  static std::string LockedDeviceOrientation();  // D, ""
  static void LockedDeviceOrientation(const std::string& value);
  static bool LandscapeAnimationShown();  // D, false
  static void LandscapeAnimationShown(bool value);
  // NONE, without touching the store, while the remote switch EnableZoom is off; else W.
  static LANDSCAPE_ZOOM_MODE LandscapeZoomMode();
  static void LandscapeZoomMode(LANDSCAPE_ZOOM_MODE value);

  // Carried over from the desktop game
  static std::int32_t WindowX();  // D, 2400
  static void WindowX(std::int32_t value);
  static std::int32_t WindowY();  // D, 1800
  static void WindowY(std::int32_t value);
  static std::int32_t WhichGraphicsSet();  // D, 0
  static void WhichGraphicsSet(std::int32_t value);
  static std::string PuzzleLevelFilename();  // D, ""
  static void PuzzleLevelFilename(const std::string& value);
  static bool UsePreloadedPuzzSet();  // W, false
  static void UsePreloadedPuzzSet(bool value);
  static bool UserPuzzleFile();  // W, false
  static void UserPuzzleFile(bool value);
  static std::int32_t WhichPreloadedPuzzSet();  // D, 0
  static void WhichPreloadedPuzzSet(std::int32_t value);
  static bool UseGraphicsSet();  // W, false
  static void UseGraphicsSet(bool value);
  static std::string GraphicsSetFilename();  // D, ""
  static void GraphicsSetFilename(const std::string& value);
  static std::int32_t GOTDDate();  // D, 0
  static void GOTDDate(std::int32_t value);
  static std::int32_t NewsItem();  // D, 0
  static void NewsItem(std::int32_t value);
  static std::int32_t NewsPrefs();  // D, 0
  static void NewsPrefs(std::int32_t value);
  static std::int32_t FullScreenWidth();  // D, 800
  static void FullScreenWidth(std::int32_t value);
  static std::int32_t FullScreenHeight();  // D, 600
  static void FullScreenHeight(std::int32_t value);
  static std::int32_t FullScreenBits();  // D, 32
  static void FullScreenBits(std::int32_t value);
  static std::int32_t WindowLocX();  // D, 10
  static void WindowLocX(std::int32_t value);
  static std::int32_t WindowLocY();  // D, 10
  static void WindowLocY(std::int32_t value);
  static std::int32_t TexFilter();  // D, 0
  static void TexFilter(std::int32_t value);
  static bool sfxActive() { return true; }
  static bool musicActive() { return true; }

  // ---- Statistics --------------------------------------------------------------------
  static std::int32_t TotalGames();  // D, 0
  static void TotalGames(std::int32_t value);
  static std::int32_t GamesPlayed();  // D, 0
  static void GamesPlayed(std::int32_t value);
  static std::int32_t GamesWon();  // D, 0
  static void GamesWon(std::int32_t value);
  static std::int32_t ActiveDaysInARow();  // D, 0
  static void ActiveDaysInARow(std::int32_t value);
  static std::int32_t TotalActiveDaysSinceInstall();  // D, 0
  static void TotalActiveDaysSinceInstall(std::int32_t value);
  static plat::Ticks InstallDate();  // UTC; the first read stores the current time
  static void InstallDate(plat::Ticks value);
  static plat::Ticks LastActiveDate();  // M, UTC
  static void LastActiveDate(plat::Ticks value);

  // Arrays by difficulty index (10) and by player index (10 and 8), form A. An index
  // outside the array's default length reads 0 and is not written.
  static std::vector<std::int32_t> GamesPlayedDiff();
  static void GamesPlayedDiff(const std::vector<std::int32_t>& value);
  static std::vector<std::int32_t> GamesPlayedDiffGet();
  static std::int32_t GamesPlayedDiffGet(int difficulty);
  static void GamesPlayedDiffSet(int difficulty, std::int32_t count);
  static void GamesPlayedDiffIncrement(int difficulty, std::int32_t amount);
  static int GamesPlayedDiffLength();
  static std::vector<std::int32_t> GamesWonDiff();
  static void GamesWonDiff(const std::vector<std::int32_t>& value);
  static std::vector<std::int32_t> GamesWonDiffGet();
  static std::int32_t GamesWonDiffGet(int difficulty);
  static void GamesWonDiffSet(int difficulty, std::int32_t count);
  static void GamesWonDiffIncrement(int difficulty, std::int32_t amount);
  static int GamesWonDiffLength();
  static std::vector<std::int32_t> PlayerGamesPlayed();
  static void PlayerGamesPlayed(const std::vector<std::int32_t>& value);
  static std::int32_t PlayerGamesPlayedGet(int player);
  static void PlayerGamesPlayedSet(int player, std::int32_t count);
  static void PlayerGamesPlayedIncrement(int player, std::int32_t amount);
  static int PlayerGamesPlayedLength();
  static std::vector<std::int32_t> PlayerGamesWon();
  static void PlayerGamesWon(const std::vector<std::int32_t>& value);
  static std::int32_t PlayerGamesWonGet(int player);
  static void PlayerGamesWonSet(int player, std::int32_t count);
  static void PlayerGamesWonIncrement(int player, std::int32_t amount);
  static int PlayerGamesWonLength();
  static std::vector<std::int32_t> TournWins();
  static void TournWins(const std::vector<std::int32_t>& value);
  static std::int32_t TournWinsGet(int player);
  static void TournWinsSet(int player, std::int32_t count);
  static void TournWinsIncrement(int player, std::int32_t amount);
  static int TournWinsLength();
  static std::vector<std::int32_t> TournLosses();
  static void TournLosses(const std::vector<std::int32_t>& value);
  static std::int32_t TournLossesGet(int player);
  static void TournLossesSet(int player, std::int32_t count);
  static void TournLossesIncrement(int player, std::int32_t amount);
  static int TournLossesLength();
  static std::vector<std::int32_t> TournTies();
  static void TournTies(const std::vector<std::int32_t>& value);
  static std::int32_t TournTiesGet(int player);
  static void TournTiesSet(int player, std::int32_t count);
  static void TournTiesIncrement(int player, std::int32_t amount);
  static int TournTiesLength();

  // Per-player rows by difficulty (8 by 10), form R.
  static IntTable PlayerGamesPlayedDiff();
  static void PlayerGamesPlayedDiff(const IntTable& value);
  static std::int32_t PlayerGamesPlayedDiffGet(int player, int difficulty);
  static void PlayerGamesPlayedDiffSet(int player, int difficulty, std::int32_t count);
  static void PlayerGamesPlayedDiffIncrement(int player, int difficulty, std::int32_t amount);
  static IntTable PlayerGamesWonDiff();
  static void PlayerGamesWonDiff(const IntTable& value);
  static std::int32_t PlayerGamesWonDiffGet(int player, int difficulty);
  static void PlayerGamesWonDiffSet(int player, int difficulty, std::int32_t count);
  static void PlayerGamesWonDiffIncrement(int player, int difficulty, std::int32_t amount);

  // Local high-score tables: 15 difficulty rows of 10 ranks, rank 0 the best, form R.
  static IntTable HighScore();
  static void HighScore(const IntTable& value);
  static std::int32_t HighScoreGet(int difficultyIndex, int rank);
  static void HighScoreSet(int difficultyIndex, int rank, std::int32_t score);
  static StringTable scoreName();
  static void scoreName(const StringTable& value);
  static std::string ScoreNameGet(int difficultyIndex, int rank);
  static void ScoreNameSet(int difficultyIndex, int rank, const std::string& name);
  // Cheat marks: stored 1 or 0; only a stored 1 reads true.
  static BoolTable ScoreCheese();
  static void ScoreCheese(const BoolTable& value);
  static bool ScoreCheeseGet(int difficultyIndex, int rank);
  static void ScoreCheeseSet(int difficultyIndex, int rank, bool flag);
  static std::vector<bool> IntArrayToBoolArray(const std::vector<std::int32_t>& value);
  static std::vector<std::int32_t> BoolArrayToIntArray(const std::vector<bool>& value);

  static std::string LastScoreName();  // D, "Anonymous"
  static void LastScoreName(const std::string& value);
  static std::int32_t LastRank();  // D, 99 for none
  static void LastRank(std::int32_t value);
  static std::int32_t LastHighScoreDifficultyIndex();  // D, 0
  static void LastHighScoreDifficultyIndex(std::int32_t value);
  static std::int32_t CurrScoreEntry();  // D, 99
  static void CurrScoreEntry(std::int32_t value);

  // Arrays by difficulty (9), form A.
  static std::vector<std::int32_t> PersonalHighScores();
  static void PersonalHighScores(const std::vector<std::int32_t>& value);
  static std::int32_t PersonalHighScoresGet(int difficulty);
  static void PersonalHighScoresSet(int difficulty, std::int32_t score);
  static int PersonalHighScoresLength();
  static std::vector<std::int32_t> TourneyPersonalHighScores();
  static void TourneyPersonalHighScores(const std::vector<std::int32_t>& value);
  static std::int32_t TourneyPersonalHighScoresGet(int difficulty);
  static void TourneyPersonalHighScoresSet(int difficulty, std::int32_t score);
  static int TourneyPersonalHighScoresLength();
  static std::vector<std::int32_t> TourneySeeds();
  static void TourneySeeds(const std::vector<std::int32_t>& value);
  static std::int32_t TourneySeedsGet(int difficulty);
  static void TourneySeedsSet(int difficulty, std::int32_t seed);
  static int TourneySeedsLength();
  static std::vector<std::int32_t> TourneyNumberOfGames();
  static void TourneyNumberOfGames(const std::vector<std::int32_t>& value);
  static std::int32_t TourneyNumberOfGamesGet(int difficulty);
  static void TourneyNumberOfGamesSet(int difficulty, std::int32_t count);
  static int TourneyNumberOfGamesLength();

  // In-memory copies of the three tables, taken before a new entry is written so that a
  // cancelled name entry can put the tables back. Empty until the first copy.
  static IntTable tmpSavedHighScore;
  static StringTable tmpSavedScoreName;
  static BoolTable tmpSavedScoreCheeseName;
  static void SaveTmpSavedLocalHighScoreData();
  static void LoadTmpSavedLocalHighScoreData();

  // ---- Shell state -------------------------------------------------------------------
  // Balances (D, 0); setters store the value unchanged.
  static std::int32_t CoinBalance();
  static void CoinBalance(std::int32_t value);
  static std::int32_t GamesLeftToPlayBeforeBlock();  // the token balance
  static void GamesLeftToPlayBeforeBlock(std::int32_t value);
  static std::int32_t StoneBalance();
  static void StoneBalance(std::int32_t value);
  static std::int32_t WildcardBalance();
  static void WildcardBalance(std::int32_t value);
  static std::int32_t RowBuilderBalance();
  static void RowBuilderBalance(std::int32_t value);
  static std::int32_t Mulligan();
  static void Mulligan(std::int32_t value);
  static std::int32_t DangerBarBalance();
  static void DangerBarBalance(std::int32_t value);
  static bool MadeBeginnersPackIAP();  // D, false
  static void MadeBeginnersPackIAP(bool value);
  static std::int32_t IAPSuccessCount();  // D, 0
  static void IAPSuccessCount(std::int32_t value);
  static bool ShowDailyReward();  // D, false
  static void ShowDailyReward(bool value);

  // Purchases waiting to be granted; cached on first use, each id at most once.
  static const std::vector<std::string>& IapsToBeGranted();
  static void AddIAPToBeGrantedInModePopupBeforeMenu(const std::string& productId);
  static void RemoveIAPToBeGrantedInModePopupBeforeMenu(const std::string& productId);

  // Promo codes already used, with the expiration date id (yyyyMMdd) recorded on use.
  // Cached on first use; records whose date id is before today (UTC) are dropped then.
  static std::int32_t GetLastUsedExpirationDateIDForPromoCode(const std::string& promoCode);
  static void SaveLastUsedExpirationDateIDForPromoCode(const std::string& promoCode, std::int32_t expirationDateId);

  // Pacing, rate-us and privacy
  static plat::Ticks rewardedVideoTimeToResetConstraints();  // M, local clock
  static void rewardedVideoTimeToResetConstraints(plat::Ticks value);
  static bool rewardedVideoEnabled();  // D, false
  static void rewardedVideoEnabled(bool value);
  static plat::Ticks freeTokensTimeToResetConstraints();  // M, local clock
  static void freeTokensTimeToResetConstraints(plat::Ticks value);
  static bool freeTokensEnabled();  // D, false
  static void freeTokensEnabled(bool value);
  static plat::Ticks LastRateUsFlowDate();  // M, UTC; the setter keeps the old value as the previous one
  static void LastRateUsFlowDate(plat::Ticks value);
  static plat::Ticks PreviousLastRateUsFlowDate();  // M
  static void PreviousLastRateUsFlowDate(plat::Ticks value);
  static bool AcceptedPrivacyPolicy();  // D, false
  static void AcceptedPrivacyPolicy(bool value);
  static plat::Ticks LastPrivacyPolicyAcceptedDate();  // M, UTC
  static void LastPrivacyPolicyAcceptedDate(plat::Ticks value);

  // Identity and profile (texts D, "")
  static std::string userId();  // a new version-4 GUID is stored on the first read
  static void userId(const std::string& value);
  static std::string FirebaseAuthUserId();
  static void FirebaseAuthUserId(const std::string& value);  // raises the event on every call
  static plat::Event<std::string> onFirebaseAuthUserIdChangedEvent;
  static std::string SocialUserProfileId();
  static void SocialUserProfileId(const std::string& value);
  static std::string FacebookEmail();
  static void FacebookEmail(const std::string& value);
  static std::string FacebookID();
  static void FacebookID(const std::string& value);
  static std::string FacebookFirstName();
  static void FacebookFirstName(const std::string& value);
  static std::string FacebookLastName();
  static void FacebookLastName(const std::string& value);
  static std::string BetaEmail();
  static void BetaEmail(const std::string& value);
  static std::string BetaName();
  static void BetaName(const std::string& value);
  static bool IsBeta();  // D, false
  static void IsBeta(bool value);
  static std::string RefreshToken();
  static void RefreshToken(const std::string& value);
  static std::string IdToken();
  static void IdToken(const std::string& value);
  static std::string ExpiresIn();
  static void ExpiresIn(const std::string& value);
  static std::string RefreshedAt();
  static void RefreshedAt(const std::string& value);
  static std::string FirebaseRestAuthUserId();
  static void FirebaseRestAuthUserId(const std::string& value);
  static std::int32_t GlompPlayerID();  // D, 0
  static void GlompPlayerID(std::int32_t value);
  static std::int32_t GlompPlayerPassword();  // D, 0
  static void GlompPlayerPassword(std::int32_t value);
  static std::string GlompPlayerName();
  static void GlompPlayerName(const std::string& value);
  static std::string GlompPlayerEmail();
  static void GlompPlayerEmail(const std::string& value);

  // Push notifications
  static bool UserDisabledPushNotifications();  // W, false
  static void UserDisabledPushNotifications(bool value);
  static std::string fcmToken();  // D, ""
  static void fcmToken(const std::string& value);
  static bool FcmActivated();  // W, true
  static void FcmActivated(bool value);
  static bool UserPromptedToActivateFcm();  // W, false
  static void UserPromptedToActivateFcm(bool value);
  // Topic to subscribed flag, in the order topics first entered; cached on first use.
  // Only subscribed topics are stored.
  static const std::vector<std::pair<std::string, bool>>& pushTopicsSubscribedTo();
  static bool IsSubscribedToPushTopic(const std::string& topic);
  static std::vector<std::string> GetSubscribedToPushTopicsWithPrefix(const std::string& prefix);
  static void AddSubscribedToPushTopic(const std::string& topic);
  static void RemoveSubscribedToPushTopic(const std::string& topic);

  // Ball set chosen by a link (D)
  static std::string DynamicLinkRemoteGlompSetType();  // "LoadFromLink", "LoadByName" or ""
  static void DynamicLinkRemoteGlompSetType(const std::string& value);
  static std::string DynamicLinkRemoteGlompSetUrlBase();
  static void DynamicLinkRemoteGlompSetUrlBase(const std::string& value);
  static std::string DynamicLinkRemoteGlompSetName();
  static void DynamicLinkRemoteGlompSetName(const std::string& value);
  static std::string DynamicLinkRemoteGlompSetfileExtension();
  static void DynamicLinkRemoteGlompSetfileExtension(const std::string& value);
  static std::int32_t DynamicLinkRemoteGlompSetExpirationDateID();  // yyyyMMdd, 0
  static void DynamicLinkRemoteGlompSetExpirationDateID(std::int32_t value);

  // Collection challenge, per difficulty (W, except the end date: M). A difficulty outside
  // the enumeration reads the default and is never written.
  static std::string GlompChallengeLastIdGet(Difficulty d);
  static void GlompChallengeLastIdSet(Difficulty d, const std::string& value);
  static GlompChallengeType GlompChallengeTypeGet(Difficulty d);
  static void GlompChallengeTypeSet(Difficulty d, GlompChallengeType value);
  static std::int32_t GlompChallengeAmountToCollectGet(Difficulty d);
  static void GlompChallengeAmountToCollectSet(Difficulty d, std::int32_t value);
  static std::int32_t GlompChallengeAmountCollectedGet(Difficulty d);
  // Also marks the difficulty, and the process through the hook, for a reward check.
  static void GlompChallengeAmountCollectedSet(Difficulty d, std::int32_t value);
  static bool GlompChallengeCheckIfNeedToGiveRewardGet(Difficulty d);
  static void GlompChallengeCheckIfNeedToGiveRewardSet(Difficulty d, bool value);
  static bool GlompChallengeCompletedGet(Difficulty d);
  static void GlompChallengeCompletedSet(Difficulty d, bool value);
  static plat::Ticks GlompChallengeCurrentEndDateGet(Difficulty d);
  static void GlompChallengeCurrentEndDateSet(Difficulty d, plat::Ticks value);
  static bool GlompChallengeIsActiveGet(Difficulty d);
  static void GlompChallengeIsActiveSet(Difficulty d, bool value);
  // Stored and returned unchanged; never read here.
  static std::string GlompChallengeEncryptedRewardParametersGet(Difficulty d);
  static void GlompChallengeEncryptedRewardParametersSet(Difficulty d, const std::string& value);

  // Feature switches and markers
  static bool ReviveEnabled();  // T
  static void ReviveEnabled(bool value);
  static bool PuzzleModeSocialUnlocked();  // D, false
  static void PuzzleModeSocialUnlocked(bool value);
  static bool PuzzleSocialButtonPressed();  // D, false
  static void PuzzleSocialButtonPressed(bool value);
  static bool OnlyLocalHighScore();  // D, false
  static void OnlyLocalHighScore(bool value);
  static bool NoIaps();  // D, false
  static void NoIaps(bool value);
  static bool QuarlesGui();  // D, false
  static void QuarlesGui(bool value);
  static bool TutorialCompleted();  // W, false
  static void TutorialCompleted(bool value);
  static std::string Version();  // D, ""
  static void Version(const std::string& value);

 private:
  // The difficulty under which the fire-zone position is kept: Journey uses its stage's.
  static int firezoneDifficulty();
};
