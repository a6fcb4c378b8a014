/*
 * Builds one challenge and writes it twice into the table. Its reward is enciphered first and
 * percent-escaped second, so a reader has to undo the escaping before deciphering.
 */
#include "devtools/SampleChallenges.h"

#include <nlohmann/json.hpp>

#include "foundation/GlompUtilities.h"
#include "foundation/RemoteConfigSettings.h"
#include "online/GlompChallenge.h"
#include "online/UrlCryptography.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace SampleChallenges {

namespace {

constexpr const char* kReward = "url_type=bonuspack&gold=25&showMessage=1&messageTitleKey=Challenge%20complete!";

}  // namespace

std::string CreateTestJson() {
  const plat::Ticks today = plat::DateOnly(plat::GetClock().UtcNow());
  const std::string passphrase = GlompSpace::RemoteConfigSettings::instance().EncryptionKey();
  // If enciphering fails, the reward is an empty string and the table is still produced.
  const std::string reward =
      GlompUtilities::MyEscapeURL(GlompSpace::UrlCryptography::OpenSSLEncrypt(kReward, passphrase).value_or(""));
  GlompChallenge challenge;
  challenge.StartTime(today);
  // Counted from midnight UTC, so runs on the same day give the same window.
  challenge.EndTime(today + 14 * plat::kTicksPerDay);
  challenge.AmountToCollect = 3;
  challenge.DurationInDaysForRecurring = 5;
  challenge.IsRecurringChallenge = true;
  challenge.RecurreEveryXDays = 7;
  challenge.glompChallengeType = GlompChallengeType::TUMO;
  challenge.RewardsJson = reward;
  // The table's form: only Child holds challenges.
  nlohmann::json table = {{"child", nlohmann::json::array({challenge.ToJson(), challenge.ToJson()})}};
  // The replace handler substitutes U+FFFD for invalid UTF-8, where the default handler would
  // throw.
  const std::string text = table.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
  plat::LogInfo(text);
  return text;
}

}  // namespace SampleChallenges
