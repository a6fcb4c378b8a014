/*
 * Checks the hashing, encryption, Base64 and random-byte helpers against known vectors and against
 * their refusal of bad input. The binary vectors are written as hex and turned into raw byte
 * strings once, as constants that the AES tests share. Fallible helpers return an optional, and
 * the tests unwrap it with a "?" fallback, so a failure shows up as a mismatch instead of passing
 * for an empty result.
 */
#include "platform/core/Crypto.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads two digits at a time in base 16, so "0f" becomes the single byte 15. A leftover odd digit
// is dropped without notice, and std::stoi throws on a pair that does not start with a hex digit,
// so vectors must be typed with an even length.
std::string FromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

TEST(Crypto, Md5MatchesTheReferenceVectors) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [in, hex] : cases) {
    EXPECT_EQ(plat::Md5Hex(in), hex) << in;
    EXPECT_EQ(plat::Md5(in), FromHex(hex)) << in;
  }
}

const std::string kKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::string kIv = FromHex("000102030405060708090a0b0c0d0e0f");
const std::string kPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const std::string kCipher = FromHex(
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

TEST(Crypto, AesCbcMatchesTheNistVectorAndAddsOneBlockOfPadding) {
  auto cipher = plat::Aes256CbcEncrypt(kPlain, kKey, kIv);
  ASSERT_TRUE(cipher);
  // The plain text is 64 bytes, already a multiple of 16, so padding adds a whole block and the
  // result is 80 bytes.
  ASSERT_EQ(cipher->size(), kPlain.size() + 16);
  // The reference vector has no padding, so just the first 64 bytes can be compared with it.
  EXPECT_EQ(plat::ToHex(cipher->substr(0, kCipher.size())), plat::ToHex(kCipher));
  EXPECT_EQ(plat::Aes256CbcDecrypt(*cipher, kKey, kIv).value_or("?"), kPlain);

  for (const std::string& plain : {std::string(), std::string("x"), std::string(15, 'p'), std::string(16, 'q')}) {
    auto c = plat::Aes256CbcEncrypt(plain, kKey, kIv);
    ASSERT_TRUE(c);
    // Padding is always 1 to 16 bytes: lengths 0, 1 and 15 give 16 bytes, while 16 gives 32.
    EXPECT_EQ(c->size(), (plain.size() / 16 + 1) * 16);
    EXPECT_EQ(plat::Aes256CbcDecrypt(*c, kKey, kIv).value_or("?"), plain);
  }
}

TEST(Crypto, AesRefusesBadInputWithAnError) {
  struct Case {
    std::string cipher, key, iv, errorPart;
  };
  // The first NIST block decrypts to plain text ending in 0x2a, which is not valid padding.
  const std::vector<Case> cases = {
      {kCipher.substr(0, 16), kKey, kIv, "padding"},
      {kCipher.substr(0, 15), kKey, kIv, "block"},
      {"", kKey, kIv, "block"},
      {kCipher, kKey.substr(0, 31), kIv, "key"},
      {kCipher, kKey, kIv + "x", "iv"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(plat::Aes256CbcDecrypt(c.cipher, c.key, c.iv, &error));
    // Matching a word of the message shows that the intended check refused the input, not some
    // other one.
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(plat::Aes256CbcEncrypt("x", "short", kIv, &error));
  EXPECT_NE(error.find("key"), std::string::npos);
}

TEST(Crypto, Base64RoundTripsAndRejectsInvalidText) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},   {"foo", "Zm9v"},
      {"foobar", "Zm9vYmFy"}, {"ab?", "YWI/"}, {"\xfb\xff", "+/8="}, {std::string("\0\0\0", 3), "AAAA"},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(plat::Base64Encode(bytes), text);
    EXPECT_EQ(plat::Base64Decode(text).value_or("?"), bytes) << text;
  }
  // These cover missing, surplus and misplaced padding, text after the padding, white space, and
  // characters outside the standard alphabet, including the URL-safe "-" and "_".
  for (const char* bad : {"Zg=", "Zg", "Z===", "====", "Zg==Zg==", "=Zm9", "Zm9v\n", "Zm 9", "Zm9!", "Zm-_"}) {
    EXPECT_FALSE(plat::Base64Decode(bad)) << bad;
  }
}

TEST(Crypto, SecureRandomBytesHaveTheAskedLengthAndDiffer) {
  auto a = plat::SecureRandomBytes(32);
  auto b = plat::SecureRandomBytes(32);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->size(), 32u);
  EXPECT_NE(*a, *b);
  // Asking for zero bytes is a success with an empty string, not an error.
  EXPECT_EQ(plat::SecureRandomBytes(0).value_or("?"), "");
}

}  // namespace
