// A game carried by the "game_" parameters of a "loadgame" link: every key is optional; what
// the link lacks comes from a fresh set-up of the link's difficulty and game number, or from a
// fixed default. A value that does not read in its form, or that lies outside what the board
// holds, counts as absent. The board builds the record, so that it can be read (and tested)
// without the game scene; the controller applies it.
#include <algorithm>
#include <limits>
#include <type_traits>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/LevelData.h"
#include "board/LoadLevs.h"
#include "board/SaveLinkForms.h"
#include "board/SaveLists.h"
#include "board/Timing.h"
#include "foundation/RandomGenerator.h"

namespace {
using F = SaveLinkForms;
using Params = std::map<std::string, std::string>;

// An integer key inside [lo, hi]; anything else leaves the fallback.
void ReadInt(const Params& p, const char* key, std::int32_t& field, std::int32_t lo, std::int32_t hi) {
  std::int32_t v = 0;
  // The value is parsed into a local first, so one that reads well but is out of range can't
  // disturb the fallback already in the field.
  if (F::UpdateIntPlayerDataFromDeeplink(p, key, v) && v >= lo && v <= hi) field = v;
}
void ReadInt(const Params& p, const char* key, std::int32_t& field) {
  ReadInt(p, key, field, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}
void ReadBool(const Params& p, const char* key, bool& field) {
  bool v = false;
  if (F::UpdateBoolPlayerDataFromDeeplink(p, key, v)) field = v;
}
void ReadKind(const Params& p, const char* key, GlompType& field) {
  GlompType v = GLOMP_EMPTY;
  if (F::UpdateGlompTypePlayerDataFromDeeplink(p, key, v)) field = v;
}
template <typename T>
void ReadList(const Params& p, const char* key, std::optional<std::vector<T>>& field, std::size_t length) {
  // The list replaces the field as a whole and only at exactly the given length; a shorter or
  // longer one is dropped rather than padded or cut.
  std::optional<std::vector<T>> v;
  bool ok = false;
  if constexpr (std::is_same_v<T, GlompType>)
    ok = F::UpdateGlompTypeArrayPlayerDataFromDeeplink(p, key, v);
  else
    ok = F::UpdateIntArrayPlayerDataFromDeeplink(p, key, v);
  if (ok && v->size() == length) field = std::move(v);
}
void ReadSprite(const Params& p, const char* key, std::optional<SavedGlompSprite>& field) {
  std::optional<SavedGlompSprite> v;
  if (F::UpdateSavedGlompSpritePlayerDataFromDeeplink(p, key, v)) field = v;
}

}  // namespace

// Works in layers: the keys that shape a game are read first, a fresh game is set up from them,
// and the remaining keys then override the record's copies of it. The set-up happens on the live
// objects, so calling this changes the board, the puzzle order, the current level and the random
// seed even before the record is applied.
Save GameBoard::CreateSaveGameObjectFromDynamicLink(const Params& p) {
  Save s;
  s.Mode = MODE_PLAYGAME;

  ReadInt(p, "game_CurrLevel", s.CurrLevel, 0, std::numeric_limits<std::int32_t>::max());

  ReadList(p, "game_PuzzleNumber", s.PuzzleNumber, Save::kPuzzlePositions);
  // One level outside 0 to kPuzzlePositions - 1 discards the entire order, since a partly replaced
  // order would mix two games.
  if (s.PuzzleNumber && std::any_of(s.PuzzleNumber->begin(), s.PuzzleNumber->end(),
                                    [](int level) { return level < 0 || level >= Save::kPuzzlePositions; }))
    s.PuzzleNumber.reset();
  LevelData& order = LevelData::Instance();
  if (!s.PuzzleNumber) {
    order.SetupPuzzleLevelOrder();
    s.PuzzleNumber = ListOf(order.PuzzleNumber);
  } else {
    // The fresh Puzzle board below is built from the order that the game will play.
    std::copy(s.PuzzleNumber->begin(), s.PuzzleNumber->end(), order.PuzzleNumber.begin());
  }

  std::int32_t number = 0;
  // Any integer is accepted as a game number, zero and negative ones included.
  if (F::UpdateIntPlayerDataFromDeeplink(p, "game_GameNumber", number)) {
    s.GameNumber = number;
  } else {
    // The two draws are separate statements because the order of calls inside one expression isn't
    // fixed. The second supplies the lowest bit, which doubling leaves at 0: draws of 5 and 7 give
    // 11.
    const int a = RandomGenerator::NewRand();
    const int b = RandomGenerator::NewRand();
    s.GameNumber = 2 * a + (b % 2);
  }

  std::int32_t difficulty = DIFF_EASY;
  ReadInt(p, "game_LastDifficulty", difficulty, 0, kDifficultyCount - 1);
  s.LastDifficulty = static_cast<Difficulty>(difficulty);
  // The level was read before the difficulty was known, so the puzzle limit can only be applied
  // here. Other difficulties keep a higher level.
  if (s.LastDifficulty == DIFF_PUZZLE && s.CurrLevel >= Save::kPuzzlePositions) s.CurrLevel = 0;

  // The fresh game of that difficulty and number, on the live board.
  LoadLevs& levels = LoadLevs::Instance();
  levels.CurrLevel = s.CurrLevel;
  // Seeding comes before the board and the glomp sequence are set up, so whatever they draw from
  // the generator repeats for the same game number. An extra draw in between would change such a
  // game.
  RandomGenerator::PutSeed(s.GameNumber);
  if (s.LastDifficulty == DIFF_PUZZLE) levels.LoadMap();
  SelectDifficulty(s.LastDifficulty);
  DrawingRoutines& geometry = DrawingRoutines::Instance();
  s.DangerIncrements = geometry.DangerIncrements;
  s.kBallColumns = geometry.kBallColumns;
  s.kBallSize = geometry.kBallSize;
  // The grids are copied right after the set-up as fallbacks; the link's own grids replace them
  // further down in the record, not on the live board.
  s.MapValue = GridOf<GlompType>(MapValue);
  s.StartMapValue = GridOf<GlompType>(StartMapValue);
  s.GlompsAllowed = GlompsAllowed;

  SetupGlompSequence();
  // The special-glomp points count from the first shot of this game.
  GlompsUsed = 0;
  // The gun takes its kind before the vator does. Swapping the two NextGlomp calls would swap
  // which kind is fired first.
  CurrentGlomp.type = NextGlomp();
  CurrentGlomp.state = GLOMP_WAITING;
  CurrentGlomp.x = geometry.CenterX;
  CurrentGlomp.y = geometry.CenterY;
  RobotGlomp.state = GLOMP_DONOTHING;
  RobotGlomp.type = GLOMP_EMPTY;
  VatorGlomp.state = GLOMP_VATOR;
  VatorGlomp.type = NextGlomp();
  VatorGlomp.x = RobotRightStop() + 1.4;
  VatorGlomp.y = 0;

  std::int32_t mode = MODE_PLAYGAME;
  ReadInt(p, "game_Mode", mode);
  s.Mode = static_cast<GameMode>(mode);

  ReadInt(p, "game_Score", s.Score);
  // The masked twin is formed from the score just read, so a link that gives only a score still
  // carries a matching pair. An explicit game_CryptScore replaces it later.
  s.CryptScore = MaskScoreForCryptScore(s.Score);

  ReadInt(p, "game_OldMullScore", s.OldMullScore);
  ReadInt(p, "game_ScoreAtLastLevelEnd", s.ScoreAtLastLevelEnd);
  ReadBool(p, "game_ShowingBonus", s.ShowingBonus);
  // The default is true because a link may bring no usable snapshot: RunMulligan does nothing
  // while this is set, until SetupMulligan clears it with a new snapshot.
  s.JustMulliganed = true;
  ReadBool(p, "game_JustMulliganed", s.JustMulliganed);
  std::string sessionId;
  s.GameSessionId = F::UpdateStringPlayerDataFromDeeplink(p, "game_GameSessionId", sessionId) ? sessionId : NewGuid();
  double seconds = 0;
  // The comparison also turns away a NaN, which is never >= 0.
  if (F::UpdateDoublePlayerDataFromDeeplink(p, "game_CalculatedElapsedGameSecondsInLastSave", seconds) && seconds >= 0)
    s.CalculatedElapsedGameSecondsInLastSave = seconds;
  ReadInt(p, "game_DangerIncrements", s.DangerIncrements, 0, std::numeric_limits<std::int32_t>::max());
  ReadInt(p, "game_kBallColumns", s.kBallColumns, 1, Save::kGridSize);
  std::int32_t ballSize = 0;
  // Sizes other than 24 and 32 leave the fresh game's size in place.
  if (F::UpdateIntPlayerDataFromDeeplink(p, "game_kBallSize", ballSize) && (ballSize == 24 || ballSize == 32))
    s.kBallSize = ballSize;

  std::optional<Save::Grid<GlompType>> kinds;
  if (F::UpdateGlompType2DArrayPlayerDataFromDeeplink(p, "game_MapValue", kinds)) s.MapValue = std::move(kinds);
  // The holder was emptied by the move above if the first grid was read, so its content counts
  // again only when this call succeeds.
  if (F::UpdateGlompType2DArrayPlayerDataFromDeeplink(p, "game_StartMapValue", kinds))
    s.StartMapValue = std::move(kinds);
  s.MulliganMap = GridOf<std::int32_t>(MulliganMap);
  std::optional<Save::Grid<std::int32_t>> numbers;
  // The snapshot is held as plain integers, and mulliganLogic casts each cell to a kind without a
  // check. A single cell out of range therefore rejects the whole grid.
  if (F::UpdateInt2DArrayPlayerDataFromDeeplink(p, "game_MulliganMap", numbers) &&
      std::all_of(numbers->begin(), numbers->end(), [](const std::vector<std::int32_t>& column) {
        return std::all_of(column.begin(), column.end(), Save::KindInRange);
      }))
    s.MulliganMap = std::move(numbers);

  s.GlompCount = ListOf(GlompCount);
  ReadList(p, "game_GlompCount", s.GlompCount, Save::kKinds);
  s.OldGlompCount = ListOf(OldGlompCount);
  ReadList(p, "game_OldGlompCount", s.OldGlompCount, Save::kKinds);
  ReadInt(p, "game_TotalGlomps", s.TotalGlomps);
  ReadInt(p, "game_OldTotalGlomps", s.OldTotalGlomps);
  ReadInt(p, "game_GlompsAllowed", s.GlompsAllowed);
  s.GlompSequence = ListOf(GlompSequence);
  ReadList(p, "game_GlompSequence", s.GlompSequence, Save::kSequenceLength);
  ReadInt(p, "game_GlompsUsed", s.GlompsUsed);

  s.CurrentGlomp = SavedGlompSprite(CurrentGlomp);
  GlompType gunKind = GLOMP_EMPTY;
  // Three sources in rising priority: the glomp set up above, a bare kind that is put in the gun
  // as waiting, and a complete saved sprite.
  if (F::UpdateGlompTypePlayerDataFromDeeplink(p, "game_CurrentGlompType", gunKind))
    s.CurrentGlomp = SavedGlompSprite(gunKind, GLOMP_WAITING);
  ReadSprite(p, "game_CurrentGlomp", s.CurrentGlomp);
  s.OldCurrentGlomp = OldCurrentGlomp;
  ReadKind(p, "game_OldCurrentGlomp", s.OldCurrentGlomp);
  s.RobotGlomp = SavedGlompSprite(RobotGlomp);
  ReadSprite(p, "game_RobotGlomp", s.RobotGlomp);
  GlompType vatorKind = GLOMP_EMPTY;
  // Here the bare kind goes into the live sprite before it is copied, so the position and state
  // from the set-up are kept. A complete sprite in the link still overrides it.
  if (F::UpdateGlompTypePlayerDataFromDeeplink(p, "game_VatorGlompType", vatorKind)) VatorGlomp.type = vatorKind;
  s.VatorGlomp = SavedGlompSprite(VatorGlomp);
  ReadSprite(p, "game_VatorGlomp", s.VatorGlomp);
  s.OldNextGlomp = OldNextGlomp;
  ReadKind(p, "game_OldNextGlomp", s.OldNextGlomp);

  ReadInt(p, "game_WallDrops", s.WallDrops, 0, Save::kGridSize);
  ReadInt(p, "game_OldWallDrops", s.OldWallDrops, 0, Save::kGridSize);
  float real = 0;
  // The variable is shared by the three float keys, which is harmless because each use first
  // requires its own key to have been read.
  if (F::UpdateFloatPlayerDataFromDeeplink(p, "game_WallY", real) && real >= 0) s.WallY = real;
  ReadInt(p, "game_CounterInterval", s.CounterInterval);
  ReadInt(p, "game_OldCounter", s.OldCounter);
  ReadBool(p, "game_FirstTimeWait", s.FirstTimeWait);
  s.LastSeen = ListOf(LastSeen);
  ReadList(p, "game_LastSeen", s.LastSeen, Save::kKinds);
  ReadInt(p, "game_CryptScore", s.CryptScore);
  ReadInt(p, "game_OldCryptScore", s.OldCryptScore);
  s.OldScore = s.CryptScore;
  ReadInt(p, "game_OldScore", s.OldScore);
  ReadBool(p, "game_WeDied", s.WeDied);
  ReadBool(p, "game_CheesyScore", s.CheesyScore);
  std::int64_t creepTime = 0;
  if (F::UpdateLongPlayerDataFromDeeplink(p, "game_DangerCreepTime", creepTime) && creepTime >= 0)
    s.DangerCreepTime = creepTime;
  if (F::UpdateFloatPlayerDataFromDeeplink(p, "game_DangerCreep", real) && real >= 0) s.DangerCreep = real;
  // The creep divides by its divisor: a missing or unusable one is the fresh game's.
  s.DangerCreepDivisor = Timing::kStartDangerCreepDivisor;
  // Zero is refused here, unlike for the creep itself, since this value is a divisor.
  if (F::UpdateFloatPlayerDataFromDeeplink(p, "game_DangerCreepDivisor", real) && real > 0)
    s.DangerCreepDivisor = real;
  s.MagicGlompPoint = ListOf(MagicGlompPoint);
  ReadList(p, "game_MagicGlompPoint", s.MagicGlompPoint, Save::kMagicPoints);
  s.SequenceStep = SequenceStep;
  // The step stays inside the sequence, whose length is fixed as well; mulliganLogic relies on the
  // same range when it steps back from 0 to the last entry.
  ReadInt(p, "game_SequenceStep", s.SequenceStep, 0, Save::kSequenceLength - 1);
  s.MagicStep = MagicStep;
  // The same pairing holds here: exactly kMagicPoints points, and a step from 0 to one less than
  // that.
  ReadInt(p, "game_MagicStep", s.MagicStep, 0, Save::kMagicPoints - 1);
  s.MagicWrap = MagicWrap;
  ReadInt(p, "game_MagicWrap", s.MagicWrap);
  s.BkgNumber = BkgNumber;
  ReadInt(p, "game_BkgNumber", s.BkgNumber, 0, Save::kBackgrounds - 1);
  ReadInt(p, "game_NumberOfRevivesInARow", s.NumberOfRevivesInARow);
  ReadBool(p, "game_WeDied", s.WeDied);
  return s;
}
