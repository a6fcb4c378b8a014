#pragma once
// A small facade over the device's gyroscope for the aim step and the aim controls. The
// gyroscope is switched on at the first rotation request and stays on; on a device without
// one (a desktop) every rotation reads 0 and HasGyroscope is false.
class DeviceRotation {
 public:
  static constexpr float GYRO_UPDATE_INTERVAL = 0.0167f;
  static inline bool gyroInitialized = false;

  static bool HasGyroscope();
  static void InitGyro();
  // The turn of a landscape-held device as a steering wheel over this frame.
  static float GetLandscapeSteeringWheelRotation();
  static float GetLandscapeTiltForwardAndBackRotation();
  static float GetLandscapeTwist();

 private:
  static void EnsureInitialised();
};
