/*
 * Encrypts, hashes, encodes and draws random bytes for callers that pass plain byte strings.
 * Encryption and decryption share Cbc, which checks sizes, runs one init, update and final
 * sequence on an OpenSSL context, and trims the output to what was written. The hex and Base64
 * code is plain bit arithmetic that needs no library. No state is kept between calls apart from
 * OpenSSL's per-thread error queue, which is emptied after a failed cipher, digest or random call
 * so that old entries do not explain a later failure.
 */
#include "platform/core/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace plat {
namespace {

const unsigned char* U(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Reports the oldest queued error, usually the root cause, and drops the rest. Call it straight
// after the failing OpenSSL call, before another one can add entries.
std::string OpenSslReason() {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return "unknown reason";
  char buf[256];
  ERR_error_string_n(code, buf, sizeof buf);
  return buf;
}

// Lets unique_ptr release the context on each return path of Cbc, early failures included.
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::optional<std::string> Cbc(bool encrypt, std::string_view in, std::string_view key, std::string_view iv,
                               std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (key.size() != 32) return fail("the key must be 32 bytes, not " + std::to_string(key.size()));
  if (iv.size() != 16) return fail("the iv must be 16 bytes, not " + std::to_string(iv.size()));
  // Lengths go to OpenSSL as int. The margin of 32 keeps both the input length and the output
  // length, up to 16 bytes longer, within that type.
  if (in.size() > static_cast<std::size_t>(INT_MAX) - 32) return fail("input too large");
  // Encryption takes any length, even zero, because padding fills the last block. Padding adds 1
  // to 16 bytes, so even an empty plain text becomes 16 bytes and an empty cipher text cannot be
  // valid.
  if (!encrypt && (in.empty() || in.size() % 16 != 0)) return fail("cipher text is not a whole number of blocks");

  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return fail("cannot create a cipher context");
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, U(key), U(iv), encrypt ? 1 : 0) != 1)
    return fail("cannot start the cipher: " + OpenSslReason());
  // One spare block leaves room for the padding: 16 bytes of plain text encrypt to 32, and 5 bytes
  // to 16.
  std::string out(in.size() + 16, '\0');
  int n1 = 0, n2 = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), o, &n1, U(in), static_cast<int>(in.size())) != 1)
    return fail("cipher failed: " + OpenSslReason());
  // The final step writes after the n1 bytes already produced. When decrypting, it checks and
  // strips the padding, so this is where a wrong key usually shows.
  if (EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1) {
    ERR_clear_error();
    return fail(encrypt ? "cipher failed" : "bad padding (wrong key or damaged data)");
  }
  // Drops the unused tail. Decrypting 16 bytes that held 5 leaves n1 + n2 = 5.
  out.resize(static_cast<std::size_t>(n1 + n2));
  return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet: 'A' gives 0, 'a' 26, '0' 52. The result -1 marks any other character, '='
// included, which is how Base64Decode rejects misplaced padding.
int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::optional<std::string> SecureRandomBytes(std::size_t count) {
  std::string out(count, '\0');
  if (count > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  // A count of zero skips the generator and yields an empty string, which callers can tell apart
  // from the nullopt of a failure.
  if (count != 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
    ERR_clear_error();
    return std::nullopt;
  }
  return out;
}

std::string Md5(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &len, EVP_md5(), nullptr) != 1) {
    ERR_clear_error();
    // A failed digest gives an empty string instead of 16 bytes, and Md5Hex then returns an empty
    // string too.
    return {};
  }
  return std::string(reinterpret_cast<const char*>(digest), len);
}

std::string Md5Hex(std::string_view data) { return ToHex(Md5(data)); }

std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // The unsigned loop variable matters: a negative char would shift to a negative index into
  // kDigits.
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::optional<std::string> Aes256CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv,
                                            std::string* error) {
  return Cbc(true, plain, key, iv, error);
}

std::optional<std::string> Aes256CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv,
                                            std::string* error) {
  return Cbc(false, cipher, key, iv, error);
}

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  // One or two left-over bytes are placed at the top of the 24-bit group, with zero bits below.
  // The single byte "M" (0x4D) gives sextets 19 and 16, hence "TQ==".
  if (rest == 1) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t pad = 0;
  if (!text.empty() && text.back() == '=') ++pad;
  // Counts at most two padding characters. A third one, as in "A===", is left to SextetOf, which
  // refuses it.
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++pad;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const std::size_t quadPad = last ? pad : 0;
    unsigned v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      int s = 0;
      if (k >= 4 - quadPad) {
        s = 0;  // a padding position
      } else {
        s = SextetOf(text[i + k]);
        if (s < 0) return std::nullopt;
      }
      v = (v << 6) | static_cast<unsigned>(s);
    }
    out += static_cast<char>((v >> 16) & 255);
    // Each padding character removes one output byte. "TWE=" gives v = 0x4D6100 with quadPad 1, so
    // "Ma" is written and the low byte is dropped.
    if (quadPad < 2) out += static_cast<char>((v >> 8) & 255);
    if (quadPad < 1) out += static_cast<char>(v & 255);
  }
  return out;
}

}  // namespace plat
