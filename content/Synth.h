#pragma once
// The small synthesizer behind the sound library: tones with pitch sweeps, vibrato and
// envelopes, filtered noise, mixed into a float buffer of a fixed length.
#include "content/Sound.h"

#include <cstdint>
#include <vector>

namespace content {

enum class Wave { Sine, Triangle, Square, Saw };

struct Tone {
  float start = 0;       // seconds from the beginning of the sound
  float length = 0.1f;   // seconds
  float freq = 440;      // Hz at the start
  float freqEnd = 0;     // Hz at the end (exponential glide); 0 keeps `freq`
  Wave wave = Wave::Sine;
  float amp = 0.5f;
  float attack = 0.005f;   // seconds of linear rise
  float release = 0.02f;   // seconds of linear fall at the end
  float decay = 0;         // exponential decay rate per second; 0 holds the level
  float vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the frequency
  float tremoloHz = 0, tremoloDepth = 0;  // depth as a fraction of the amplitude
};

struct NoiseBurst {
  float start = 0, length = 0.1f;
  float amp = 0.5f;
  float attack = 0.002f, release = 0.02f, decay = 0;
  float cutoff = 4000, cutoffEnd = 0;  // one-pole low-pass in Hz; 0 keeps `cutoff`
  std::uint32_t seed = 1;
};

class SoundBuilder {
 public:
  explicit SoundBuilder(int millis);
  void Add(const Tone& t);
  void Add(const NoiseBurst& n);
  // Scales to a fixed peak and converts to 16-bit.
  Sound Finish(bool loops) const;

 private:
  std::vector<float> buf_;
};

}  // namespace content
