// Starting games and levels: the difficulty check, the per-game resets, the game number and
// its seed, the board of each difficulty, the random board and the background choice.
#include <algorithm>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/Timing.h"
#include "board/LevelData.h"
#include "board/LoadLevs.h"
#include "foundation/RandomGenerator.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace {

struct DifficultyBoard {
  // Becomes DangerIncrements, which the counter has to exceed: 16 means a drop on the 17th step
  // from 0.
  int dangerSteps;
  int columns;
  // Also sets the board height: 32 gives 10 rows, 24 gives 14.
  int ballSize;
  // Rows filled with glomps at the start, not the height of the board.
  int rows;
  int skulls;
  int allowance;
};

// Indexed by Difficulty; Custom, Puzzle and Journey build their boards otherwise.
constexpr DifficultyBoard kBoards[kDifficultyCount] = {
    {16, 8, 32, 4, 0, 75},    // Child
    {12, 13, 32, 5, 0, 100},  // Easy
    {8, 17, 24, 8, 0, 150},   // Medium
    {7, 14, 24, 8, 6, 200},   // Hard
    {6, 17, 24, 9, 9, 300},   // Evil
    {0, 0, 0, 0, 0, 0},       // Custom
    {0, 0, 0, 0, 0, 0},       // Puzzle
    {0, 0, 0, 0, 0, 0},       // Journey
    {10, 12, 24, 11, 9, 500}, // Armageddon
};

// Guards the index into kBoards. Custom, Puzzle and Journey pass this test too, so they have to be
// handled before their zero rows are read.
bool InTable(Difficulty d) { return d >= DIFF_CHILD && d <= DIFF_ARMAGEDDON; }

// Both twins carry the score under one mask: a saved or linked game stores them as two
// copies of the same value, and the guard reads a difference between them as tampering.
constexpr int kScoreMask = 0x5A3C96E1;

}  // namespace

// Integer arithmetic throughout: 8 rows, 17 columns, 10 skulls and 8 danger steps give 8 * 9 * 2 =
// 144. The cap of 500 comes before the last factor, which is 2 at 0 steps, 1 at 1 to 5 and 0 at 6
// or 7. The caller then raises the result to at least kMinBallsAllowed.
int CustomAllowance(int rows, int columns, int skulls, int dangerSteps) {
  long long allowance = static_cast<long long>(rows) * (columns / 2 + 1) * (skulls / 8 + 1);
  allowance = std::min<long long>(allowance, 500);
  if (dangerSteps <= 7) allowance *= (10 - dangerSteps) / 5;
  return static_cast<int>(allowance);
}

int GameBoard::MaskScoreForCryptScore(int score) { return score ^ kScoreMask; }
int GameBoard::MaskScoreForOldScore(int score) { return score ^ kScoreMask; }

// Score has to be changed through here. Assigning it directly leaves the twins behind, and the
// next AddScore switches to MODE_BADSCORE.
void GameBoard::SetScoreWithTwins(int score) {
  Score = score;
  CryptScore = MaskScoreForCryptScore(score);
  OldScore = MaskScoreForOldScore(score);
}

// XOR with the same mask undoes itself, so masking a twin again gives back the plain score.
bool GameBoard::ScoreTwinsAgree() const {
  return CryptScore == OldScore && MaskScoreForCryptScore(CryptScore) == Score;
}

// Prepares the state of a whole game; the board and the glomps to shoot come from nextLevel.
// Refusals return before the score, level and tutorial state are touched, so a refused start
// leaves the previous game's values in place.
void GameBoard::SetupNewGame() {
  const Difficulty diff = StoredDifficulty();
  auto refuse = [this] { SetMode(MODE_BETWEENGAMES, SET_OLD_MODE_TO_NEW_MODE, MODE_POPUP_BEFORE_MENU); };
  // A difficulty outside the table can never be set up, tournament or not.
  const bool checked = !TourneyRunning() || !InTable(diff);
  // During a tournament a difficulty inside the table skips the switch, and with it the puzzle
  // unlock screens. DIFF_CUSTOM is not among the accepted cases, so it gets through by this route
  // alone.
  if (checked) {
    switch (diff) {
      case DIFF_CHILD:
      case DIFF_EASY:
      case DIFF_MEDIUM:
      case DIFF_HARD:
      case DIFF_EVIL:
      case DIFF_JOURNEY:
      case DIFF_ARMAGEDDON:
        break;
      case DIFF_PUZZLE:
        ReportEvent("TrackScreenMainMenu", DifficultyName(diff));
        if (!PuzzleModeEnabled() && !PuzzleModeSocialUnlocked()) {
          ReportEvent("BlockPlayComingSoon", "");
          ShowUnlockPuzzleScreen();
          refuse();
          return;
        }
        // With the social unlock switched on, PuzzleModeEnabled is not enough by itself: the
        // social unlock must have happened as well.
        if (UnlockPuzzleModeSocialMediaUrlEnabled() && !PuzzleModeSocialUnlocked()) {
          ShowUnlockPuzzleScreen();
          refuse();
          return;
        }
        break;
      default:
        ShowInfoWindow("Oops! something went wrong.\nThis mode of play isn't supported.", "OK");
        refuse();
        ReportEvent("TrackScreenMainMenu", DifficultyName(diff));
        return;
    }
  }

  SetScoreWithTwins(0);
  IncScoreColor = 0;
  HideIncScoreText();
  WeDied = false;

  LoadLevs& levels = LoadLevs::Instance();
  if (diff == DIFF_PUZZLE) {
    levels.CurrLevel = std::clamp(StartingLevel(), 0, MAX_PUZZLE_LEVELS - 1);
    // Loaded before the search below, which counts the glomps of each map.
    levels.LoadMap();
  } else if (diff == DIFF_JOURNEY) {
    // Stages 0 to 3 are Child to Hard, so an Evil journey starts at 4, announced as Evil #1.
    levels.CurrLevel = EvilJourney() ? 4 : 0;
  } else {
    levels.CurrLevel = 0;
  }

  LevelData& order = LevelData::Instance();
  order.SetupPuzzleLevelOrder();
  // Skips positions whose puzzle number is outside the loaded maps or whose map holds no glomps.
  // If none qualifies, CurrLevel ends at MAX_PUZZLE_LEVELS, and a puzzle board clamps it back to
  // the last position.
  while (levels.CurrLevel <= MAX_PUZZLE_LEVELS - 1) {
    const int level = order.PuzzleNumber[levels.CurrLevel];
    const bool present = level >= 0 && level < static_cast<int>(levels.TheMap.Map.size());
    if (present && levels.TheMap.Map[level].CountGlomps() > 0) break;
    ++levels.CurrLevel;
  }

  GunAngle = GUN_ANGLE_START;
  // Set by the aimer on any difficulty but Child, or by the magic frequency settings 3 and 4,
  // whatever the difficulty.
  CheesyScore = (diff != DIFF_CHILD && UseAimer()) || MagicFrequency() > 2;
  if (!TourneyRunning()) CountGameStarted(diff);
  ResetDangerCreep();
  ResetReviveOffer();
  ResetTutorial();
  adjustFirezonePosition();
  ShowGoodieBar(true);
}

// The order of the draws is part of the game number: seed, board, background, sequence, then the
// two first glomps. An extra draw or a swapped step would give known numbers a different game.
void GameBoard::nextLevel() {
  ShowingBonus = false;
  ScoreAtLastLevelEnd = Score;
  JustMulliganed = true;

  const Difficulty diff = StoredDifficulty();
  // A replay keeps the GameNumber already set and so repeats the same draws.
  if (Mode != MODE_STARTREPLAY) {
    int chosen = 0;
    if (TakeChosenGameNumber(chosen)) {
      GameNumber = chosen;
      // The tutorial board would otherwise take the place of the one drawn from the chosen number.
      if (diff == DIFF_CHILD) SetDontUseTutorialForGame(true);
    } else {
      const int a = RandomGenerator::NewRand();
      const int b = RandomGenerator::NewRand();
      // The second draw supplies the lowest bit, so odd numbers occur too: 1200 and 7 give 2401.
      GameNumber = 2 * a + (b % 2);
    }
  }
  // Everything drawn for the level from here on follows from the game number.
  RandomGenerator::PutSeed(GameNumber);
  SelectDifficulty(diff);

  SetupGlompSequence();
  // Cleared before NextGlomp, which compares it with the first special point. NextGlomp also skips
  // colours whose GlompCount is 0, so the board has to exist by now.
  GlompsUsed = 0;
  CurrentGlomp.type = NextGlomp();
  CurrentGlomp.state = GLOMP_WAITING;
  RobotGlomp.state = GLOMP_DONOTHING;
  RobotGlomp.type = GLOMP_EMPTY;
  VatorGlomp.state = GLOMP_VATOR;
  VatorGlomp.type = NextGlomp();
  VatorGlomp.x = RobotRightStop() + 1.4;
  VatorGlomp.y = 0;
  startCurrentGlompType = CurrentGlomp.type;
  startVatorGlompType = VatorGlomp.type;
  if (VatorGlomp.type == GLOMP_STONE) PlayLoop("SOUND_STONESOUND");

  Aimer.state = GLOMP_AIMER;

  GameSessionId = NewGuid();
  GameStartOrResumeTime = UtcNowTicks();
  CalculatedElapsedGameSecondsInLastSave = 0;
  ReportLevelStart(GameNumber, GameSessionId);

  SetMode(MODE_PLAYGAME, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  ReportEvent("TrackScreenPlayGame", DifficultyName(diff));

  // A board can count as won as soon as it is built. The bonus mode then replaces the play mode
  // set just above, and the stone loop that may have started is stopped.
  if (IsGameWon()) {
    HideTutorial();
    ShowGoodieBar(false);
    SetMode(MODE_BONUS, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
    ReportEvent("TrackScreen", "bonus");
    StopLoop("SOUND_STONESOUND");
    PlaySound("SOUND_GAMEWON");
    BonusTimer = 0;
    BonusStep = 0;
  }

  DrawingRoutines& geometry = DrawingRoutines::Instance();
  WallDrops = 0;
  geometry.WallY = 0;
  geometry.CounterInterval = 0;

  if (diff == DIFF_PUZZLE) {
    ShowGoodieBar(true);
  } else if (diff == DIFF_JOURNEY) {
    static const char* kStages[] = {"Child", "Easy", "Medium", "Hard"};
    const int stage = LoadLevs::Instance().CurrLevel;
    // Stage 2 reads "Medium"; stage 5 reads "Evil #2".
    const std::string line = stage >= 0 && stage <= 3
                                 ? plat::Format("The next stop on your journey is {0}!", kStages[stage])
                                 : plat::Format("The next stop on your journey is Evil #{0:D}!", stage - 3);
    ShowMessage(line, "");
    SetMode(MODE_MESSAGE, SET_OLD_MODE_TO_NEW_MODE, MODE_PLAYGAME);
    ClearLastChar();
  }

  LastSeen.fill(0);
  FirstTimeWait = true;
}

// A journey closes the setup twice. The second call leaves LastDifficulty at DIFF_JOURNEY, which
// WarningGlompAllowance depends on. Each call also picks a background from the seeded generator,
// so dropping one would shift the glomp sequence that follows.
void GameBoard::SelectDifficulty(Difficulty diff) {
  if (diff == DIFF_JOURNEY) {
    const int stage = LoadLevs::Instance().CurrLevel;
    const Difficulty stageDifficulty = stage <= 0   ? DIFF_CHILD
                                       : stage == 1 ? DIFF_EASY
                                       : stage == 2 ? DIFF_MEDIUM
                                       : stage == 3 ? DIFF_HARD
                                                    : DIFF_EVIL;
    SetupBoardOfDifficulty(stageDifficulty);
    CloseBoardSetup(stageDifficulty);
    CloseBoardSetup(DIFF_JOURNEY);
    return;
  }
  SetupBoardOfDifficulty(diff);
  CloseBoardSetup(diff);
}

void GameBoard::SetupBoardOfDifficulty(Difficulty diff) {
  DrawingRoutines& geometry = DrawingRoutines::Instance();
  auto applySize = [&geometry](int columns, int ballSize) {
    geometry.kBallColumns = columns;
    geometry.kBallSize = ballSize;
    // These are the rows a glomp may occupy before the board is lost, counted with the wall drops.
    geometry.kBallRows = ballSize == 32 ? 10 : 14;
  };

  if (diff == DIFF_PUZZLE) {
    LoadLevs& levels = LoadLevs::Instance();
    const int position = std::clamp(levels.CurrLevel, 0, MAX_PUZZLE_LEVELS - 1);
    levels.BuildMapFromFile(LevelData::Instance().PuzzleNumber[position]);
    return;
  }
  if (diff == DIFF_CUSTOM) {
    const int columns = std::clamp(CustomColumns(), 1, kGridSize);
    const int rows = std::clamp(CustomRows(), 0, kGridSize);
    const int skulls = std::max(CustomSkulls(), 0);
    // The stored danger steps are held to what the board can play (at least one); the
    // allowance rule still sees 0 to 7 as its table gives them.
    const int stored = CustomDangerBar();
    const int danger = std::clamp(stored, LoadLevs::kMinDangerSteps, LoadLevs::kMaxDangerSteps);
    if (danger != stored) plat::LogWarning(plat::Format("custom board: {0} danger steps played as {1}", stored, danger));
    geometry.DangerIncrements = danger;
    // The size goes first because RandomMap reads kBallColumns.
    applySize(columns, CustomBig() ? 32 : 24);
    RandomMap(rows, skulls);
    GlompsAllowed = std::max(CustomAllowance(rows, columns, skulls, std::clamp(stored, 0, LoadLevs::kMaxDangerSteps)),
                             LoadLevs::kMinBallsAllowed);
    return;
  }
  // An unknown value is played as Child rather than used as an index.
  if (!InTable(diff)) diff = DIFF_CHILD;
  // The stored difficulty is tested as well because the first journey stage arrives here as
  // DIFF_CHILD.
  if (diff == DIFF_CHILD && !TutorialCompleted() && StoredDifficulty() != DIFF_JOURNEY && !DontUseTutorialForGame()) {
    ReportEvent("TutorialBegin", "");
    if (LoadLevs::Instance().LoadMapLevelFromJsonString(0, TutorialPuzzleJson())) return;
    // Without a readable tutorial board the first game is an ordinary Child board.
  }
  const DifficultyBoard& board = kBoards[diff];
  geometry.DangerIncrements = board.dangerSteps;
  applySize(board.columns, board.ballSize);
  RandomMap(board.rows, board.skulls);
  GlompsAllowed = board.allowance;
}

// Runs after the board is complete, since StartMapValue keeps a copy of it as the level began.
void GameBoard::CloseBoardSetup(Difficulty diff) {
  LastDifficulty = diff;
  LayoutPlayfield();
  SelectBackground(true);
  StartMapValue = MapValue;
}

void GameBoard::RandomMap(int kRows, int Skulls) {
  ClearBoard();
  const int cols = std::clamp(DrawingRoutines::Instance().kBallColumns, 0, kGridSize);
  const int rows = std::clamp(kRows, 0, kGridSize);
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      // One draw per cell, column by column. The loop order decides which board a seed gives.
      const auto kind = static_cast<GlompType>(RandomGenerator::NewRand() % 7);
      MapValue[c][r] = kind;
      GlompCount[kind] += 1;
      TotalGlomps += 1;
    }
  }
  // Skulls go inside the border (never the first or last column, never row 0); no more can be
  // placed than those cells.
  const int capacity = std::max(0, cols - 2) * std::max(0, rows - 1);
  const int skulls = std::clamp(Skulls, 0, capacity);
  int placed = 0;
  while (placed < skulls) {
    const int a = RandomGenerator::NewRand();
    const int b = RandomGenerator::NewRand();
    const int c = 1 + a % (cols - 2);
    const int r = 1 + b % (rows - 1);
    // A cell that is already a skull costs its two draws and is tried again. Otherwise the skull
    // replaces a glomp, which is why TotalGlomps stays the same.
    if (MapValue[c][r] == GLOMP_SKULL) continue;
    GlompCount[MapValue[c][r]] -= 1;
    MapValue[c][r] = GLOMP_SKULL;
    GlompCount[GLOMP_SKULL] += 1;
    ++placed;
  }
}

void GameBoard::SelectBackground(bool random) {
  bool anyEnabled = false;
  for (int i = 0; i < NUM_BKGS; ++i) anyEnabled = anyEnabled || BackgroundEnabled(i);
  if (!anyEnabled) {
    BkgNumber = 0;
  } else if (random) {
    // The draws reach only some residues mod 30; when no enabled background is among them a
    // single draw keeps the generator's stream in step and the first enabled one is taken.
    bool reachable = false;
    for (int k = 0; k < 100 && !reachable; ++k) {
      reachable = BackgroundEnabled(RandomGenerator::NewRandValueOf(k) % NUM_BKGS);
    }
    if (reachable) {
      do {
        BkgNumber = RandomGenerator::NewRand() % NUM_BKGS;
      } while (!BackgroundEnabled(BkgNumber));
    } else {
      RandomGenerator::NewRand();
      BkgNumber = 0;
      while (!BackgroundEnabled(BkgNumber)) ++BkgNumber;
    }
  } else {
    // The double modulo brings a negative number into range: -1 becomes the last background, and
    // the search then starts at 0. With a single one enabled the search comes back to it.
    int next = ((BkgNumber % NUM_BKGS) + NUM_BKGS) % NUM_BKGS;
    do {
      next = (next + 1) % NUM_BKGS;
    } while (!BackgroundEnabled(next));
    BkgNumber = next;
  }
  LoadBackground(BkgNumber);
}

// True means the hint is up and the mode is already MODE_DO_NOTHING.
bool GameBoard::showRotationAnimation() {
  if (StoredDifficulty() != DIFF_EASY || DrawingRoutines::Instance().Landscape || LandscapeAnimationShown()) {
    return false;
  }
  SetMode(MODE_DO_NOTHING, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  ShowRotatePhoneHint();
  return true;
}

void GameBoard::GoToPuzzle() { StoredDifficulty(DIFF_PUZZLE); }

std::string GameBoard::TutorialPuzzleJson() const { return std::string(); }

void GameBoard::ResetDangerCreep() {
  Timing& clock = Timing::Instance();
  clock.DangerCreep = 0;
  clock.DangerCreepTime = 0;
  // A new game restores the divisor too, whereas a wall drop in AdvanceDangerCounter clears only
  // the creep and its time.
  clock.DangerCreepDivisor = Timing::kStartDangerCreepDivisor;
}
