#include "foundation/AnalyticsComponent.h"

AnalyticsComponent::ParameterForAnalytics::ParameterForAnalytics(std::string name, std::string value)
    : param_(std::move(name), std::move(value)) {}
AnalyticsComponent::ParameterForAnalytics::ParameterForAnalytics(std::string name, const char* value)
    : param_(std::move(name), std::string(value ? value : "")) {}
AnalyticsComponent::ParameterForAnalytics::ParameterForAnalytics(std::string name, std::int64_t value)
    : param_(std::move(name), value) {}
AnalyticsComponent::ParameterForAnalytics::ParameterForAnalytics(std::string name, double value)
    : param_(std::move(name), value) {}

void AnalyticsComponent::LogEvent(const std::string& name,
                                  const std::optional<std::vector<ParameterForAnalytics>>& params) {
  auto& sink = plat::GetAnalytics();
  if (!params) {
    sink.LogEvent(name, {});
    sink.LogCustomEvent(name, {});
    return;
  }
  plat::AnalyticsParams list;
  list.reserve(params->size());
  for (auto& p : *params) list.push_back(p.FirebaseParameter());
  sink.LogEvent(name, list);
  // The second service takes a map: each key once, the first occurrence wins.
  plat::AnalyticsParams map;
  for (auto& p : *params) {
    bool seen = false;
    for (auto& [k, v] : map) seen = seen || k == p.keyValuePair().first;
    if (!seen) map.push_back(p.keyValuePair());
  }
  sink.LogCustomEvent(name, map);
}

std::string AnalyticsComponent::CutToUtf16Units(const std::string& text, std::size_t n) {
  std::size_t units = 0, i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    const std::size_t u = len == 4 ? 2 : 1;
    if (units + u > n) break;
    if (i + len > text.size()) len = text.size() - i;
    units += u;
    i += len;
  }
  return text.substr(0, i);
}

void AnalyticsComponent::ErrorDetected(const std::string& error) {
  LogEvent(EVT_ERROR_DETECTED, std::vector<ParameterForAnalytics>{{PARAM_ERROR, CutToUtf16Units(error, 100)}});
}

void AnalyticsComponent::RemoteConfigFetchTaskStatus(const std::string& fetchStatus, const std::string& extraData) {
  LogEvent(EVT_RC_FETCH_STATUS, std::vector<ParameterForAnalytics>{{PARAM_EVT_FETCH_STATUS, fetchStatus},
                                                                  {PARAM_EVT_FETCH_EXTRA_DATA, extraData}});
}

void AnalyticsComponent::RemoteGlompSetError(const std::string& error) {
  LogEvent(EVT_GLOMP_SET_REMOTE_ERROR, std::vector<ParameterForAnalytics>{{PARAM_ERROR, error}});
}
