#pragma once
// Word-at-a-time mixing, cheap enough to run over every vertex of every frame: the picture
// hash of a draw list and the hash of what the draw list is built from both use it.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace eng {

class FrameHasher {
 public:
  void Word(std::uint64_t w) {
    h_ ^= w + 0x9e3779b97f4a7c15ULL + (h_ << 6) + (h_ >> 2);
    h_ *= 0xff51afd7ed558ccdULL;
  }
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    Word(n);
    for (; n >= 8; n -= 8, p += 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      Word(w);
    }
    if (n > 0) {
      std::uint64_t w = 0;
      std::memcpy(&w, p, n);
      Word(w);
    }
  }
  template <typename T> void Value(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&v, sizeof v);
  }
  void Pointer(const void* p) { Word(reinterpret_cast<std::uintptr_t>(p)); }
  void Text(const std::string& s) { Bytes(s.data(), s.size()); }
  std::uint64_t result() const { return h_ ^ (h_ >> 33); }

 private:
  std::uint64_t h_ = 0x84222325cbf29ce4ULL;
};

}  // namespace eng
