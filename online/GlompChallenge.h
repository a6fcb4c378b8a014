#pragma once
// One collection challenge of the shared challenge table: collect an amount of something on
// one difficulty within a window of days, once or in occurrences that repeat. Read from the
// table's JSON, where every member may be missing; a member of the wrong kind counts as
// missing. The dates are calendar days in UTC.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/GameEnums.h"
#include "platform/core/Clock.h"

class GlompChallenge {
 public:
  // ---- the members of the JSON record ----
  std::optional<std::string> startTime;  // "yyyyMMdd"
  std::optional<std::string> endTime;    // "yyyyMMdd"
  std::int32_t DurationInDaysForRecurring = 0;
  bool IsRecurringChallenge = false;
  std::int32_t RecurreEveryXDays = 0;
  std::optional<std::string> RewardsJson;  // the enciphered reward, maybe percent-escaped
  GlompChallengeType glompChallengeType = GlompChallengeType::NONE;
  std::int32_t AmountToCollect = 0;

  static GlompChallenge FromJson(const nlohmann::json& record);
  nlohmann::json ToJson() const;

  // The first day; text that is missing or does not parse gives the latest date.
  plat::Ticks StartTime() const;
  void StartTime(plat::Ticks day);
  // The last day; text that is missing or does not parse gives the earliest date (0).
  plat::Ticks EndTime() const;
  void EndTime(plat::Ticks day);

  // The challenge's identity: both dates as yyMMdd, the duration, the recurring flag as 1 or
  // 0, the type's number and the amount, written one after the other. Any change of these
  // in the table makes a new challenge.
  std::string Id() const;
  // A reward, a window that does not end before it starts, and for a recurring challenge a
  // period at least as long as one occurrence.
  bool IsValid() const;
  // When the challenge runs on `today` (a UTC date or any time of it): the last day on which
  // progress counts (the end of today's occurrence, or the end of the window); else none.
  std::optional<plat::Ticks> RunningEndDate(plat::Ticks today) const;

  // "yyyyMMdd" of an existing calendar date to its midnight; none for anything else.
  static std::optional<plat::Ticks> ParseDay(const std::string& text);
  static std::string FormatDay(plat::Ticks day);

 private:
  mutable std::optional<plat::Ticks> start_, end_;
  mutable std::optional<std::string> id_;
};
