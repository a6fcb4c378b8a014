/*
 * C-style string helpers that leave their arguments unchanged. The searches return the tail of the
 * text from the match on, or none. The tokenizer keeps its text and position between calls, so a
 * scan starts with a text and continues with none.
 */
#include "foundation/StringFunctions.h"

#include <cctype>

std::string StringFunctions::ChangeCharacter(const std::string& source, int index, char c) {
  std::string out = source;
  // An index outside the text gives back an unchanged copy.
  if (index >= 0 && index < static_cast<int>(out.size())) out[index] = c;
  return out;
}

bool StringFunctions::IsXDigit(char c) {
  // The cast is needed because isdigit is undefined for negative char values other than EOF.
  return std::isdigit(static_cast<unsigned char>(c)) ||
         std::string("ABCDEFabcdef").find(c) != std::string::npos;
}

std::optional<std::string> StringFunctions::StrChr(const std::string& text, char c) {
  const auto i = text.find(c);
  if (i == std::string::npos) return std::nullopt;
  return text.substr(i);
}

std::optional<std::string> StringFunctions::StrRChr(const std::string& text, char c) {
  const auto i = text.rfind(c);
  if (i == std::string::npos) return std::nullopt;
  return text.substr(i);
}

std::optional<std::string> StringFunctions::StrStr(const std::string& text, const std::string& find) {
  // An empty search text matches at 0, giving the whole text.
  const auto i = text.find(find);
  if (i == std::string::npos) return std::nullopt;
  return text.substr(i);
}

std::optional<std::string> StringFunctions::StrTok(const std::optional<std::string>& text,
                                                   const std::string& delimiters) {
  if (text) {
    activeString = text;
    activePosition = 0;
  }
  if (!activeString) return std::nullopt;
  const std::string& s = *activeString;
  const int n = static_cast<int>(s.size());
  auto isDelimiter = [&](char c) { return delimiters.find(c) != std::string::npos; };
  while (activePosition < n && isDelimiter(s[activePosition])) ++activePosition;
  // Runs of delimiters yield no empty tokens: "a,,b" split on "," gives "a", then "b", then none.
  if (activePosition >= n) return std::nullopt;
  const int start = activePosition;
  while (activePosition < n && !isDelimiter(s[activePosition])) ++activePosition;
  std::string token = s.substr(start, activePosition - start);
  if (activePosition < n) ++activePosition;  // past the delimiter that ended it
  return token;
}
