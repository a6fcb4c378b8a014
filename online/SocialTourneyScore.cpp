/*
 * Builds a player's score entry in two steps: Init takes the ids from PlayerData and ToJson writes
 * them out, with the score held as text.
 */
#include "online/SocialTourneyScore.h"

#include "foundation/PlayerData.h"

void SocialTourneyScore::Init(std::int32_t gameScore, const std::string& gameServicesName) {
  user_id = PlayerData::userId();
  FirebaseAuthUserId = PlayerData::FirebaseAuthUserId();
  user = PlayerData::OnlyLocalHighScore() || gameServicesName.empty() ? "namePlaceholder" : gameServicesName;
  score = std::to_string(gameScore);
}

// An ordered_json keeps insertion order, so these assignments fix the order of the members.
nlohmann::ordered_json SocialTourneyScore::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["user_id"] = user_id;
  j["FirebaseAuthUserId"] = FirebaseAuthUserId;
  j["user"] = user;
  j["score"] = score;
  return j;
}
