// Enciphered link texts ("v" values, challenge rewards): any text deciphers to a text or to
// nothing without a crash, and any non-empty text survives a round trip.
#include "online/UrlCryptography.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  static const std::string pass = "q7Rm2vX!k9";
  GlompSpace::UrlCryptography::OpenSSLDecrypt(text, pass);
  if (!text.empty()) {
    const auto hidden = GlompSpace::UrlCryptography::OpenSSLEncrypt(text, pass);
    fuzz::Check(hidden.has_value(), "a non-empty text could not be enciphered");
    std::string plain = GlompSpace::UrlCryptography::OpenSSLDecrypt(*hidden, pass);
    // A leading byte-order mark is dropped on reading, as the reader of a UTF-8 text does.
    std::string expected = text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
    fuzz::Check(plain == expected, "round trip", text);
  }
  return 0;
}
