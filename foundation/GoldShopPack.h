#pragma once
// One bundle offer: a name, the amounts it grants by item key, and the catalogue product
// that sells it. Its JSON form is {"PackName":..., "Amounts":{"keys":[...],"values":[...]},
// "ProductID":...}.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/DictionaryOfStringAndInt.h"

class GoldShopPack {
 public:
  std::string PackName;
  DictionaryOfStringAndInt Amounts;
  std::string ProductID;

  GoldShopPack() = default;
  // The six amounts go under "gold", "token", "mulligan", "stone", "wildcard", "row_builder",
  // in this order.
  GoldShopPack(std::string packName, std::int32_t gold, std::int32_t token, std::int32_t mulligan, std::int32_t stone,
               std::int32_t wildcard, std::int32_t rowBuilder, std::string productId);

  nlohmann::ordered_json ToJsonValue() const;
  std::string ToJson() const;

  // The record a JSON text describes, taken as it stands: members it lacks stay empty and no
  // amount is checked. None, with the reason, when the text is not JSON, is not an object,
  // or has a member of the wrong kind or unequal amount lists.
  static std::optional<GoldShopPack> FromJson(std::string_view text, std::string* error = nullptr);

  friend bool operator==(const GoldShopPack& a, const GoldShopPack& b) {
    return a.PackName == b.PackName && a.Amounts == b.Amounts && a.ProductID == b.ProductID;
  }
};
