/*
 * Checks a string-to-int map that keeps insertion order and converts to and from JSON made of two
 * parallel lists, keys and values. Expected JSON is compared as exact text, so the order of
 * entries is part of what is tested. Failing reads start with a stale entry in the map, which
 * shows that old contents go even when the new text is refused. The last test uses the template
 * directly and covers adding, assigning, removing, copying and moving.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/DictionaryOfStringAndInt.h"
#include "foundation/SerializableDictionary.h"

namespace {

// Copies the pairs in iteration order, so comparing two results checks the order as well as the
// contents.
std::vector<std::pair<std::string, int>> Entries(const DictionaryOfStringAndInt& d) {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& [k, v] : d) out.emplace_back(k, v);
  return out;
}

}  // namespace

TEST(SerializableDictionary, WritesListsInInsertionOrderAndReadsThemBack) {
  DictionaryOfStringAndInt d;
  for (const auto& [k, v] : std::vector<std::pair<std::string, int>>{
           {"gold", 20}, {"token", 15}, {"mulligan", 1}, {"stone", 1}, {"wildcard", 1}, {"row_builder", 1}})
    d.Add(k, v);
  const std::string json =
      R"({"keys":["gold","token","mulligan","stone","wildcard","row_builder"],"values":[20,15,1,1,1,1]})";
  EXPECT_EQ(d.ToJson(), json);

  // Fills the public keys and values lists. Index i in one belongs to index i in the other, so
  // gold at 0 pairs with 20 at 0.
  d.OnBeforeSerialize();
  EXPECT_EQ(d.keys, (std::vector<std::string>{"gold", "token", "mulligan", "stone", "wildcard", "row_builder"}));
  EXPECT_EQ(d.values, (std::vector<std::int32_t>{20, 15, 1, 1, 1, 1}));

  DictionaryOfStringAndInt back;
  std::string error;
  ASSERT_TRUE(back.ReadJson(json, &error)) << error;
  EXPECT_EQ(back, d);
  EXPECT_EQ(Entries(back), Entries(d));
  EXPECT_EQ(back.ToJson(), json);
}

TEST(SerializableDictionary, ReadFailuresGiveTheirMessages) {
  struct Case {
    const char* json;
    std::string message;
    // The pairs expected in the map after the failure. A duplicate key stops the read partway: a
    // and b go in, the second a is refused, and c is not reached. A count mismatch is found before
    // anything is added.
    std::vector<std::pair<std::string, int>> left;
  };
  const std::vector<Case> cases = {
      {R"({"keys":["gold"],"values":[1,2]})",
       "there are 1 keys and 2 values after deserialization. Make sure that both key and value types are "
       "serializable.",
       {}},
      {R"({"keys":["a","b","a","c"],"values":[1,2,3,4]})",
       "An item with the same key has already been added. Key: a",
       {{"a", 1}, {"b", 2}}},
  };
  for (const auto& c : cases) {
    DictionaryOfStringAndInt d;
    d.Add("stale", 9);
    std::string error;
    EXPECT_FALSE(d.ReadJson(c.json, &error)) << c.json;
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(Entries(d), c.left) << c.json;
  }
}

TEST(SerializableDictionary, EmptyAndMalformedInput) {
  DictionaryOfStringAndInt d;
  d.Add("stale", 1);
  ASSERT_TRUE(d.ReadJson(R"({"keys":[],"values":[]})"));
  EXPECT_TRUE(d.empty());

  // The inputs fail for different reasons: no text, cut-off text, a root that is not an object,
  // keys that are not a list, a key that is not a string, a fraction, and 3000000000, which is
  // above the 32-bit maximum of 2147483647.
  for (const char* bad : {"", "{\"keys\":", "[]", R"({"keys":"gold","values":[1]})",
                          R"({"keys":[1],"values":[1]})", R"({"keys":["a"],"values":[1.5]})",
                          R"({"keys":["a"],"values":[3000000000]})"}) {
    DictionaryOfStringAndInt e;
    e.Add("stale", 1);
    std::string error;
    EXPECT_FALSE(e.ReadJson(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
    EXPECT_TRUE(e.empty()) << bad;
  }
}

TEST(SerializableDictionary, BehavesAsAnOrderedMap) {
  SerializableDictionary<std::string, int> d;
  EXPECT_TRUE(d.Add("b", 1));
  EXPECT_FALSE(d.Add("b", 5));  // a present key is kept
  d["a"] = 2;
  // Assigning to a present key changes its value but not its place, so b stays first with 3.
  d.insert_or_assign("b", 3);
  // Indexing a missing key inserts it with the value 0, which is why c appears in the JSON below.
  d["c"];
  EXPECT_EQ(d.ToJson(), R"({"keys":["b","a","c"],"values":[3,2,0]})");

  int v = 0;
  EXPECT_TRUE(d.TryGetValue("a", v));
  EXPECT_EQ(v, 2);
  EXPECT_FALSE(d.TryGetValue("zz", v));
  EXPECT_THROW(d.at("zz"), std::out_of_range);

  EXPECT_TRUE(d.Remove("b"));
  EXPECT_FALSE(d.Remove("b"));
  d["b"] = 7;  // re-added keys go to the end
  auto copy = d;
  d["a"] = 100;  // the copy is independent
  EXPECT_EQ(copy.ToJson(), R"({"keys":["a","c","b"],"values":[2,0,7]})");
  EXPECT_EQ(copy.find("b")->second, 7);
  auto moved = std::move(copy);
  EXPECT_EQ(moved.at("c"), 0);
  EXPECT_TRUE(moved.ContainsKey("a"));
}
