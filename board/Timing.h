#pragma once
// The game clock. It closes every frame (measures it, sleeps the main thread up to the
// minimum frame period and sets the time factor every animation advances by), keeps the
// press times that decide a tap, times the delayed second fanfare, and on Armageddon lets
// the danger counter creep up with playing time and pushes a new top row into the board.
//
// Frames are timed on the platform's steady clock, never on the calendar clock, so that a
// clock change of the device cannot stretch or freeze play. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Timing {
 public:
  static constexpr float MAX_MOUSE_TAP_TIME_DEFAULT = 0.25f;
  static constexpr int kStepSlots = 20;
  // Frame period outside the animated screens, in ms.
  static constexpr std::int64_t kMenuFramePeriod = 100;
  // Milliseconds per time-factor unit.
  static constexpr float kMillisPerTimeUnit = 30.0f;
  // Milliseconds of eligible Armageddon play per danger step at a new game.
  static constexpr float kStartDangerCreepDivisor = 5000.0f;

  // Made on first use, with the stored tap limit.
  static Timing& Instance();
  // Forgets the clock; the next use makes a new one.
  static void setAsNull();

  // Milliseconds on the steady clock.
  static std::int64_t timeGetTime();

  // ---- fields ----
  float maxMouseTapTime = MAX_MOUSE_TAP_TIME_DEFAULT;
  float MouseClickStarttime = 0;  // engine seconds of the last press
  float MouseClickEndtime = 0;    // and of its release
  float timefactor = 1;
  std::int64_t StartTime = 0;     // clock at the end of this frame
  std::int64_t OldStartTime = 0;  // and of the previous one
  std::int64_t LastCycle = 0;     // the frame's length in ms
  int Frames = -1;
  double FrameAvg = 0;
  std::int64_t Fanfare2Start = 0;
  bool ReadyToLaunch = false;
  float DangerCreep = 0;
  // Clock of the last creep update; 0 makes the next eligible frame only start the count.
  std::int64_t DangerCreepTime = 0;
  float DangerCreepDivisor = kStartDangerCreepDivisor;
  std::array<std::int64_t, kStepSlots> StepTime{};
  int StepSetCount = 0;
  int tstep = 0;

  // ---- taps ----
  float MaxMouseTapTime() const { return maxMouseTapTime; }
  // Also stores the limit with the player's settings.
  void MaxMouseTapTime(float value);
  float MouseClickTotalTime() const { return MouseClickEndtime - MouseClickStarttime; }
  bool IsMouseTap() const { return MouseClickTotalTime() < maxMouseTapTime; }

  // Closes the frame; the mode machine calls it last in every frame.
  void TimerCycle();

  // ---- second fanfare ----
  void SetFan2Timer();
  std::int64_t Fan2TimeElapsed() const;

  // ---- Armageddon ----
  // Pushes a new top row of colours still in play (now and then a skull) into the board.
  // Does nothing on a board without glomps, without a colour left in play, or once lost.
  void ArmageddonDrop();
  // The revive's clearing: the lowest occupied row and the n rows above it explode.
  void ArmageddonExplodeBottomRows(int numberOfLevels);

  // ---- step-time diagnostics ----
  void SetupStepTime();
  // Adds the time since the frame started to slot w.
  void IncStepTime(int w);
  std::string WriteStepTimes() const;
  void FixOldStartTime() { OldStartTime = timeGetTime(); }
  bool ShowTimeLeft() const { return false; }
  void SetClock() {}

 private:
  Timing();
  static std::unique_ptr<Timing>& Slot();
};
