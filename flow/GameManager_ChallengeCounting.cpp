// Progress of the current difficulty's collection challenge, counted by the board in play
// (matches, falls, wins) and by the set-up of a new game (games started).
#include <algorithm>
#include <cstdint>

#include "flow/GameManager.h"
#include "flow/Prefs.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"

bool GameManager::GlompChallengeCounting() const {
  return GlompSpace::RemoteConfigSettings::instance().EnableGlompChallenges() && Prefs::GlompChallengeIsActiveAndNotExpired();
}

GlompChallengeType GameManager::CurrentGlompChallengeType() const { return Prefs::glompChallengeType; }

void GameManager::AddGlompChallengeAmount(int amount) {
  // Held to the 32-bit range: a long run of counting never wraps to a negative amount.
  const std::int64_t sum = static_cast<std::int64_t>(Prefs::GlompChallengeAmountCollected) + amount;
  Prefs::GlompChallengeAmountCollected = static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
  PlayerData::GlompChallengeAmountCollectedSet(PlayerData::difficulty(), Prefs::GlompChallengeAmountCollected);
}

void GameManager::RefreshDifficultyLock() { Prefs::UpdateIsDifficultyLocked(); }

void GameManager::CountChallengeGameStarted(Difficulty diff) {
  if (!GlompSpace::RemoteConfigSettings::instance().EnableGlompChallenges() || !PlayerData::GlompChallengeIsActiveGet(diff))
    return;
  Prefs::SetGlompChallengeIsActive(true);
  Prefs::glompChallengeType = PlayerData::GlompChallengeTypeGet(diff);
  Prefs::GlompChallengeAmountCollected = PlayerData::GlompChallengeAmountCollectedGet(diff);
  if (Prefs::glompChallengeType == GlompChallengeType::GAMES) AddGlompChallengeAmount(1);
}
