/*
 * Turns text into a Base64 string under a passphrase and back. Encrypting draws a salt, derives
 * key and iv from passphrase and salt, and packs marker, salt and cipher text together; decrypting
 * cuts the salt out again and repeats the derivation. The encrypting side reports failure as an
 * empty optional, while OpenSSLDecrypt reports an analytics event and returns an empty string.
 */
#include "online/UrlCryptography.h"

#include "foundation/AnalyticsComponent.h"
#include "platform/core/Crypto.h"

namespace GlompSpace {
namespace {

constexpr std::string_view kMagic = "Salted__";
constexpr std::size_t kSaltBytes = 8;

std::optional<std::string> Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

// Eight random bytes, none of them zero (the salt the command line tool would also accept).
std::optional<std::string> NonZeroSalt() {
  std::string salt;
  // Zero bytes are dropped and later draws fill the gap: a draw with one zero leaves seven bytes,
  // and the next supplies the eighth. The limit of 64 draws makes the loop end even if the source
  // keeps giving zeros.
  for (int tries = 0; salt.size() < kSaltBytes && tries < 64; ++tries) {
    auto bytes = plat::SecureRandomBytes(kSaltBytes);
    if (!bytes) return std::nullopt;
    for (char c : *bytes)
      if (c != 0 && salt.size() < kSaltBytes) salt += c;
  }
  if (salt.size() != kSaltBytes) return std::nullopt;
  return salt;
}

}  // namespace

void UrlCryptography::DeriveKeyAndIV(std::string_view passphrase, std::string_view salt, std::string& key,
                                     std::string& iv) {
  std::string derived, d;
  // Each digest covers the previous one plus passphrase and salt; the first has nothing before it.
  // An MD5 digest has 16 bytes, so three passes give the 48 needed: the first two form the key,
  // the third the iv.
  while (derived.size() < 48) {
    d = plat::Md5(d + std::string(passphrase) + std::string(salt));
    derived += d;
  }
  key = derived.substr(0, 32);
  iv = derived.substr(32, 16);
}

std::optional<std::string> UrlCryptography::EncryptStringToBytesAes(std::string_view plainText, std::string_view key,
                                                                    std::string_view iv, std::string* error) {
  if (plainText.empty()) return Fail(error, "plainText");
  if (key.empty()) return Fail(error, "key");
  if (iv.empty()) return Fail(error, "iv");
  return plat::Aes256CbcEncrypt(plainText, key, iv, error);
}

std::optional<std::string> UrlCryptography::DecryptStringFromBytesAes(std::string_view cipherText,
                                                                      std::string_view key, std::string_view iv,
                                                                      std::string* error) {
  if (cipherText.empty()) return Fail(error, "cipherText");
  if (key.empty()) return Fail(error, "key");
  if (iv.empty()) return Fail(error, "iv");
  auto plain = plat::Aes256CbcDecrypt(cipherText, key, iv, error);
  if (!plain) return std::nullopt;
  // Read as UTF-8: a leading byte-order mark is not part of the text.
  if (plain->rfind("\xEF\xBB\xBF", 0) == 0) plain->erase(0, 3);
  return plain;
}

std::optional<std::string> UrlCryptography::OpenSSLEncrypt(std::string_view plainText, std::string_view passphrase,
                                                           std::string* error) {
  if (plainText.empty()) return Fail(error, "plainText");
  auto salt = NonZeroSalt();
  if (!salt) return Fail(error, "no secure random salt could be made");
  std::string key, iv;
  DeriveKeyAndIV(passphrase, *salt, key, iv);
  auto cipher = EncryptStringToBytesAes(plainText, key, iv, error);
  if (!cipher) return std::nullopt;
  // The salt has to travel in the clear, since the reader needs it to derive the same key and iv.
  // The strings carry their lengths, so zero bytes in the cipher text survive the joining.
  return plat::Base64Encode(std::string(kMagic) + *salt + *cipher);
}

std::string UrlCryptography::OpenSSLDecrypt(std::string_view encrypted, std::string_view passphrase) {
  // Cuts the reason to 50 characters and yields the empty string that callers get for each
  // failure. OpenSSLEncrypt refuses empty text, so it makes no message that stands for one.
  auto report = [](const std::string& why) {
    AnalyticsComponent::ErrorDetected("OpenSSLDecrypt " + why.substr(0, 50));
    return std::string();
  };
  auto bytes = plat::Base64Decode(encrypted);
  if (!bytes) return report("the text is not Base64");
  // Marker and salt take 16 bytes, so at least 17 are needed. This also keeps both cuts below
  // within the data.
  if (bytes->size() <= kMagic.size() + kSaltBytes) return report("the text is too short");
  // The first eight bytes are not compared with "Salted__": only the salt and cipher text count.
  const std::string salt = bytes->substr(kMagic.size(), kSaltBytes);
  std::string key, iv;
  DeriveKeyAndIV(passphrase, salt, key, iv);
  std::string error;
  auto plain = DecryptStringFromBytesAes(std::string_view(*bytes).substr(kMagic.size() + kSaltBytes), key, iv, &error);
  if (!plain) return report(error);
  return *plain;
}

}  // namespace GlompSpace
