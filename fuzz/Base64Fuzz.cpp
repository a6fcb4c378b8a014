// The strict Base64 reader (cache names, enciphered link texts): what it accepts writes back
// to a text of the same length and bytes, and any bytes survive a round trip.
#include "platform/core/Crypto.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  if (auto bytes = plat::Base64Decode(text)) {
    const std::string canonical = plat::Base64Encode(*bytes);
    fuzz::Check(canonical.size() == text.size(), "accepted text re-encodes to another length", text);
    auto again = plat::Base64Decode(canonical);
    fuzz::Check(again && *again == *bytes, "accepted text re-encodes to other bytes", text);
  }
  auto back = plat::Base64Decode(plat::Base64Encode(text));
  fuzz::Check(back && *back == text, "bytes round trip");
  return 0;
}
