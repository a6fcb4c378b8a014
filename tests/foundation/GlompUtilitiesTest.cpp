/*
 * Runs tables of inputs through the static functions of GlompUtilities and compares whole results,
 * covering query parsing, URL escaping, date ids and text resources. The parsing and escaping
 * tests belong together, since text escaped by MyEscapeURL has to come back unchanged through
 * UnescapeQueryPart. The last two tests change process-wide state, the installed clock and an
 * environment variable, and undo it at their end.
 */
#include "foundation/GlompUtilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Clock.h"

using Params = GlompUtilities::ParamSet;

// A piece becomes a pair only if it holds exactly one unescaped "=" and a key before it. In the
// first case "=c" and "d=1=2" are therefore dropped, "b=" gives an empty value, and the second "a"
// replaces the first, so "1" gives way to "A +". Splitting comes before unescaping, which is why
// "a%26b%3Dc" stays one value, "a&b=c".
TEST(GlompUtilities, GetParamsParsesTheQueryAfterTheFirstQuestionMark) {
  struct Case {
    const char* text;
    Params expected;
  };
  const std::vector<Case> cases = {
      // empty piece, empty value, empty key, two "=", a later duplicate, "+" kept
      {"glomp://open?a=1&&b=&=c&d=1=2&a=%41%20+", {{"a", "A +"}, {"b", ""}}},
      {"", {}},
      {"glomp://open/a=1&b=2", {}},  // no "?"
      {"glomp://open?", {}},
      {"x?y?a=b", {{"y?a", "b"}}},                      // only the first "?" starts the query
      {"x?a=1#top", {{"a", "1#top"}}},                  // the fragment stays in the last value
      {"x?v=YWI%3D&w=YWI=", {{"v", "YWI="}}},           // an unescaped "=" loses its pair
      {"x?%61%62=%E2%82%AC", {{"ab", "\xE2\x82\xAC"}}}, // escaped UTF-8 in keys and values
      {"x?k=100%", {{"k", "100%"}}},                    // stray "%" stays as written
      {"x?k=%G1%4", {{"k", "%G1%4"}}},
      {"x?k=%FF%C3&m=%C3%28", {{"k", "%FF%C3"}, {"m", "%C3("}}},  // escapes that are not UTF-8 stay
      {"x?k=%ED%A0%80", {{"k", "%ED%A0%80"}}},                     // an encoded surrogate is refused
      {"x?k=a%26b%3Dc", {{"k", "a&b=c"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(GlompUtilities::GetParams(c.text), c.expected) << c.text;
}

// With no separators given, or an empty list, the text is split at "&". A given list replaces "&"
// instead of adding to it, so with ";" and "," the last piece "c=3&d" yields the value "3&d".
TEST(GlompUtilities, KeyValueStringToDictParsesTheWholeText) {
  struct Case {
    const char* text;
    std::optional<std::vector<char>> separators;
    Params expected;
  };
  const std::vector<Case> cases = {
      {"a=1&b=2", std::nullopt, {{"a", "1"}, {"b", "2"}}},
      {"x?a=1&b=2", std::nullopt, {{"x?a", "1"}, {"b", "2"}}},  // no query step
      {"", std::nullopt, {}},
      {"&&&", std::nullopt, {}},
      {"a=1;b=2,c=3&d", std::vector<char>{';', ','}, {{"a", "1"}, {"b", "2"}, {"c", "3&d"}}},
      {"a=1&b=2", std::vector<char>{}, {{"a", "1"}, {"b", "2"}}},
      {"showMessage=1&gold=%2B5", std::nullopt, {{"showMessage", "1"}, {"gold", "+5"}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GlompUtilities::KeyValueStringToDict(c.text, c.separators), c.expected) << c.text;
}

TEST(GlompUtilities, MyEscapeURLWritesSpacesAsPercent20AndSurvivesTheParser) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  const std::vector<Case> cases = {
      {"a b", "a%20b"},
      {"a+b", "a%2Bb"},
      {"x=1&y?", "x%3D1%26y%3F"},
      {"Version: '1.0'\r\n", "Version%3A%20%271.0%27%0D%0A"},
      {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
      {"AZaz09-_.~", "AZaz09-_.~"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GlompUtilities::MyEscapeURL(c.text), c.escaped) << c.text;
    // The parser leaves "+" as it stands, so a space written as "+" would come back as a plus
    // sign; "%20" is what lets "a b" survive the round trip.
    EXPECT_EQ(GlompUtilities::UnescapeQueryPart(GlompUtilities::MyEscapeURL(c.text)), c.text);
  }
}

// The id is year × 10000 + month × 100 + day, so 5 March 2026 gives 20260305 and the time of day
// has no effect. Years are not padded: 1 January of year 1 gives 10101.
TEST(GlompUtilities, DateIdsAreTheCalendarDateAsYyyyMmDd) {
  struct Case {
    plat::CivilDate date;
    std::int32_t id;
  };
  const std::vector<Case> cases = {
      {{2026, 3, 5, 23, 59, 59, 999}, 20260305},
      {{2024, 2, 29}, 20240229},
      {{1999, 12, 31, 12}, 19991231},
      {{1, 1, 1}, 10101},
      {{9999, 12, 31, 23, 59}, 99991231},
  };
  for (const auto& c : cases) EXPECT_EQ(GlompUtilities::GetDateAsDateID(plat::CivilToTicks(c.date)), c.id);
  // Consecutive days across a month and a year end compare in date order.
  EXPECT_LT(GlompUtilities::GetDateAsDateID(plat::CivilToTicks({2025, 12, 31})),
            GlompUtilities::GetDateAsDateID(plat::CivilToTicks({2026, 1, 1})));
}

TEST(GlompUtilities, TodaysDateIdIsTakenInUtc) {
  // Late evening UTC is already tomorrow in a zone two hours ahead; the id must not follow it.
  auto clock = std::make_shared<plat::FakeClock>(plat::CivilToTicks({2026, 3, 5, 23, 30}), 2 * plat::kTicksPerHour);
  // The clock is shared by the whole process, so the earlier one is kept and put back below for
  // the tests that follow.
  auto previous = plat::SetClock(clock);
  EXPECT_EQ(GlompUtilities::GetTodaysDateAsDateID(), 20260305);
  // One hour in milliseconds moves 23:30 UTC to 00:30 on the next day, which is when the id has to
  // change.
  clock->Advance(60 * 60 * 1000);
  EXPECT_EQ(GlompUtilities::GetTodaysDateAsDateID(), 20260306);
  plat::SetClock(previous);
}

TEST(GlompUtilities, TextResourcesAreReadByPathAndMissingOnesAreEmpty) {
  namespace fs = std::filesystem;
  // The random suffix keeps test runs that share a temporary directory out of each other's files.
  const fs::path root = fs::path(::testing::TempDir()) / ("glomp_res_" + std::to_string(std::random_device{}()));
  fs::create_directories(root / "Puzzles");
  // The unnamed stream is closed at the end of this statement, so the text is on disk before it is
  // read.
  std::ofstream(root / "Puzzles" / "levels.json") << "[{\"level\":1}]";
  setenv("GLOMP_RESOURCE_DIR", root.c_str(), 1);
  // The path is given without its extension, although the file is named levels.json.
  EXPECT_EQ(GlompUtilities::LoadResourceTextfile("Puzzles/levels"), "[{\"level\":1}]");
  EXPECT_EQ(GlompUtilities::LoadResourceTextfile("Puzzles/none"), "");
  // A path that climbs out with ".." gives the same empty text as a missing file.
  EXPECT_EQ(GlompUtilities::LoadResourceTextfile("../Puzzles/levels"), "");
  unsetenv("GLOMP_RESOURCE_DIR");
  // EXPECT failures do not leave the test, so this cleanup still runs after one.
  fs::remove_all(root);
}
