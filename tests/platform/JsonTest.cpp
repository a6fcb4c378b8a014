/*
 * Checks the JSON helpers on bad input: parsing gives an empty result instead of throwing, writing
 * replaces bytes that are not valid UTF-8, and the typed getters return nothing when a member is
 * missing, of another kind or out of range.
 */
#include "platform/core/Json.h"

#include <gtest/gtest.h>

namespace {

TEST(Json, ParseGivesNothingForBadTextInsteadOfThrowing) {
  for (const char* bad : {"", "{", "{\"a\":}", "[1,2", "nul", "{'a':1}", "{\"a\":1} trailing", "\xff"}) {
    EXPECT_FALSE(plat::ParseJson(bad)) << bad;
  }
  auto ok = plat::ParseJson(R"({"z":1,"a":[true,null],"m":"x"})");
  ASSERT_TRUE(ok);
  // Member order is kept as written.
  EXPECT_EQ(plat::DumpJson(*ok), R"({"z":1,"a":[true,null],"m":"x"})");
}

TEST(Json, DumpReplacesInvalidUtf8) {
  nlohmann::ordered_json j;
  j["name"] = std::string("ok\xff\xfe!");
  // Each bad byte is replaced by its own U+FFFD, which is EF BF BD in UTF-8, so two bad bytes give
  // two marks.
  EXPECT_EQ(plat::DumpJson(j), "{\"name\":\"ok\xEF\xBF\xBD\xEF\xBF\xBD!\"}");
  // This type sorts its keys, so "a" comes out first. Its value is the first byte of a two-byte
  // character whose second byte is absent.
  nlohmann::json plain = {{"b", 1}, {"a", "\xc3"}};
  EXPECT_EQ(plat::DumpJson(plain), "{\"a\":\"\xEF\xBF\xBD\",\"b\":1}");
}

TEST(Json, TypedGettersRefuseWrongKindsAndRanges) {
  // "big" is one above the 32-bit maximum and "huge" is the largest unsigned 64-bit number, too
  // large for the signed getter.
  const auto j = *plat::ParseJson(R"({
    "i": 7, "neg": -2147483648, "big": 2147483648, "huge": 18446744073709551615,
    "real": 1.0, "text": "t", "flag": true, "nul": null })");
  struct Case {
    const char* key;
    std::optional<std::int32_t> i32;
    std::optional<std::int64_t> i64;
    std::optional<std::string> text;
    std::optional<bool> flag;
  };
  const std::vector<Case> cases = {
      {"i", 7, 7, std::nullopt, std::nullopt},
      {"neg", INT32_MIN, INT32_MIN, std::nullopt, std::nullopt},
      {"big", std::nullopt, 2147483648LL, std::nullopt, std::nullopt},
      {"huge", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"real", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"text", std::nullopt, std::nullopt, "t", std::nullopt},
      {"flag", std::nullopt, std::nullopt, std::nullopt, true},
      {"nul", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"missing", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(plat::JsonGetInt32(j, c.key), c.i32);
    EXPECT_EQ(plat::JsonGetInt64(j, c.key), c.i64);
    EXPECT_EQ(plat::JsonGetString(j, c.key), c.text);
    EXPECT_EQ(plat::JsonGetBool(j, c.key), c.flag);
  }
  EXPECT_EQ(plat::JsonGetDouble(j, "real"), 1.0);
  // The conversion goes one way: an integer can be read as a double, but 1.0 is refused as an
  // integer above.
  EXPECT_EQ(plat::JsonGetDouble(j, "i"), 7.0);
  // A value that is not an object has no members.
  EXPECT_FALSE(plat::JsonGetInt32(nlohmann::ordered_json::array({1}), "0"));
}

}  // namespace
