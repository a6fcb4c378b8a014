/*
 * Copies the player's two score tables into flat arrays on construction and writes them as JSON.
 */
#include "foundation/LocalScores.h"

#include "foundation/PlayerData.h"
#include "foundation/TwoDArraysForJson.h"
#include "platform/core/Json.h"

// The copies are taken once, so a later score change needs a new object to show up.
LocalScores::LocalScores()
    : highScores(TwoDArraysForJson::TwoDToOneDIntArray(PlayerData::HighScore())),
      scorenames(TwoDArraysForJson::TwoDToOneDStringArray(PlayerData::scoreName())) {}

nlohmann::ordered_json LocalScores::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["highScores"] = highScores;
  j["scorenames"] = scorenames;
  return j;
}

std::string LocalScores::ToJsonText() const { return plat::DumpJson(ToJson()); }
