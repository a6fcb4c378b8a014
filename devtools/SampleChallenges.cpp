#include "devtools/SampleChallenges.h"

#include <nlohmann/json.hpp>

#include "foundation/GlompUtilities.h"
#include "foundation/RemoteConfigSettings.h"
#include "online/UrlCryptography.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace SampleChallenges {

namespace {

constexpr int kTumo = 4;
constexpr const char* kReward = "url_type=bonuspack&gold=25&showMessage=1&messageTitleKey=Challenge%20complete!";

std::string DateText(plat::Ticks t) { return std::to_string(GlompUtilities::GetDateAsDateID(t)); }

}  // namespace

std::string CreateTestJson() {
  const plat::Ticks today = plat::DateOnly(plat::GetClock().UtcNow());
  const std::string passphrase = GlompSpace::RemoteConfigSettings::instance().EncryptionKey();
  const std::string reward =
      GlompUtilities::MyEscapeURL(GlompSpace::UrlCryptography::OpenSSLEncrypt(kReward, passphrase).value_or(""));
  nlohmann::ordered_json challenge = {
      {"startTime", DateText(today)},
      {"endTime", DateText(today + 14 * plat::kTicksPerDay)},
      {"DurationInDaysForRecurring", 5},
      {"IsRecurringChallenge", true},
      {"RecurreEveryXDays", 7},
      {"RewardsJson", reward},
      {"GlompChallengeType", kTumo},
      {"AmountToCollect", 3},
  };
  nlohmann::ordered_json table = {{"child", nlohmann::ordered_json::array({challenge, challenge})}};
  const std::string text = table.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
  plat::LogInfo(text);
  return text;
}

}  // namespace SampleChallenges
