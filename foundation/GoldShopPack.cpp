/*
 * Builds a shop bundle from fixed amounts and converts it to and from JSON. Writing nests the
 * amounts' own JSON form inside the pack's, and reading hands that part back to the same
 * dictionary type. Reading stops at the first bad member and returns no pack.
 */
#include "foundation/GoldShopPack.h"

#include <utility>

GoldShopPack::GoldShopPack(std::string packName, std::int32_t gold, std::int32_t token, std::int32_t mulligan,
                           std::int32_t stone, std::int32_t wildcard, std::int32_t rowBuilder, std::string productId)
    : PackName(std::move(packName)), ProductID(std::move(productId)) {
  Amounts.Add("gold", gold);
  Amounts.Add("token", token);
  Amounts.Add("mulligan", mulligan);
  Amounts.Add("stone", stone);
  Amounts.Add("wildcard", wildcard);
  Amounts.Add("row_builder", rowBuilder);
}

nlohmann::ordered_json GoldShopPack::ToJsonValue() const {
  // The ordered object keeps members in the order they are added, so the output text is stable.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["PackName"] = PackName;
  j["Amounts"] = Amounts.ToJsonValue();
  j["ProductID"] = ProductID;
  return j;
}

std::string GoldShopPack::ToJson() const { return json_record::Dump(ToJsonValue()); }

std::optional<GoldShopPack> GoldShopPack::FromJson(std::string_view text, std::string* error) {
  const auto j = json_record::ParseObject(text, error);
  if (!j) return std::nullopt;
  // Filled locally, so a failure midway never hands the caller a partly read pack.
  GoldShopPack pack;
  if (!json_record::ReadMember(*j, "PackName", pack.PackName, error)) return std::nullopt;
  if (!json_record::ReadMember(*j, "ProductID", pack.ProductID, error)) return std::nullopt;
  // An absent or null member leaves the amounts empty; anything else must be accepted by the
  // dictionary.
  if (const auto it = j->find("Amounts"); it != j->end() && !it->is_null()) {
    if (!pack.Amounts.ReadJsonValue(*it, error)) return std::nullopt;
  }
  return pack;
}
