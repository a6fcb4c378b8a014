/*
 * Checks the stored form of each typed preference and how tolerant its reading is. Every test gets
 * an empty in-memory store, installed as the process-wide preference store, so the static
 * PlayerPrefsEx calls land in it. The tests either write through PlayerPrefsEx and inspect the raw
 * text, or plant raw text and read it back typed. Checking the two directions apart catches a
 * format change that a plain round trip would hide.
 */
#include "foundation/PlayerPrefsEx.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/core/PreferenceStore.h"

namespace {

class PlayerPrefsExTest : public ::testing::Test {
 protected:
  // SetPreferenceStore hands back the store it replaces, and keeping that lets TearDown undo the
  // swap for the next test.
  void SetUp() override { previous_ = plat::SetPreferenceStore(store_); }
  void TearDown() override { plat::SetPreferenceStore(previous_); }
  std::string Raw(const std::string& key) const { return store_->GetString(key); }

  std::shared_ptr<plat::MemoryPreferenceStore> store_ = std::make_shared<plat::MemoryPreferenceStore>();
  std::shared_ptr<plat::PreferenceStore> previous_;
};

TEST_F(PlayerPrefsExTest, BooleanReadsTrueOnlyAboveZero) {
  struct Case { const char* name; std::int32_t stored; bool expected; };
  // Minus one reads false, so the rule is greater than zero, not merely nonzero.
  for (const Case& c : {Case{"two", 2, true}, Case{"one", 1, true}, Case{"zero", 0, false},
                        Case{"minus", -1, false}}) {
    store_->SetInt("b", c.stored);
    EXPECT_EQ(PlayerPrefsEx::GetBool("b"), c.expected) << c.name;
  }
  EXPECT_FALSE(PlayerPrefsEx::GetBool("absent"));
  PlayerPrefsEx::SetBool("b", true);
  EXPECT_EQ(store_->GetInt("b"), 1);
  // False is stored as 0 rather than by removing the key, so HasKey still finds it.
  PlayerPrefsEx::SetBool("b", false);
  EXPECT_EQ(store_->GetInt("b"), 0);
  EXPECT_TRUE(PlayerPrefsEx::HasKey("b"));
  EXPECT_FALSE(PlayerPrefsEx::HasKey("absent"));
}

TEST_F(PlayerPrefsExTest, LongParsesSignedDecimalAndRejectsTheRest) {
  struct Case { const char* stored; std::int64_t expected; };
  // Blanks around the number and a plus sign are accepted. Trailing letters, a fraction or a
  // number past 64 bits give 0 for the whole value, not a partial 12 or a clamped maximum.
  for (const Case& c : {Case{"123", 123}, Case{"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
                        Case{" +42 ", 42}, Case{"12a", 0}, Case{"", 0}, Case{"99999999999999999999", 0},
                        Case{"1.5", 0}}) {
    store_->SetString("l", c.stored);
    EXPECT_EQ(PlayerPrefsEx::GetLong("l"), c.expected) << '"' << c.stored << '"';
  }
  PlayerPrefsEx::SetLong("l", -5000000000LL);
  EXPECT_EQ(Raw("l"), "-5000000000");
  EXPECT_EQ(PlayerPrefsEx::GetLong("l"), -5000000000LL);
}

TEST_F(PlayerPrefsExTest, DateTimeKeepsTicksAndFallsBackToMinimum) {
  // The 4567 is added directly in ticks, so a value rounded on its way to the store would not
  // compare equal.
  const plat::Ticks t = plat::CivilToTicks({2024, 2, 29, 13, 45, 7, 123}) + 4567;
  PlayerPrefsEx::SetDateTime("d", t);
  EXPECT_EQ(Raw("d"), std::to_string(t));
  EXPECT_EQ(PlayerPrefsEx::GetDateTime("d"), t);
  PlayerPrefsEx::SetDateTime("d", plat::kMaxTicks);
  EXPECT_EQ(PlayerPrefsEx::GetDateTime("d"), plat::kMaxTicks);

  // Malformed, negative and too large values all read as 0, the same as an absent key. The large
  // number is refused although kMaxTicks itself was accepted just above.
  for (const char* bad : {"soon", "", "-1", "3155378976000000000", "12 34"}) {
    store_->SetString("d", bad);
    EXPECT_EQ(PlayerPrefsEx::GetDateTime("d"), 0) << '"' << bad << '"';
  }
  EXPECT_EQ(PlayerPrefsEx::GetDateTime("absent"), 0);
}

TEST_F(PlayerPrefsExTest, IntArrays) {
  PlayerPrefsEx::SetIntArray("a", {1, -2, 30});
  EXPECT_EQ(Raw("a"), "1|-2|30");
  EXPECT_EQ(PlayerPrefsEx::GetIntArray("a"), (std::vector<std::int32_t>{1, -2, 30}));
  // An empty array still creates the key, with empty text, so HasKey tells it from an absent key
  // while GetIntArray does not.
  PlayerPrefsEx::SetIntArray("a", {});
  EXPECT_TRUE(PlayerPrefsEx::HasKey("a"));
  EXPECT_EQ(Raw("a"), "");
  EXPECT_TRUE(PlayerPrefsEx::GetIntArray("a").empty());
  EXPECT_TRUE(PlayerPrefsEx::GetIntArray("absent").empty());

  // Damaged parts keep their place as zeros so the other elements stay where they were.
  store_->SetString("a", "5|x||9999999999|7");
  EXPECT_EQ(PlayerPrefsEx::GetIntArray("a"), (std::vector<std::int32_t>{5, 0, 0, 0, 7}));
}

TEST_F(PlayerPrefsExTest, BoolArrays) {
  PlayerPrefsEx::SetBoolArray("a", {true, false});
  EXPECT_EQ(Raw("a"), "True|False");
  // Reading trims blanks and ignores case; a word that is neither true nor false, such as yes,
  // becomes false and keeps its place.
  store_->SetString("a", " true |FALSE|TrUe|yes");
  EXPECT_EQ(PlayerPrefsEx::GetBoolArray("a"), (std::vector<bool>{true, false, true, false}));
}

TEST_F(PlayerPrefsExTest, FloatArraysAreLocaleFreeAndExact) {
  const std::vector<float> values{0.5f, -1.25f, 3.14159274f, 1e-7f};
  PlayerPrefsEx::SetFloatArray("a", values);
  // A locale with decimal commas would put one here; the exact comparison that follows also needs
  // enough digits to restore each float.
  EXPECT_EQ(Raw("a").find(','), std::string::npos);
  EXPECT_EQ(PlayerPrefsEx::GetFloatArray("a"), values);
  store_->SetString("a", "2.5|junk|1e400");
  auto back = PlayerPrefsEx::GetFloatArray("a");
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0], 2.5f);
  EXPECT_EQ(back[1], 0.0f);
}

TEST_F(PlayerPrefsExTest, StringArraysSplitWithoutEscaping) {
  struct Case { const char* name; std::vector<std::string> written; const char* stored; std::vector<std::string> readBack; };
  // The text holds one separator fewer than there are elements, so one empty string and no strings
  // both store empty text and both read back as none. Two empty strings store a single separator
  // and survive.
  const Case cases[] = {
      {"plain", {"a", "b c"}, "a|b c", {"a", "b c"}},
      {"separator inside", {"a|b"}, "a|b", {"a", "b"}},
      {"one empty", {""}, "", {}},
      {"two empty", {"", ""}, "|", {"", ""}},
      {"three empty", {"", "", ""}, "||", {"", "", ""}},
      {"empty in middle", {"x", "", "y"}, "x||y", {"x", "", "y"}},
      {"none", {}, "", {}},
  };
  for (const Case& c : cases) {
    PlayerPrefsEx::SetStringArray("s", c.written);
    EXPECT_EQ(Raw("s"), c.stored) << c.name;
    EXPECT_EQ(PlayerPrefsEx::GetStringArray("s"), c.readBack) << c.name;
  }
}

TEST_F(PlayerPrefsExTest, DirectKindsAndAbsentKeys) {
  EXPECT_EQ(PlayerPrefsEx::GetInt("none"), 0);
  EXPECT_EQ(PlayerPrefsEx::GetFloat("none"), 0.0f);
  EXPECT_EQ(PlayerPrefsEx::GetString("none"), "");
  PlayerPrefsEx::SetInt("i", -7);
  PlayerPrefsEx::SetFloat("f", 0.25f);
  PlayerPrefsEx::SetString("t", "caf\xC3\xA9");
  EXPECT_EQ(PlayerPrefsEx::GetInt("i"), -7);
  EXPECT_EQ(PlayerPrefsEx::GetFloat("f"), 0.25f);
  EXPECT_EQ(PlayerPrefsEx::GetString("t"), "caf\xC3\xA9");
}

}  // namespace
