/*
 * Builds the header and then the samples by appending to one byte vector, so the calls must run in
 * file order.
 */
#include "content/Sound.h"

namespace content {
namespace {
// Lowest byte first on any machine: 22050 (0x5622) becomes 22 56 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Reads exactly four characters, so "fmt " needs its trailing space.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

std::vector<std::uint8_t> EncodeWav(const Sound& sound) {
  const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts the bytes after this field: 36 of header plus the samples, so 36 for an empty sound.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);         // PCM
  Put16(out, 1);         // mono
  Put32(out, rate);
  Put32(out, rate * 2);  // bytes per second
  Put16(out, 2);         // bytes per frame
  Put16(out, 16);        // bits per sample
  PutTag(out, "data");
  Put32(out, dataBytes);
  // The cast keeps the bits: -2 is written as FE FF.
  for (std::int16_t s : sound.samples) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace content
