#pragma once
// The scene controller of the game scene: the single component whose per-frame callback
// runs game logic. It owns the current mode and the remembered ones, polls the keys,
// re-lays out the screen when the safe area or the orientation changes, runs the routine
// of the current mode once per frame, refreshes the score signs and lets the game clock
// close the frame. The board state and rules come from GameBoard, and the stored settings
// and aim controls from PlayerBoard; the controller answers the board's questions that need
// the flow through the overrides below.
//
// Screens built by later work route here to clearly named routines (GameManager_Screens.cpp)
// that do nothing until their screen exists. What belongs to the economy and online
// libraries is reached only through `Hooks`, which those libraries install at start-up.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/GameMode.h"
#include "board/PlayerBoard.h"
#include "board/Save.h"
#include "flow/ScreenLayout.h"
#include "flow/TouchGesturesSimplified.h"
#include "foundation/GameEnums.h"
#include "foundation/SingletonComponent.h"
#include "platform/core/Event.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/KeyCode.h"
#include "platform/engine/ScreenState.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"
#include "platform/engine/Texture.h"

class AimControlsScreen;
struct QuarlesSettings_SO;
class UnlockPuzzleScreen;
class MainSettingsScreen;
class LeftMenuScript;
class Leaderboards;
struct LeaderboardBoard;

class GameManager : public SingletonComponent<GameManager>, public PlayerBoard {
 public:
  static constexpr int kValidKeyCount = 41;
  // The polled keys, in polling order.
  static const std::array<eng::KeyCode, kValidKeyCount> validKeyCodes;

  // What the controller needs of the libraries above it and of services it does not own.
  // Every slot may stay empty: a missing query answers false, a missing action does nothing.
  struct Hooks {
    // Goodies in play (the inventory).
    std::function<void()> UseMulligan, LoadStone, LoadWildCard, LoadRowBuilder;
    // Shops and panels of the economy over the menu and over a running game.
    std::function<bool()> CoinShopShowing, TokenShopShowing, GoodiesShopShowing, DailyRewardShowing;
    std::function<void()> HideCoinShopPanelIfCloseIsEnabled, HideGoodiesShop,
        InvokeClickNagScreenDismissButtonIfIsEnabled;
    // The daily reward's buttons in the popup queue.
    std::function<void()> InvokeClickIfClaimButtonShowing, InvokeClickIfClaimOrDoubleBonusButtonShowing;
    // The ad service learns when the application goes to the background and back.
    std::function<void(bool paused)> AdPause;
    // Tournament rounds.
    std::function<bool()> TourneyRunning;
    std::function<void()> EndRound, ShowTourneyFinal, ShowTourneyResults, TourneyGameStart;
    // The backend player record, written whenever the application pauses or quits.
    std::function<void()> WriteNewUser;
    // Push messages and links.
    std::function<void()> SubscribeToFCM, UnsubscribeFromFCM, AttachDynamicLinkHandler, DetachDynamicLinkHandler;
    // The saved-game file: written in the play modes, deleted while the poem shows.
    std::function<void()> WriteSavedGame, DeleteSavedGame;
    // The inventory's side of the board: the mulligan's goodie, the specials taken back at a
    // launch (no refund) and when a game ends (refunded).
    std::function<void()> TakeMulliganGoodie, GameEnded;
    std::function<void(bool refund)> DeactivateAllGoodies;
  };
  static inline Hooks hooks;

  // ---- static events ----
  using onInfoYesClickedDelegate = plat::Event<>;
  using onInfoNoClickedDelegate = plat::Event<>;
  using onNagScreenDismissClickedDelegate = plat::Event<>;
  using onDifficultyCongratsMessageButtonPressedDelegate = plat::Event<>;
  static inline onInfoYesClickedDelegate onInfoYesClickedEvent;
  static inline onInfoYesClickedDelegate onInfoYesClickedEventTextMesh;
  static inline onInfoNoClickedDelegate onInfoNoClickedEvent;
  static inline onInfoNoClickedDelegate onInfoNoClickedEventTextMesh;
  static inline onNagScreenDismissClickedDelegate onNagScreenDismissClickedEvent;
  static inline onDifficultyCongratsMessageButtonPressedDelegate onDifficultyCongratsMessageButtonPressedEvent;
  static inline plat::Event<bool, const std::vector<std::shared_ptr<eng::Texture>>&> onGlompSetDoneLoadingEvent;

  // ---- shell fields ----
  bool destroyingGameManager = false;
  bool subscribedToEvents = false;
  std::array<float, 2> resolution{0, 0};
  eng::ScreenOrientation orientation = eng::ScreenOrientation::Unknown;
  bool IsLandscape = false;
  bool applyOrthoLeftTop = false;
  float OrthoLeft = 0;
  float OrthoTop = 0;
  static inline bool ConsentInfoUpdated = false;
  // The last key character for the routines that read keys themselves; 0 for none.
  char16_t LastChar = 0;
  QUESTION QuestionType = QUESTION_ABORT;
  PoemType poemType = POEM_RANDOM;
  // Taps of the aim input; asked once per play frame.
  TouchGesturesSimplified touchGesturesSimplified;

  // ---- scene objects the controller presses, shows and hides (wired by the scene) ----
  eng::Ref<eng::GameObject> PlayFieldContainerGameCanvas, GameTexts, MenuScreen, MenuTexts;
  eng::Ref<eng::GameObject> InfoContainer, InfoContainerTextMesh;
  eng::Ref<eng::Button> InfoOKButton, InfoNoButton, InfoOKButtonTextMesh, InfoNoButtonTextMesh;
  eng::Ref<eng::Button> MessageOkButton, PoemDismissButton, StartNewGameButton, LeaderboardPlayButton;
  eng::Ref<eng::Button> DifficultyUnlockedCongratsMessageButton;

  GameManager();
  ~GameManager() override;

  // ---- engine callbacks ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  // ---- mode machine ----
  void SetMode(GameMode mode, SetGameModeType setGameModeType, GameMode newOldMode) override;
  void SetModeToOldMode();
  bool GlompInGunReadyToBeFiredAndNotDead() const;
  void display();
  void OnRotationAnimationDismiss();
  void subscribeToEvents();
  void unSubscribeToEvents();
  // Whether the score signs are refreshed after the routine of this mode.
  static bool ModeShowsScoreSigns(GameMode mode);

  // ---- start-up ----
  // Runs from the start callback; the services' waits come with the start-up chain.
  void BeginStartUpChain();
  void init();
  // Stores the safe area, landscape flag and orientation, and lays the screen out for them.
  void onOrientaionChanged();

  // ---- keys ----
  void handleKeyUps();
  void keyup(eng::KeyCode key);
  // The character a polled key stands for (letters lower case); 0 for other keys.
  static char16_t KeyCharacter(eng::KeyCode key);

  // ---- pause, resume and quit ----
  void SaveGame();

  // ---- sound for the board and every screen ----
  void PlaySound(const std::string& name) override;
  void PlayLoop(const std::string& name) override;
  void StopLoop(const std::string& name) override;

  // ---- menu buttons ----
  void OnNewGameButtonClick();

  // ==== layout for both orientations and the application's commands ====
  // (GameManager_Layout.cpp, GameManager_AppActions.cpp)
  // Every screen's placer; the re-layout runs them all (see ScreenLayout.h).
  ScreenLayout screenLayout;
  // The menu canvas's scaler (set by the scene).
  eng::Ref<eng::CanvasScaler> MenuCanvasScaler;
  void AdjustCanvasScaler(bool isLandscape);
  // The placers of the controller's own screens, added once the scene is built.
  void AddScreenPlacers();
  // The full-screen backdrop behind pop-ups: dark while one is open.
  void TintIphoneXBackground(bool tintOn) { TintBackdrop(tintOn); }
  void quitApp();
  // The menu's start-up again, after a link grant changed what the menu shows.
  void reloadMenu();
  // Stops this controller's frames and goes through the restart scene, which builds the
  // game scene and its controller afresh.
  void restartApp();
  // What the commands reach of the libraries above; empty slots do nothing.
  struct AppHooks {
    std::function<void()> MarkAsBeta;  // the push topic of beta players
  };
  static inline AppHooks appHooks;
  // The beta welcome panel with its two input texts and the validation pop-up.
  eng::Ref<eng::GameObject> BetaWelcomeMessagePanel, PopUpDidNotFillInfo, BetaMessageContentContainer;
  eng::Ref<eng::InputField> BetaNameText, BetaEmailText;
  eng::Ref<eng::Text> BetaMessageValidationText, BetaWelcomeMessageText;
  eng::Ref<eng::Image> BetaWelcomeImage;
  void showBetaWelcomeMessage();
  void OnBetaWelcomePlayButtonPressed();
  // The name or the e-mail is empty (or only the zero-width space an empty input reads as).
  bool isBetaEmailOrNameInputEmpty() const;
  // The whole text is an e-mail address (lower-case letters only); false for none.
  static bool validateEmail(const std::optional<std::string>& text);
  void OnPopUpDidNotFillInfoOKPressed();
  // The feedback forms, pre-filled with the player's id, e-mail and name.
  void OnReportBugClicked();
  void OnFeatureRequestClicked();
  void OnSendGeneralInputClicked();
  // The address of a feedback form from its remote setting and kind ("Bug+Reports", ...).
  static std::string FeedbackFormUrl(const std::string& format, const std::string& kind);
  void OnGlompRezootCrossSellBannerClicked();
  void OnOfferWallBannerClicked();
  // Vibrates the device once; without a motor the request is only recorded.
  static void vibrate();
  // A window stands over the menu (a shop, the daily reward, an info window, the rate-us
  // question, the push opt-in, the settings, the Puzzle unlock or the name entry): the left
  // menu's panel buttons stay hidden while the menu shows.
  bool MenuOverlayOpen() const;
  // ==== end of layout and application commands ====

  // ==== the menu's banner slot and the push opt-in panel (GameManager_Banners.cpp) ====
  // The slot at the foot of the portrait menu holds one banner at a time: the cross-sell
  // banner of the sibling game, the merchandise slider or the offer-wall banner.
  eng::Ref<eng::GameObject> StoreAdSliderContainer, CrossSellBanner, OfferWallBanner;
  // The prompt that asks the player to allow push messages (hidden; nothing opens it).
  eng::Ref<eng::GameObject> FCMOptInMessage;
  // Each shows or hides the slot with its banner; the first two then lay the menu out again.
  void ShowCrossSellBanner(bool show);
  void ShowMerchStore(bool show);
  void ShowOfferwallBanner(bool show);
  // The portrait menu makes room for the slot: the remote cross-sell switch is on, or the
  // merchandise slider has built its tiles.
  bool MenuBannerOn() const;
  void adjustMainMenuScreenOrientation(bool isLandscape);
  // Whether the merchandise slider has built its tiles (the economy's answer; empty: no).
  static inline std::function<bool()> merchListSetup;
  // ==== end of the banner slot and the push opt-in panel ====

  // ---- legacy ----
  eng::Routine GetTutorialPuzzle();
  void OnTutorialToolTipClicked();

  // ---- routines of screens and steps built by later work (GameManager_Screens.cpp) ----
  // Each does nothing until its screen exists; virtual so that a test can watch the machine.
  virtual void Paused();
  virtual void TextEntry();
  virtual void DoQuestion();
  virtual void DoMessage();
  virtual void Quitting();
  virtual void GlompChart();
  virtual void PauseGamePlay();
  virtual void popupsBeforeMenu();
  virtual void RunPrefsPage();
  virtual void RunPoem();
  virtual void RunBetweenGamesMenu();
  virtual void RunHighScoreScreenBetweenGames();
  virtual void pauseGame();
  virtual void ResumePausedGame();
  virtual void changeBackgroundAction();
  virtual void toggleAimer();
  virtual void showQuitGamePromt();
  virtual void OnLeaderboardPlayButtonClick();
  virtual bool AimControlsShowing() const;
  virtual void CloseAimControls();
  virtual void InvokeAimSensitivityResetClick();
  virtual void InvokeAimSensitivityDoneClick();
  virtual bool MainSettingsShowing() const;
  virtual void HideMainSettingsScreen();
  virtual void ShowMainSettingsScreen();
  virtual void ShowAimControlsScreen();
  virtual bool LeftMenuOpen() const;
  virtual void CloseLeftMenu();
  virtual bool TutorialTipShowing() const;
  virtual void OnTutorialDismissed(bool paused);
  virtual void SetRotationLock();
  // The menu shows the player-profile warning on its next pass.
  virtual void FlagPlayerProfileWarning();
  virtual void ShowAllPauseObjects(bool show);
  // Whether the screen that the routine of `mode` runs is built. Keys and buttons do not
  // enter a mode whose screen is missing, so that nothing leads to a frozen, empty screen.
  virtual bool ModeScreenBuilt(GameMode mode) const;

  // ---- the board's frame routines, as the modes run them (GameManager_Screens.cpp) ----
  virtual void PlayFrame();         // the play step
  virtual void BonusFrame();        // the bonus screen
  virtual void ScoreSignsFrame();   // the score signs
  virtual void AimAdjustFrame();    // the aim-sensitivity step
  virtual void ChartBackdropFrame();  // the frozen game under the glomp chart

  // ==== start-up chain, dialogs, popup queue and menu ====
  // (GameManager_Startup.cpp, GameManager_Dialogs.cpp, GameManager_Popup.cpp, GameManager_Menu.cpp)
  using InfoAction = std::function<void()>;
  // What these reach of the economy and online libraries and of screens built elsewhere.
  // An empty slot means the service or screen is not in this build: a query answers false,
  // an action does nothing, and where a platform stand-in exists the chain asks it instead.
  struct ShellHooks {
    // Store (inventory): start its online services with success and error actions.
    std::function<void(InfoAction success, std::function<void(const std::string&)> error)>
        InitializePurchaseServicesIfNeeded;
    std::function<bool()> StoreIsInitialized, StoreInitializeFailed;
    std::function<void()> ActivateGameInventory, UpdateCoinBalanceLabels, UpdateGamesLeftText;
    std::function<void(const std::string& productId)> GrantIAP;
    // Social login, backend, ads, platform game services and leaderboards.
    std::function<void()> ActivateSocialLoginManager, StartBackend, StartAdManager, ActivatePlatformGameServices,
        LeaderboardAuthenticate;
    std::function<bool()> FbInitialized, IsRewardedVideoLoaded, LastRewardBasedVideoFailedToLoad;
    std::function<void(int score, Difficulty difficulty)> AddScoreToLeaderboardHighscoreIfHigher;
    std::function<void(Difficulty difficulty)> CreateAndLoadLeaderBoard;
    // Ball skins: decides this run's skin (sets remoteGlompSetLoaded unless it downloads).
    std::function<void()> loadNewGlompSetIfNeeded;
    std::function<void(const std::vector<std::shared_ptr<eng::Texture>>&)> setNewGlompset;
    // The merchandise slider, the gesture tracker and the rotation setting.
    std::function<void()> populateItemAttributesArray, initGestureTracker, SetScreenOrientationBasedOnDeviceOrientation;
    // Scores and challenges.
    std::function<void()> UpdateGlompChallengeValues, CheckHighScore, WriteLocalScores, ShowScores;
    std::function<bool()> ChallengeRewardCheckPending;
    std::function<void()> ClearChallengeRewardCheck, MarkChallengeCompleted, loadChallenge, ResetExpiredChallenges;
    // Applies a challenge table fetched (and handed to the main thread) since the last pass.
    std::function<bool()> ApplyFetchedChallenges;
    std::function<std::string(const std::string& enciphered)> DecipherChallengeReward;
    std::function<bool(const std::map<std::string, std::string>&)> HandleDeepLink;
    // Pop-ups of the queue: daily reward, rate-us (given its hide action), resume offer.
    std::function<bool()> CheckActivity;
    std::function<void()> ShowDailyReward, ClaimDailyReward, handleResumeSavedGame;
    std::function<bool()> ShouldShowRateUsFlow;
    std::function<void(InfoAction hideAction)> ShowRateUsFlow;
    // The leaderboard panel's share button (the board share).
    std::function<void()> OnLeaderboardShareClick;
  };
  static inline ShellHooks shellHooks;

  // Start-up.
  bool remoteGlompSetLoaded = false;
  eng::Ref<eng::GameObject> ForceUpdateScreen, PrivacyPolicyPanel, PrivacyShortContainer, PrivacyLongContainer,
      PopUpDidNotAgreeToTerms, SplashScreenCanvas, GoldBalanceButton, TokenBalanceButton, LocalHighScoreContainer;
  eng::Ref<eng::Text> AcceptanceTermsText, SmallPrintText, IfYouDoNotAgreeText, ShortPrivacyTitleText,
      ShortPrivacyContentText;
  eng::Ref<eng::Toggle> PrivacyAgreementToggle;
  // The privacy page's address, shown when its link found no browser to open it.
  eng::Ref<eng::Text> PrivacyLinkAddressText;
  plat::ScopedConnection privacyLinkNotOpened_;
  void OnPrivacyLinkNotOpened(const std::string& url);
  void OnConsentInfoUpdated(std::optional<std::string> error);
  void OnPurchaseServicesSuccess();
  void OnPurchaseServicesError(const std::string& message);
  void activateGameInventoryAndWaitForRemoteConfig();
  eng::Routine waitForRemoteConfig();
  eng::Routine waitForFacebookAndInitGameManager();
  eng::Routine waitForRewardedVideoToLoadOrFailLoading();
  void postRemoteConfigInit();
  void showForceUpdateScreen();
  void showPrivacyPolicyOptIn();
  void OnPrivacyPolicyPlayButtonPressed();
  void OnPopUpDidNotAgreeToTermsOKPressed();
  void promtPrePermissionPopupForAppleATT();
  void initGameManager();
  void completeInitGameManagerAfterLoadingRewardedVideo();

  // Information windows.
  eng::Ref<eng::Text> InfoLabel, InfoYesButtonText, InfoNoButtonText;
  eng::Ref<eng::Text> InfoLabelTextMesh, InfoOkButtonTextTextMesh, InfoNoButtonTextTextMesh;
  // The full-screen backdrop behind pop-ups.
  eng::Ref<eng::Image> IphoneXBackground;
  void ShowInfoWindow(const std::string& infoLabel, InfoAction yesAction, const std::string& infoYesButtonText);
  void ShowInfoWindowWithYesNoButtons(const std::string& infoLabel, InfoAction yesAction, InfoAction noAction,
                                      const std::string& infoNoButtonText, const std::string& infoYesButtonText);
  void ShowInfoWindowTextMesh(const std::string& infoLabel, InfoAction yesAction,
                              const std::string& infoYesButtonText);
  void ShowInfoWindowWithYesNoButtonsTextMesh(const std::string& infoLabel, InfoAction yesAction,
                                              InfoAction noAction, const std::string& infoNoButtonText,
                                              const std::string& infoYesButtonText);
  void ShowInfoWindow(const std::string& text, const std::string& button) override;
  void AddListenersToInfoYesButton(InfoAction action);
  void AddListenersToInfoNoButton(InfoAction action);
  void AddListenersToInfoYesButtonTextMesh(InfoAction action);
  void AddListenersToInfoNoButtonTextMesh(InfoAction action);
  void RemoveListenersFromInfoYesButton();
  void RemoveListenersFromInfoNoButton();
  void RemoveListenersFromInfoYesButtonTextMesh();
  void RemoveListenersFromInfoNoButtonTextMesh();
  static void setSelectedControl(eng::GameObject* object);
  void OnInfoButtonClick();
  void OnInfoNoButtonClick();
  void OnInfoTextMeshButtonClick();
  void OnInfoNoButtonTextMeshClick();
  bool PlainInfoWindowOpen() const;
  bool RichInfoWindowOpen() const;
  // Black at alpha 0.8 while a pop-up is open, opaque white otherwise.
  void TintBackdrop(bool dark);

  // Question and message modes.
  static const std::array<std::string, 8> QuestionStr;
  std::array<std::string, 2> MessageText;
  eng::Ref<eng::GameObject> QuestionContainer;
  eng::Ref<eng::Text> QuestionLabel, QuestionCheeseWarningLabel1, QuestionCheeseWarningLabel2, MessageText1,
      MessageText2;
  eng::Ref<eng::Button> QuestionYesButton, QuestionNoButton;
  void OnQuestionYesButtonClick();
  void OnQuestionNoButtonClick();
  void OnMessageOkButtonClick();
  void ShowMessage(const std::string& line1, const std::string& line2) override;
  void SetQuestion(QUESTION question) override;

  // Popup queue.
  bool popupBeforeMenuShowing = false;
  bool checkForRestoredPurchases = true;
  bool checkedResumeSavedGame = false;
  bool loadGlompSetWhenGameIsDone = false;
  std::vector<std::shared_ptr<eng::Texture>> glompSetToLoad;
  eng::Ref<eng::GameObject> RestoreIapContainer;
  bool CheckForRestoredPurchases() const;
  void CheckForRestoredPurchases(bool value);
  void grantSevenDayReward();
  void OnClaimSevenDayReward();
  void showPopupBeforeMenu(const InfoAction& action);
  void hidePopupBeforeMenu(const InfoAction& action);

  // Between-games menu.
  eng::Ref<eng::GameObject> DifficultyBox, GlompTitleRT, ProgressToUnlockNextDifficultyContainer,
      afterGameLeaderboardContainer;
  eng::Ref<eng::Image> DifficultySign;
  std::array<std::shared_ptr<eng::Sprite>, kDifficultyCount> DifficultySignImages{};
  eng::Ref<eng::Text> DifficultySignText, StartNewGameButtonText, GamesPlayedText, GamesPercentWonText,
      StatisticisOnLevelTitleText, GamesPlayedDiffText, GamesPercentWonDiffText, UnlockNextDifficultyInfoText,
      UnlockNextDifficultyOtherText, GlompChallengeTimeLeftTextMeshPro;
  std::array<eng::Ref<eng::Text>, 10> LocalHighScoreNames, LocalHighScoreValues;
  void OnDifficultySignClick();
  void difficultySignClick();
  void OnGlompGearClicked();
  void OnUpdateAppClicked();
  void ShowScores();
  // ==== end of start-up chain, dialogs, popup queue and menu ====

  // ==== the end of a game: score flow, name entry, glomp chart, preferences page ====
  // (flow/Prefs.cpp, GameManager_ScoreEntry.cpp, GameManager_GlompChart.cpp, GameManager_PrefsPage.cpp)
  // Every way a game ends comes here: scored once (Prefs), its saved game deleted and its end reported.
  void CheckHighScore() override;
  // The session of the game scored last: a game that reaches the end twice is scored once.
  std::string ScoredGameSessionId;
  // The board's views the score flow reads.
  bool InTutorialFlow() const { return IsInTutorialFlow(); }
  std::int64_t NowTicks() const { return UtcNowTicks(); }
  // Name entry.
  std::string TextEntryTitle, TextEntryMessage;
  bool TextEntryTyped = false;
  eng::Ref<eng::Text> TextEntryTitleLabel, TextEntryMsgLabel;
  eng::Ref<eng::InputField> TextEntryInputField;
  eng::Ref<eng::Button> TextEntryOkButton, TextEntryCancelButton;
  void OnOKButtonClick();
  void OnCancelButtonClick();
  // The after-game screen's score line.
  eng::Ref<eng::Text> AfterGameScoreText;
  // The difficulty-unlocked congratulation panel (its button is DifficultyUnlockedCongratsMessageButton).
  eng::Ref<eng::GameObject> DifficultyUnlockedCongratsMessage, DifficultyUnlockedCongratsBonus;
  eng::Ref<eng::Image> DifficultyUnlockedCongratsSign;
  eng::Ref<eng::Text> DifficultyUnlockedCongratsButtonText, DifficultyUnlockedCongratsBonusText;
  void ShowDifficultyUnlockedCongrats(Difficulty difficulty, int tokens);
  // The modes in which the play field is on screen.
  bool PlayFieldShowing() const;
  // The chart's 4:3 frame, centred in its screen.
  void FitChartFrame();
  void AddListenersToIDifficultyCongratsMessageButton(InfoAction action);
  void OnDifficultyCongratsMessageButtonClick();
  // Glomp chart: seven rows (the colours) of little glomps over the frozen game.
  static constexpr int kChartColours = 7, kChartKinds = 8, kChartMostLittleGlomps = 1000;
  eng::Ref<eng::GameObject> GlompChartScreen, GlompChartFrame, GlompChartBackground, GlompChartForwardBackground;
  std::array<eng::Ref<eng::Text>, kChartColours> GlompChartNumberTexts;
  std::array<eng::Ref<eng::Image>, kChartKinds> LastSeenGlompSprites;
  std::array<std::vector<eng::Ref<eng::Image>>, kChartKinds> LastSeenLittleGlompSprites;
  void OnGlompChartFinishedClick();
  // A shots-since count held to what the chart draws (0..kChartMostLittleGlomps).
  static int ChartCount(int value);
  // Preferences page (its controls' actions are the OnPref... handlers).
  eng::Ref<eng::GameObject> PrefsContainer;
  eng::Ref<eng::Text> PrefsVolumeText, PrefsSoundToggleButtonText, PrefsGameSpeedText, PrefsMagicGlompFrequencyText,
      PrefsFrameDelayTextText;
  eng::Ref<eng::Button> VolumeUpButton, VolumeDownButton, GameSpeedUpButton, GameSpeedDownButton, FrameDelayUpButton,
      FrameDelayDownButton, PrefsSoundToggleButton, PrefsOkButton;
  eng::Ref<eng::Toggle> ReverbEffectToggle, PrefPlayerStatsWarn, PrefsAskAboutCheeseToggle, PrefsEvilJourneyToggle,
      PrefsShowPauseSignToggle, PrefsNoDongToggle, PrefsDangerFlashToggle, PrefsNoChildAimerToggle,
      PrefsShowGlompGearToggle, PrefsAlwaysPlayPleaseToggle, PrefsUseBkg7Toggle,
      PrefsAutoUseBigSmallGlompGraphicsToggle, PrefsUseBigGlompGraphicsToggle, PrefsUseSmallGlompGraphicsToggle;
  // ==== end of the end of a game ====

  // ==== pause screen and in-game controls (GameManager_Pause.cpp) ====
  eng::Ref<eng::GameObject> PauseSign, PauseBackground, PauseForwardBackground, PauseToggleAimerButtonRectTrans_New;
  eng::Ref<eng::Image> PauseTintImage;
  eng::Ref<eng::Button> ResumeButton, PauseNoGoodiesBackgroundButton;
  eng::Ref<eng::Text> PauseControlButtonText, PauseSoundToggleButtonText, PauseToggleAimerButtonText_New;
  // The aiming line is on: chosen, or on Child unless switched off there.
  bool AimerSwitchedOn() const;
  void OnPauseButtonClick();
  void OnPauseResumeGameButtonClick();
  void OnPauseEndGameButtonClick();
  void OnPauseQuitAndExitButtonClick();
  void OnPauseChangeBackgroundButtonClick();
  void OnPauseToggleAimerButtonClick();
  void OnPauseSoundToggleButtonClick();
  void OnPauseUseMulliganButtonClick();
  void OnPauseShowGlompChartButtonClick();
  void OnPauseSaveGameButtonClick();
  void OnPauseGamePreferencesButtonClick();
  void ShowCursor(bool show);

  // ==== rotate-phone hint (GameManager_RotateHint.cpp) ====
  eng::Ref<eng::GameObject> RotatePhoneHint;
  eng::Ref<eng::Button> RotatePhoneHintDismissButton;
  bool RotatePhoneHintShowing() const;

  // ==== saved games (GameManager_SavedGame.cpp, GameManager_SaveLink.cpp) ====
  static constexpr const char* SAVED_GAME_FILE = "gamesave.save";
  static constexpr const char* RESUME_QUESTION = "Would you like to continue your previous game?";
  // "gamesave.save" in the player's data folder.
  static std::string SavedGamePath();
  // The record read at the resume offer (or built from a link) until it is applied.
  std::optional<Save> _save;
  // A record of the live game. A glomp in flight is first taken back, on the live game too,
  // so the record (and the game that goes on) stands before that shot.
  Save CreateSaveGameObject();
  // Writes the live game to the file (the pause and quit hook).
  void WriteSavedGameFile();
  void loadGameIntoMemory();
  void handleResumeSavedGame();
  void onResumeSavedGameClicked();
  void onDismissResumeSavedGame();
  // Applies the pending record and enters play or the bonus screen; deletes the file.
  void LoadGame();
  // Removes the file; the end-of-game score flow calls this too.
  static void DeleteSavedGame();
  // Per-kind counts of the board's kinds 0..7 plus the gun's and the elevator's; returns the
  // number of counted board cells.
  static int calculateGlompCountAndTotalGlomps(const Save::Grid<GlompType>& mapValue, GlompType gunKind,
                                               GlompType vatorKind, std::vector<std::int32_t>& counts);
  // The Yes of a "loadgame" link's question: applies the record the board builds from the
  // link's "game_" parameters (GameBoard::CreateSaveGameObjectFromDynamicLink).
  void onLoadGameFromDeepLinkClicked(const std::map<std::string, std::string>& params);
  // Installs the pause/quit hooks and the popup queue's resume offer.
  static void InstallSavedGameHooks();
  // ==== end of saved games ====

  // ==== revive offer (economy/GameManager_Revive.cpp; the economy fills reviveHooks) ====
  struct ReviveHooks {
    std::function<bool()> shouldShow;
    std::function<void(int lockx, int locky)> show;
    std::function<void()> reset;
  };
  static inline ReviveHooks reviveHooks;
  bool shouldShowFreeReviveOffer() override { return reviveHooks.shouldShow && reviveHooks.shouldShow(); }
  void showReviveOffer(int lockx, int locky) override {
    if (reviveHooks.show) reviveHooks.show(lockx, locky);
  }
  void ResetReviveOffer() override {
    if (reviveHooks.reset) reviveHooks.reset();
  }
  // Play on after a loss: the fatal glomp out, room made, the danger cleared.
  void ReviveGame(int lockx, int locky, const std::string& source);
  // Ends the game the offer held back.
  void DismissReviveOffer();
  static bool didDieFromWallDrop(int lockx) { return lockx == -1; }
  // ==== end of revive offer ====

  // ==== economy glue (economy/GameManager_Tokens.cpp) ====
  // The menu's token label; the one grant of the token balance; no game costs a token.
  eng::Ref<eng::Text> MenuGamesLeftText;
  static void GrantTokens(std::int32_t n);
  void UpdateGamesLeftText();
  static bool UnlimitedGamePlay() { return true; }
  bool TutorialFlowRunning() const { return IsInTutorialFlow(); }
  // The token shop: grant and close, the balance button, and the panel's one dismiss listener.
  void GrantNagGamesAndHidePanel(std::int32_t n);
  void HideNagScreen();
  void OnTokenBalanceButtonPressed();
  static void AddListenersToNagScreenDismissButton(std::function<void()> listener);
  static void RemoveListenersFromNagScreenDismissButton();
  static void OnNagScreenDismissButtonPressed();
  // ==== end of economy glue ====

  // ==== links (online/GameManager_Links.cpp) ====
  using LinkParams = std::map<std::string, std::string>;
  // Carries out a link parameter set by its "url_type"; the standard flags check both the
  // player the set is meant for and its promo code. True when the set's action was done.
  bool HandleDeepLink(const LinkParams& params, bool checkIfPromoExpired = true, bool checkUserID = true,
                      bool showErrorMessage = false);
  bool IsCorrectUserID(const LinkParams& params) const;
  // True when the promo code is refused; `used` tells a spent code from an expired or missing one.
  bool HasPromoExpired(const LinkParams& params, bool& used, bool savePromoUsedIfNotExpired = true);
  void drawInvalidMessage(bool showErrorMessage);
  void drawExpiredMessage(bool promoHasBeenUsed, bool showErrorMessage);
  void drawCongratsMessage(const LinkParams& params);
  void onSelectGameFromDeepLinkClicked(const LinkParams& params);
  void clearScreenBeforeStartingNewGameFromLink();
  // The score tables of a migration; true when both tables read and were written.
  bool updateLocalHighScoresFromDynamicLink(const LinkParams& params);
  // A link the player opened (an app link, the game's command line, the link inbox).
  void handleDynamicLinkReceived(const std::string& url);
  // Development aid (devtools/GameManager_OldPrefFile.cpp): writes the migration link of the
  // desktop game's preference file at kOldPrefFilePath in the resource folder to the log.
  static const char* const kOldPrefFilePath;
  void readOldPrefFile();
  // ==== end of links ====

  // ==== collection challenges (online/GameManager_Challenges.cpp) ====
  // Each difficulty's challenge records, in table order, as the backend read them.
  using ChallengeRecords = std::map<Difficulty, std::vector<nlohmann::json>>;
  // Applies a table: per challenge difficulty the first valid challenge running today is
  // taken on (a new one from nothing, a known one keeping its progress), the others end.
  // Without a table every challenge ends.
  static void loadChallenges(const ChallengeRecords* table);
  // Ends every running challenge whose last day has passed.
  static void ResetExpiredChallenges();
  static void resetGlompChalengePlayerData(Difficulty d);
  // The difficulties that have challenges, in table order.
  static const std::array<Difficulty, 8> kChallengeDifficulties;
  static void InstallChallengeHooks();
  // ==== end of collection challenges ====

  // ==== ball sets, board share, developer test links (online/GameManager_GlompSets.cpp,
  // online/GameManager_Share.cpp, devtools/GameManager_TestLinks.cpp) ====
  // Applies this run's ball-set choice at menu start (a link's, else the remote settings').
  void loadNewGlompSetIfNeeded();
  // Installs a built-in set by name at once; false (with its failure event) when it is missing.
  bool loadGlompSetByName(const std::string& glompSetName);
  // Downloads a set over later frames; see GameManager_GlompSets.cpp.
  eng::Routine loadRemoteGlompSet(std::string urlBase, std::string glompSetName, std::string fileExtension,
                                  double hoursUntilCacheRefresh, std::int32_t absoluteDateIDToRefreshCache);
  // Installs a complete set of sixteen pictures; anything else is ignored.
  void setNewGlompset(const std::vector<std::shared_ptr<eng::Texture>>& images);
  // The leaderboard panel's share button; the share sheet itself.
  void OnLeaderboardShareClick();
  void shareBoard(const std::string& boardPicture, const std::string& subject, const std::string& link,
                  const std::string& gameText);
  // Developer aids on fixed input, reached by nothing in play.
  void testResumeGameFromDeepLink();
  void onTestLoadGameFromDeepLinkClicked();
  void testDynamicLinkReceived();
  // ==== end of ball sets, board share, developer test links ====

  // ==== leaderboards, their lists, the left menu and the tournament ====
  // (online/GameManager_Leaderboards.cpp; the lists' side in flow/GameManager_LeaderboardPanel.cpp)
  // Merges a score into the player's row of the cached board; the row's score afterwards.
  static int AddScoreToLeaderboardHighscoreIfHigher(int score, Difficulty d);
  // A loaded board replaces its cached table and is merged with the stored personal best.
  static void OnLeaderboardScoresLoaded(const LeaderboardBoard& board);
  // The rows of the current difficulty's table the lists show (the tournament's while one runs).
  static std::vector<std::map<std::string, std::string>> GetLeaderboardScoresAsList();
  // What the lists and panels reach of the online library.
  struct LeaderboardHooks {
    std::function<void(Difficulty)> ShowLeaderboardUI, StartTourney;
    std::function<std::shared_ptr<eng::Sprite>(const std::string& userId)> GetUserImageByUsrId;
    std::function<bool(const std::string& userId)> IsMyUserId;
  };
  static inline LeaderboardHooks leaderboardHooks;
  eng::Ref<Leaderboards> leaderboards, afterGameLeaderboards;
  eng::Ref<eng::Text> LeaderBoardSliderHighestScoreText, afterGameLeaderBoardHighestScoreText;
  eng::Ref<eng::Image> LeaderboardDifficultySignImage;
  eng::Ref<eng::GameObject> LeaderboardDifficultyLock;
  eng::Ref<eng::Button> LeftMenuButton;
  void OnShowHighscores();
  void OnLeaderboardDifficultySignClick();
  void OnStartChildTourneyButtonClick();
  void OnStartEasyTourneyButtonClick();
  void OnStartMediumTourneyButtonClick();
  void OnStartHardTourneyButtonClick();
  void OnStartEvilTourneyButtonClick();
  void OnStartArmageddonTourneyButtonClick();
  void StartTourneyFromButton(Difficulty d);
  // An orientation change: the visible list's rows take the new height and orientation.
  void adjustLeaderBoardElements();
  // The left menu and the lists laid out for IsLandscape (run by onOrientaionChanged).
  void LayoutLeaderboardsForOrientation();
  static void InstallLeaderboardListHooks();
  // ==== end of leaderboards ====

  // ==== preference page controls, aim controls, left menu and first-game tutorial ====
  // (GameManager_PrefsControls.cpp, GameManager_AimControls.cpp, GameManager_Tutorial.cpp)
  // Steppers: each plays the click sound, then moves its stored setting by its step within
  // its bounds. Toggles play the launch sound and store the toggle's new state.
  void OnPrefVolumeUpButtonClick();
  void OnPrefVolumeDownButtonClick();
  void OnPrefGameSpeedUpButtonClick();
  void OnPrefGameSpeedDownButtonClick();
  void OnPrefsMinimumFramePeriodUpButtonClick();
  void OnPrefsMinimumFramePeriodDownButtonClick();
  void OnPrefsSoundToggleButtonClick();
  void OnMainSettingsClicked();
  void OnPrefsOkButtonClick();
  void OnPrefReverbEffectToggleValueChanged(bool isOn);
  void OnPrefsPlayerStatsWarnToggleValueChanged(bool isOn);
  void OnPrefsAskAboutCheeseToggleValueChanged(bool isOn);
  void OnPrefsEvilJourneyToggleValueChanged(bool isOn);
  void OnPrefsShowPauseSignToggleValueChanged(bool isOn);
  void OnPrefsNoDongToggleValueChanged(bool isOn);
  void OnPrefsDangerFlashToggleValueChanged(bool isOn);
  void OnPrefsNoChildAimerToggleValueChanged(bool isOn);
  void OnPrefsShowGlompGearToggleValueChanged(bool isOn);
  void OnPrefsAlwaysPlayPleaseToggleValueChanged(bool isOn);
  void OnPrefsUseBkg7ToggleValueChanged(bool isOn);
  void OnPrefsAutoUseBigSmallGlompGraphicsToggleValueChanged(bool isOn);
  void OnPrefsUseBigGlompGraphicsToggleValueChanged(bool isOn);
  void OnPrefsUseSmallGlompGraphicsToggleValueChanged(bool isOn);
  void OnPrefsTexFilterNearestToggleValueChanged(bool isOn);
  void OnPrefsTexFilterLinearToggleValueChanged(bool isOn);
  // The game-speed step: 0.01 times the first power of ten not below speed x factor.
  static float GameSpeedStep(float speed, double factor);
  // The pause screen's aim-controls and goodies buttons.
  void OnPauseControlButtonClick();
  void OnPauseGoodiesButtonClick();
  // The live controller, or none; never makes one.
  static GameManager* Live() { return instance.get(); }
  // Scene objects: the aim controls, the fire button, the left menu and the tutorial tips.
  eng::Ref<AimControlsScreen> aimControlsScreen;
  eng::Ref<eng::GameObject> Firezone;
  eng::Ref<LeftMenuScript> leftMenuScript;
  eng::Ref<eng::GameObject> TutorialClickCatcher, TutorialToolTipRect, AimingTutorialContainer, TutorialCanvasRect;
  eng::Ref<eng::Animator> TutorialTooltipAnim;
  eng::Ref<eng::Text> TutorialToolTipText;
  // ==== end of preference page controls, aim controls, left menu and first-game tutorial ====

  // ==== the Puzzle unlock panel (GameManager_PuzzleUnlock.cpp) ====
  eng::Ref<UnlockPuzzleScreen> unlockPuzzleScreen;
  void ShowUnlockPuzzleScreen() override;
  void HandleonPuzzleSocialUnlockLinkClick();
  void RemoveListenersFromDifficultyCongratsMessageButton();
  // ==== end of the Puzzle unlock panel ====

  // ==== the settings panel and its game preferences screen (GameManager_MainSettings.cpp) ====
  eng::Ref<MainSettingsScreen> mainSettingsScreen;
  // The menu's settings button.
  eng::Ref<eng::Button> MainSettingsButton;
  // The settings panel's privacy button.
  void OnUpdatePrivacyClicked();
  // ==== end of the settings panel ====

  // ==== the poem screen (GameManager_Poem.cpp, PoemShow, GameScene_Poem.cpp) ====
  // The screen timer in time-factor units and the row of the poem shown.
  float TitleDelay = 0;
  std::int32_t PoemNumber = 0;
  // The show's container (balls and robots, in reference units), the words' screen and frame.
  eng::Ref<eng::GameObject> PoemTexts, PoemScreen, PoemFrame;
  eng::Ref<eng::Text> PoemTitleLabel, PoemTitleLabel1, PoemTitleLabel2, PoemLine1, PoemLine2, PoemLine3, PoemLine4;
  // Interface units per reference unit of the words' frame.
  float PoemFrameUnit = 1;
  float PoemLineWidth(bool landscape) const { return (landscape ? 400.f : 300.f) * PoemFrameUnit; }
  float PoemLineHeight() const { return 18.f * PoemFrameUnit; }
  bool CheckPoem(PoemType poem) override;
  void OnPoemNotYetButtonClick();
  // Places the poem screen for the current orientation; run when built, on opening and at a re-layout.
  void LayOutPoemScreen();
  // ==== end of the poem screen ====

  // ==== the zoom buttons and the alternate menu skin (GameManager_Zoom.cpp, GameManager_Skin.cpp) ====
  eng::Ref<eng::Button> ZoomButton, LandscapeZoomButton;
  eng::Ref<eng::GameObject> ZoomInButtonIcon, ZoomOutButtonIcon, LandscapeZoomInButtonIcon, LandscapeZoomOutButtonIcon;
  // The skin's pictures and colours; none leaves the menu in its normal skin.
  std::shared_ptr<QuarlesSettings_SO> QuarlesSettings;
  void OnZoomClicked();
  void onLandscapeZoomClicked();
  void SetZoomIcon();
  void loadQuarlesGui(bool isQuarlesGui);
  void AdjustLocalScoreSize(bool landscape, bool ignored);
  // Fills the board layout's zoom slots.
  static void InstallZoomHooks();
  // ==== end of the zoom buttons and the skin ====

 protected:
  void ShowRotatePhoneHint() override;

 protected:
  // ---- the board's questions that need the flow ---- protected:
  // ---- the board's tutorial and fire-button hooks (GameManager_Tutorial.cpp, GameManager_AimControls.cpp) ----
  void ResetTutorial() override;
  void HideTutorial() override;
  bool DontUseTutorialForGame() const override;
  void SetDontUseTutorialForGame(bool value) override;
  bool IsInTutorialFlow() const override;
  void ShowTutorial() override;
  // The fire button at its stored place for the play field's orientation.
  void adjustFirezonePosition() override;
  // The inventory's answers to the board (through hooks) and the board canvas's goodie bar.
  void TakeMulliganGoodie() override;
  void DeactivateAllGoodies(bool refund) override;
  void ShowGoodieBar(bool show) override;
  // ---- the board's questions that need the flow ----
  bool TourneyRunning() const override;
  // The collection challenge of the current difficulty (GameManager_ChallengeCounting.cpp).
  bool GlompChallengeCounting() const override;
  GlompChallengeType CurrentGlompChallengeType() const override;
  void AddGlompChallengeAmount(int amount) override;
  void RefreshDifficultyLock() override;
  // A new game: the cache takes the stored challenge, and a games challenge counts one.
  void CountChallengeGameStarted(Difficulty diff);
  void ClearLastChar() override { LastChar = 0; }
  // ---- the play step's questions (GameManager_Play.cpp) ----
  void ShowPlayFieldObjects() override;
  void DrawPlayScreen() override;
  bool ClickIsntOnGameButton() const override;
  // The frame's gestures end in a tap (the second one when a mouse and a finger both tapped).
  bool GestureTap() override;
  // Lost while the application is in the background.
  bool ApplicationHasFocus() const override { return hasFocus_; }
  // The games-played statistics of a new game, overall, per difficulty and per player.
  void CountGameStarted(Difficulty diff) override;
  void ReportTrackScreen(const std::string& screen) override;
  // The board's own reports (screens, the focus-loss pause) go to analytics.
  void ReportEvent(const std::string& name, const std::string& detail) override;
  void ReportLevelStart(int gameNumber, const std::string& sessionId) override;
  void ReportPostScore(int score, Difficulty diff) override;

 private:
  // Start-up chain and popup queue helpers.
  void InitializePurchaseServices();
  bool StoreIsInitialized() const;
  bool StoreInitializeFailed() const;
  bool FbInitialized() const;
  bool IsRewardedVideoLoaded() const;
  bool LastRewardBasedVideoFailedToLoad() const;
  void ActivateSocialLoginManager();
  bool PopupQueuePurchasesStep();
  bool PopupQueueChallengeRewardStep();
  void EndPopupQueueInMenu();
  void OnRateUsDialogHidden();
  bool chainStarted_ = false;
  bool hasFocus_ = true;
  void RunModeRoutine();
  void StartUpStep();
  void NewGameStep();
  bool PlayModeForSaving() const;
  void PlayClick();

  // Key handling per mode.
  void KeyInPlay(eng::KeyCode key);
  void KeyInPause(eng::KeyCode key);
  void KeyInMenu(eng::KeyCode key);
  void KeyOverGamePlay(eng::KeyCode key);
  void KeyInOtherModes(eng::KeyCode key);
  bool InfoWindowShowing() const;
  void InfoWindowBackAction();
  void InfoWindowConfirmAction();
  bool GoodiesAllowed() const;
  void DismissTutorialTip();
  void OpenQuestion(QUESTION question, bool reported);
};

// The member name of a mode-change type ("DONT_SET_OLD_MODE"); other values as decimals.
std::string SetGameModeTypeName(std::int32_t type);
