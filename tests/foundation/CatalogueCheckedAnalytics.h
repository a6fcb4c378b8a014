#pragma once
// A recording analytics sink that holds every event and screen view against the analytics
// catalogue as it arrives, so a test of any layer fails on a misspelt event name, a missing,
// extra or reordered parameter, or a wrong parameter type.
#include <gtest/gtest.h>

#include "foundation/AnalyticsComponent.h"
#include "platform/services/Analytics.h"

class CatalogueCheckedAnalytics : public plat::RecordingAnalytics {
 public:
  void LogEvent(const std::string& name, const plat::AnalyticsParams& params) override {
    Check({plat::AnalyticsRecord::Kind::Event, name, params, {}});
    RecordingAnalytics::LogEvent(name, params);
  }
  void LogCustomEvent(const std::string& name, const plat::AnalyticsParams& params) override {
    Check({plat::AnalyticsRecord::Kind::CustomEvent, name, params, {}});
    RecordingAnalytics::LogCustomEvent(name, params);
  }
  void LogScreenView(const std::string& screen) override {
    Check({plat::AnalyticsRecord::Kind::ScreenView, screen, {}, {}});
    RecordingAnalytics::LogScreenView(screen);
  }

 private:
  static void Check(const plat::AnalyticsRecord& record) {
    const std::string why = AnalyticsComponent::CheckAgainstCatalogue(record);
    if (!why.empty()) ADD_FAILURE() << why;
  }
};
