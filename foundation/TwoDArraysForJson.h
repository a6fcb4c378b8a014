#pragma once
// Flat forms of 2-D tables for JSON records. A table is indexed [x][y]: the outer vector is
// the first dimension (its length is w), every inner vector the second (length h). The flat
// form runs x fastest: flat[y * w + x] = table[x][y].
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TwoDArraysForJson {
 public:
  TwoDArraysForJson() = default;

  // A ragged table is read as rectangular with h taken from its first column; missing cells
  // flatten to the element's default value.
  static std::vector<std::string> TwoDToOneDStringArray(const std::vector<std::vector<std::string>>& table);
  static std::vector<std::int32_t> TwoDToOneDIntArray(const std::vector<std::vector<std::int32_t>>& table);

  // None when w or h is negative or the flat array holds fewer than w * h entries; entries
  // beyond w * h are ignored. A 0-high table may have at most 4096 columns.
  static std::optional<std::vector<std::vector<std::string>>> OneDToTwoDStringArray(
      const std::vector<std::string>& flat, std::int32_t w, std::int32_t h);
  static std::optional<std::vector<std::vector<std::int32_t>>> OneDToTwoDIntArray(
      const std::vector<std::int32_t>& flat, std::int32_t w, std::int32_t h);
};
