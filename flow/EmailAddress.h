#pragma once
// The check of an e-mail address typed into the beta sign-up: the whole text must be a
// local part (dot-separated atoms, or a quoted string with folding white space and escaped
// characters), an at sign and a domain whose last label starts and ends with a letter.
// Letters are lower case only (the caller lowers the text first); "wide" characters (U+00A0
// to U+D7FF, U+F900 to U+FDCF, U+FDF0 to U+FFEF) count as letters everywhere.
//
// One pass over the text, no regular expression and no backtracking; texts longer than
// kMaxEmailLength characters and texts that are not UTF-8 are refused.
#include <cstddef>
#include <string_view>

namespace EmailAddress {

// An address path holds at most 254 characters in mail transport.
inline constexpr std::size_t kMaxEmailLength = 254;

bool Matches(std::string_view text);

}  // namespace EmailAddress
