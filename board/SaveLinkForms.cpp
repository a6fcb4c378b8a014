/*
 * Turns the fields of a saved game into link parameter text and reads that text back. The writers
 * build strings from numbers, lists, grids and snapshots; a parameter reader finds its key in the
 * map, hands the value to a text reader or the JSON parser, and reports success as a bool. Kinds
 * pass Save::KindInRange, or Save::SpriteInRange inside a snapshot, before they reach the caller.
 * No state is kept between calls. A parameter reader that fails overwrites the caller's variable
 * with its zero or empty value, so a fallback has to be held elsewhere.
 */
#include "board/SaveLinkForms.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Json.h"

namespace {

// A leading "+" is allowed once; the number must fill the whole text.
std::string_view WithoutPlus(std::string_view text) {
  // from_chars takes no leading "+", so it is cut here and "+5" reads as 5. "+-5" keeps its plus
  // and so fails, and a lone "+" becomes empty, which ParseWhole refuses.
  if (!text.empty() && text.front() == '+' && (text.size() == 1 || text[1] != '-')) text.remove_prefix(1);
  return text;
}

// Reads an integer or a real with from_chars, which ignores the locale and skips no leading
// spaces. The output is written only on success.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
  text = WithoutPlus(text);
  if (text.empty()) return false;
  T value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Overflow shows in ec, as for 2147483648 read into 32 bits. The pointer test catches trailing
  // text: on "12x" from_chars succeeds with 12 but stops at the x.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}

// The exponent's "+" would become a space in a query text.
std::string DropExponentPlus(std::string text) {
  // to_chars writes 1e20 as "1e+20"; the result here is "1e20", which from_chars reads as the same
  // value.
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+' && i > 0 && (text[i - 1] == 'e' || text[i - 1] == 'E')) continue;
    out += text[i];
  }
  return out;
}

// N separators give N + 1 pieces, so "1,,2" has an empty middle piece and an empty text gives one
// empty piece. The pieces are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// Null means the key is absent, which keeps it apart from a key with an empty value. The pointer
// leads into the map and is good only while that entry lives.
const std::string* Value(const SaveLinkForms::Params& p, const std::string& key) {
  const auto it = p.find(key);
  return it == p.end() ? nullptr : &it->second;
}

// The cast lets kinds and plain integers share one writer. An empty list gives an empty text,
// which isValidIntArray refuses.
template <typename T>
std::string JoinNumbers(const std::vector<T>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(static_cast<std::int32_t>(values[i]));
  }
  return text;
}

// Writes one group per first index. For {1,2} and {3,4} the first pass gives ",{1,2,},{3,4,}" and
// the second "{1,2},{3,4}", the form StringTo2DIntArray reads.
template <typename T>
std::string GridText(const Save::Grid<T>& grid) {
  std::string text;
  for (const auto& column : grid) {
    text += ",{";
    for (const T v : column) text += std::to_string(static_cast<std::int32_t>(v)) + ",";
    text += "}";
  }
  // Every ",}" becomes "}", and the leading "," goes.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ',' && i + 1 < text.size() && text[i + 1] == '}') continue;
    out += text[i];
  }
  if (!out.empty()) out.erase(0, 1);
  return out;
}

}  // namespace

// ---- writers ----

std::string SaveLinkForms::IntArrayToString(const std::vector<std::int32_t>& values) { return JoinNumbers(values); }

std::string SaveLinkForms::GlompTypeArrayToIntString(const std::vector<GlompType>& values) {
  return JoinNumbers(values);
}

std::string SaveLinkForms::twoDIntArrayToString(const Save::Grid<std::int32_t>& grid) { return GridText(grid); }

std::string SaveLinkForms::twoDGlompTypeArrayToString(const Save::Grid<GlompType>& grid) { return GridText(grid); }

// Without a precision, to_chars picks the shortest text that restores the same double. That needs
// at most 24 characters, so the buffer cannot run out.
std::string SaveLinkForms::RealToString(double value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return DropExponentPlus(std::string(text, written.ptr));
}

// Uses the float overload on purpose: 0.1f gives "0.1", while widening it to double first would
// give "0.10000000149011612".
std::string SaveLinkForms::SingleToString(float value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return DropExponentPlus(std::string(text, written.ptr));
}

std::string SaveLinkForms::SpriteToString(const SavedGlompSprite& s) {
  // Members in the record's order; each real in its own shortest text.
  std::string text = "{";
  auto member = [&text](const char* name, const std::string& value) {
    // The text holds just "{" before the first member, so that one gets no comma.
    if (text.size() > 1) text += ',';
    text += '"';
    text += name;
    text += "\":";
    text += value;
  };
  member("state", std::to_string(static_cast<std::int32_t>(s.state)));
  member("type", std::to_string(static_cast<std::int32_t>(s.type)));
  member("pose", std::to_string(s.pose));
  member("x", RealToString(s.x));
  member("y", RealToString(s.y));
  member("dx", RealToString(s.dx));
  member("dy", RealToString(s.dy));
  member("rotation", SingleToString(s.rotation));
  member("rotspeed", SingleToString(s.rotspeed));
  member("scale", SingleToString(s.scale));
  member("scalespeed", SingleToString(s.scalespeed));
  return text + "}";
}

// ---- text readers ----

bool SaveLinkForms::ParseInt32(std::string_view text, std::int32_t& out) { return ParseWhole(text, out); }

bool SaveLinkForms::ParseInt64(std::string_view text, std::int64_t& out) { return ParseWhole(text, out); }

bool SaveLinkForms::ParseDouble(std::string_view text, double& out) {
  double value = 0;
  // from_chars accepts "inf" and "nan", hence the separate finite test.
  if (!ParseWhole(text, value) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool SaveLinkForms::ParseSingle(std::string_view text, float& out) {
  float value = 0;
  if (!ParseWhole(text, value) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// Tries the text as a number first. A number outside the known kinds fails at once and is not
// tried as a name; names must match exactly, case included.
bool SaveLinkForms::ParseGlompType(std::string_view text, GlompType& out) {
  std::int32_t number = 0;
  if (ParseInt32(text, number)) {
    if (!Save::KindInRange(number)) return false;
    out = static_cast<GlompType>(number);
    return true;
  }
  for (const std::int32_t kind : {GLOMP_TOBB, GLOMP_VUG, GLOMP_ORLANTHE, GLOMP_TUMO, GLOMP_GLINT, GLOMP_WENDREL,
                                  GLOMP_PRONG, GLOMP_SKULL, GLOMP_EMPTY, GLOMP_ROWBUILDER, GLOMP_STONE,
                                  GLOMP_WILDCARD, GLOMP_EXPLO, GLOMP_ROBOT}) {
    if (GlompTypeName(kind) == text) {
      out = static_cast<GlompType>(kind);
      return true;
    }
  }
  return false;
}

// One bad piece refuses the whole list, and so does an empty one, as in "1,,2" or "1,2,". The
// output then stays as it was.
bool SaveLinkForms::isValidIntArray(std::string_view text, std::vector<std::int32_t>& out) {
  if (text.empty()) return false;
  std::vector<std::int32_t> values;
  for (const std::string_view piece : Split(text, ',')) {
    std::int32_t v = 0;
    if (!ParseInt32(piece, v)) return false;
    values.push_back(v);
  }
  out = std::move(values);
  return true;
}

std::optional<Save::Grid<std::int32_t>> SaveLinkForms::StringTo2DIntArray(std::string_view text) {
  // The groups are the pieces that a "{" opens; whatever lies between groups is skipped.
  std::vector<std::string_view> groups;
  std::size_t pos = 0;
  // A group ends at the next brace of either sort, or at the end of the text if it is never
  // closed.
  while ((pos = text.find('{', pos)) != std::string_view::npos) {
    const std::size_t start = pos + 1;
    const std::size_t end = text.find_first_of("{}", start);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    groups.push_back(text.substr(start, stop - start));
    // Resuming at the brace itself, not after it, lets a "{" that ended one group open the next.
    pos = stop;
  }
  // An outer pair of braces, as in "{{1,2},{3,4}}", makes the first group empty and is refused
  // here.
  if (groups.empty() || groups.front().empty()) return std::nullopt;
  const std::size_t side = Split(groups.front(), ',').size();
  // The limit is tested before the grid is allocated, so the text cannot ask for more than 19 by
  // 19 cells.
  if (side == 0 || side > static_cast<std::size_t>(Save::kGridSize)) return std::nullopt;

  // The grid is square and starts at 0, so groups that are missing at the end leave zeros.
  Save::Grid<std::int32_t> grid(side, std::vector<std::int32_t>(side, 0));
  std::size_t row = 0;
  for (const std::string_view group : groups) {
    if (row >= side) break;
    const std::vector<std::string_view> parts = Split(group, ',');
    // A short group uses up no place: "{1,2},{3},{4,5}" puts 4,5 at first index 1. Values beyond
    // the side are ignored.
    if (parts.size() < side) continue;
    for (std::size_t k = 0; k < side; ++k) {
      // An empty piece keeps the 0, so "{1,,3}" reads as 1, 0, 3, unlike in isValidIntArray.
      if (parts[k].empty()) continue;
      if (!ParseInt32(parts[k], grid[row][k])) return std::nullopt;
    }
    ++row;
  }
  return grid;
}

// ---- parameter readers ----

bool SaveLinkForms::UpdateIntPlayerDataFromDeeplink(const Params& p, const std::string& key, std::int32_t& out) {
  const std::string* v = Value(p, key);
  if (v == nullptr || !ParseInt32(*v, out)) {
    // ParseInt32 leaves its output alone on failure, so the caller's old value has to be cleared
    // here.
    out = 0;
    return false;
  }
  return true;
}

bool SaveLinkForms::UpdateLongPlayerDataFromDeeplink(const Params& p, const std::string& key, std::int64_t& out) {
  const std::string* v = Value(p, key);
  if (v == nullptr || !ParseInt64(*v, out)) {
    out = 0;
    return false;
  }
  return true;
}

// The result tells whether the text was readable, not the value: "false" returns true with the
// output false, while "1" returns false.
bool SaveLinkForms::UpdateBoolPlayerDataFromDeeplink(const Params& p, const std::string& key, bool& out) {
  out = false;
  const std::string* v = Value(p, key);
  if (v == nullptr) return false;
  std::string lower(*v);
  // Lower-casing accepts the "True" and "False" that BoolToString writes. The unsigned char
  // parameter matters, since tolower is undefined for negative values other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "true") {
    out = true;
    return true;
  }
  return lower == "false";
}

bool SaveLinkForms::UpdateFloatPlayerDataFromDeeplink(const Params& p, const std::string& key, float& out) {
  const std::string* v = Value(p, key);
  if (v == nullptr || !ParseSingle(*v, out)) {
    out = 0;
    return false;
  }
  return true;
}

bool SaveLinkForms::UpdateDoublePlayerDataFromDeeplink(const Params& p, const std::string& key, double& out) {
  const std::string* v = Value(p, key);
  if (v == nullptr || !ParseDouble(*v, out)) {
    out = 0;
    return false;
  }
  return true;
}

bool SaveLinkForms::UpdateStringPlayerDataFromDeeplink(const Params& p, const std::string& key, std::string& out) {
  const std::string* v = Value(p, key);
  out = v ? *v : std::string();
  // A key with an empty value still counts as present.
  return v != nullptr;
}

bool SaveLinkForms::UpdateIntArrayPlayerDataFromDeeplink(const Params& p, const std::string& key,
                                                         std::optional<std::vector<std::int32_t>>& out) {
  out.reset();
  const std::string* v = Value(p, key);
  std::vector<std::int32_t> values;
  if (v == nullptr || !isValidIntArray(*v, values)) return false;
  out = std::move(values);
  return true;
}

// Reads the list as integers first, so kinds must be numbers here; names are not accepted as they
// are in ParseGlompType.
bool SaveLinkForms::UpdateGlompTypeArrayPlayerDataFromDeeplink(const Params& p, const std::string& key,
                                                               std::optional<std::vector<GlompType>>& out) {
  out.reset();
  std::optional<std::vector<std::int32_t>> numbers;
  if (!UpdateIntArrayPlayerDataFromDeeplink(p, key, numbers)) return false;
  std::vector<GlompType> kinds;
  for (const std::int32_t n : *numbers) {
    // One unknown kind refuses the whole list, and the output stays absent because it is set only
    // after the loop.
    if (!Save::KindInRange(n)) return false;
    kinds.push_back(static_cast<GlompType>(n));
  }
  out = std::move(kinds);
  return true;
}

bool SaveLinkForms::UpdateInt2DArrayPlayerDataFromDeeplink(const Params& p, const std::string& key,
                                                           std::optional<Save::Grid<std::int32_t>>& out) {
  out.reset();
  const std::string* v = Value(p, key);
  if (v == nullptr) return false;
  out = StringTo2DIntArray(*v);
  return out.has_value();
}

bool SaveLinkForms::UpdateGlompType2DArrayPlayerDataFromDeeplink(const Params& p, const std::string& key,
                                                                 std::optional<Save::Grid<GlompType>>& out) {
  out.reset();
  std::optional<Save::Grid<std::int32_t>> numbers;
  if (!UpdateInt2DArrayPlayerDataFromDeeplink(p, key, numbers)) return false;
  Save::Grid<GlompType> kinds;
  for (const auto& column : *numbers) {
    std::vector<GlompType> cells;
    for (const std::int32_t n : column) {
      // Checked before the cast, so a grid holding one unknown kind is dropped whole.
      if (!Save::KindInRange(n)) return false;
      cells.push_back(static_cast<GlompType>(n));
    }
    kinds.push_back(std::move(cells));
  }
  out = std::move(kinds);
  return true;
}

bool SaveLinkForms::UpdateGlompTypePlayerDataFromDeeplink(const Params& p, const std::string& key, GlompType& out) {
  const std::string* v = Value(p, key);
  if (v == nullptr || !ParseGlompType(*v, out)) {
    // GLOMP_EMPTY is also a kind a link may carry, so only the return value tells failure from a
    // real empty.
    out = GLOMP_EMPTY;
    return false;
  }
  return true;
}

bool SaveLinkForms::UpdateSavedGlompSpritePlayerDataFromDeeplink(const Params& p, const std::string& key,
                                                                 std::optional<SavedGlompSprite>& out) {
  out.reset();
  const std::string* v = Value(p, key);
  if (v == nullptr) return false;
  const auto json = plat::ParseJson(*v);
  if (!json || !json->is_object()) return false;
  // Shared by the three lambdas below: once one member spoils it, it stays false and the snapshot
  // is refused at the end.
  bool ok = true;
  // A member that is absent reads as 0; one of the wrong kind spoils the snapshot.
  auto integer = [&](const char* name) {
    if (!json->contains(name)) return std::int32_t{0};
    const auto n = plat::JsonGetInt32(*json, name);
    ok = ok && n.has_value();
    return n.value_or(0);
  };
  auto real = [&](const char* name) {
    if (!json->contains(name)) return 0.0;
    const auto n = plat::JsonGetDouble(*json, name);
    ok = ok && n.has_value();
    return n.value_or(0.0);
  };
  auto single = [&](const char* name) {
    const double d = real(name);
    // Written as a negated "<=" so that NaN fails too. A value beyond the float range, such as
    // 1e300, must not reach the cast, whose result would be undefined.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) ok = false;
    return ok ? static_cast<float>(d) : 0.0f;
  };
  SavedGlompSprite s;
  // State and type are cast unchecked here; SpriteInRange judges them once all members are read.
  s.state = static_cast<GlompState>(integer("state"));
  s.type = static_cast<GlompType>(integer("type"));
  s.pose = integer("pose");
  s.x = real("x");
  s.y = real("y");
  s.dx = real("dx");
  s.dy = real("dy");
  s.rotation = single("rotation");
  s.rotspeed = single("rotspeed");
  s.scale = single("scale");
  s.scalespeed = single("scalespeed");
  if (!ok || !Save::SpriteInRange(s)) return false;
  // Assigned only after every check, so a refused snapshot leaves the output absent.
  out = s;
  return true;
}
