#pragma once
// The state of one board of glomps and the rules that set it up. The scene controller
// derives from this class; everything the board needs from the screens, the shell and the
// services above it is a virtual operation here with a do-nothing default, which the
// controller overrides. The board is touched on the main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "board/GameMode.h"
#include "board/GlompCharacterImages.h"
#include "board/GlompSprite.h"
#include "foundation/GameEnums.h"

class Save;

class GameBoard {
 public:
  static constexpr int kGridSize = 19;
  static constexpr int kBoardKinds = 8;
  static constexpr int kSequenceLength = 1000;
  static constexpr int kMagicPoints = 100;

  // Work-grid marks of the flood fills.
  static constexpr int GLOMP_TEST_ME = 299;
  static constexpr int GLOMP_MATCH = 298;
  static constexpr int GLOMP_TRANSPORT = 297;
  static constexpr int GLOMP_AFFECTED = 296;
  static constexpr int GLOMP_ROOTED = 295;
  static constexpr int MAX_PUZZLE_LEVELS = 50;
  static constexpr int NUM_BKGS = 30;
  static constexpr float GUN_ANGLE_START = 1.570795f;

  // Neighbour offsets [row parity][neighbour][column, row].
  static constexpr int NeighbourOffsets[2][6][2] = {
      {{-1, -1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}},
      {{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}, {1, 1}},
  };

  template <typename T>
  using Grid = std::array<std::array<T, kGridSize>, kGridSize>;  // [column][row]

  GameBoard();
  virtual ~GameBoard();
  GameBoard(const GameBoard&) = delete;
  GameBoard& operator=(const GameBoard&) = delete;

  // The board that the shared cell arithmetic and the sprites read: the newest live one.
  static GameBoard* Board();

  // ---- board record ----
  Grid<GlompType> MapValue;
  Grid<GlompType> StartMapValue;
  GlompType startCurrentGlompType = GLOMP_EMPTY;
  GlompType startVatorGlompType = GLOMP_EMPTY;
  Grid<int> Pose{};
  std::array<int, kBoardKinds> GlompCount{};
  int TotalGlomps = 0;
  int WallDrops = 0;
  float GunAngle = GUN_ANGLE_START;
  std::array<GlompType, kSequenceLength> GlompSequence;
  std::array<int, kMagicPoints> MagicGlompPoint{};
  int SequenceStep = 0;
  int MagicStep = 0;
  int MagicWrap = 0;
  int GlompsUsed = 0;
  int GlompsAllowed = 0;
  int Score = 0;
  int CryptScore = 0;
  int OldScore = 0;
  int IncScore = 0;
  float IncScoreColor = 0;
  int ScoreAtLastLevelEnd = 0;
  float SinkTimer = 0;
  bool WeDied = false;
  float EndTimer = 0;
  float BonusTimer = 0;
  int BonusStep = 0;
  bool ShowingBonus = false;
  int BkgNumber = 0;
  Difficulty LastDifficulty = DIFF_CHILD;
  bool CheesyScore = false;
  bool PlayFanfare = false;
  static inline bool NoLockin = false;
  std::array<int, kBoardKinds> LastSeen{};
  int GameNumber = 0;
  std::string GameSessionId;
  std::int64_t GameStartOrResumeTime = 0;  // UTC ticks
  double CalculatedElapsedGameSecondsInLastSave = 0;
  bool MouseClick = false;
  bool FirstTimeWait = false;
  float AimSensitivity = 1;

  GlompSprite CurrentGlomp, VatorGlomp, RobotGlomp, Aimer, PauseHint;
  std::array<GlompSprite, 5> AnimRowBuilder;
  Grid<GlompSprite> AnimGlomp;
  Grid<GlompSprite> GlompOnGlompBoard;
  // The pictures of the characters and the skull, replaced whole by a ball set.
  GlompCharacterImages characterImages;

  // Snapshot for undoing one shot.
  Grid<int> MulliganMap{};
  GlompType OldCurrentGlomp = GLOMP_EMPTY;
  GlompType OldNextGlomp = GLOMP_EMPTY;
  int OldCounter = 0;
  int OldMullScore = 0;
  int OldCryptScore = 0;
  int OldWallDrops = 0;
  int OldTotalGlomps = 0;
  std::array<int, kBoardKinds> OldGlompCount{};
  bool JustMulliganed = false;

  // Mode machine state (the machine itself runs in the controller).
  GameMode Mode = MODE_SHOWTITLE;
  GameMode OldMode = MODE_SHOWTITLE;
  GameMode PauseMode = MODE_PLAYGAME;

  // Safe-area size in pixels at the last layout (refreshed by the orientation handler).
  float resolution_x = 400;
  float resolution_y = 300;

  // ---- cells ----
  // True for every stored cell of the columns in use (all 19 rows, not only playable ones).
  bool LegalSpace(int x, int y) const;
  // The legal neighbours of a cell, in the order of the offset table.
  std::vector<std::array<int, 2>> Neighbours(int col, int row) const;

  // ---- set-up ----
  void SetupNewGame();
  void nextLevel();
  void SelectDifficulty(Difficulty diff);
  void RandomMap(int kRows, int Skulls);
  // Chooses the play-field background: at random from the enabled ones, or the next enabled.
  void SelectBackground(bool random);
  // Shows background BkgNumber modulo 30 and makes it current.
  virtual void LoadBackground(int bkgNumber);
  bool showRotationAnimation();
  void GoToPuzzle();
  static std::string GetStringFriendlyDifficulty(Difficulty diff);
  static const std::array<std::string, kDifficultyCount> difficultyNames;

  // ---- glomp sequence ----
  void SetupGlompSequence();
  GlompType NextGlomp();

  // A game carried by a link's "game_" parameters: the record, set up afresh on this board
  // for the keys the link lacks (the controller applies it).
  Save CreateSaveGameObjectFromDynamicLink(const std::map<std::string, std::string>& params);

  // Only skulls, or nothing, left on the board.
  bool IsGameWon() const;

  // Sets the score together with its two masked twins, which are equal; ScoreTwinsAgree
  // tells a tampered record (the twins no longer match each other or the score).
  void SetScoreWithTwins(int score);
  bool ScoreTwinsAgree() const;
  static int MaskScoreForCryptScore(int score);
  static int MaskScoreForOldScore(int score);

  // Changes the mode and the remembered mode; the controller adds its report.
  virtual void SetMode(GameMode mode, SetGameModeType setGameModeType, GameMode newOldMode);

  // Special-glomp frequency setting (0..4) as the sequence reads it.
  virtual int MagicFrequency() const { return 0; }

  // ---- matching, falling and scoring ----
  // The rule step after a glomp of kind 0..7 locks into (lockx, locky), after the blast of a
  // stone there (GLOMP_STONE), or for a wildcard there trying kind k (100 + k, the kind
  // already in the cell). Any other color does nothing.
  void CheckForScore(int lockx, int locky, int color);
  // The only writer of the score during play. A score whose twins disagree, or an award
  // above the plausibility limit outside the bonus screen, adds nothing and switches to
  // MODE_BADSCORE.
  void AddScore(int inc);
  static constexpr int MAX_PLAUSIBLE_SCORE_INCREMENT = 50000;
  // Plays the second fanfare once its delay has passed; run once per frame.
  void HandleFanfare();
  // Tutorial hint: flashes the first free cell (by columns, lowest rows first) where a glomp
  // of this kind would complete a group of three or more.
  bool FlashGroupOfGlompsThatMatchesColor(int color);
  bool FlashGroupsOfGlompsThatMatchColorInPosition(int lockx, int locky, int color);
  // Shots after which the allowance warning sounds on this board's difficulty.
  int WarningGlompAllowance() const;
  // The largest row from 18 down to 1 holding a glomp in a column in use; 0 when none.
  int LowestOccupiedRow() const;

  // ---- wall ----
  // Runs after WallDrops was raised (or after an Armageddon row push): the loss test and the
  // staggered sinking of every glomp.
  void SetupWallDrop();
  // One shot's step of the danger counter: on overflow the wall drops, or on Armageddon a row
  // is pushed in. True when it overflowed. The caller clamps the counter at zero afterwards.
  bool AdvanceDangerCounter();
  // The revive's raise by n rows (never above the top).
  void SetupWallRaise(int numberOfLevelsToUnsink);
  // A lost board turns into skulls row by row from the bottom.
  void SetupSkullification();
  // Any board glomp in the wall's sinking or rising animation.
  bool AnyGlompSinkingOrRising() const;

  // ---- mulligan ----
  // Snapshot of the board at a launch.
  void SetupMulligan();
  // The player's request: undoes the last shot, asks the cheese question first, or tells why not.
  void RunMulliganOrShowProperMsg();
  // Spends a Mulligan goodie and undoes the last shot.
  void RunMulligan();
  // The restore itself.
  void mulliganLogic();
  // A stone is shaking before its blast; the gun waits and the undo is refused meanwhile.
  bool StoneExplosionRunning() const;

  // ---- play step and aiming ----
  static constexpr float GUN_ANGLE_MIN = 0.17f;
  static constexpr float GUN_ANGLE_MAX = 2.97059f;
  // Time units a lost board keeps playing its skull animation before the menu.
  static constexpr float END_TIMER_LIMIT = 150;

  // One frame of the player's aim and fire controls, as the platform reports them.
  struct AimInput {
    bool gyroAiming = false;          // gyroscope aiming chosen and the device has one
    float steeringWheelRotation = 0;  // the landscape steering-wheel rotation of the gyroscope
    float mouseAxisX = 0;             // horizontal mouse movement when no touch exists
    int touchCount = 0;
    float firstTouchDeltaX = 0;       // pixels
    float screenWidth = 400;          // pixels
    bool pressed = false;             // primary button or touch went down this frame
    bool released = false;            // and went up
    bool clickIsntOnGameButton = true;
    bool pointerOverFireZone = false;
    bool firezoneEnabled = false;
    bool tap = false;                 // the gesture tracker saw a tap this frame
    float time = 0;                   // engine seconds
    bool hasFocus = true;
  };

  bool mouseButtonDown = false;
  float lastTouchDeltaX = 0;

  // One play frame (play and bonus modes).
  void RunGame();
  // One frame of the aim-sensitivity screen: aiming without firing.
  void AdjustAimerFlow();
  // The aim input of one frame, read from the platform or given.
  void MouseMove();
  void MouseMove(const AimInput& input);
  bool IsPointerOverFireZoneObject(const AimInput& input) const;
  void RemoveAimer();
  // The still glomps of the board, with their blinking.
  void DrawBoardGlomps();
  // The aiming line runs when chosen, and on Child unless switched off there.
  bool AimerInUse() const;
  // A lock-in or a row that left nothing but skulls: the bonus screen starts.
  void RunWonBoardSequence();

  // ---- bonus screen and score signs (BonusScreen.cpp) ----
  // One frame of the bonus screen after a won board; runs after RunGame in MODE_BONUS.
  void DoBonus();
  // One frame of the score, increment and glomps-used signs.
  void ShowScore();
  // The glomp-use bonus of the board as it stands.
  int GlompUseBonus() const;

 protected:
  // What the bonus screen asks of the layers above (defaults do nothing).
  virtual void ReportPostScore(int /*score*/, Difficulty /*diff*/) {}
  virtual void ReportTrackScreen(const std::string& /*screen*/) {}
  // Prefs::UpdateIsDifficultyLocked: the current challenge follows the new win.
  virtual void RefreshDifficultyLock() {}
  // Opens the poem of that kind; true when the poem screen is now showing.
  virtual bool CheckPoem(PoemType /*poem*/) { return false; }

  // ---- what the board asks of the layers above (defaults do nothing) ----
  virtual bool TourneyRunning() const { return false; }
  virtual void ShowUnlockPuzzleScreen() {}
  virtual void ShowInfoWindow(const std::string& /*text*/, const std::string& /*button*/) {}
  virtual void ReportEvent(const std::string& /*name*/, const std::string& /*detail*/) {}
  virtual void ReportLevelStart(int /*gameNumber*/, const std::string& /*sessionId*/) {}
  virtual void CountGameStarted(Difficulty /*diff*/) {}
  // A new game starts the Armageddon creep from nothing at its slowest pace.
  virtual void ResetDangerCreep();
  virtual void ResetReviveOffer() {}
  virtual void ResetTutorial() {}
  virtual void HideTutorial() {}
  virtual bool DontUseTutorialForGame() const { return false; }
  virtual void SetDontUseTutorialForGame(bool /*value*/) {}
  virtual void adjustFirezonePosition() {}
  virtual void ShowGoodieBar(bool /*show*/) {}
  virtual void PlaySound(const std::string& /*name*/) {}
  virtual void PlayLoop(const std::string& /*name*/) {}
  virtual void StopLoop(const std::string& /*name*/) {}
  virtual void ShowMessage(const std::string& /*line1*/, const std::string& /*line2*/) {}
  virtual void ClearLastChar() {}
  virtual void ShowRotatePhoneHint() {}
  virtual void HideIncScoreText() {}
  virtual std::string NewGuid() const;
  virtual std::int64_t UtcNowTicks() const;
  // The robot's home column for the current board.
  virtual float RobotRightStop() const;
  // Lays out the play field for the board size just set.
  virtual void LayoutPlayfield();

  // Stored settings the set-up reads.
  virtual Difficulty StoredDifficulty() const { return storedDifficulty_; }
  virtual void StoredDifficulty(Difficulty d) { storedDifficulty_ = d; }
  virtual bool PuzzleModeEnabled() const { return false; }
  virtual bool PuzzleModeSocialUnlocked() const { return false; }
  virtual bool UnlockPuzzleModeSocialMediaUrlEnabled() const { return true; }
  virtual int StartingLevel() const { return 0; }
  virtual bool EvilJourney() const { return false; }
  virtual bool UseAimer() const { return false; }
  // A player-chosen game number, taken once: returns true and the number, and clears it.
  virtual bool TakeChosenGameNumber(int& /*number*/) { return false; }
  virtual bool TutorialCompleted() const { return true; }
  virtual std::string TutorialPuzzleJson() const;
  virtual bool BackgroundEnabled(int /*bkg*/) const { return true; }
  virtual bool LandscapeAnimationShown() const { return true; }
  virtual int CustomDangerBar() const { return 10; }
  virtual int CustomColumns() const { return 10; }
  virtual bool CustomBig() const { return true; }
  virtual int CustomRows() const { return 5; }
  virtual int CustomSkulls() const { return 7; }

  // ---- what the rules ask of the layers above (defaults do nothing) ----
  // The revive offer: whether it may open now, and opening it for a lock-in cell ((-1, -1)
  // for a death by the wall).
  virtual bool shouldShowFreeReviveOffer() { return false; }
  virtual void showReviveOffer(int /*lockx*/, int /*locky*/) {}
  virtual bool IsInTutorialFlow() const {
    return !TutorialCompleted() && StoredDifficulty() == DIFF_CHILD && !DontUseTutorialForGame();
  }
  // Collection challenge: true while the remote switch is on and the current challenge is
  // active and not expired; its kind; and adding to its collected amount (stored as well).
  virtual bool GlompChallengeCounting() const { return false; }
  virtual GlompChallengeType CurrentGlompChallengeType() const { return GlompChallengeType::NONE; }
  virtual void AddGlompChallengeAmount(int /*amount*/) {}
  virtual void TakeMulliganGoodie() {}
  virtual void SetQuestion(QUESTION /*question*/) {}

  // ---- what the play step asks of the layers above ----
  // The sprites run the rules and the hooks of the board they play on.
  friend class GlompSprite;
  friend class KaboomSprite;
  friend class Robot;
  virtual void ShowPlayFieldObjects() {}
  // The play screen's per-frame draw (DrawingRoutines::DrawGameScreen); whatever draws it
  // must advance the wall and the danger bar and run the still board glomps and then the
  // robot's step, as this default does.
  virtual void DrawPlayScreen();
  virtual AimInput ReadAimInput();
  virtual bool GyroAiming() const { return false; }
  virtual float SteeringWheelRotation() const { return 0; }
  virtual bool ClickIsntOnGameButton() const { return true; }
  virtual bool PointerOverFireZone() const { return false; }
  virtual bool FirezoneEnabled() const { return false; }
  // Without a gesture tracker every release counts; the tap limit still decides.
  virtual bool GestureTap() { return true; }
  virtual bool ApplicationHasFocus() const { return true; }
  virtual bool NoChildAimer() const { return false; }
  virtual void ShowTutorial() {}
  virtual void CheckHighScore() {}
  virtual void DeactivateAllGoodies(bool /*refund*/) {}

  // The clock's creep follows the stored difficulty as the set-up reads it.
  friend class Timing;

  // The board set-up of one difficulty before its closing steps.
  void SetupBoardOfDifficulty(Difficulty diff);
  // The closing steps shared by every board set-up.
  void CloseBoardSetup(Difficulty diff);
  // Empties every cell, its animated sprite and the counts.
  void ClearBoard();

 private:
  Difficulty storedDifficulty_ = DIFF_CHILD;
};

// Allowance of a Custom board from its settings.
int CustomAllowance(int rows, int columns, int skulls, int dangerSteps);
