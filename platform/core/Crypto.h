#pragma once
// OpenSSL-backed primitives. Byte strings are held in std::string (any byte values).
// Nothing here throws; failures give nullopt with an error text where one helps.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Bytes from the system's secure generator; nullopt only when it is unavailable.
std::optional<std::string> SecureRandomBytes(std::size_t count);

// MD5 is kept for the formats that name it, never for security: 16 raw bytes, or 32
// lower-case hex digits.
std::string Md5(std::string_view data);
std::string Md5Hex(std::string_view data);
std::string ToHex(std::string_view bytes);

// AES-256 in CBC mode with PKCS#7 padding; the key is 32 bytes and the iv 16.
std::optional<std::string> Aes256CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv,
                                            std::string* error = nullptr);
// Fails on a wrong key or iv size, a length that is not whole blocks, or bad padding.
std::optional<std::string> Aes256CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv,
                                            std::string* error = nullptr);

// Standard alphabet ("+", "/") with "=" padding.
std::string Base64Encode(std::string_view bytes);
// Strict: refuses white space, other characters, a length that is not a multiple of four
// and padding anywhere but the end.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace plat
