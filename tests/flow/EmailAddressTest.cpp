#include <gtest/gtest.h>

#include <string>

#include "flow/EmailAddress.h"
#include "flow/GameManager.h"

namespace {

TEST(EmailAddress, TableOfAddresses) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"a@b.co", true},
      {"first.last@example.com", true},
      {"x+tag@mail.sub.example.org", true},
      {"o'neil!#$%&*/=?^_`{|}~-@ex.ie", true},
      {"user@example.com.", true},              // one trailing dot
      {"user@1.2.example.com", true},           // digits in the labels before the last
      {"user@b-c.d_e~f.com", true},
      {"\xc3\xbc" "ber@ex\xc3\xa4mple.de", true},  // wide characters count as letters
      {"\"john doe\"@example.com", true},
      {"\"a\\\"b\\\\c\"@example.com", true},    // escaped quote and backslash
      {"\"\"@example.com", true},               // an empty quoted string
      {"\"a\r\n b\"@example.com", true},        // folded white space
      {"\"a@b\"@example.com", true},            // an at sign inside the quotes
      {"", false},
      {"plain", false},
      {"@example.com", false},
      {"user@", false},
      {"user@com", false},                      // no dot in the domain
      {"a..b@example.com", false},
      {".a@example.com", false},
      {"a.@example.com", false},
      {"a b@example.com", false},
      {"a@b@example.com", false},
      {"User@example.com", false},              // upper case: the caller lowers the text first
      {"user@example.co1", false},              // the last label ends with a digit
      {"user@example.1co", false},              // or starts with one
      {"user@example..com", false},
      {"user@-example.com", false},
      {"user@example-.com", false},
      {"user@example.com..", false},
      {"user@example.com\n", false},
      {"\"unclosed@example.com", false},
      {"\"a\r\nb\"@example.com", false},        // a line break must be followed by a blank
      {"\"a\"b@example.com", false},
      {"\xf0\x9f\x98\x80@example.com", false},  // outside the wide ranges
      {"\xff@example.com", false},              // not UTF-8
      {"\xc3@example.com", false},              // cut-off UTF-8
      {"\xc0\xa1@example.com", false},          // overlong UTF-8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EmailAddress::Matches(c.text), c.valid);
    EXPECT_EQ(GameManager::validateEmail(std::string(c.text)), c.valid);
  }
  EXPECT_FALSE(GameManager::validateEmail(std::nullopt));
  EXPECT_FALSE(EmailAddress::Matches(std::string_view("a\0@example.com", 14)));
}

// The length limit holds at its edge, and long crafted texts of the shapes that make a
// backtracking pattern explode are refused in one pass (the sanitizers would time out on
// an exponential matcher long before these end).
TEST(EmailAddress, LengthLimitAndLongCraftedTexts) {
  const std::string domain = std::string(185, 'b') + ".com";  // 189 characters
  const std::string atLimit = std::string(64, 'a') + "@" + domain;
  ASSERT_EQ(atLimit.size(), EmailAddress::kMaxEmailLength);
  EXPECT_TRUE(EmailAddress::Matches(atLimit));
  EXPECT_FALSE(EmailAddress::Matches("a" + atLimit));

  std::string dots;
  for (int i = 0; i < 100000; ++i) dots += "a.";
  EXPECT_FALSE(EmailAddress::Matches(dots + "@example.com"));
  EXPECT_FALSE(EmailAddress::Matches("a@" + dots + "1"));
  EXPECT_FALSE(EmailAddress::Matches("\"" + std::string(200000, ' ') + "@example.com"));
  std::string folds = "\"";
  for (int i = 0; i < 50000; ++i) folds += " \r\n \\a";
  EXPECT_FALSE(EmailAddress::Matches(folds + "\"@example.com"));
  // Within the limit, the same shapes are still decided by the grammar.
  EXPECT_TRUE(EmailAddress::Matches("a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a@a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.ab"));
  EXPECT_FALSE(EmailAddress::Matches("a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a@a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a1"));
}

}  // namespace
