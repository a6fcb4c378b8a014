#include "platform/core/Json.h"

namespace plat {

std::optional<nlohmann::ordered_json> ParseJson(std::string_view text) {
  try {
    auto value = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    // Not expected with exceptions off, but nothing may escape a parse of outside text.
    return std::nullopt;
  }
}

namespace {
template <class J>
std::string Dump(const J& value, int indent) {
  try {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::exception&) {
    return "null";
  }
}
}  // namespace

std::string DumpJson(const nlohmann::ordered_json& value, int indent) { return Dump(value, indent); }
std::string DumpJson(const nlohmann::json& value, int indent) { return Dump(value, indent); }

}  // namespace plat
