/*
 * Checks the shape of new identifiers and the removal of hyphens from a given one.
 */
#include "platform/core/Guid.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(Guid, TextFormsAreLowerCaseHexWithAndWithoutHyphens) {
  // The fixed 4 and the [89ab] are the version and variant marks of a random UUID.
  const std::regex d("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  const std::string a = plat::NewGuid();
  const std::string b = plat::NewGuid();
  EXPECT_TRUE(std::regex_match(a, d)) << a;
  EXPECT_NE(a, b);
  EXPECT_EQ(plat::GuidToN("0f8fad5b-d9cb-469f-a165-70867728950e"), "0f8fad5bd9cb469fa16570867728950e");
  EXPECT_TRUE(std::regex_match(plat::NewGuidN(), std::regex("^[0-9a-f]{32}$")));
}

}  // namespace
