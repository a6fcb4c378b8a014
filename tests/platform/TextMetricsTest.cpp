#include "platform/engine/TextMetrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace eng;

TEST(TextMetricsTest, FixedMeasureAdvancesHalfTheSizeAndSkipsControlCharacters) {
  const FixedAdvanceMeasurer m;
  struct Case {
    std::string text;
    int size;
    int width;
  };
  const Case cases[] = {
      {"Hello", 14, 35},
      {"Hello", 15, 40},                 // half of 15 rounds up to 8
      {"a\tb\n", 20, 20},                // tab and line break advance nothing
      {"\xc3\xa9t\xc3\xa9", 10, 15},     // "été": characters, not bytes
      {"\xf0\x9f\x98\x80", 10, 5},       // one character beyond U+FFFF
      {"", 14, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(m.Width(c.text, {false, false, c.size}), c.width) << c.text;
  EXPECT_EQ(m.LineHeight({false, false, 14}), 17);
  EXPECT_EQ(m.LineHeight({true, true, 40}), 50);
}

TEST(TextMetricsTest, DecodingReplacesEveryByteThatStartsNoValidSequence) {
  struct Case {
    std::string bytes;
    std::u32string chars;
  };
  const Case cases[] = {
      {"a\xc3\xa9" "b", U"a\u00e9b"},
      {"\xe2\x80\xa2", U"\u2022"},
      {"\xf0\x9f\x98\x80", U"\U0001F600"},
      {"\xc3", U"\uFFFD"},                        // cut short
      {"\xc3(", U"\uFFFD("},                      // not followed by a continuation
      {"\xc0\xaf", U"\uFFFD\uFFFD"},              // overlong "/"
      {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},    // a surrogate half
      {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\x80z", U"\uFFFDz"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.chars) << c.bytes;
}

struct Placed {
  std::string text;
  float x, y;
  int width;
  std::string link;
  bool operator==(const Placed&) const = default;
};

std::vector<Placed> Place(const std::vector<TextRun>& runs, Vector2 box, TextAnchor a, bool wrap) {
  std::vector<Placed> out;
  for (const auto& p : LayoutText(runs, box, a, wrap, FixedAdvanceMeasurer()))
    out.push_back({p.run.text, p.x, p.y, p.width, p.run.link});
  return out;
}

TextRun Span(std::string text, int size = 14, std::string link = {}) {
  TextRun r;
  r.text = std::move(text);
  r.size = size;
  r.link = std::move(link);
  return r;
}

TEST(TextMetricsTest, LayoutBreaksWordsAlignsLinesAndKeepsLinksApart) {
  // Size 14: 7 pixels a character, lines of 17.
  EXPECT_EQ(Place({Span("aa bb cc")}, {40, 100}, TextAnchor::MiddleCenter, true),
            (std::vector<Placed>{{"aa bb", 3, 33, 35, ""}, {"cc", 13, 50, 14, ""}}))
      << "the broken line's trailing space does not count for centring";
  EXPECT_EQ(Place({Span("aa bb cc")}, {40, 100}, TextAnchor::LowerRight, false),
            (std::vector<Placed>{{"aa bb cc", -16, 83, 56, ""}}));
  EXPECT_EQ(Place({Span("one\ntwo")}, {100, 100}, TextAnchor::UpperLeft, true),
            (std::vector<Placed>{{"one", 0, 0, 21, ""}, {"two", 0, 17, 21, ""}}));
  // Pieces of one look run together, but a link is a piece of its own; a bigger run
  // makes its line taller and the smaller text sits on the line's bottom.
  EXPECT_EQ(Place({Span("Read "), Span("our "), Span("Policy", 14, "https://x.example/p"), Span(".")}, {400, 100},
                  TextAnchor::UpperLeft, true),
            (std::vector<Placed>{{"Read our ", 0, 0, 63, ""},
                                 {"Policy", 63, 0, 42, "https://x.example/p"},
                                 {".", 105, 0, 7, ""}}));
  EXPECT_EQ(Place({Span("a "), Span("B", 28)}, {400, 100}, TextAnchor::UpperLeft, true),
            (std::vector<Placed>{{"a ", 0, 18, 14, ""}, {"B", 14, 0, 14, ""}}));
}

}  // namespace
