/*
 * Converts between ticks and calendar fields and supplies the process's replaceable clock. Both
 * conversions go through a day count relative to 1970, shifted so that day 0 is 0001-01-01. The
 * system clock puts real time into the same ticks.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace plat {
namespace {

// Days from 1970-01-01 for a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so that a leap day falls at the end and does not shift the
  // months after it. January and February thus belong to the year before: 1970-01-01 becomes year
  // 1969, day 306, and the result is 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  // Division truncates toward zero, so negative values are shifted first to round down. An era is
  // 400 years, or 146097 days, after which the calendar repeats.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Inverts the month formula, where five months from March span 153 days. Day 306 gives mp 10,
  // which maps to January, and the year is then raised by one.
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// Never destroyed: objects torn down at exit (a preference store flushing its last
// changes) still read the clock after every static of this file would be gone.
std::shared_ptr<Clock>& Slot() {
  static auto* clock = new std::shared_ptr<Clock>(std::make_shared<SystemClock>());
  return *clock;
}

}  // namespace

CivilDate TicksToCivil(Ticks t) {
  // Times before the first date are held to 0001-01-01 00:00:00. Each step below takes out the
  // largest unit and passes on the remainder; ticks below a millisecond are dropped.
  if (t < 0) t = 0;
  const std::int64_t days = t / kTicksPerDay;
  Ticks rest = t % kTicksPerDay;
  CivilDate c;
  CivilFromDays(days + DaysFromCivil(1, 1, 1), c.year, c.month, c.day);
  c.hour = static_cast<int>(rest / kTicksPerHour);
  rest %= kTicksPerHour;
  c.minute = static_cast<int>(rest / (kTicksPerSecond * 60));
  rest %= kTicksPerSecond * 60;
  c.second = static_cast<int>(rest / kTicksPerSecond);
  rest %= kTicksPerSecond;
  c.millisecond = static_cast<int>(rest / kTicksPerMillisecond);
  return c;
}

// Fields are not range-checked but simply added up, so hour 24 means midnight of the next day.
Ticks CivilToTicks(const CivilDate& d) {
  const std::int64_t days = DaysFromCivil(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day)) -
                            DaysFromCivil(1, 1, 1);
  return days * kTicksPerDay + d.hour * kTicksPerHour + d.minute * kTicksPerSecond * 60 +
         d.second * kTicksPerSecond + static_cast<Ticks>(d.millisecond) * kTicksPerMillisecond;
}

Ticks SystemClock::UtcNow() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

Ticks SystemClock::LocalNow() {
  // One reading serves both the offset lookup and the result. The offset is the one in force at
  // that moment, daylight saving included.
  const Ticks utc = UtcNow();
  const std::time_t secs = static_cast<std::time_t>((utc - kUnixEpochTicks) / kTicksPerSecond);
  std::tm local{};
  localtime_r(&secs, &local);
  return utc + static_cast<Ticks>(local.tm_gmtoff) * kTicksPerSecond;
}

std::int64_t SystemClock::SteadyMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SystemClock::SleepMillis(std::int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

Clock& GetClock() { return *Slot(); }

// Returns the old clock so that a caller can put it back later. References from GetClock do not
// keep a clock alive, so fetch it anew after a swap.
std::shared_ptr<Clock> SetClock(std::shared_ptr<Clock> clock) {
  auto previous = Slot();
  Slot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
  return previous;
}

}  // namespace plat
