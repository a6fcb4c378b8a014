#pragma once
// nlohmann::json without exceptions escaping: parsing gives nullopt for bad text, dumping
// replaces invalid UTF-8, and the typed getters give nullopt for a missing member, a wrong
// kind or an out-of-range number.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

std::optional<nlohmann::ordered_json> ParseJson(std::string_view text);
// Member order kept as written; indent < 0 gives one line.
std::string DumpJson(const nlohmann::ordered_json& value, int indent = -1);
std::string DumpJson(const nlohmann::json& value, int indent = -1);

namespace json_detail {
template <class J>
const J* Member(const J& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}
template <class Int, class J>
std::optional<Int> IntegerOf(const J& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.template get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return std::nullopt;
    return static_cast<Int>(u);
  }
  if (v.is_number_integer()) {
    const auto i = v.template get<std::int64_t>();
    if (i < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
        i > static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
      return std::nullopt;
    return static_cast<Int>(i);
  }
  return std::nullopt;
}
}  // namespace json_detail

// Whole numbers only (1.0 written as a real is refused), within the type's range.
template <class J>
std::optional<std::int32_t> JsonGetInt32(const J& object, std::string_view key) {
  const J* v = json_detail::Member(object, key);
  return v ? json_detail::IntegerOf<std::int32_t>(*v) : std::nullopt;
}
template <class J>
std::optional<std::int64_t> JsonGetInt64(const J& object, std::string_view key) {
  const J* v = json_detail::Member(object, key);
  return v ? json_detail::IntegerOf<std::int64_t>(*v) : std::nullopt;
}
// Any number.
template <class J>
std::optional<double> JsonGetDouble(const J& object, std::string_view key) {
  const J* v = json_detail::Member(object, key);
  if (!v || !v->is_number()) return std::nullopt;
  return v->template get<double>();
}
template <class J>
std::optional<std::string> JsonGetString(const J& object, std::string_view key) {
  const J* v = json_detail::Member(object, key);
  if (!v || !v->is_string()) return std::nullopt;
  return v->template get<std::string>();
}
template <class J>
std::optional<bool> JsonGetBool(const J& object, std::string_view key) {
  const J* v = json_detail::Member(object, key);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->template get<bool>();
}

}  // namespace plat
