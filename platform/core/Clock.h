#pragma once
// Every source of time the game reads. Logic never asks the system directly, so tests
// and the headless back end can run on a fake clock whose sleep only advances time.
#include <cstdint>
#include <memory>

namespace plat {

// A date-time as .NET-style ticks: 100 ns units since 0001-01-01 00:00:00.
using Ticks = std::int64_t;
constexpr Ticks kTicksPerMillisecond = 10'000;
constexpr Ticks kTicksPerSecond = 10'000'000;
constexpr Ticks kTicksPerHour = kTicksPerSecond * 3600;
constexpr Ticks kTicksPerDay = kTicksPerHour * 24;
// Ticks of 1970-01-01, the Unix epoch.
constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;
// Ticks of the last instant of 9999-12-31.
constexpr Ticks kMaxTicks = 3'155'378'975'999'999'999;

struct CivilDate {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

CivilDate TicksToCivil(Ticks t);
Ticks CivilToTicks(const CivilDate& d);
// Midnight of the day that holds t.
inline Ticks DateOnly(Ticks t) { return t - (t % kTicksPerDay); }

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Ticks UtcNow() = 0;
  virtual Ticks LocalNow() = 0;
  // Monotonic milliseconds for frame timing; unrelated to the calendar.
  virtual std::int64_t SteadyMillis() = 0;
  virtual void SleepMillis(std::int64_t ms) = 0;
};

class SystemClock final : public Clock {
 public:
  Ticks UtcNow() override;
  Ticks LocalNow() override;
  std::int64_t SteadyMillis() override;
  void SleepMillis(std::int64_t ms) override;
};

// A clock that only moves when told to; sleeping advances it.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(Ticks utc = CivilToTicks({2026, 1, 1}), Ticks localOffset = 0)
      : utc_(utc), localOffset_(localOffset) {}
  Ticks UtcNow() override { return utc_; }
  Ticks LocalNow() override { return utc_ + localOffset_; }
  std::int64_t SteadyMillis() override { return steadyMs_; }
  void SleepMillis(std::int64_t ms) override { Advance(ms); }

  void Advance(std::int64_t ms) {
    if (ms <= 0) return;
    steadyMs_ += ms;
    utc_ += ms * kTicksPerMillisecond;
  }
  void SetUtc(Ticks t) { utc_ = t; }
  void SetLocalOffset(Ticks offset) { localOffset_ = offset; }

 private:
  Ticks utc_;
  Ticks localOffset_;
  std::int64_t steadyMs_ = 0;
};

// The clock in use; the system clock until a test or back end installs another.
Clock& GetClock();
// Installs a clock and returns the previous one (nullptr restores the system clock).
std::shared_ptr<Clock> SetClock(std::shared_ptr<Clock> clock);

}  // namespace plat
