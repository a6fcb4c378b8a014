#pragma once
// A synthesized sound: mono, signed 16-bit, at one fixed rate for every sound.
#include <cstdint>
#include <vector>

namespace content {

constexpr int kSampleRate = 22050;

struct Sound {
  int sampleRate = kSampleRate;
  std::vector<std::int16_t> samples;
  // Made to be played as a loop: its end runs on into its start without a click.
  bool loops = false;

  double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

// The sound as a complete RIFF/WAVE file in memory (PCM, mono, 16-bit).
std::vector<std::uint8_t> EncodeWav(const Sound& sound);

}  // namespace content
