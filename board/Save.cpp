/*
 * Judges whether a saved game can be used and writes it into the live one. IsValid checks that the
 * needed parts are present, recounts the glomps against the stored totals and finishes with
 * WithinBounds, which holds numbers, kinds and list sizes to the limits the live game works with.
 * LoadGame spreads the record over the board, the level set, the clock and the layout. It does not
 * call IsValid itself, so the caller has to do that first. Its order matters: layout sizes go in
 * before the locations are set up, and the search for a stone comes after the map is restored.
 */
#include "board/Save.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/KaboomSprite.h"
#include "board/LevelData.h"
#include "board/LoadLevs.h"
#include "board/Timing.h"
#include "foundation/AnalyticsComponent.h"
#include "platform/core/Format.h"

namespace {

bool Finite(double v) { return std::isfinite(v); }

// Each column must be as long as the number of columns, so three columns need three cells each. An
// empty grid passes.
template <typename T>
bool SquareGridOfAtMost(const Save::Grid<T>& grid, std::size_t limit) {
  if (grid.size() > limit) return false;
  for (const auto& column : grid)
    if (column.size() != grid.size()) return false;
  return true;
}

// An absent list passes here; whether it may be absent is for IsValid to decide.
template <typename List>
bool ExactLength(const std::optional<List>& list, std::size_t length) {
  return !list || list->size() == length;
}

// One count check (steps 4 to 6 of the validity test): the board cells of kinds 0..7 against
// the stored total, then the two single glomps and the per-kind counts. A negative kind
// anywhere fails silently.
enum class Count { Ok, Mismatch, Broken };

// The stored total covers the board alone, while the per-kind counts also include the gun's and
// the elevator's glomp. Ten counted cells and two ordinary single glomps give a total of 10 but
// kind counts that add up to 12.
template <typename Cell>
Count CheckCounts(const Save::Grid<Cell>& map, int storedTotal, const std::optional<GlompType>& gun,
                  const std::optional<GlompType>& vator, const std::vector<std::int32_t>& stored,
                  const char* totalName, const char* countName) {
  std::array<int, Save::kKinds> counts{};
  int total = 0;
  for (const auto& column : map) {
    for (const Cell cell : column) {
      const int kind = static_cast<int>(cell);
      if (kind < 0) return Count::Broken;
      // Kinds from kKinds upward are accepted but enter neither the total nor the kind counts.
      if (kind < Save::kKinds) {
        counts[kind] += 1;
        total += 1;
      }
    }
  }
  if (total != storedTotal) {
    AnalyticsComponent::ErrorDetected(
        plat::Format("save invalid {0} our count {1} != {2}", totalName, total, storedTotal));
    return Count::Mismatch;
  }
  // This must follow the comparison of the total, which leaves these two out. A missing one breaks
  // the record without a report.
  for (const auto& single : {gun, vator}) {
    if (!single) return Count::Broken;
    const int kind = static_cast<int>(*single);
    if (kind < 0) return Count::Broken;
    if (kind < Save::kKinds) counts[kind] += 1;
  }
  // Only the entries both lists have are compared; the exact length of the stored list is tested
  // later, in WithinBounds.
  for (std::size_t i = 0; i < stored.size() && i < counts.size(); ++i) {
    if (counts[i] != stored[i]) {
      AnalyticsComponent::ErrorDetected(
          plat::Format("save invalid {0}[{1}] our count {2} != {3}", countName, i, counts[i], stored[i]));
      return Count::Mismatch;
    }
  }
  return Count::Ok;
}

// A missing sprite stays a missing kind, which CheckCounts then answers with Broken.
std::optional<GlompType> KindOf(const std::optional<SavedGlompSprite>& sprite) {
  if (!sprite) return std::nullopt;
  return sprite->type;
}

// Fills the whole live grid, not just the saved part: a smaller saved grid lands at column 0, row
// 0, and the cells beyond it get the outside value, so nothing of the previous game remains there.
template <typename Cell, typename Live>
void CopyGrid(const Save::Grid<Cell>& from, Live& to, Cell outside) {
  for (int c = 0; c < Save::kGridSize; ++c) {
    for (int r = 0; r < Save::kGridSize; ++r) {
      const bool inside = c < static_cast<int>(from.size()) && r < static_cast<int>(from[c].size());
      to[c][r] = inside ? from[c][r] : outside;
    }
  }
}

}  // namespace

// The kinds are listed one by one, so a new kind has to be added here too, or records that contain
// it are refused.
bool Save::KindInRange(std::int32_t kind) {
  switch (kind) {
    case GLOMP_TOBB:
    case GLOMP_VUG:
    case GLOMP_ORLANTHE:
    case GLOMP_TUMO:
    case GLOMP_GLINT:
    case GLOMP_WENDREL:
    case GLOMP_PRONG:
    case GLOMP_SKULL:
    case GLOMP_EMPTY:
    case GLOMP_ROWBUILDER:
    case GLOMP_STONE:
    case GLOMP_WILDCARD:
    case GLOMP_EXPLO:
    case GLOMP_ROBOT:
      return true;
    default:
      return false;
  }
}

// Relies on the order of the enumeration: a new state has to lie between these two to be accepted.
bool Save::StateInRange(std::int32_t state) { return state >= GLOMP_DONOTHING && state <= GLOMP_FLASHING; }

// Positions, speeds and scales may have any size, but one NaN or infinity refuses the sprite,
// since it would spread through later arithmetic.
bool Save::SpriteInRange(const SavedGlompSprite& s) {
  return StateInRange(s.state) && KindInRange(s.type) && Finite(s.x) && Finite(s.y) && Finite(s.dx) &&
         Finite(s.dy) && Finite(s.rotation) && Finite(s.rotspeed) && Finite(s.scale) && Finite(s.scalespeed);
}

bool Save::IsValid() const {
  // 1. Scores, level, clock and board set-up; the game number may be any value.
  if (CryptScore < 0 || OldCryptScore < 0 || OldScore < 0 || OldMullScore < 0 || Score < 0 || CurrLevel < 0) return false;
  if (!PuzzleNumber) return false;
  // The negated comparison is deliberate in effect: NaN fails every comparison, so !(DangerCreep
  // >= 0) catches it where DangerCreep < 0 would let it pass. The same form is used for the other
  // floating-point fields.
  if (DangerCreepTime < 0 || !(DangerCreep >= 0) || !Finite(DangerCreep)) return false;
  // The creep divides by its divisor every frame on Armageddon.
  if (!(DangerCreepDivisor > 0) || !Finite(DangerCreepDivisor)) return false;
  if (NumberOfRevivesInARow < 0 || ScoreAtLastLevelEnd < 0) return false;
  if (!GameSessionId) return false;
  if (!(CalculatedElapsedGameSecondsInLastSave >= 0) || !Finite(CalculatedElapsedGameSecondsInLastSave)) return false;
  if (DangerIncrements < 0 || kBallColumns < 0 || kBallSize < 0) return false;
  // These three are needed by the checks below, which dereference them. StartMapValue is not among
  // them: a record without it can still be valid.
  if (!MapValue || !MulliganMap || !AnimGlomp) return false;

  // 2. A snapshot for every live board sprite.
  if (static_cast<int>(AnimGlomp->size()) < kGridSize) return false;
  for (const auto& column : *AnimGlomp)
    if (static_cast<int>(column.size()) < kGridSize) return false;

  // 3.
  if (!GlompCount || !OldGlompCount || OldTotalGlomps < 0 || TotalGlomps < 0) return false;

  // 4 and 5: the board as it stands; 6: the snapshot before the last shot, once there was one.
  if (CheckCounts(*MapValue, TotalGlomps, KindOf(CurrentGlomp), KindOf(VatorGlomp), *GlompCount, "TotalGlomps",
                  "GlompCount") != Count::Ok)
    return false;
  // Before the first shot the snapshot's counts are not compared. Its two single glomps are plain
  // numbers, so wrapping them means they can never count as missing, only as negative or
  // mismatched.
  if (GlompsUsed >= 1 && CheckCounts(*MulliganMap, OldTotalGlomps, std::optional<GlompType>(OldCurrentGlomp),
                                     std::optional<GlompType>(OldNextGlomp), *OldGlompCount, "OldTotalGlomps",
                                     "OldGlompCount") != Count::Ok)
    return false;

  // 8.
  if (GlompsAllowed < 0 || LastDifficulty < 0 || BkgNumber < 0) return false;
  if (!GlompSequence || !MagicGlompPoint) return false;
  if (SequenceStep < 0 || MagicStep < 0 || MagicWrap < 0 || GlompsUsed < 0) return false;
  if (!CurrentGlomp || OldCurrentGlomp < 0 || !RobotGlomp || !VatorGlomp) return false;
  if (OldNextGlomp < 0 || WallDrops < 0 || OldWallDrops < 0 || !(WallY >= 0) || !Finite(WallY) ||
      CounterInterval < 0 || OldCounter < 0)
    return false;
  if (!LastSeen) return false;

  return WithinBounds();
}

// Absent optional parts pass, and some of the sign tests of IsValid are repeated, so the answer
// does not depend on IsValid having run before.
bool Save::WithinBounds() const {
  if (LastDifficulty < 0 || LastDifficulty >= kDifficultyCount) return false;
  if (BkgNumber < 0 || BkgNumber >= kBackgrounds) return false;
  if (kBallColumns < 1 || kBallColumns > kGridSize) return false;
  if (kBallSize != 24 && kBallSize != 32) return false;
  if (WallDrops < 0 || WallDrops > kGridSize || OldWallDrops < 0 || OldWallDrops > kGridSize) return false;
  // The step is a position in the sequence, so kSequenceLength itself is already one too far; the
  // same goes for MagicStep below.
  if (SequenceStep < 0 || SequenceStep >= kSequenceLength) return false;
  if (MagicStep < 0 || MagicStep >= kMagicPoints) return false;
  // The upper limit on the level holds for puzzle games only, where positions are numbered 0 to
  // kPuzzlePositions - 1. Other difficulties may go beyond it.
  if (LastDifficulty == DIFF_PUZZLE && (CurrLevel < 0 || CurrLevel >= kPuzzlePositions)) return false;
  if (!KindInRange(OldCurrentGlomp) || !KindInRange(OldNextGlomp)) return false;
  if (!Finite(DangerCreep) || !Finite(DangerCreepDivisor) || !(DangerCreepDivisor > 0) || !Finite(WallY) ||
      !Finite(CalculatedElapsedGameSecondsInLastSave))
    return false;

  if (!ExactLength(PuzzleNumber, kPuzzlePositions) || !ExactLength(LastSeen, kKinds) ||
      !ExactLength(GlompCount, kKinds) || !ExactLength(OldGlompCount, kKinds) ||
      !ExactLength(GlompSequence, kSequenceLength) || !ExactLength(MagicGlompPoint, kMagicPoints))
    return false;
  if (PuzzleNumber)
    for (const int level : *PuzzleNumber)
      if (level < 0 || level >= kPuzzlePositions) return false;
  if (GlompSequence)
    for (const GlompType kind : *GlompSequence)
      if (!KindInRange(kind)) return false;

  // The loop runs over pointers to the two optionals, so the grids are not copied, and an absent
  // one is skipped.
  for (const auto* grid : {&MapValue, &StartMapValue}) {
    if (!*grid) continue;
    if (!SquareGridOfAtMost(**grid, kGridSize)) return false;
    for (const auto& column : **grid)
      for (const GlompType kind : column)
        if (!KindInRange(kind)) return false;
  }
  if (MulliganMap) {
    if (!SquareGridOfAtMost(*MulliganMap, kGridSize)) return false;
    for (const auto& column : *MulliganMap)
      for (const int kind : column)
        if (!KindInRange(kind)) return false;
  }
  if (AnimGlomp) {
    if (!SquareGridOfAtMost(*AnimGlomp, kGridSize)) return false;
    for (const auto& column : *AnimGlomp)
      for (const SavedGlompSprite& sprite : column)
        if (!SpriteInRange(sprite)) return false;
  }
  for (const auto* sprite : {&CurrentGlomp, &RobotGlomp, &VatorGlomp})
    if (*sprite && !SpriteInRange(**sprite)) return false;
  return true;
}

// Without a live board nothing at all is changed. Absent optional parts leave the live values as
// they were.
void Save::LoadGame() const {
  GameBoard* live = GameBoard::Board();
  if (live == nullptr) return;
  GameBoard& board = *live;
  DrawingRoutines& geometry = DrawingRoutines::Instance();
  Timing& clock = Timing::Instance();
  LoadLevs& levels = LoadLevs::Instance();

  board.CryptScore = CryptScore;
  board.OldCryptScore = OldCryptScore;
  board.OldScore = OldScore;
  board.Score = Score;
  board.OldMullScore = OldMullScore;
  board.WeDied = WeDied;

  levels.CurrLevel = CurrLevel;
  if (PuzzleNumber) {
    auto& order = LevelData::Instance().PuzzleNumber;
    // Both lengths limit the copy, so a list of the wrong size cannot run past either end. The
    // other list copies below work the same way.
    for (std::size_t i = 0; i < order.size() && i < PuzzleNumber->size(); ++i) order[i] = (*PuzzleNumber)[i];
  }

  // The aim is not taken from the record; the gun starts from its usual angle.
  board.GunAngle = GameBoard::GUN_ANGLE_START;
  board.CheesyScore = CheesyScore;

  clock.DangerCreepTime = DangerCreepTime;
  clock.DangerCreep = DangerCreep;
  clock.DangerCreepDivisor = DangerCreepDivisor;

  // The hook is optional: when none is installed, the revive state is simply not passed on.
  if (hooks.RestoreReviveState) hooks.RestoreReviveState(NumberOfRevivesInARow, ReviveOfferIsShowing);

  board.ScoreAtLastLevelEnd = ScoreAtLastLevelEnd;
  board.ShowingBonus = ShowingBonus;
  board.JustMulliganed = JustMulliganed;
  board.GameNumber = GameNumber;
  board.GameSessionId = GameSessionId.value_or(std::string());
  board.CalculatedElapsedGameSecondsInLastSave = CalculatedElapsedGameSecondsInLastSave;

  // These have to be in place before SetupPlayfieldLocations below, so that it runs with the saved
  // columns and ball size and not with those of the previous game.
  geometry.DangerIncrements = DangerIncrements;
  geometry.kBallColumns = kBallColumns;
  geometry.kBallSize = kBallSize;

  if (MapValue) CopyGrid(*MapValue, board.MapValue, GLOMP_EMPTY);
  if (StartMapValue) CopyGrid(*StartMapValue, board.StartMapValue, GLOMP_EMPTY);
  if (MulliganMap) CopyGrid(*MulliganMap, board.MulliganMap, static_cast<std::int32_t>(GLOMP_EMPTY));

  if (AnimGlomp) {
    for (int c = 0; c < kGridSize && c < static_cast<int>(AnimGlomp->size()); ++c) {
      const auto& column = (*AnimGlomp)[c];
      for (int r = 0; r < kGridSize && r < static_cast<int>(column.size()); ++r)
        board.AnimGlomp[c][r].GetParametersFromSavedGlompSprite(column[r]);
    }
  }

  if (GlompCount)
    for (std::size_t i = 0; i < board.GlompCount.size() && i < GlompCount->size(); ++i)
      board.GlompCount[i] = (*GlompCount)[i];
  if (OldGlompCount)
    for (std::size_t i = 0; i < board.OldGlompCount.size() && i < OldGlompCount->size(); ++i)
      board.OldGlompCount[i] = (*OldGlompCount)[i];
  board.TotalGlomps = TotalGlomps;
  board.OldTotalGlomps = OldTotalGlomps;
  board.GlompsAllowed = GlompsAllowed;
  board.LastDifficulty = LastDifficulty;
  // Comes after the saved level and puzzle order have been set, so the map is loaded with those in
  // force.
  if (LastDifficulty == DIFF_PUZZLE) levels.LoadMap();

  geometry.SetupPlayfieldLocations();
  board.LoadBackground(BkgNumber);

  if (GlompSequence)
    for (std::size_t i = 0; i < board.GlompSequence.size() && i < GlompSequence->size(); ++i)
      board.GlompSequence[i] = (*GlompSequence)[i];
  if (MagicGlompPoint)
    for (std::size_t i = 0; i < board.MagicGlompPoint.size() && i < MagicGlompPoint->size(); ++i)
      board.MagicGlompPoint[i] = (*MagicGlompPoint)[i];
  board.SequenceStep = SequenceStep;
  board.MagicStep = MagicStep;
  board.MagicWrap = MagicWrap;
  board.GlompsUsed = GlompsUsed;

  if (CurrentGlomp) board.CurrentGlomp.GetParametersFromSavedGlompSprite(*CurrentGlomp);
  board.OldCurrentGlomp = OldCurrentGlomp;
  if (RobotGlomp) board.RobotGlomp.GetParametersFromSavedGlompSprite(*RobotGlomp);
  if (VatorGlomp) board.VatorGlomp.GetParametersFromSavedGlompSprite(*VatorGlomp);
  board.OldNextGlomp = OldNextGlomp;

  // The bonus count starts again from zero, even when the record says that the bonus was showing.
  board.BonusTimer = 0;
  board.BonusStep = 0;

  board.WallDrops = WallDrops;
  board.OldWallDrops = OldWallDrops;
  // Set after SetupPlayfieldLocations, so the saved wall height stands whatever that call left
  // there.
  geometry.WallY = WallY;
  geometry.CounterInterval = CounterInterval;
  board.OldCounter = OldCounter;
  board.FirstTimeWait = FirstTimeWait;
  // The validity test checks the length of this list but not its values, so they are held to
  // 0..kLastSeenLimit here: a stored -3 becomes 0.
  if (LastSeen)
    for (std::size_t i = 0; i < board.LastSeen.size() && i < LastSeen->size(); ++i)
      board.LastSeen[i] = std::clamp((*LastSeen)[i], 0, kLastSeenLimit);

  // The explosion is not part of the record: a stone left in its cell starts it again, or
  // the board would wait for it for ever. The shot was counted when the stone locked in.
  KaboomSprite& kaboom = KaboomSprite::Instance();
  // Cleared first because the loops below stop on this flag: an explosion still running from the
  // previous game would otherwise end the search before it began.
  kaboom.active = false;
  // Goes column by column and ends once the explosion is active, so a stone in column 2 is found
  // before one in column 3, whatever their rows.
  for (int c = 0; c < kGridSize && !kaboom.active; ++c) {
    for (int r = 0; r < kGridSize && !kaboom.active; ++r)
      if (board.MapValue[c][r] == GLOMP_STONE) kaboom.Setup(c, r, &board.CurrentGlomp);
  }
}
