/*
 * Checks the conversion between tables indexed by x and then y and a flat JSON record of width,
 * height and one list. Cell x, y sits at index y * w + x of that list. Parsing and rebuilding are
 * separate steps: FromJson refuses text with the wrong structure or types, while the table
 * accessor returns nullopt when the sizes do not suit the list.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/core/Format.h"

#include "foundation/TwoDArraysForJson.h"
#include "foundation/TwoDIntArrayForJson.h"
#include "foundation/TwoDStringArrayForJson.h"

using IntTable = std::vector<std::vector<std::int32_t>>;
using TextTable = std::vector<std::vector<std::string>>;

TEST(TwoDArraysForJson, FlattensWithXRunningFastest) {
  // table[x][y] for a 3-wide, 2-high table
  const IntTable a = {{10, 11}, {20, 21}, {30, 31}};
  const TwoDIntArrayForJson rec(a);
  // With w = 3, the cell a[1][1] = 21 lands at 1 * 3 + 1 = 4, the fifth entry.
  EXPECT_EQ(rec.ToJson(), R"({"w":3,"h":2,"intArray1D":[10,20,30,11,21,31]})");
  EXPECT_EQ(rec.intArray2D(), a);

  const TextTable t = {{"a", "b"}, {"c", "d"}};
  const TwoDStringArrayForJson srec(t);
  EXPECT_EQ(srec.ToJson(), R"({"w":2,"h":2,"stringArray1D":["a","c","b","d"]})");
  EXPECT_EQ(srec.stringArray2D(), t);
}

TEST(TwoDArraysForJson, RebuildsFromTheFlatForm) {
  struct Case {
    const char* json;
    // Here nullopt means that no table can be rebuilt, which differs from an empty table, the
    // valid result for a width of 0.
    std::optional<IntTable> table;
  };
  // In 32 bits, 2147483647 times itself wraps to 1, which would match the one-entry list, so the
  // product needs a wider type or a prior check. The same width with height 0 needs no cells but
  // is still refused, whereas 3 by 0 gives three empty columns.
  const std::vector<Case> cases = {
      {R"({"w":2,"h":2,"intArray1D":[1,2,3,4]})", IntTable{{1, 3}, {2, 4}}},
      {R"({"w":2,"h":2,"intArray1D":[1,2,3,4,5,6]})", IntTable{{1, 3}, {2, 4}}},  // extra entries ignored
      {R"({"w":2,"h":2,"intArray1D":[1,2,3]})", std::nullopt},                   // too short
      {R"({"w":0,"h":0,"intArray1D":[]})", IntTable{}},
      {R"({"w":3,"h":0,"intArray1D":[]})", IntTable(3)},
      {R"({"w":-1,"h":2,"intArray1D":[1,2]})", std::nullopt},
      {R"({"w":2147483647,"h":2147483647,"intArray1D":[1]})", std::nullopt},  // w*h must not wrap
      {R"({"w":2147483647,"h":0,"intArray1D":[]})", std::nullopt},
      {R"({"intArray1D":[1,2]})", IntTable{}},  // missing sizes read as 0
  };
  for (const auto& c : cases) {
    const auto rec = TwoDIntArrayForJson::FromJson(c.json);
    // Records with unusable sizes must still parse, because the accessor is what refuses them.
    ASSERT_TRUE(rec.has_value()) << c.json;
    EXPECT_EQ(rec->intArray2D(), c.table) << c.json;
  }
}

TEST(TwoDArraysForJson, EmptyAndRaggedTablesFlattenSafely) {
  EXPECT_TRUE(TwoDArraysForJson::TwoDToOneDIntArray({}).empty());
  const TwoDIntArrayForJson empty{IntTable{}};
  EXPECT_EQ(empty.ToJson(), R"({"w":0,"h":0,"intArray1D":[]})");
  EXPECT_EQ(empty.intArray2D(), IntTable{});
  // A short later column reads its missing cells as the default value.
  EXPECT_EQ(TwoDArraysForJson::TwoDToOneDStringArray({{"a", "b"}, {"c"}}),
            (std::vector<std::string>{"a", "c", "b", ""}));
}

TEST(TwoDArraysForJson, HighScoreSizedTableSurvivesARoundTrip) {
  TextTable names(15, std::vector<std::string>(10));
  for (int x = 0; x < 15; ++x)
    for (int y = 0; y < 10; ++y) names[x][y] = plat::Format("n{0}_{1}", x, y);
  const auto back = TwoDStringArrayForJson::FromJson(TwoDStringArrayForJson(names).ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->w, 15);
  EXPECT_EQ(back->h, 10);
  // With 15 columns, index 1 is x = 1 in row 0, and index 15 is x = 0 in row 1.
  EXPECT_EQ(back->stringArray1D[1], "n1_0");
  EXPECT_EQ(back->stringArray1D[15], "n0_1");
  EXPECT_EQ(back->stringArray2D(), names);
}

TEST(TwoDArraysForJson, MalformedJsonIsRefusedWithAReason) {
  // The number 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits, so it has to
  // be refused instead.
  const std::vector<const char*> bad = {
      "", "{", "[1,2]", "42", R"({"w":"2","h":2,"intArray1D":[]})", R"({"w":2.5,"h":2,"intArray1D":[]})",
      R"({"w":1,"h":1,"intArray1D":{"a":1}})", R"({"w":1,"h":1,"intArray1D":["1"]})",
      R"({"w":1,"h":1,"intArray1D":[4294967296]})", R"({"w":1,"h":1,"stringArray1D":[1]})",
  };
  for (const char* text : bad) {
    std::string error;
    // The field name found in the text picks the reader, so input without it, such as the empty
    // string, goes to the int record.
    const bool isText = std::string(text).find("stringArray1D") != std::string::npos;
    const bool ok = isText ? TwoDStringArrayForJson::FromJson(text, &error).has_value()
                           : TwoDIntArrayForJson::FromJson(text, &error).has_value();
    EXPECT_FALSE(ok) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(TwoDArraysForJson, InvalidUtf8TextIsWrittenReplacedNotDropped) {
  // The byte FF does not occur in valid UTF-8. It comes back as EF BF BD, the encoding of U+FFFD,
  // and the letter before it is kept.
  const TwoDStringArrayForJson rec(TextTable{{std::string("a\xff")}});
  const auto back = TwoDStringArrayForJson::FromJson(rec.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->stringArray1D, std::vector<std::string>{"a\xEF\xBF\xBD"});
}
