/*
 * Checks text formatting with numbered placeholders, and the parsing of numbers from text, against
 * tables of inputs and expected results.
 */
#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(Format, PlaceholdersAndSpecs) {
  struct Case { std::string got, want; };
  // In "{0,6:f2}" the value is first rounded to 3.14, then padded on the left to six characters; a
  // negative width pads on the right. D2 counts digits only, so -3 becomes "-03". Doubled braces
  // give one literal brace, and a placeholder without an argument or closing brace stays as
  // written.
  const Case cases[] = {
      {plat::Format("{0}_{1}", "bestScore", 3), "bestScore_3"},
      {plat::Format("{0:D2}:{1:D2}", 7, 45), "07:45"},
      {plat::Format("{0:D2}", -3), "-03"},
      {plat::Format("[{0,6:f2}]", 3.14159), "[  3.14]"},
      {plat::Format("[{0,-4}]", 7), "[7   ]"},
      {plat::Format("{{{0}}}", "x"), "{x}"},
      {plat::Format("{1} {0}", "a", "b"), "b a"},
      {plat::Format("{2} stays", 1), "{2} stays"},
      {plat::Format("{0:N0}", 1234567), "1,234,567"},
      {plat::Format("{0}", true), "True"},
      {plat::Format("{0}", 0.5f), "0.5"},
      {plat::Format("unclosed {0", 1), "unclosed {0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, NumberParsingTakesOneSignAndWhiteSpaceAround) {
  struct Case {
    const char* text;
    bool parses;
    std::int64_t value;
    // Follows parses unless a case sets it. The twenty nines do: too large for 64 bits, yet fine
    // as a double.
    bool real = parses;  // as a real number
  };
  const Case cases[] = {
      {"  -42 ", true, -42}, {"+7", true, 7},      {"0", true, 0},           {"12a", false, 0},
      {"", false, 0},        {"+", false, 0},      {"-", false, 0},          {"+-1", false, 0},
      {"-+1", false, 0},     {"++1", false, 0},    {"--1", false, 0},        {"1 2", false, 0},
      {"99999999999999999999", false, 0, true},          {"-9223372036854775808", true, INT64_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A starting value that no case expects, so a failed parse that wrote to the target would
    // show.
    std::int64_t v = 12345;
    EXPECT_EQ(plat::ParseInt64(c.text, v), c.parses);
    EXPECT_EQ(v, c.parses ? c.value : 12345) << "a failed parse leaves the target";
    std::int32_t i = 0;
    // The smallest 64-bit number parses above but must be refused here, as it does not fit 32
    // bits.
    EXPECT_EQ(plat::ParseInt32(c.text, i), c.parses && c.value >= INT32_MIN && c.value <= INT32_MAX);
    double d = 0;
    EXPECT_EQ(plat::ParseDouble(c.text, d), c.real);
  }
  std::int32_t i = 0;
  // One more than the largest 32-bit value.
  EXPECT_FALSE(plat::ParseInt32("2147483648", i));
  double d = 0;
  EXPECT_TRUE(plat::ParseDouble("1.25", d));
  EXPECT_DOUBLE_EQ(d, 1.25);
  EXPECT_FALSE(plat::ParseDouble("+-1.5", d));
  EXPECT_EQ(plat::ToText(0.1), "0.1");
}

}  // namespace
