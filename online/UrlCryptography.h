#pragma once
// Link parameter sets that travel hidden (the "v" value of a link, a challenge's reward, the
// board share): the salted format of OpenSSL's "enc" command with AES-256-CBC and the MD5 key
// derivation, so that `openssl enc -aes-256-cbc -md md5 -a -A -k PASS` reads what this writes
// and writes what this reads.
#include <optional>
#include <string>
#include <string_view>

namespace GlompSpace {

class UrlCryptography {
 public:
  // Base64 of "Salted__", a fresh 8-byte salt and the cipher text; none (with the reason in
  // *error) for an empty text or when no secure random salt could be had.
  static std::optional<std::string> OpenSSLEncrypt(std::string_view plainText, std::string_view passphrase,
                                                   std::string* error = nullptr);
  // The plain text, or "" on any failure (reported as an analytics error event).
  static std::string OpenSSLDecrypt(std::string_view encrypted, std::string_view passphrase);
  // EVP_BytesToKey over MD5 with one round: 32 key bytes and 16 iv bytes.
  static void DeriveKeyAndIV(std::string_view passphrase, std::string_view salt, std::string& key, std::string& iv);
  // AES-256-CBC with PKCS#7 padding; none, with the argument named in *error, for an empty
  // input, key or iv (or when the cipher refuses them).
  static std::optional<std::string> EncryptStringToBytesAes(std::string_view plainText, std::string_view key,
                                                            std::string_view iv, std::string* error = nullptr);
  static std::optional<std::string> DecryptStringFromBytesAes(std::string_view cipherText, std::string_view key,
                                                              std::string_view iv, std::string* error = nullptr);
};

}  // namespace GlompSpace
