#pragma once
// .NET-style composite formatting for the game's texts: "{0}", "{1:D2}", "{0,6:f2}",
// "{{" and "}}". Numbers are written locale-free.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace plat {

class FormatArg {
 public:
  template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
  FormatArg(T v) : value_(static_cast<std::int64_t>(v)) {}  // NOLINT
  template <typename T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
  FormatArg(T v) : value_(static_cast<std::int64_t>(v)) {}  // NOLINT
  FormatArg(bool v) : value_(std::string(v ? "True" : "False")) {}  // NOLINT
  FormatArg(double v) : value_(v) {}                                 // NOLINT
  FormatArg(float v) : value_(static_cast<double>(v)), single_(true) {}  // NOLINT
  FormatArg(const char* v) : value_(std::string(v ? v : "")) {}     // NOLINT
  FormatArg(std::string v) : value_(std::move(v)) {}                 // NOLINT
  FormatArg(std::string_view v) : value_(std::string(v)) {}          // NOLINT

  // Writes the argument with a .NET format string ("", "D2", "F2", "N0", "X", ...).
  std::string Render(std::string_view spec) const;

 private:
  std::variant<std::int64_t, double, std::string> value_;
  bool single_ = false;
};

// Placeholders whose index has no argument are left as they stand.
std::string FormatList(std::string_view format, std::initializer_list<FormatArg> args);

template <typename... A>
std::string Format(std::string_view format, const A&... args) {
  return FormatList(format, {FormatArg(args)...});
}

// Locale-free number text.
std::string ToText(std::int64_t v);
// Shortest text that reads back as the same value ("0.5", "1E+20" style is not used).
std::string ToText(double v);
std::string ToText(float v);
// Whole text must be a number; white space around it and a leading sign are allowed.
bool ParseInt64(std::string_view text, std::int64_t& out);
bool ParseInt32(std::string_view text, std::int32_t& out);
bool ParseDouble(std::string_view text, double& out);

}  // namespace plat
