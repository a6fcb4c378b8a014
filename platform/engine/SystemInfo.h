#pragma once
// What the device tells about itself (from the back end).
#include <string>

namespace eng {

struct SystemInfo {
  static std::string deviceModel();
  static std::string deviceType();
  static std::string operatingSystem();
  static std::string deviceUniqueIdentifier();
  static bool supportsGyroscope();
};

}  // namespace eng
