#include "platform/core/Format.h"

#include <gtest/gtest.h>

namespace {

TEST(Format, PlaceholdersAndSpecs) {
  struct Case { std::string got, want; };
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

TEST(Format, NumberParsing) {
  std::int64_t v = 0;
  EXPECT_TRUE(plat::ParseInt64("  -42 ", v));
  EXPECT_EQ(v, -42);
  EXPECT_TRUE(plat::ParseInt64("+7", v));
  EXPECT_EQ(v, 7);
  EXPECT_FALSE(plat::ParseInt64("12a", v));
  EXPECT_FALSE(plat::ParseInt64("", v));
  EXPECT_FALSE(plat::ParseInt64("99999999999999999999", v));
  std::int32_t i = 0;
  EXPECT_FALSE(plat::ParseInt32("2147483648", i));
  double d = 0;
  EXPECT_TRUE(plat::ParseDouble("1.25", d));
  EXPECT_DOUBLE_EQ(d, 1.25);
  EXPECT_EQ(plat::ToText(0.1), "0.1");
}

}  // namespace
