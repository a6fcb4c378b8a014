#pragma once
// The record of one game in progress. The controller fills one from the live game when the
// application is paused or quits, the saved-game file carries it (ToJson / FromJson), the
// resume offer keeps it only when IsValid accepts it, and LoadGame hands it back to the live
// game. A game carried in a link becomes the same record (SaveToDeepLink writes that form).
//
// Lists, grids, texts and snapshots may be absent (a new record has none); every grid is
// indexed [column][row].
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/GameMode.h"
#include "board/SavedGlompSprite.h"
#include "foundation/GameEnums.h"

class Save {
 public:
  template <typename T>
  using Grid = std::vector<std::vector<T>>;

  // Sizes the game writes and the bounds a record from outside must keep.
  static constexpr int kGridSize = 19;
  static constexpr int kPuzzlePositions = 50;
  static constexpr int kKinds = 8;
  static constexpr int kSequenceLength = 1000;
  static constexpr int kMagicPoints = 100;
  static constexpr int kBackgrounds = 30;
  static constexpr int kLastSeenLimit = 1000;
  // The version member of the saved-game file.
  static constexpr int kFileVersion = 1;

  std::int32_t CryptScore = 0;
  std::int32_t OldCryptScore = 0;
  std::int32_t OldScore = 0;
  std::int32_t Score = 0;
  std::int32_t OldMullScore = 0;
  bool WeDied = false;
  std::int32_t CurrLevel = 0;
  std::optional<std::vector<std::int32_t>> PuzzleNumber;
  bool CheesyScore = false;
  std::int64_t DangerCreepTime = 0;
  float DangerCreep = 0;
  float DangerCreepDivisor = 0;
  std::int32_t ScoreAtLastLevelEnd = 0;
  bool ShowingBonus = false;
  bool JustMulliganed = false;
  std::int32_t GameNumber = 0;
  std::optional<std::string> GameSessionId;
  double CalculatedElapsedGameSecondsInLastSave = 0;
  std::int32_t GlompsUsed = 0;
  GlompType OldCurrentGlomp = GLOMP_TOBB;
  std::optional<SavedGlompSprite> CurrentGlomp;
  std::optional<SavedGlompSprite> RobotGlomp;
  std::optional<SavedGlompSprite> VatorGlomp;
  GlompType OldNextGlomp = GLOMP_TOBB;
  GameMode Mode = MODE_PLAYGAME;
  std::int32_t WallDrops = 0;
  std::int32_t OldWallDrops = 0;
  float WallY = 0;
  std::int32_t CounterInterval = 0;
  std::int32_t OldCounter = 0;
  bool FirstTimeWait = false;
  std::optional<std::vector<std::int32_t>> LastSeen;
  std::int32_t DangerIncrements = 0;
  std::int32_t kBallColumns = 0;
  std::int32_t kBallSize = 0;
  std::int32_t GlompsAllowed = 0;
  Difficulty LastDifficulty = DIFF_CHILD;
  std::int32_t BkgNumber = 0;
  std::optional<Grid<GlompType>> MapValue;
  std::optional<Grid<GlompType>> StartMapValue;
  std::optional<Grid<std::int32_t>> MulliganMap;
  std::optional<Grid<SavedGlompSprite>> AnimGlomp;
  std::optional<std::vector<std::int32_t>> GlompCount;
  std::optional<std::vector<std::int32_t>> OldGlompCount;
  std::int32_t TotalGlomps = 0;
  std::int32_t OldTotalGlomps = 0;
  std::optional<std::vector<GlompType>> GlompSequence;
  std::optional<std::vector<std::int32_t>> MagicGlompPoint;
  std::int32_t SequenceStep = 0;
  std::int32_t MagicStep = 0;
  std::int32_t MagicWrap = 0;
  std::int32_t NumberOfRevivesInARow = 0;
  bool ReviveOfferIsShowing = false;

  bool operator==(const Save&) const = default;

  // The revive state lives with the revive offer, above the board; it installs these.
  struct Hooks {
    std::function<int()> NumberOfRevivesInARow;
    std::function<bool()> ReviveOfferIsShowing;
    std::function<void(int revives, bool offerShowing)> RestoreReviveState;
  };
  static inline Hooks hooks;

  // The checks of a record read from the file, in their order, then the bounds that keep a
  // record from outside inside the board. The four count checks report their mismatch to
  // the error event; every other failure is silent.
  bool IsValid() const;
  // Every grid, list, index, kind, difficulty and background inside what the board holds,
  // and every real finite (with a positive creep divisor).
  bool WithinBounds() const;
  // Applies the record to the live board (GameBoard::Board()) and the play-field geometry,
  // clock, level engine, puzzle order and revive state. The mode is left to the caller.
  void LoadGame() const;

  // The query text of a "loadgame" link carrying this record, one "game_" key per field.
  // Every list, grid and snapshot must be present.
  std::string SaveToDeepLink() const;

  // The saved-game file's text: one JSON object, the version member first, then the 53
  // fields in order.
  std::string ToJson() const;
  // Reads the file's text against the fixed schema: text that is not JSON gives Serialize;
  // a wrong version, a missing member, a wrong type or a size or value out of bounds gives
  // NotValid. A decoded record still has to pass IsValid.
  static struct SaveDecoded FromJson(std::string_view text);

  // A kind the board knows (the colours and skull, empty, the specials and the drawing kinds).
  static bool KindInRange(std::int32_t kind);
  static bool StateInRange(std::int32_t state);
  static bool SpriteInRange(const SavedGlompSprite& sprite);
};

// What reading a saved-game file's text gave.
struct SaveDecoded {
  enum class Error { None, Serialize, NotValid };
  std::optional<Save> save;
  Error error = Error::None;
};
