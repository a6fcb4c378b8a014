#pragma once
// Text counterparts of C's character and substring helpers. "Not found" is none.
#include <optional>
#include <string>

class StringFunctions {
 public:
  // The text with the character at index replaced (unchanged when index is outside).
  static std::string ChangeCharacter(const std::string& source, int index, char c);
  static bool IsXDigit(char c);
  // The rest of the text from the first (last) occurrence of c, or none.
  static std::optional<std::string> StrChr(const std::string& text, char c);
  static std::optional<std::string> StrRChr(const std::string& text, char c);
  static std::optional<std::string> StrStr(const std::string& text, const std::string& find);
  // Tokenizer: a text starts a new run, none continues the last one; none when no token
  // is left.
  static std::optional<std::string> StrTok(const std::optional<std::string>& text,
                                           const std::string& delimiters);

  static inline std::optional<std::string> activeString;
  static inline int activePosition = 0;
};
