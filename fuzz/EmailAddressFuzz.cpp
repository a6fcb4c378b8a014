// The beta sign-up's e-mail check against the address grammar written as a regular
// expression: on short texts of 7-bit characters both must agree. Longer texts only check
// that the scan stays within its limit (the expression backtracks too much to be the judge).
#include <regex>

#include "flow/EmailAddress.h"
#include "fuzz/FuzzSupport.h"

namespace {

const std::regex& Grammar() {
  static const std::string fws = R"((?:(?:[ \t]*\r\n)?[ \t]+))";
  static const std::string qtext = R"([\x01-\x08\x0b\x0c\x0e-\x1f\x7f\x21\x23-\x5b\x5d-\x7e])";
  static const std::string escaped = R"(\\[\x01-\x09\x0b\x0c\x0d-\x7f])";
  static const std::string atom = R"([a-z0-9!#$%&'*+\-/=?^_`{|}~]+)";
  static const std::string local = "(?:" + atom + R"((?:\.)" + atom + ")*|\"(?:" + fws + "?(?:" + qtext + "|" +
                                   escaped + "))*" + fws + "?\")";
  static const std::string label = R"((?:[a-z0-9](?:[a-z0-9\-._~]*[a-z0-9])?))";
  static const std::string last = R"((?:[a-z](?:[a-z0-9\-._~]*[a-z])?))";
  static const std::regex grammar("^" + local + "@(?:" + label + R"(\.)+)" + last + R"(\.?$)");
  return grammar;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  const bool matches = EmailAddress::Matches(text);
  if (matches) {
    fuzz::Check(fuzz::IsUtf8(text), "an accepted text is UTF-8", text);
    fuzz::Check(text.find('@') != std::string::npos, "an accepted text holds an at sign", text);
  }
  bool sevenBit = true;
  for (const char c : text) sevenBit = sevenBit && c > 0;
  if (sevenBit && text.size() <= 20) {
    fuzz::Check(matches == std::regex_match(text, Grammar()), matches ? "accepted against the grammar"
                                                                      : "refused against the grammar", text);
  }
  if (text.size() > EmailAddress::kMaxEmailLength && sevenBit) fuzz::Check(!matches, "a text over the limit", text);
  return 0;
}
