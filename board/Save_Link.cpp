// The record as the query text of a "loadgame" link.
#include "board/Save.h"
#include "board/SaveLinkForms.h"

namespace {
using F = SaveLinkForms;

// Gives a reference either into the record or to one static empty value per type, so nothing is
// copied. The reference into the record must not be kept longer than the record itself.
template <typename T>
const T& Present(const std::optional<T>& value) {
  static const T kEmpty{};
  return value ? *value : kEmpty;
}
}  // namespace

// Each field becomes one more parameter with the prefix "game_", so a BkgNumber of 3 adds
// "&game_BkgNumber=3". Unlike the file from ToJson, the link carries no version.
std::string Save::SaveToDeepLink() const {
  std::string text = "glomp?url_type=loadgame";
  // Appends to text through a reference, so parameters appear in the order of the calls below.
  auto add = [&text](const char* name, const std::string& value) {
    text += "&game_";
    text += name;
    text += '=';
    text += value;
  };
  // The 64-bit parameter takes the int fields, DangerCreepTime and the enums alike. The enums
  // convert implicitly because they are unscoped; making one an enum class would need a cast at
  // its call.
  auto integer = [](std::int64_t v) { return std::to_string(v); };

  // The sprite grid is written for completeness; no reader takes it back.
  std::string sprites = "[";
  // With no sprite grid the loop does not run and the value is "[]".
  for (const auto& column : Present(AnimGlomp)) {
    // A length above 1 means that a column already follows the opening bracket, so commas fall
    // only between columns: "[[a,b],[c,d]]".
    if (sprites.size() > 1) sprites += ',';
    sprites += '[';
    for (std::size_t r = 0; r < column.size(); ++r) {
      if (r > 0) sprites += ',';
      sprites += F::SpriteToString(column[r]);
    }
    sprites += ']';
  }
  sprites += ']';

  add("AnimGlomp", sprites);
  add("BkgNumber", integer(BkgNumber));
  // This field is a double and has its own formatter; the single-precision fields such as
  // DangerCreep and WallY go through SingleToString.
  add("CalculatedElapsedGameSecondsInLastSave", F::RealToString(CalculatedElapsedGameSecondsInLastSave));
  add("CheesyScore", F::BoolToString(CheesyScore));
  add("CounterInterval", integer(CounterInterval));
  add("CryptScore", integer(CryptScore));
  add("CurrentGlomp", F::SpriteToString(Present(CurrentGlomp)));
  add("CurrLevel", integer(CurrLevel));
  add("DangerCreep", F::SingleToString(DangerCreep));
  add("DangerCreepDivisor", F::SingleToString(DangerCreepDivisor));
  add("DangerCreepTime", integer(DangerCreepTime));
  add("DangerIncrements", integer(DangerIncrements));
  add("FirstTimeWait", F::BoolToString(FirstTimeWait));
  add("GameNumber", integer(GameNumber));
  // An absent id leaves the parameter in place with nothing after the equals sign.
  add("GameSessionId", Present(GameSessionId));
  add("JustMulliganed", F::BoolToString(JustMulliganed));
  add("kBallColumns", integer(kBallColumns));
  add("kBallSize", integer(kBallSize));
  add("LastDifficulty", integer(LastDifficulty));
  add("LastSeen", F::IntArrayToString(Present(LastSeen)));
  add("MagicGlompPoint", F::IntArrayToString(Present(MagicGlompPoint)));
  add("MagicStep", integer(MagicStep));
  add("MagicWrap", integer(MagicWrap));
  add("MapValue", F::twoDGlompTypeArrayToString(Present(MapValue)));
  add("StartMapValue", F::twoDGlompTypeArrayToString(Present(StartMapValue)));
  add("Mode", integer(Mode));
  // MulliganMap holds plain integers and not glomp types, hence a different formatter from the two
  // maps above.
  add("MulliganMap", F::twoDIntArrayToString(Present(MulliganMap)));
  add("NumberOfRevivesInARow", integer(NumberOfRevivesInARow));
  add("OldCounter", integer(OldCounter));
  add("OldCryptScore", integer(OldCryptScore));
  add("OldCurrentGlomp", integer(OldCurrentGlomp));
  add("OldMullScore", integer(OldMullScore));
  add("OldNextGlomp", integer(OldNextGlomp));
  add("OldScore", integer(OldScore));
  add("OldGlompCount", F::IntArrayToString(Present(OldGlompCount)));
  add("OldTotalGlomps", integer(OldTotalGlomps));
  add("OldWallDrops", integer(OldWallDrops));
  add("PuzzleNumber", F::IntArrayToString(Present(PuzzleNumber)));
  add("ReviveOfferIsShowing", F::BoolToString(ReviveOfferIsShowing));
  add("RobotGlomp", F::SpriteToString(Present(RobotGlomp)));
  add("Score", integer(Score));
  add("ScoreAtLastLevelEnd", integer(ScoreAtLastLevelEnd));
  add("SequenceStep", integer(SequenceStep));
  add("ShowingBonus", F::BoolToString(ShowingBonus));
  add("GlompCount", F::IntArrayToString(Present(GlompCount)));
  add("GlompsAllowed", integer(GlompsAllowed));
  add("GlompSequence", F::GlompTypeArrayToIntString(Present(GlompSequence)));
  add("GlompsUsed", integer(GlompsUsed));
  add("TotalGlomps", integer(TotalGlomps));
  add("VatorGlomp", F::SpriteToString(Present(VatorGlomp)));
  add("WallDrops", integer(WallDrops));
  add("WallY", F::SingleToString(WallY));
  add("WeDied", F::BoolToString(WeDied));
  return text;
}
