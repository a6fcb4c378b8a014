/*
 * Turns numbers into text and back, and fills composite format strings. FormatList copies plain
 * text, splits each placeholder into index, width and format spec, and has FormatArg::Render write
 * the chosen argument, which it then pads. Render hands numbers to ToText, Fixed or Grouped by the
 * first letter of the spec. The parsing functions share NumberBody for trimming and also read the
 * index and width of a placeholder.
 */
#include "platform/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace plat {
namespace {

std::string_view Trim(std::string_view s) {
  auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && ws(s.front())) s.remove_prefix(1);
  while (!s.empty() && ws(s.back())) s.remove_suffix(1);
  return s;
}

// Reads the digits after the letter: "D2" gives 2, while "D", "D2x" or a number above 99 gives the
// fallback.
int SpecPrecision(std::string_view spec, int fallback) {
  if (spec.size() <= 1) return fallback;
  int p = 0;
  auto r = std::from_chars(spec.data() + 1, spec.data() + spec.size(), p);
  if (r.ec != std::errc() || r.ptr != spec.data() + spec.size() || p < 0 || p > 99) return fallback;
  return p;
}

std::string Fixed(double v, int precision) {
  // Large enough for the longest result: a sign, 309 digits, a point, 99 decimals and the NUL make
  // 411 bytes.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", precision, v);
  return buf;
}

std::string Grouped(double v, int precision) {
  std::string s = Fixed(v, precision);
  bool neg = !s.empty() && s[0] == '-';
  std::string digits = neg ? s.substr(1) : s;
  auto dot = digits.find('.');
  std::string whole = digits.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : digits.substr(dot);
  std::string out;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A comma goes where the count of digits left is a multiple of three: "1234567" has six left
    // at i = 1 and three at i = 4, giving "1,234,567".
    if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  return (neg ? "-" : "") + out + frac;
}

}  // namespace

std::string ToText(std::int64_t v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string ToText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Not sent through the double overload: 0.1f is "0.1" as a float but would become
// "0.10000000149011612" as a double.
std::string ToText(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

namespace {

// The number's text without the white space around it and without one leading "+"; false
// when nothing is left or a second sign follows ("+-1" is not a number, though from_chars
// would read the "-1" after the "+").
bool NumberBody(std::string_view& text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
  }
  return !text.empty();
}

}  // namespace

bool ParseInt64(std::string_view text, std::int64_t& out) {
  if (!NumberBody(text)) return false;
  std::int64_t v = 0;
  // from_chars stops at the first character it cannot use, so the end is checked too and "12a"
  // fails. out is written only on success.
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool ParseInt32(std::string_view text, std::int32_t& out) {
  std::int64_t v = 0;
  if (!ParseInt64(text, v)) return false;
  // 3000000000 fits 64 bits but not 32, so it is refused here rather than cut by the cast.
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

bool ParseDouble(std::string_view text, double& out) {
  if (!NumberBody(text)) return false;
  double v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

std::string FormatArg::Render(std::string_view spec) const {
  const char kind = spec.empty() ? '\0' : spec[0];
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  if (auto* i = std::get_if<std::int64_t>(&value_)) {
    switch (kind) {
      case 'D': case 'd': {
        std::string digits = ToText(*i);
        bool neg = *i < 0;
        // The sign is cut from the text, not removed by negating the value, since the smallest
        // 64-bit integer has no positive counterpart. With D3, -5 becomes "5", "005" and then
        // "-005".
        if (neg) digits.erase(0, 1);
        int width = SpecPrecision(spec, 0);
        while (static_cast<int>(digits.size()) < width) digits.insert(0, 1, '0');
        return (neg ? "-" : "") + digits;
      }
      case 'X': case 'x': {
        char buf[32];
        // The unsigned cast writes a negative value in two's complement: -1 gives sixteen F
        // digits.
        std::snprintf(buf, sizeof buf, kind == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(*i));
        std::string s = buf;
        int width = SpecPrecision(spec, 0);
        while (static_cast<int>(s.size()) < width) s.insert(0, 1, '0');
        return s;
      }
      case 'F': case 'f': return Fixed(static_cast<double>(*i), SpecPrecision(spec, 2));
      case 'N': case 'n': return Grouped(static_cast<double>(*i), SpecPrecision(spec, 2));
      default: return ToText(*i);
    }
  }
  const double d = std::get<double>(value_);
  switch (kind) {
    case 'F': case 'f': return Fixed(d, SpecPrecision(spec, 2));
    case 'N': case 'n': return Grouped(d, SpecPrecision(spec, 2));
    case 'D': case 'd': return ToText(static_cast<std::int64_t>(d));
    // The constructor widened a float to double without loss; narrowing it back yields the float's
    // short text.
    default: return single_ ? ToText(static_cast<float>(d)) : ToText(d);
  }
}

std::string FormatList(std::string_view format, std::initializer_list<FormatArg> args) {
  std::vector<const FormatArg*> list;
  for (auto& a : args) list.push_back(&a);
  std::string out;
  out.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    const auto close = format.find('}', i);
    if (close == std::string_view::npos) {
      out.append(format.substr(i));
      break;
    }
    std::string_view body = format.substr(i + 1, close - i - 1);
    std::string_view spec;
    // The spec is cut off first, so a comma inside it is not taken for a width: "{0,6:f2}" gives
    // spec "f2", then width 6 and index 0.
    if (auto colon = body.find(':'); colon != std::string_view::npos) {
      spec = body.substr(colon + 1);
      body = body.substr(0, colon);
    }
    int align = 0;
    if (auto comma = body.find(','); comma != std::string_view::npos) {
      std::int32_t a = 0;
      if (ParseInt32(body.substr(comma + 1), a)) align = a;
      body = body.substr(0, comma);
    }
    std::int32_t index = -1;
    if (!ParseInt32(body, index) || index < 0 || static_cast<std::size_t>(index) >= list.size()) {
      out.append(format.substr(i, close - i + 1));
      i = close;
      continue;
    }
    std::string text = list[static_cast<std::size_t>(index)]->Render(spec);
    // A positive width pads in front and a negative one behind: 1.5 in "{0,6:f2}" is "1.50" with
    // two spaces before it. Longer text is not cut.
    const std::size_t width = static_cast<std::size_t>(align < 0 ? -align : align);
    if (text.size() < width) {
      if (align > 0) text.insert(0, width - text.size(), ' ');
      else text.append(width - text.size(), ' ');
    }
    out += text;
    i = close;
  }
  return out;
}

}  // namespace plat
