#include "flow/EmailAddress.h"

#include <vector>

namespace EmailAddress {
namespace {

// UTF-8 to code points; false for malformed, overlong or surrogate sequences.
bool Decode(std::string_view text, std::vector<char32_t>& out) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int n = 0;
    char32_t c = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      n = 1, c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      n = 2, c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      n = 3, c = b & 0x07;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(n) >= text.size()) return false;  // cut short
    for (int k = 1; k <= n; ++k) {
      const auto t = static_cast<unsigned char>(text[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    out.push_back(c);
    i += static_cast<std::size_t>(n) + 1;
    if (out.size() > kMaxEmailLength) return false;
  }
  return true;
}

bool Wide(char32_t c) {
  return (c >= 0xA0 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFEF);
}
bool Letter(char32_t c) { return (c >= 'a' && c <= 'z') || Wide(c); }
bool LetterOrDigit(char32_t c) { return Letter(c) || (c >= '0' && c <= '9'); }
// A character of an unquoted local part's atoms.
bool AtomChar(char32_t c) {
  if (LetterOrDigit(c)) return true;
  switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+': case '-': case '/':
    case '=': case '?': case '^': case '_': case '`': case '{': case '|': case '}': case '~':
      return true;
    default:
      return false;
  }
}
// A character that may stand inside a domain label.
bool LabelChar(char32_t c) { return LetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
// A character that may stand unescaped in a quoted local part.
bool QuotedText(char32_t c) {
  return (c >= 0x01 && c <= 0x08) || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F) || c == 0x7F || c == 0x21 ||
         (c >= 0x23 && c <= 0x5B) || (c >= 0x5D && c <= 0x7E) || Wide(c);
}
// A character that may follow a backslash in a quoted local part.
bool Escapable(char32_t c) { return (c >= 0x01 && c <= 0x09) || c == 0x0B || c == 0x0C || (c >= 0x0D && c <= 0x7F) || Wide(c); }
bool Blank(char32_t c) { return c == ' ' || c == '\t'; }

// Folding white space at i: blanks, or blanks, a line break and at least one blank. Moves i
// past it; neither a lone line break nor a blank is ever anything else in a quoted string,
// so taking the longest run decides nothing wrongly.
void SkipFoldingWhiteSpace(const std::vector<char32_t>& s, std::size_t& i) {
  std::size_t j = i;
  while (j < s.size() && Blank(s[j])) ++j;
  if (j + 2 < s.size() && s[j] == '\r' && s[j + 1] == '\n' && Blank(s[j + 2])) {
    j += 2;
    while (j < s.size() && Blank(s[j])) ++j;
  }
  i = j;
}

// The local part from i up to the at sign; leaves i on the at sign.
bool LocalPart(const std::vector<char32_t>& s, std::size_t& i) {
  if (i < s.size() && s[i] == '"') {
    ++i;
    for (;;) {
      SkipFoldingWhiteSpace(s, i);
      if (i >= s.size()) return false;
      if (s[i] == '"') {
        ++i;
        return i < s.size() && s[i] == '@';
      }
      if (s[i] == '\\') {
        if (i + 1 >= s.size() || !Escapable(s[i + 1])) return false;
        i += 2;
      } else if (QuotedText(s[i])) {
        ++i;
      } else {
        return false;
      }
    }
  }
  // Atoms: one or more atom characters, single dots between them.
  bool afterAtomChar = false;
  for (; i < s.size() && s[i] != '@'; ++i) {
    if (AtomChar(s[i])) {
      afterAtomChar = true;
    } else if (s[i] == '.' && afterAtomChar) {
      afterAtomChar = false;
    } else {
      return false;
    }
  }
  return afterAtomChar && i < s.size();
}

// The domain from `from` to the end: labels ending in dots, then a last label whose edges
// are letters, then an optional dot. Since dots may also stand inside a label, that is: all
// label characters, a letter or digit first, a letter last, and somewhere a dot with a
// letter or digit before it and a letter after it.
bool Domain(const std::vector<char32_t>& s, std::size_t from) {
  std::size_t end = s.size();
  if (end > from && s[end - 1] == '.') --end;
  if (end - from < 3) return false;
  if (!LetterOrDigit(s[from]) || !Letter(s[end - 1])) return false;
  bool split = false;
  for (std::size_t j = from; j < end; ++j) {
    if (!LabelChar(s[j])) return false;
    if (j >= from + 2 && s[j - 1] == '.' && LetterOrDigit(s[j - 2]) && Letter(s[j])) split = true;
  }
  return split;
}

}  // namespace

bool Matches(std::string_view text) {
  // Four bytes per character at most: a longer text cannot be short enough.
  if (text.empty() || text.size() > 4 * kMaxEmailLength) return false;
  std::vector<char32_t> s;
  s.reserve(text.size());
  if (!Decode(text, s)) return false;
  std::size_t i = 0;
  if (!LocalPart(s, i)) return false;
  return Domain(s, i + 1);
}

}  // namespace EmailAddress
