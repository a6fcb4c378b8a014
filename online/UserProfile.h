#pragma once
// The player record kept under "users/{uid}": members in this order, named as the backend
// stores them.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"

class UserProfile {
 public:
  std::string InstallDateID, UserID, FirebaseAuthUserId, FacebookID, FacebookEmail, FacebookLastName,
      FacebookFirstName, LastActiveDateID;
  std::int32_t ActiveDaysInARow = 0, NumberOfSessions = 0, TotalActiveDaysSinceInstall = 0;
  std::string LastRateUsFlowDate, LastUserProfileUpdateDateID;
  std::int64_t LastUserProfileUpdateDateInMillis = 0;
  std::string PushToken;
  bool UserDisabledPushNotifications = false;
  std::int32_t GoldBalance = 0, TokenBalance = 0, IAPSuccessCount = 0;
  std::string AppVersion, AppBuildGUID, DeviceModel, DeviceType, OperatingSystem, Language;
  std::int32_t UTCOffsetInMinutes = 0, GamesPlayed = 0, GamesWon = 0;
  std::vector<std::int32_t> GamesPlayedDiff, GamesWonDiff;
  bool IsPuzzleUnlocked = false;
  std::string BetaEmail, BetaName;
  bool IsBeta = false, ReviveEnabled = false;

  // Fills the record from the stored player data, the device and the clock.
  void init();
  nlohmann::ordered_json ToJson() const;

  static constexpr plat::Ticks epoch = plat::kUnixEpochTicks;
  static std::int64_t GetCurrentUnixTimestampMillis();
  // The text of a date-time as the device shows it by default ("M/d/yyyy h:mm:ss AM").
  static std::string DefaultDateTimeText(plat::Ticks utc);
  // The platform's name of the system language ("English", ..., "Unknown").
  static std::string SystemLanguage();
};
