// Texts cut for analytics (the error event's 100 UTF-16 units, the push token's pieces): the
// cut is a prefix of the text within the limit; for a UTF-8 text it never splits a
// character and stops only where the next character would not fit; the pieces of a split
// join back to the whole text.
#include "foundation/AnalyticsComponent.h"
#include "fuzz/FuzzSupport.h"

namespace {

// UTF-16 units of the character starting at s[i] of a valid UTF-8 text, and its byte length.
std::size_t CharBytes(unsigned char c) { return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the limit (0..255) so short limits get as much attention as 100.
  const std::size_t limit = data[0];
  const std::string text = fuzz::Text(data + 1, size - 1);
  const bool utf8 = fuzz::IsUtf8(text);

  for (const std::size_t n : {limit, std::size_t{100}}) {
    const std::string cut = AnalyticsComponent::CutToUtf16Units(text, n);
    fuzz::Check(text.compare(0, cut.size(), cut) == 0, "the cut is not a prefix", text);
    fuzz::Check(AnalyticsComponent::Utf16Length(cut) <= n, "the cut is over its limit", text);
    if (!utf8) continue;
    fuzz::Check(fuzz::IsUtf8(cut), "the cut splits a character", text);
    if (cut.size() < text.size()) {
      const std::size_t next = CharBytes(static_cast<unsigned char>(text[cut.size()]));
      const std::size_t units = next == 4 ? 2 : 1;
      fuzz::Check(AnalyticsComponent::Utf16Length(cut) + units > n, "the cut stops early", text);
    }
  }

  const int chunks = 1 + static_cast<int>(limit % 6);
  const auto pieces = AnalyticsComponent::splitStringIntoChunks(text, chunks);
  fuzz::Check(static_cast<int>(pieces.size()) == chunks, "wrong number of pieces", text);
  std::string joined;
  for (const auto& piece : pieces) {
    joined += piece;
    if (utf8) fuzz::Check(fuzz::IsUtf8(piece), "a piece splits a character", text);
  }
  if (utf8) fuzz::Check(joined == text, "the pieces do not join to the text", text);
  else fuzz::Check(text.compare(0, joined.size(), joined) == 0, "the pieces are not the text's start", text);
  return 0;
}
