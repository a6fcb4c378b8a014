#pragma once
// A tournament best kept under "tourney_scores/{difficulty}/{uid}".
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class SocialTourneyScore {
 public:
  std::string user_id, FirebaseAuthUserId, user, score;

  // The player's ids, its name on the game services ("namePlaceholder" when it plays with
  // local high scores only or none is known) and the score in decimal digits.
  void Init(std::int32_t gameScore, const std::string& gameServicesName);
  nlohmann::ordered_json ToJson() const;
};
