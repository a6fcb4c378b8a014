// The 2-D tables' and the gold packs' JSON records: whatever parses must write back to a
// record that parses to the same value, and the table it describes must have w columns.
#include "foundation/GoldShopPack.h"
#include "foundation/TwoDIntArrayForJson.h"
#include "foundation/TwoDStringArrayForJson.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  if (auto t = TwoDStringArrayForJson::FromJson(text)) {
    auto again = TwoDStringArrayForJson::FromJson(t->ToJson());
    fuzz::Check(again && *again == *t, "string table round trip", text);
    if (auto grid = t->stringArray2D()) fuzz::Check(static_cast<int>(grid->size()) == t->w, "string table width");
  }
  if (auto t = TwoDIntArrayForJson::FromJson(text)) {
    auto again = TwoDIntArrayForJson::FromJson(t->ToJson());
    fuzz::Check(again && *again == *t, "int table round trip", text);
  }
  if (auto p = GoldShopPack::FromJson(text)) {
    auto again = GoldShopPack::FromJson(p->ToJson());
    fuzz::Check(again && *again == *p, "gold pack round trip", text);
  }
  return 0;
}
