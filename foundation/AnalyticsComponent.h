#pragma once
// The single writer to both analytics services. Every reported thing of the game is one
// static operation here; each builds its parameter list and hands it to LogEvent.
// It sits at the bottom of the game's libraries because every layer reports through it.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/Analytics.h"

class AnalyticsComponent {
 public:
  class ParameterForAnalytics {
   public:
    ParameterForAnalytics(std::string name, std::string value);
    ParameterForAnalytics(std::string name, const char* value);
    ParameterForAnalytics(std::string name, std::int64_t value);
    ParameterForAnalytics(std::string name, double value);

    const std::pair<std::string, plat::AnalyticsValue>& FirebaseParameter() const { return param_; }
    const std::pair<std::string, plat::AnalyticsValue>& keyValuePair() const { return param_; }

   private:
    std::pair<std::string, plat::AnalyticsValue> param_;
  };

  static constexpr const char* NAME = "AnalyticsComponent";
  static constexpr const char* EVT_ERROR_DETECTED = "error_detected";
  static constexpr const char* PARAM_ERROR = "error";
  static constexpr const char* EVT_GLOMP_SET_REMOTE_ERROR = "remote_glomp_set_error";
  static constexpr const char* EVT_RC_FETCH_STATUS = "RC_fetch_status";
  static constexpr const char* PARAM_EVT_FETCH_STATUS = "fetch_status";
  static constexpr const char* PARAM_EVT_FETCH_EXTRA_DATA = "fetch_extra_data";

  // Sends one event to both services; without a list, the name alone.
  static void LogEvent(const std::string& name, const std::optional<std::vector<ParameterForAnalytics>>& params);

  // "error_detected" with the text cut to its first 100 characters (16-bit units).
  static void ErrorDetected(const std::string& error);
  // "RC_fetch_status": how the remote-settings fetch ended.
  static void RemoteConfigFetchTaskStatus(const std::string& fetchStatus, const std::string& extraData);
  // "remote_glomp_set_error"; senders cut the text to 90 characters themselves.
  static void RemoteGlompSetError(const std::string& error);

  // The first n UTF-16 units of a UTF-8 text, never splitting a character.
  static std::string CutToUtf16Units(const std::string& text, std::size_t n);
};
