// The link parsers. Any text splits without a crash into pairs with non-empty keys; a value
// escaped by the game's own escaper comes back unchanged through the query parser, so links
// the game writes are read as written.
#include "foundation/GlompUtilities.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  for (const auto& [k, v] : GlompUtilities::GetParams(text)) fuzz::Check(!k.empty(), "empty key", text);
  GlompUtilities::KeyValueStringToDict(text);
  GlompUtilities::KeyValueStringToDict(text, std::vector<char>{'|', ';'});
  const std::string unescaped = GlompUtilities::UnescapeQueryPart(text);
  fuzz::Check(unescaped.size() <= text.size(), "unescaping grew the text", text);

  if (fuzz::IsUtf8(text)) {
    const std::string escaped = GlompUtilities::MyEscapeURL(text);
    fuzz::Check(GlompUtilities::UnescapeQueryPart(escaped) == text, "escape round trip", text);
    const auto params = GlompUtilities::GetParams("https://x.test/?url_type=select_game&v=" + escaped + "&z=1");
    const auto it = params.find("v");
    fuzz::Check(it != params.end() && it->second == text, "escaped value through the query", text);
    fuzz::Check(params.count("z") == 1, "pair after an escaped value lost", text);
  }
  return 0;
}
