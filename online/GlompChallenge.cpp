/*
 * Converts a challenge record to and from JSON and works out whether the challenge is valid and
 * running on a given day. The date texts are parsed on first use and the days kept, as is the
 * identity string built from them. IsValid and RunningEndDate work on these days, not on the
 * texts. The setters keep text and day in step.
 */
#include "online/GlompChallenge.h"

#include <cstdio>

#include "platform/core/Json.h"

namespace {

constexpr plat::Ticks kDay = plat::kTicksPerDay;

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && Leap(year) ? 29 : kDays[month - 1];
}

std::string TwoDigits(int n) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", n % 100);
  return buffer;
}

}  // namespace

GlompChallenge GlompChallenge::FromJson(const nlohmann::json& record) {
  GlompChallenge c;
  c.startTime = plat::JsonGetString(record, "startTime");
  c.endTime = plat::JsonGetString(record, "endTime");
  c.DurationInDaysForRecurring = plat::JsonGetInt32(record, "DurationInDaysForRecurring").value_or(0);
  c.IsRecurringChallenge = plat::JsonGetBool(record, "IsRecurringChallenge").value_or(false);
  c.RecurreEveryXDays = plat::JsonGetInt32(record, "RecurreEveryXDays").value_or(0);
  c.RewardsJson = plat::JsonGetString(record, "RewardsJson");
  c.glompChallengeType = static_cast<GlompChallengeType>(plat::JsonGetInt32(record, "GlompChallengeType").value_or(0));
  c.AmountToCollect = plat::JsonGetInt32(record, "AmountToCollect").value_or(0);
  return c;
}

// Missing optional members are left out rather than written as null, so FromJson reads them back
// as missing.
nlohmann::json GlompChallenge::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  if (startTime) out["startTime"] = *startTime;
  if (endTime) out["endTime"] = *endTime;
  out["DurationInDaysForRecurring"] = DurationInDaysForRecurring;
  out["IsRecurringChallenge"] = IsRecurringChallenge;
  out["RecurreEveryXDays"] = RecurreEveryXDays;
  if (RewardsJson) out["RewardsJson"] = *RewardsJson;
  out["GlompChallengeType"] = static_cast<std::int32_t>(glompChallengeType);
  out["AmountToCollect"] = AmountToCollect;
  return out;
}

std::optional<plat::Ticks> GlompChallenge::ParseDay(const std::string& text) {
  if (text.size() != 8) return std::nullopt;
  for (const char ch : text)
    if (ch < '0' || ch > '9') return std::nullopt;
  const int year = std::stoi(text.substr(0, 4));
  const int month = std::stoi(text.substr(4, 2));
  const int day = std::stoi(text.substr(6, 2));
  // The month test must come before DaysIn, which indexes its table with month - 1. 20230229
  // fails, since DaysIn(2023, 2) is 28.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month)) return std::nullopt;
  return plat::CivilToTicks({year, month, day});
}

std::string GlompChallenge::FormatDay(plat::Ticks day) {
  const plat::CivilDate c = plat::TicksToCivil(day);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", c.year, c.month, c.day);
  return buffer;
}

// The day is kept after the first call, so later changes must go through the setter; writing
// startTime directly no longer has an effect here. With the opposite fallbacks for start and end,
// a record with neither date fails IsValid.
plat::Ticks GlompChallenge::StartTime() const {
  if (!start_) {
    const auto parsed = startTime ? ParseDay(*startTime) : std::nullopt;
    start_ = parsed.value_or(plat::DateOnly(plat::kMaxTicks));
  }
  return *start_;
}

void GlompChallenge::StartTime(plat::Ticks day) {
  start_ = day;
  startTime = FormatDay(day);
}

plat::Ticks GlompChallenge::EndTime() const {
  if (!end_) {
    const auto parsed = endTime ? ParseDay(*endTime) : std::nullopt;
    end_ = parsed.value_or(0);
  }
  return *end_;
}

void GlompChallenge::EndTime(plat::Ticks day) {
  end_ = day;
  endTime = FormatDay(day);
}

// Built on the first call and kept, so the members must be final by then. 20240301 to 20240310,
// duration 2, recurring, type 1, amount 50 gives 24030124031021150. RecurreEveryXDays and
// RewardsJson take no part.
std::string GlompChallenge::Id() const {
  if (!id_) {
    const plat::CivilDate s = plat::TicksToCivil(StartTime());
    const plat::CivilDate e = plat::TicksToCivil(EndTime());
    id_ = TwoDigits(s.year) + TwoDigits(s.month) + TwoDigits(s.day) + TwoDigits(e.year) + TwoDigits(e.month) +
          TwoDigits(e.day) + std::to_string(DurationInDaysForRecurring) + (IsRecurringChallenge ? "1" : "0") +
          std::to_string(static_cast<std::int32_t>(glompChallengeType)) + std::to_string(AmountToCollect);
  }
  return *id_;
}

bool GlompChallenge::IsValid() const {
  return RewardsJson.has_value() && StartTime() <= EndTime() &&
         (!IsRecurringChallenge || RecurreEveryXDays >= DurationInDaysForRecurring);
}

std::optional<plat::Ticks> GlompChallenge::RunningEndDate(plat::Ticks today) const {
  // Whole days since 0001-01-01; a day count never overflows where ticks of far days could.
  const std::int64_t day = plat::DateOnly(today) / kDay;
  const std::int64_t first = plat::DateOnly(StartTime()) / kDay;
  const std::int64_t last = plat::DateOnly(EndTime()) / kDay;
  if (day > last || day < first) return std::nullopt;
  if (!IsRecurringChallenge) return last * kDay;
  const std::int64_t days = day - first;
  // With a start on 1 March, period 7 and duration 3, 9 March has offset 8 % 7 = 1 and the
  // occurrence ends 3 - 1 - 1 = 1 day later, on 10 March; 11 March has offset 3 and gives none. A
  // period of 0 cannot be divided by and means one occurrence from the first day.
  const std::int64_t offset = RecurreEveryXDays == 0 ? days : days % RecurreEveryXDays;
  if (offset >= DurationInDaysForRecurring) return std::nullopt;
  const std::int64_t occurrenceEnd = day + (static_cast<std::int64_t>(DurationInDaysForRecurring) - offset - 1);
  // An occurrence that would run past the window does not count at all, not even on its days
  // inside the window.
  if (occurrenceEnd > last) return std::nullopt;
  return occurrenceEnd * kDay;
}
