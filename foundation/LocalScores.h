#pragma once
// A flat snapshot of the local high-score tables, as the backend keeps it for the player:
// the entry of difficulty row d and rank r sits at index r * 15 + d, so the first 15
// elements are the best score of every row, the next 15 the second best, and so on.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class LocalScores {
 public:
  // Reads both tables from PlayerData.
  LocalScores();

  std::vector<std::int32_t> highScores;
  std::vector<std::string> scorenames;

  // {"highScores":[...],"scorenames":[...]}
  nlohmann::ordered_json ToJson() const;
  std::string ToJsonText() const;
};
