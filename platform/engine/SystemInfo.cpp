/*
 * Reads device facts from the engine's back end, asking again on every call; without a back end
 * each fact is whatever a default DeviceInfo holds.
 */
#include "platform/engine/SystemInfo.h"

#include "platform/engine/Engine.h"

namespace eng {

namespace {
DeviceInfo Info() {
  Backend* b = Engine::Get().backend();
  return b ? b->Device() : DeviceInfo{};
}
}  // namespace

std::string SystemInfo::deviceModel() { return Info().deviceModel; }
std::string SystemInfo::deviceType() { return Info().deviceType; }
std::string SystemInfo::operatingSystem() { return Info().operatingSystem; }
std::string SystemInfo::deviceUniqueIdentifier() { return Info().deviceUniqueIdentifier; }
bool SystemInfo::supportsGyroscope() { return Info().supportsGyroscope; }

}  // namespace eng
