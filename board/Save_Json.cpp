// The saved-game file's encoding: one JSON object with a version member and the record's
// fields in order, read back against a fixed schema (never by names or types taken from the
// file).
#include <charconv>
#include <cmath>
#include <limits>

#include "board/Save.h"
#include "platform/core/Json.h"

using nlohmann::ordered_json;

namespace {

// A single-precision real in its shortest text, so that 0.1f is written 0.1 and reads back
// to the same single.
double ShortestOfSingle(float value) {
  // Infinity and NaN are widened as they are; the text round trip below is for finite values.
  if (!std::isfinite(value)) return static_cast<double>(value);
  // The shortest text of a single, such as -1.1754944e-38, is well under 32 characters, so
  // to_chars cannot run out of room and its error code needs no check.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double result = 0;
  // Parsing the text as a double is the point of the detour: a plain cast of 0.1f gives
  // 0.10000000149011612, while the text "0.1" gives the double that prints as 0.1 again.
  std::from_chars(text, written.ptr, result);
  return result;
}

// The member names must stay equal to those SchemaReader::Sprite asks for, since reading goes by
// name and one missing member fails the whole record. State and type are stored as numbers, so
// renumbering either enum changes what existing files mean.
ordered_json SpriteJson(const SavedGlompSprite& s) {
  ordered_json j = ordered_json::object();
  j["state"] = static_cast<std::int32_t>(s.state);
  j["type"] = static_cast<std::int32_t>(s.type);
  j["pose"] = s.pose;
  j["x"] = s.x;
  j["y"] = s.y;
  j["dx"] = s.dx;
  j["dy"] = s.dy;
  // These four are singles in the sprite and need the shortest form; x, y, dx and dy above are
  // doubles already and are written directly.
  j["rotation"] = ShortestOfSingle(s.rotation);
  j["rotspeed"] = ShortestOfSingle(s.rotspeed);
  j["scale"] = ShortestOfSingle(s.scale);
  j["scalespeed"] = ShortestOfSingle(s.scalespeed);
  return j;
}

// An absent list and an empty one both become [], so the member is there in either case.
// SchemaReader::List wants an exact length, so [] reads back only where that length is 0.
template <typename T>
ordered_json ListJson(const std::optional<std::vector<T>>& list) {
  ordered_json j = ordered_json::array();
  if (list)
    for (const T v : *list) j.push_back(static_cast<std::int32_t>(v));
  return j;
}

// The outer array holds columns and each inner one the cells of that column by row, the nesting
// GridOf in the reader expects. An absent grid becomes [], which does not pass the reader's check
// for kGridSize columns.
template <typename T>
ordered_json GridJson(const std::optional<Save::Grid<T>>& grid) {
  ordered_json j = ordered_json::array();
  if (grid)
    for (const auto& column : *grid) {
      ordered_json c = ordered_json::array();
      for (const T v : column) c.push_back(static_cast<std::int32_t>(v));
      j.push_back(std::move(c));
    }
  return j;
}

// Reads members of one object; the first member that is missing or of the wrong shape marks
// the whole record as failing the schema.
class SchemaReader {
 public:
  // Only a reference is kept, so the parsed object has to outlive the reader; FromJson holds it in
  // a local for the whole read.
  explicit SchemaReader(const ordered_json& object) : object_(object) {}
  // Goes from true to false and is not set back. Reading carries on after a failure with zero
  // values, so the caller must test this before using anything it has read.
  bool ok = true;

  std::int32_t Int32(const char* key) { return Take(plat::JsonGetInt32(object_, key)); }
  std::int64_t Int64(const char* key) { return Take(plat::JsonGetInt64(object_, key)); }
  bool Bool(const char* key) { return Take(plat::JsonGetBool(object_, key)); }
  double Double(const char* key) { return Take(plat::JsonGetDouble(object_, key)); }
  // Read as a double first, because SingleOf has to see the full value to tell whether it fits a
  // single.
  float Single(const char* key) { return SingleOf(plat::JsonGetDouble(object_, key)); }
  std::string String(const char* key) { return Take(plat::JsonGetString(object_, key)); }
  template <typename E>
  E Enum(const char* key) {
    return static_cast<E>(Int32(key));
  }

  // Returns an empty list when the member is absent, is no array or has another length than asked
  // for. An element that is not an int32 goes in as 0 and clears ok, so the length still comes out
  // right.
  template <typename T>
  std::vector<T> List(const char* key, std::size_t length) {
    std::vector<T> out;
    const ordered_json* array = Array(object_, key, length);
    if (array == nullptr) return out;
    out.reserve(length);
    for (const auto& v : *array) out.push_back(static_cast<T>(Take(IntegerOf(v))));
    return out;
  }

  template <typename T>
  Save::Grid<T> Grid(const char* key) {
    // The lambda works on this reader, so one bad cell clears the ok flag of the record and not
    // that of a temporary.
    return GridOf<T>(key, [this](const ordered_json& v) { return static_cast<T>(Take(IntegerOf(v))); });
  }

  // Reads the sprite through a nested reader over its own object, then merges the result into this
  // reader. Building the nested reader before the object check does no harm, as it only stores the
  // reference.
  SavedGlompSprite Sprite(const ordered_json& j) {
    SchemaReader in(j);
    SavedGlompSprite s;
    if (!j.is_object()) {
      ok = false;
      return s;
    }
    s.state = in.Enum<GlompState>("state");
    s.type = in.Enum<GlompType>("type");
    s.pose = in.Int32("pose");
    s.x = in.Double("x");
    s.y = in.Double("y");
    s.dx = in.Double("dx");
    s.dy = in.Double("dy");
    s.rotation = in.Single("rotation");
    s.rotspeed = in.Single("rotspeed");
    s.scale = in.Single("scale");
    s.scalespeed = in.Single("scalespeed");
    // Combined with the earlier value and not assigned, or a good sprite would wipe out a failure
    // found in a field before it.
    ok = ok && in.ok;
    return s;
  }
  // A sprite that is a direct member of the record; the cells of AnimGlomp have no key and go to
  // the overload above.
  SavedGlompSprite Sprite(const char* key) {
    const ordered_json* member = plat::json_detail::Member(object_, key);
    if (member == nullptr) {
      ok = false;
      return {};
    }
    return Sprite(*member);
  }

  Save::Grid<SavedGlompSprite> SpriteGrid(const char* key) {
    return GridOf<SavedGlompSprite>(key, [this](const ordered_json& v) { return Sprite(v); });
  }

 private:
  // A grid is kGridSize columns of kGridSize cells; one column of another length fails it.
  template <typename T, typename ReadCell>
  Save::Grid<T> GridOf(const char* key, ReadCell readCell) {
    // What has been read so far is returned when a column fails, so the grid can be short or
    // empty; it is complete only if ok still holds.
    Save::Grid<T> out;
    const ordered_json* columns = Array(object_, key, Save::kGridSize);
    if (columns == nullptr) return out;
    for (const auto& column : *columns) {
      if (!column.is_array() || column.size() != static_cast<std::size_t>(Save::kGridSize)) {
        ok = false;
        return out;
      }
      std::vector<T> cells;
      cells.reserve(column.size());
      // A bad cell does not stop the loop: readCell clears ok and hands back a default value, and
      // the column keeps its full length.
      for (const auto& v : column) cells.push_back(readCell(v));
      out.push_back(std::move(cells));
    }
    return out;
  }

  // The one place where a failed scalar read becomes a flag plus a default: 0, false or an empty
  // string. This lets FromJson read its fields in a straight run without a test after each.
  template <typename T>
  T Take(const std::optional<T>& v) {
    if (!v) ok = false;
    return v.value_or(T{});
  }
  float SingleOf(const std::optional<double>& v) {
    // Written as a negated <= so that NaN, for which every comparison is false, is refused too.
    // The check has to precede the cast, because narrowing a double outside the range of float is
    // undefined; 1e39, above the limit of about 3.4e38, fails here.
    if (!v || !(std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max()))) {
      ok = false;
      return 0;
    }
    return static_cast<float>(*v);
  }
  static std::optional<std::int32_t> IntegerOf(const ordered_json& v) {
    return plat::json_detail::IntegerOf<std::int32_t>(v);
  }
  // The pointer leads into the parsed object and is valid only as long as that is. Null means ok
  // has already been cleared, so callers just return.
  const ordered_json* Array(const ordered_json& object, const char* key, std::size_t length) {
    const ordered_json* member = plat::json_detail::Member(object, key);
    if (member == nullptr || !member->is_array() || member->size() != length) {
      ok = false;
      return nullptr;
    }
    return member;
  }

  const ordered_json& object_;
};

}  // namespace

// Each name here needs its twin in FromJson with the same type and, for lists, the same length.
// The ordered object keeps the members in the order of these assignments.
std::string Save::ToJson() const {
  ordered_json j = ordered_json::object();
  j["version"] = kFileVersion;
  j["CryptScore"] = CryptScore;
  j["OldCryptScore"] = OldCryptScore;
  j["OldScore"] = OldScore;
  j["Score"] = Score;
  j["OldMullScore"] = OldMullScore;
  j["WeDied"] = WeDied;
  j["CurrLevel"] = CurrLevel;
  j["PuzzleNumber"] = ListJson(PuzzleNumber);
  j["CheesyScore"] = CheesyScore;
  j["DangerCreepTime"] = DangerCreepTime;
  j["DangerCreep"] = ShortestOfSingle(DangerCreep);
  j["DangerCreepDivisor"] = ShortestOfSingle(DangerCreepDivisor);
  j["ScoreAtLastLevelEnd"] = ScoreAtLastLevelEnd;
  j["ShowingBonus"] = ShowingBonus;
  j["JustMulliganed"] = JustMulliganed;
  j["GameNumber"] = GameNumber;
  // An absent id is written as an empty string, so after a round trip it is present but empty.
  j["GameSessionId"] = GameSessionId.value_or(std::string());
  j["CalculatedElapsedGameSecondsInLastSave"] = CalculatedElapsedGameSecondsInLastSave;
  j["GlompsUsed"] = GlompsUsed;
  j["OldCurrentGlomp"] = static_cast<std::int32_t>(OldCurrentGlomp);
  // An absent sprite is written as a default one, with pose 0 and no motion, because the reader
  // requires all three members to be objects.
  j["CurrentGlomp"] = SpriteJson(CurrentGlomp.value_or(SavedGlompSprite{}));
  j["RobotGlomp"] = SpriteJson(RobotGlomp.value_or(SavedGlompSprite{}));
  j["VatorGlomp"] = SpriteJson(VatorGlomp.value_or(SavedGlompSprite{}));
  j["OldNextGlomp"] = static_cast<std::int32_t>(OldNextGlomp);
  j["Mode"] = static_cast<std::int32_t>(Mode);
  j["WallDrops"] = WallDrops;
  j["OldWallDrops"] = OldWallDrops;
  j["WallY"] = ShortestOfSingle(WallY);
  j["CounterInterval"] = CounterInterval;
  j["OldCounter"] = OldCounter;
  j["FirstTimeWait"] = FirstTimeWait;
  j["LastSeen"] = ListJson(LastSeen);
  j["DangerIncrements"] = DangerIncrements;
  j["kBallColumns"] = kBallColumns;
  j["kBallSize"] = kBallSize;
  j["GlompsAllowed"] = GlompsAllowed;
  j["LastDifficulty"] = static_cast<std::int32_t>(LastDifficulty);
  j["BkgNumber"] = BkgNumber;
  j["MapValue"] = GridJson(MapValue);
  j["StartMapValue"] = GridJson(StartMapValue);
  j["MulliganMap"] = GridJson(MulliganMap);
  // GridJson casts each cell to an int32, so the sprite grid needs its own loop; the nesting of
  // columns and rows is the same.
  ordered_json sprites = ordered_json::array();
  if (AnimGlomp)
    for (const auto& column : *AnimGlomp) {
      ordered_json c = ordered_json::array();
      for (const SavedGlompSprite& s : column) c.push_back(SpriteJson(s));
      sprites.push_back(std::move(c));
    }
  j["AnimGlomp"] = std::move(sprites);
  j["GlompCount"] = ListJson(GlompCount);
  j["OldGlompCount"] = ListJson(OldGlompCount);
  j["TotalGlomps"] = TotalGlomps;
  j["OldTotalGlomps"] = OldTotalGlomps;
  j["GlompSequence"] = ListJson(GlompSequence);
  j["MagicGlompPoint"] = ListJson(MagicGlompPoint);
  j["SequenceStep"] = SequenceStep;
  j["MagicStep"] = MagicStep;
  j["MagicWrap"] = MagicWrap;
  j["NumberOfRevivesInARow"] = NumberOfRevivesInARow;
  j["ReviveOfferIsShowing"] = ReviveOfferIsShowing;
  return plat::DumpJson(j);
}

// Serialize means the text is not JSON or not an object at all; NotValid means it is an object
// with another version or one that breaks the schema. Either way no record is returned.
SaveDecoded Save::FromJson(std::string_view text) {
  const std::optional<ordered_json> parsed = plat::ParseJson(text);
  if (!parsed || !parsed->is_object()) return {std::nullopt, SaveDecoded::Error::Serialize};
  const ordered_json& j = *parsed;
  SchemaReader in(j);
  // Checked before the other fields, so a file of another version is refused without being held
  // against this schema. The test of ok keeps a missing version, which reads as 0, from being
  // compared as if it had been written.
  if (in.Int32("version") != kFileVersion || !in.ok) return {std::nullopt, SaveDecoded::Error::NotValid};

  Save s;
  s.CryptScore = in.Int32("CryptScore");
  s.OldCryptScore = in.Int32("OldCryptScore");
  s.OldScore = in.Int32("OldScore");
  s.Score = in.Int32("Score");
  s.OldMullScore = in.Int32("OldMullScore");
  s.WeDied = in.Bool("WeDied");
  s.CurrLevel = in.Int32("CurrLevel");
  s.PuzzleNumber = in.List<std::int32_t>("PuzzleNumber", kPuzzlePositions);
  s.CheesyScore = in.Bool("CheesyScore");
  s.DangerCreepTime = in.Int64("DangerCreepTime");
  s.DangerCreep = in.Single("DangerCreep");
  s.DangerCreepDivisor = in.Single("DangerCreepDivisor");
  s.ScoreAtLastLevelEnd = in.Int32("ScoreAtLastLevelEnd");
  s.ShowingBonus = in.Bool("ShowingBonus");
  s.JustMulliganed = in.Bool("JustMulliganed");
  s.GameNumber = in.Int32("GameNumber");
  s.GameSessionId = in.String("GameSessionId");
  s.CalculatedElapsedGameSecondsInLastSave = in.Double("CalculatedElapsedGameSecondsInLastSave");
  s.GlompsUsed = in.Int32("GlompsUsed");
  s.OldCurrentGlomp = in.Enum<GlompType>("OldCurrentGlomp");
  s.CurrentGlomp = in.Sprite("CurrentGlomp");
  s.RobotGlomp = in.Sprite("RobotGlomp");
  s.VatorGlomp = in.Sprite("VatorGlomp");
  s.OldNextGlomp = in.Enum<GlompType>("OldNextGlomp");
  s.Mode = in.Enum<GameMode>("Mode");
  s.WallDrops = in.Int32("WallDrops");
  s.OldWallDrops = in.Int32("OldWallDrops");
  s.WallY = in.Single("WallY");
  s.CounterInterval = in.Int32("CounterInterval");
  s.OldCounter = in.Int32("OldCounter");
  s.FirstTimeWait = in.Bool("FirstTimeWait");
  s.LastSeen = in.List<std::int32_t>("LastSeen", kKinds);
  s.DangerIncrements = in.Int32("DangerIncrements");
  s.kBallColumns = in.Int32("kBallColumns");
  s.kBallSize = in.Int32("kBallSize");
  s.GlompsAllowed = in.Int32("GlompsAllowed");
  s.LastDifficulty = in.Enum<Difficulty>("LastDifficulty");
  s.BkgNumber = in.Int32("BkgNumber");
  s.MapValue = in.Grid<GlompType>("MapValue");
  s.StartMapValue = in.Grid<GlompType>("StartMapValue");
  s.MulliganMap = in.Grid<std::int32_t>("MulliganMap");
  s.AnimGlomp = in.SpriteGrid("AnimGlomp");
  s.GlompCount = in.List<std::int32_t>("GlompCount", kKinds);
  s.OldGlompCount = in.List<std::int32_t>("OldGlompCount", kKinds);
  s.TotalGlomps = in.Int32("TotalGlomps");
  s.OldTotalGlomps = in.Int32("OldTotalGlomps");
  s.GlompSequence = in.List<GlompType>("GlompSequence", kSequenceLength);
  s.MagicGlompPoint = in.List<std::int32_t>("MagicGlompPoint", kMagicPoints);
  s.SequenceStep = in.Int32("SequenceStep");
  s.MagicStep = in.Int32("MagicStep");
  s.MagicWrap = in.Int32("MagicWrap");
  s.NumberOfRevivesInARow = in.Int32("NumberOfRevivesInARow");
  s.ReviveOfferIsShowing = in.Bool("ReviveOfferIsShowing");
  // One test covers all the reads above. A record that took a default for a bad field is dropped
  // here and does not reach the caller.
  if (!in.ok) return {std::nullopt, SaveDecoded::Error::NotValid};
  return {std::move(s), SaveDecoded::Error::None};
}
