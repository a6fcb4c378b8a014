/*
 * Takes a snapshot of the player and device and turns it into JSON. init copies stored player
 * data, reads the clock and asks the engine for device facts; ToJson then writes the members as
 * they stand, so init has to run first for the record to mean anything. The helpers turn ticks and
 * locale settings into the text forms the record uses. A new field needs a member, a line in init
 * and a line in ToJson.
 */
#include "online/UserProfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/GlompUtilities.h"
#include "foundation/PlayerData.h"
#include "platform/core/Crypto.h"
#include "platform/core/Format.h"
#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"

namespace {

// "yyyyMMdd", the year written with four digits (the earliest date is "00010101").
std::string DateId(plat::Ticks t) {
  char text[16];
  // Even the longest int takes 11 characters plus the terminator, so the buffer holds any value.
  std::snprintf(text, sizeof text, "%08d", GlompUtilities::GetDateAsDateID(t));
  return text;
}

// One id for every run of one build: made from the moment it was compiled.
std::string BuildGuid() {
  // Date and time are fixed when this source file is compiled, and the version is mixed in. The 32
  // hex digits are then cut into groups of 8, 4, 4, 4 and 12, the usual shape of a GUID.
  const std::string h = plat::Md5Hex(std::string(__DATE__ " " __TIME__) + eng::Application::version());
  return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

}  // namespace

std::int64_t UserProfile::GetCurrentUnixTimestampMillis() {
  // Ticks are 100 ns units, 10,000 to the millisecond. One second past the epoch is 10,000,000
  // ticks and gives 1000.
  return (plat::GetClock().UtcNow() - epoch) / plat::kTicksPerMillisecond;
}

std::string UserProfile::DefaultDateTimeText(plat::Ticks utc) {
  auto& clock = plat::GetClock();
  // Local time of the earliest or latest date stays that date, whatever the zone.
  const plat::Ticks offset = clock.LocalNow() - clock.UtcNow();
  // The limits are compared before adding, so the sum never leaves the range of valid dates. With
  // an offset of minus five hours, a time of 0 stays 0 and prints as 1/1/1 12:00:00 AM.
  const plat::Ticks local = offset < 0 ? (utc < -offset ? 0 : utc + offset)
                                       : (utc > plat::kMaxTicks - offset ? plat::kMaxTicks : utc + offset);
  const plat::CivilDate d = plat::TicksToCivil(local);
  // On a 12-hour clock both midnight and noon show as 12: hour 0 gives 12 AM, 12 gives 12 PM and
  // 13 gives 1 PM.
  const int hour12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
  return plat::Format("{0}/{1}/{2} {3}:{4:D2}:{5:D2} {6}", d.month, d.day, d.year, hour12, d.minute, d.second,
                      d.hour < 12 ? "AM" : "PM");
}

std::string UserProfile::SystemLanguage() {
  static const std::pair<const char*, const char*> names[] = {
      {"en", "English"},  {"de", "German"},    {"fr", "French"},    {"es", "Spanish"},  {"it", "Italian"},
      {"pt", "Portuguese"}, {"nl", "Dutch"},   {"sv", "Swedish"},   {"da", "Danish"},   {"no", "Norwegian"},
      {"nb", "Norwegian"}, {"fi", "Finnish"},  {"pl", "Polish"},    {"cs", "Czech"},    {"hu", "Hungarian"},
      {"ru", "Russian"},  {"uk", "Ukrainian"}, {"tr", "Turkish"},   {"el", "Greek"},    {"he", "Hebrew"},
      {"ar", "Arabic"},   {"ja", "Japanese"},  {"ko", "Korean"},    {"zh", "Chinese"},  {"th", "Thai"},
      {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"ro", "Romanian"}, {"bg", "Bulgarian"}, {"is", "Icelandic"},
  };
  const char* lang = nullptr;
  // The first variable that is set and not empty decides, in the order POSIX gives them for
  // messages. A later one is not tried even if the first names an unknown language.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) {
      lang = v;
      break;
    }
  if (!lang) return "Unknown";
  // The plain C and POSIX locales, also with an encoding as in "C.UTF-8", name no language and
  // count as English.
  if (std::strcmp(lang, "C") == 0 || std::strncmp(lang, "C.", 2) == 0 || std::strcmp(lang, "POSIX") == 0)
    return "English";
  // The character after the two letters must end the code, so "pt_BR.UTF-8" is Portuguese but
  // "fil" is not taken for Finnish. Two matched letters mean that lang[2] is at worst the
  // terminator.
  for (const auto& [code, name] : names)
    if (std::strncmp(lang, code, 2) == 0 && (lang[2] == '\0' || lang[2] == '_' || lang[2] == '.' || lang[2] == '@'))
      return name;
  return "Unknown";
}

// Overwrites each member, so a second call refreshes the whole record.
void UserProfile::init() {
  auto& clock = plat::GetClock();
  InstallDateID = DateId(PlayerData::InstallDate());
  UserID = PlayerData::userId();
  FirebaseAuthUserId = PlayerData::FirebaseAuthUserId();
  FacebookID = PlayerData::FacebookID();
  FacebookEmail = PlayerData::FacebookEmail();
  FacebookLastName = PlayerData::FacebookLastName();
  FacebookFirstName = PlayerData::FacebookFirstName();
  LastActiveDateID = DateId(PlayerData::LastActiveDate());
  ActiveDaysInARow = PlayerData::ActiveDaysInARow();
  NumberOfSessions = 0;
  TotalActiveDaysSinceInstall = PlayerData::TotalActiveDaysSinceInstall();
  // This date is kept as local display text, while the DateID members hold eight digits made from
  // the ticks without a zone shift.
  LastRateUsFlowDate = DefaultDateTimeText(PlayerData::LastRateUsFlowDate());
  LastUserProfileUpdateDateID = DateId(clock.UtcNow());
  LastUserProfileUpdateDateInMillis = GetCurrentUnixTimestampMillis();
  PushToken = PlayerData::fcmToken();
  UserDisabledPushNotifications = PlayerData::UserDisabledPushNotifications();
  // Two balances have other names in PlayerData: GoldBalance is the coin balance, and TokenBalance
  // is the number of games left before the block.
  GoldBalance = PlayerData::CoinBalance();
  TokenBalance = PlayerData::GamesLeftToPlayBeforeBlock();
  IAPSuccessCount = PlayerData::IAPSuccessCount();
  AppVersion = eng::Application::version();
  AppBuildGUID = BuildGuid();
  DeviceModel = eng::SystemInfo::deviceModel();
  DeviceType = eng::SystemInfo::deviceType();
  OperatingSystem = eng::SystemInfo::operatingSystem();
  Language = SystemLanguage();
  UTCOffsetInMinutes =
      static_cast<std::int32_t>((clock.LocalNow() - clock.UtcNow()) / (plat::kTicksPerSecond * 60));
  GamesPlayed = PlayerData::GamesPlayed();
  GamesWon = PlayerData::GamesWon();
  GamesPlayedDiff = PlayerData::GamesPlayedDiff();
  GamesWonDiff = PlayerData::GamesWonDiff();
  IsPuzzleUnlocked = PlayerData::PuzzleModeSocialUnlocked();
  BetaEmail = PlayerData::BetaEmail();
  BetaName = PlayerData::BetaName();
  IsBeta = PlayerData::IsBeta();
  ReviveEnabled = PlayerData::ReviveEnabled();
}

// The keys are written out by hand, so renaming a member leaves the stored name alone, while
// changing a key changes the record's format. The two per-difficulty vectors become JSON arrays.
nlohmann::ordered_json UserProfile::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["InstallDateID"] = InstallDateID;
  j["UserID"] = UserID;
  j["FirebaseAuthUserId"] = FirebaseAuthUserId;
  j["FacebookID"] = FacebookID;
  j["FacebookEmail"] = FacebookEmail;
  j["FacebookLastName"] = FacebookLastName;
  j["FacebookFirstName"] = FacebookFirstName;
  j["LastActiveDateID"] = LastActiveDateID;
  j["ActiveDaysInARow"] = ActiveDaysInARow;
  j["NumberOfSessions"] = NumberOfSessions;
  j["TotalActiveDaysSinceInstall"] = TotalActiveDaysSinceInstall;
  j["LastRateUsFlowDate"] = LastRateUsFlowDate;
  j["LastUserProfileUpdateDateID"] = LastUserProfileUpdateDateID;
  j["LastUserProfileUpdateDateInMillis"] = LastUserProfileUpdateDateInMillis;
  j["PushToken"] = PushToken;
  j["UserDisabledPushNotifications"] = UserDisabledPushNotifications;
  j["GoldBalance"] = GoldBalance;
  j["TokenBalance"] = TokenBalance;
  j["IAPSuccessCount"] = IAPSuccessCount;
  j["AppVersion"] = AppVersion;
  j["AppBuildGUID"] = AppBuildGUID;
  j["DeviceModel"] = DeviceModel;
  j["DeviceType"] = DeviceType;
  j["OperatingSystem"] = OperatingSystem;
  j["Language"] = Language;
  j["UTCOffsetInMinutes"] = UTCOffsetInMinutes;
  j["GamesPlayed"] = GamesPlayed;
  j["GamesWon"] = GamesWon;
  j["GamesPlayedDiff"] = GamesPlayedDiff;
  j["GamesWonDiff"] = GamesWonDiff;
  j["IsPuzzleUnlocked"] = IsPuzzleUnlocked;
  j["BetaEmail"] = BetaEmail;
  j["BetaName"] = BetaName;
  j["IsBeta"] = IsBeta;
  j["ReviveEnabled"] = ReviveEnabled;
  return j;
}
