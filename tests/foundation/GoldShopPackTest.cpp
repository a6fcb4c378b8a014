/*
 * Pins the JSON form of the shop packs in both directions. Records written by ToJson have to equal
 * the default texts in RemoteConfigSettings character for character, and FromJson has to rebuild
 * equal records from them, or return nothing and explain why through its error argument.
 */
#include "foundation/GoldShopPack.h"

#include <gtest/gtest.h>

#include "foundation/RemoteConfigSettings.h"

namespace {

using GlompSpace::RemoteConfigSettings;

// The six numbers of a record follow the order of the keys in the text: gold, token, mulligan,
// stone, wildcard, row_builder. The Beginners Pack thus holds 20 gold, 15 tokens and one of each
// other item.
TEST(GoldShopPack, BuiltInTextsAreExactlyTheRecordsTheConstructorMakes) {
  struct Case {
    const char* text;
    GoldShopPack pack;
  };
  const Case cases[] = {
      {RemoteConfigSettings::BEGINNERS_PACK_DEFAULT, {"Beginners Pack", 20, 15, 1, 1, 1, 1, "Beginners_pack"}},
      {RemoteConfigSettings::GLINTS_SPECIAL_PACK_DEFAULT, {"Glint's Special", 50, 30, 1, 1, 1, 1, "GlintsSpecial_pack"}},
      {RemoteConfigSettings::TOBBS_FAVORITE_PACK_DEFAULT, {"Tobb's Favorite", 100, 90, 3, 3, 3, 3, "TobbsFavorite_pack"}},
      {RemoteConfigSettings::WENDRELS_CHOICE_PACK_DEFAULT, {"Wendrel's Choice", 250, 150, 5, 5, 5, 5, "WendrelsChoice_pack"}},
      {RemoteConfigSettings::PRONGS_PREFERENCE_PACK_DEFAULT,
       {"Prong's Preference", 500, 240, 8, 8, 8, 8, "ProngsPreference_pack"}},
      {RemoteConfigSettings::ORLANTHES_PICK_PACK_DEFAULT, {"Orlanthe's Pick", 1000, 600, 20, 20, 20, 20, "OrlanthesPick_pack"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Texts are compared, not parsed values, so a changed key order or added spacing fails too.
    EXPECT_EQ(c.pack.ToJson(), c.text);
    const auto decoded = GoldShopPack::FromJson(c.text);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, c.pack);
  }
  // Spelling one text out in full catches a change made to the constant and to ToJson together,
  // which the loop above would let through.
  EXPECT_STREQ(RemoteConfigSettings::BEGINNERS_PACK_DEFAULT,
               R"({"PackName":"Beginners Pack","Amounts":{"keys":["gold","token","mulligan","stone","wildcard",)"
               R"("row_builder"],"values":[20,15,1,1,1,1]},"ProductID":"Beginners_pack"})");
}

// Missing members are accepted and unknown ones ignored. The amounts arrive as two parallel lists,
// so their lengths must agree and no key may repeat. The value 4294967296 is 2 to the power of 32,
// too large for a 32-bit amount, and is refused as a wrong type.
TEST(GoldShopPack, DecodingTakesWhatIsThereAndRefusesWhatIsMalformed) {
  struct Case {
    const char* text;
    bool decodes;
    const char* errorPart;
  };
  const Case cases[] = {
      {"{}", true, ""},
      {R"({"PackName":"Only"})", true, ""},
      {R"({"PackName":"P","Amounts":{"keys":["gold","gem"],"values":[0,-3]},"ProductID":"p","Extra":1})", true, ""},
      {"", false, "not valid JSON"},
      {"{\"PackName\":", false, "not valid JSON"},
      {"\"text\"", false, "not an object"},
      {R"({"PackName":5})", false, "PackName"},
      {R"({"Amounts":{"keys":["gold"],"values":[1,2]}})", false, "1 keys and 2 values"},
      {R"({"Amounts":{"keys":["gold","gold"],"values":[1,2]}})", false, "same key"},
      {R"({"Amounts":{"keys":["gold"],"values":[4294967296]}})", false, "wrong type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto pack = GoldShopPack::FromJson(c.text, &error);
    EXPECT_EQ(pack.has_value(), c.decodes);
    if (!c.decodes) {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
  }
  // Amounts are not checked against the known items or for sign: an unknown "gem" with -3 is kept,
  // and an absent ProductID reads as empty.
  const auto odd = GoldShopPack::FromJson(R"({"PackName":"P","Amounts":{"keys":["gem"],"values":[-3]}})");
  ASSERT_TRUE(odd.has_value());
  EXPECT_EQ(odd->Amounts.at("gem"), -3);
  EXPECT_EQ(odd->ProductID, "");
}

}  // namespace
