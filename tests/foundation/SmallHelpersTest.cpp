/*
 * Checks helpers that build and dispose arrays, convert degrees to radians, and search, edit and
 * split strings. The tokenizer remembers its text between calls, so its calls depend on their
 * order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Arrays.h"
#include "foundation/NumericExtensions.h"
#include "foundation/StringFunctions.h"

namespace {

struct Disposable {
  bool disposed = false;
  void Dispose() { disposed = true; }
};

TEST(SmallHelpersTest, ArraysHoldDistinctNewElements) {
  EXPECT_TRUE(Arrays::InitializeWithDefaultInstances<int>(0).empty());
  // A negative length gives an empty array, just as 0 does.
  EXPECT_TRUE(Arrays::InitializeWithDefaultInstances<int>(-3).empty());
  auto shared = Arrays::InitializeWithDefaultInstances<std::shared_ptr<Disposable>>(3);
  ASSERT_EQ(shared.size(), 3u);
  EXPECT_NE(shared[0], nullptr);
  EXPECT_NE(shared[0], shared[1]) << "each element is its own instance";
  // The first size is the outer one, giving 2 inner arrays of 3 elements.
  auto grid = Arrays::InitializeWithDefaultInstances<int>(2, 3);
  ASSERT_EQ(grid.size(), 2u);
  EXPECT_EQ(grid[1].size(), 3u);

  // The null element shows that DeleteArray copes with gaps. It disposes the objects but keeps the
  // array's length, here 3 + 1 = 4.
  shared.push_back(nullptr);
  Arrays::DeleteArray(shared);
  EXPECT_TRUE(shared[2]->disposed);
  EXPECT_EQ(shared.size(), 4u);
}

TEST(SmallHelpersTest, ToRadians) {
  EXPECT_DOUBLE_EQ(NumericExtensions::ToRadians(180.0), 3.141592653589793);
  EXPECT_FLOAT_EQ(NumericExtensions::ToRadians(90.0f), 1.5707963f);
}

TEST(SmallHelpersTest, StringFunctionsFollowTheCLibrary) {
  EXPECT_EQ(StringFunctions::ChangeCharacter("glomp", 0, 'G'), "Glomp");
  // Index 9 lies past the end of the five letters, so the text comes back unchanged.
  EXPECT_EQ(StringFunctions::ChangeCharacter("glomp", 9, 'G'), "glomp");
  EXPECT_TRUE(StringFunctions::IsXDigit('f'));
  EXPECT_TRUE(StringFunctions::IsXDigit('7'));
  EXPECT_FALSE(StringFunctions::IsXDigit('g'));
  EXPECT_EQ(StringFunctions::StrChr("a.b.c", '.'), ".b.c");
  EXPECT_EQ(StringFunctions::StrRChr("a.b.c", '.'), ".c");
  EXPECT_EQ(StringFunctions::StrStr("hello world", "wor"), "world");
  EXPECT_EQ(StringFunctions::StrStr("hello", "xyz"), std::nullopt);

  std::vector<std::string> tokens;
  // The first call passes the text and later ones pass nullopt to go on in it. Either a comma or a
  // space separates, and runs of separators give no empty tokens.
  for (auto t = StringFunctions::StrTok(std::string(",,one, two,,three,"), ", "); t;
       t = StringFunctions::StrTok(std::nullopt, ", "))
    tokens.push_back(*t);
  EXPECT_EQ(tokens, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(StringFunctions::StrTok(std::nullopt, ","), std::nullopt);
}

}  // namespace
