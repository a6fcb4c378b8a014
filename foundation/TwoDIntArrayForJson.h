#pragma once
// JSON record form of a 2-D table: {"w":..,"h":..,"intArray1D":[..]} with the x index running fastest.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class TwoDIntArrayForJson {
 public:
  std::int32_t w = 0;
  std::int32_t h = 0;
  std::vector<std::int32_t> intArray1D;

  TwoDIntArrayForJson() = default;
  // table[x][y]; w is the number of columns x, h the length of the first column.
  explicit TwoDIntArrayForJson(const std::vector<std::vector<std::int32_t>>& table);

  // A new table on every read; none when intArray1D is shorter than w * h (or w, h are unusable).
  std::optional<std::vector<std::vector<std::int32_t>>> intArray2D() const;

  nlohmann::ordered_json ToJsonValue() const;
  std::string ToJson() const;
  // None, with the reason in *error, when the value is not such a record.
  static std::optional<TwoDIntArrayForJson> FromJsonValue(const nlohmann::ordered_json& j,
                                                             std::string* error = nullptr);
  static std::optional<TwoDIntArrayForJson> FromJson(std::string_view text, std::string* error = nullptr);

  friend bool operator==(const TwoDIntArrayForJson&, const TwoDIntArrayForJson&) = default;
};
