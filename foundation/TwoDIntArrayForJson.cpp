/*
 * Carries an int table through JSON as a flat list with its two sizes, since the list alone cannot
 * tell a 2 by 3 table from a 3 by 2 one.
 */
#include "foundation/TwoDIntArrayForJson.h"

#include "foundation/SerializableDictionary.h"
#include "foundation/TwoDArraysForJson.h"

// h comes from the first column, as in the flattening, so the list holds exactly w * h entries:
// {{1, 2}, {3}} gives w = 2, h = 2 and [1, 3, 2, 0].
TwoDIntArrayForJson::TwoDIntArrayForJson(const std::vector<std::vector<std::int32_t>>& table)
    : w(static_cast<std::int32_t>(table.size())),
      h(table.empty() ? 0 : static_cast<std::int32_t>(table[0].size())),
      intArray1D(TwoDArraysForJson::TwoDToOneDIntArray(table)) {}

std::optional<std::vector<std::vector<std::int32_t>>> TwoDIntArrayForJson::intArray2D() const {
  return TwoDArraysForJson::OneDToTwoDIntArray(intArray1D, w, h);
}

nlohmann::ordered_json TwoDIntArrayForJson::ToJsonValue() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["w"] = w;
  j["h"] = h;
  j["intArray1D"] = intArray1D;
  return j;
}

std::string TwoDIntArrayForJson::ToJson() const { return json_record::Dump(ToJsonValue()); }

std::optional<TwoDIntArrayForJson> TwoDIntArrayForJson::FromJsonValue(const nlohmann::ordered_json& j,
                                                                          std::string* error) {
  if (!j.is_object()) {
    json_record::SetError(error, "the table is not a JSON object");
    return std::nullopt;
  }
  TwoDIntArrayForJson r;
  // The sizes are not compared with the list here: w = 2, h = 2 with three entries still yields a
  // record, and intArray2D then returns none.
  if (!json_record::ReadMember(j, "w", r.w, error) || !json_record::ReadMember(j, "h", r.h, error) ||
      !json_record::ReadList(j, "intArray1D", r.intArray1D, error))
    return std::nullopt;
  return r;
}

std::optional<TwoDIntArrayForJson> TwoDIntArrayForJson::FromJson(std::string_view text, std::string* error) {
  auto j = json_record::ParseObject(text, error);
  if (!j) return std::nullopt;
  return FromJsonValue(*j, error);
}
