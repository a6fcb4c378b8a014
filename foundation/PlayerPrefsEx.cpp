/*
 * Gives typed access to the platform's preference store. Integers, floats and strings go straight
 * to the store and booleans become integers, while 64-bit numbers, dates and arrays are turned
 * into text. Arrays are joined with cDelimiter by the pack overloads and split again by the
 * matching unpack methods. Number parsing does not report errors: text that cannot be read gives
 * zero.
 */
#include "foundation/PlayerPrefsEx.h"

#include <cmath>
#include <limits>

#include "platform/core/Format.h"
#include "platform/core/PreferenceStore.h"

namespace {

plat::PreferenceStore& Store() { return plat::GetPreferenceStore(); }

// Empty text is an empty array; otherwise n separators give n+1 parts, empty ones kept.
std::vector<std::string_view> Split(std::string_view text) {
  // The parts are views into the caller's text, so that text must outlive them.
  std::vector<std::string_view> parts;
  // Without this check the loop would return one empty part, and a saved empty integer array would
  // come back as {0}.
  if (text.empty()) return parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = text.find(PlayerPrefsEx::cDelimiter, start);
    if (bar == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, bar - start));
    // After a trailing delimiter, start equals the text's length. The next search fails and substr
    // still yields a valid empty part, so the last empty element is kept.
    start = bar + 1;
  }
}

template <typename T, typename ToText>
std::string Join(const std::vector<T>& values, ToText toText) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The delimiter goes before every element but the first. A trailing one would make Split
    // return an extra element.
    if (i != 0) out += PlayerPrefsEx::cDelimiter;
    out += toText(values[i]);
  }
  return out;
}

// Folds only ASCII letters, so the result does not depend on the locale. The length check also
// keeps the index within b.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

}  // namespace

bool PlayerPrefsEx::HasKey(const std::string& key) { return Store().HasKey(key); }

// Any positive number is true; zero and negative numbers are false.
bool PlayerPrefsEx::GetBool(const std::string& key) { return Store().GetInt(key) > 0; }
void PlayerPrefsEx::SetBool(const std::string& key, bool value) { Store().SetInt(key, value ? 1 : 0); }

std::int32_t PlayerPrefsEx::GetInt(const std::string& key) { return Store().GetInt(key); }
void PlayerPrefsEx::SetInt(const std::string& key, std::int32_t value) { Store().SetInt(key, value); }

float PlayerPrefsEx::GetFloat(const std::string& key) { return Store().GetFloat(key); }
void PlayerPrefsEx::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }

std::string PlayerPrefsEx::GetString(const std::string& key) { return Store().GetString(key); }
void PlayerPrefsEx::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }

std::int64_t PlayerPrefsEx::GetLong(const std::string& key) {
  std::int64_t v = 0;
  // Unreadable text gives 0, which callers cannot tell from a stored 0.
  return plat::ParseInt64(Store().GetString(key), v) ? v : 0;
}
void PlayerPrefsEx::SetLong(const std::string& key, std::int64_t value) { Store().SetString(key, plat::ToText(value)); }

plat::Ticks PlayerPrefsEx::toDateTime(std::string_view text) {
  std::int64_t v = 0;
  if (!plat::ParseInt64(text, v)) return 0;
  // Values outside 0 to kMaxTicks become 0, so a stored -1 reads as 0 just like unreadable text.
  return (v >= 0 && v <= plat::kMaxTicks) ? v : 0;
}

plat::Ticks PlayerPrefsEx::GetDateTime(const std::string& key) { return toDateTime(Store().GetString(key)); }
// Writes without a range check; a value beyond the limits is stored but reads back as 0 through
// toDateTime.
void PlayerPrefsEx::SetDateTime(const std::string& key, plat::Ticks value) {
  Store().SetString(key, plat::ToText(static_cast<std::int64_t>(value)));
}

std::string PlayerPrefsEx::pack(const std::vector<std::int32_t>& value) {
  return Join(value, [](std::int32_t v) { return plat::ToText(static_cast<std::int64_t>(v)); });
}
std::string PlayerPrefsEx::pack(const std::vector<float>& value) {
  return Join(value, [](float v) { return plat::ToText(v); });
}
std::string PlayerPrefsEx::pack(const std::vector<bool>& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (i != 0) out += cDelimiter;
    // unpackBoolArray depends on the word "true" but ignores its case, so these capitalised forms
    // read back correctly.
    out += value[i] ? "True" : "False";
  }
  return out;
}
std::string PlayerPrefsEx::pack(const std::vector<std::string>& value) {
  // Elements are written unescaped, so a string must not contain cDelimiter or it comes back as
  // several. A vector holding one empty string packs to empty text and reads back with no
  // elements. The explicit return type avoids copying each string.
  return Join(value, [](const std::string& v) -> const std::string& { return v; });
}

std::vector<std::int32_t> PlayerPrefsEx::unpackIntArray(std::string_view text) {
  std::vector<std::int32_t> out;
  for (auto part : Split(text)) {
    std::int32_t v = 0;
    // A bad part becomes 0 instead of being dropped, so later elements keep their index: parts 5,
    // x and 7 give {5, 0, 7}.
    out.push_back(plat::ParseInt32(part, v) ? v : 0);
  }
  return out;
}

// Text that does not parse gives 0. A value such as -1e300 becomes negative infinity, while NaN
// and infinities skip the range test and are cast directly.
float PlayerPrefsEx::toFloat(std::string_view part) {
  double d = 0;
  if (!plat::ParseDouble(part, d)) return 0.0f;
  // Narrowing a finite double beyond the float range is undefined; keep it as infinity.
  if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
    return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(d);
}

std::vector<float> PlayerPrefsEx::unpackFloatArray(std::string_view text) {
  std::vector<float> out;
  for (auto part : Split(text)) out.push_back(toFloat(part));
  return out;
}

std::vector<bool> PlayerPrefsEx::unpackBoolArray(std::string_view text) {
  std::vector<bool> out;
  // Trimmed, case-blind comparison: " TRUE " is true, but "1" and an empty part are false.
  for (auto part : Split(text)) out.push_back(EqualsNoCase(Trim(part), "true"));
  return out;
}

std::vector<std::string> PlayerPrefsEx::unpackStringArray(std::string_view text) {
  std::vector<std::string> out;
  // Copies each view into its own string, so the result stays valid after the source text is gone.
  for (auto part : Split(text)) out.emplace_back(part);
  return out;
}

// The string returned by the store lives until the whole expression ends, long enough for the
// views Split makes into it.
std::vector<std::int32_t> PlayerPrefsEx::GetIntArray(const std::string& key) { return unpackIntArray(Store().GetString(key)); }
void PlayerPrefsEx::SetIntArray(const std::string& key, const std::vector<std::int32_t>& value) { Store().SetString(key, pack(value)); }

std::vector<float> PlayerPrefsEx::GetFloatArray(const std::string& key) { return unpackFloatArray(Store().GetString(key)); }
void PlayerPrefsEx::SetFloatArray(const std::string& key, const std::vector<float>& value) { Store().SetString(key, pack(value)); }

std::vector<bool> PlayerPrefsEx::GetBoolArray(const std::string& key) { return unpackBoolArray(Store().GetString(key)); }
void PlayerPrefsEx::SetBoolArray(const std::string& key, const std::vector<bool>& value) { Store().SetString(key, pack(value)); }

std::vector<std::string> PlayerPrefsEx::GetStringArray(const std::string& key) { return unpackStringArray(Store().GetString(key)); }
void PlayerPrefsEx::SetStringArray(const std::string& key, const std::vector<std::string>& value) { Store().SetString(key, pack(value)); }
