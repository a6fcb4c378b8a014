/*
 * Multiplies the gyroscope's turn rate by the frame time, so each rotation getter returns the
 * angle turned in this frame, not a running total.
 */
#include "foundation/DeviceRotation.h"

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

bool DeviceRotation::HasGyroscope() { return eng::Input::isGyroAvailable(); }

void DeviceRotation::InitGyro() {
  if (HasGyroscope()) {
    eng::Gyroscope::enabled(true);
    eng::Gyroscope::updateInterval(GYRO_UPDATE_INTERVAL);
  }
  // Set even without a gyroscope, so later requests skip this step until one is present but
  // switched off.
  gyroInitialized = true;
}

void DeviceRotation::EnsureInitialised() {
  // A gyroscope that went away and came back (a new engine) is switched on again.
  if (!gyroInitialized || (HasGyroscope() && !eng::Gyroscope::enabled())) InitGyro();
}

float DeviceRotation::GetLandscapeSteeringWheelRotation() {
  EnsureInitialised();
  if (!HasGyroscope()) return 0;
  // The sign flips on this axis only: a rate of 0.5 over 0.02 s gives -0.01.
  return -eng::Gyroscope::rotationRateUnbiased().z * eng::Time::deltaTime();
}

float DeviceRotation::GetLandscapeTiltForwardAndBackRotation() {
  EnsureInitialised();
  if (!HasGyroscope()) return 0;
  return eng::Gyroscope::rotationRateUnbiased().x * eng::Time::deltaTime();
}

float DeviceRotation::GetLandscapeTwist() {
  EnsureInitialised();
  if (!HasGyroscope()) return 0;
  return eng::Gyroscope::rotationRateUnbiased().y * eng::Time::deltaTime();
}
