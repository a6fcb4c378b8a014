/*
 * Keeps a text table as a flat list with its width and height, converts that record to and from
 * JSON, and rebuilds the table only on request.
 */
#include "foundation/TwoDStringArrayForJson.h"

#include "foundation/SerializableDictionary.h"
#include "foundation/TwoDArraysForJson.h"

// A first column shorter than the others cuts them: {{"a"}, {"b", "c"}} gives h = 1 and the list
// ["a", "b"], so "c" is lost.
TwoDStringArrayForJson::TwoDStringArrayForJson(const std::vector<std::vector<std::string>>& table)
    : w(static_cast<std::int32_t>(table.size())),
      h(table.empty() ? 0 : static_cast<std::int32_t>(table[0].size())),
      stringArray1D(TwoDArraysForJson::TwoDToOneDStringArray(table)) {}

// The fields are public and may disagree, so the sizes are checked against the list on each call.
std::optional<std::vector<std::vector<std::string>>> TwoDStringArrayForJson::stringArray2D() const {
  return TwoDArraysForJson::OneDToTwoDStringArray(stringArray1D, w, h);
}

nlohmann::ordered_json TwoDStringArrayForJson::ToJsonValue() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  // ordered_json keeps insertion order, so these assignments fix the order of the keys.
  j["w"] = w;
  j["h"] = h;
  j["stringArray1D"] = stringArray1D;
  return j;
}

std::string TwoDStringArrayForJson::ToJson() const { return json_record::Dump(ToJsonValue()); }

std::optional<TwoDStringArrayForJson> TwoDStringArrayForJson::FromJsonValue(const nlohmann::ordered_json& j,
                                                                          std::string* error) {
  if (!j.is_object()) {
    json_record::SetError(error, "the table is not a JSON object");
    return std::nullopt;
  }
  TwoDStringArrayForJson r;
  // Reading stops at the first member that fails, and the partly filled r is dropped.
  if (!json_record::ReadMember(j, "w", r.w, error) || !json_record::ReadMember(j, "h", r.h, error) ||
      !json_record::ReadList(j, "stringArray1D", r.stringArray1D, error))
    return std::nullopt;
  return r;
}

std::optional<TwoDStringArrayForJson> TwoDStringArrayForJson::FromJson(std::string_view text, std::string* error) {
  auto j = json_record::ParseObject(text, error);
  if (!j) return std::nullopt;
  return FromJsonValue(*j, error);
}
