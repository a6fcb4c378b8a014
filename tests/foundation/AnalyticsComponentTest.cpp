#include "foundation/AnalyticsComponent.h"

#include <gtest/gtest.h>

namespace {

TEST(AnalyticsComponent, ErrorEventGoesToBothServicesCutTo100Units) {
  auto rec = std::make_shared<plat::RecordingAnalytics>();
  auto previous = plat::SetAnalytics(rec);
  AnalyticsComponent::ErrorDetected(std::string(150, 'x'));
  AnalyticsComponent::ErrorDetected("\xC3\xA9t\xC3\xA9");  // "été" keeps its characters whole
  auto records = rec->Records();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].kind, plat::AnalyticsRecord::Kind::Event);
  EXPECT_EQ(records[1].kind, plat::AnalyticsRecord::Kind::CustomEvent);
  EXPECT_EQ(records[0].name, "error_detected");
  EXPECT_EQ(std::get<std::string>(records[0].params.at(0).second).size(), 100u);
  EXPECT_EQ(std::get<std::string>(records[2].params.at(0).second), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(AnalyticsComponent::CutToUtf16Units("a\xF0\x9F\x98\x80" "b", 2), "a");
  plat::SetAnalytics(previous);
}

}  // namespace
