// Collection challenges: applying the challenge table read from the backend to each
// difficulty's stored challenge, ending challenges, and opening a completed challenge's
// reward for the popup queue.
#include <random>

#include "flow/GameManager.h"
#include "flow/Prefs.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/GlompUtilities.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "online/FireBaseRealTimeDatabaseManager.h"
#include "online/GlompChallenge.h"
#include "online/UrlCryptography.h"

const std::array<Difficulty, 8> GameManager::kChallengeDifficulties = {
    DIFF_CHILD, DIFF_EASY, DIFF_MEDIUM, DIFF_HARD, DIFF_EVIL, DIFF_PUZZLE, DIFF_JOURNEY, DIFF_ARMAGEDDON};

namespace {

plat::Ticks Today() { return plat::DateOnly(plat::GetClock().UtcNow()); }

// One of the seven character types, from the platform's randomness rather than the seeded
// game stream, so that taking a challenge on never changes the boards that follow.
GlompChallengeType RandomCharacter() {
  static std::mt19937 engine{std::random_device{}()};
  std::uniform_int_distribution<int> pick(static_cast<int>(GlompChallengeType::TOBB),
                                          static_cast<int>(GlompChallengeType::PRONG));
  return static_cast<GlompChallengeType>(pick(engine));
}

void TakeOn(Difficulty d, const GlompChallenge& c, plat::Ticks endDate) {
  const std::string id = c.Id();
  if (PlayerData::GlompChallengeLastIdGet(d) != id) {
    PlayerData::GlompChallengeAmountCollectedSet(d, 0);
    PlayerData::GlompChallengeLastIdSet(d, id);
    const GlompChallengeType type =
        c.glompChallengeType == GlompChallengeType::RANDOM_GLOMP ? RandomCharacter() : c.glompChallengeType;
    PlayerData::GlompChallengeTypeSet(d, type);
    PlayerData::GlompChallengeCompletedSet(d, false);
    PlayerData::GlompChallengeAmountToCollectSet(d, c.AmountToCollect);
    PlayerData::GlompChallengeEncryptedRewardParametersSet(d, c.RewardsJson.value_or(""));
  }
  PlayerData::GlompChallengeCurrentEndDateSet(d, endDate);
  PlayerData::GlompChallengeIsActiveSet(d, true);
  AnalyticsComponent::GlompChallengeNewActive(id, d);
}

}  // namespace

void GameManager::resetGlompChalengePlayerData(Difficulty d) {
  AnalyticsComponent::GlompChallengeReset(PlayerData::GlompChallengeLastIdGet(d), PlayerData::GlompChallengeCompletedGet(d),
                                          d);
  PlayerData::GlompChallengeAmountCollectedSet(d, 0);
  PlayerData::GlompChallengeLastIdSet(d, "");
  PlayerData::GlompChallengeTypeSet(d, GlompChallengeType::NONE);
  PlayerData::GlompChallengeCompletedSet(d, false);
  PlayerData::GlompChallengeCurrentEndDateSet(d, 0);
  PlayerData::GlompChallengeIsActiveSet(d, false);
  PlayerData::GlompChallengeEncryptedRewardParametersSet(d, "");
}

void GameManager::loadChallenges(const ChallengeRecords* table) {
  for (const Difficulty d : kChallengeDifficulties) {
    const auto list = table ? table->find(d) : ChallengeRecords::const_iterator{};
    if (!table || list == table->end() || list->second.empty()) {
      resetGlompChalengePlayerData(d);
      continue;
    }
    const plat::Ticks today = Today();
    bool taken = false;
    for (const nlohmann::json& record : list->second) {
      const GlompChallenge c = GlompChallenge::FromJson(record);
      if (!c.IsValid()) continue;
      const auto endDate = c.RunningEndDate(today);
      if (!endDate) continue;
      TakeOn(d, c, *endDate);
      taken = true;
      break;
    }
    if (!taken) resetGlompChalengePlayerData(d);
  }
  Prefs::UpdateGlompChallengeValues();
}

void GameManager::ResetExpiredChallenges() {
  for (const Difficulty d : kChallengeDifficulties)
    if (PlayerData::GlompChallengeIsActiveGet(d) && Today() > PlayerData::GlompChallengeCurrentEndDateGet(d))
      resetGlompChalengePlayerData(d);
}

void GameManager::InstallChallengeHooks() {
  FireBaseRealTimeDatabaseManager::loadChallenges = [](const FireBaseRealTimeDatabaseManager::ChallengeTable& t) {
    loadChallenges(&t);
  };
  shellHooks.ResetExpiredChallenges = [] { ResetExpiredChallenges(); };
  // The reward is percent-unescaped once, then opened under the link passphrase; a text that
  // does not open gives "" (the cipher reports it), so the challenge completes with nothing.
  shellHooks.DecipherChallengeReward = [](const std::string& enciphered) {
    return GlompSpace::UrlCryptography::OpenSSLDecrypt(GlompUtilities::UnescapeQueryPart(enciphered),
                                                       GlompSpace::RemoteConfigSettings::instance().EncryptionKey());
  };
}
