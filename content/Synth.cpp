/*
 * Mixes tones and low-passed noise into a float buffer whose length is fixed at construction, then
 * converts the result to samples. Both Add overloads walk their own span sample by sample, ignore
 * what falls outside the buffer and add onto what is there, so parts may overlap freely. Finish
 * only reads the buffer, so more parts can be added and the sound finished again.
 */
#include "content/Synth.h"

#include "content/Canvas.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr double kTau = 6.283185307179586;

// Where attack and release overlap, the lower ramp wins, so a short part peaks lower instead of
// jumping: length 0.1 with both at 0.08 reaches only 0.625. Decay runs from the start and
// multiplies the ramps.
float Envelope(float t, float length, float attack, float release, float decay) {
  float e = 1;
  if (attack > 0 && t < attack) e = t / attack;
  if (release > 0 && t > length - release) e = std::min(e, std::max(0.0f, (length - t) / release));
  if (decay > 0) e *= std::exp(-decay * t);
  return e;
}

float WaveAt(Wave w, double phase) {
  // Phase counts cycles, not radians; only its fraction matters, so it may grow without wrapping.
  const double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return static_cast<float>(std::sin(kTau * p));
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    // Softened square and saw: fewer harsh upper partials on small speakers.
    case Wave::Square: return static_cast<float>(std::tanh(4 * std::sin(kTau * p)) * 0.8);
    case Wave::Saw: return static_cast<float>((2 * p - 1) * 0.7 + 0.3 * std::sin(kTau * p));
  }
  return 0;
}

}  // namespace

// Widened before multiplying, since millis * kSampleRate would overflow an int beyond about 97
// seconds. The division rounds down: 45 ms gives 992 samples.
SoundBuilder::SoundBuilder(int millis)
    : buf_(static_cast<std::size_t>(static_cast<long long>(millis) * kSampleRate / 1000), 0.0f) {}

void SoundBuilder::Add(const Tone& t) {
  const auto first = static_cast<long long>(std::lround(t.start * kSampleRate));
  const auto count = static_cast<long long>(std::lround(t.length * kSampleRate));
  const double f1 = t.freqEnd > 0 ? t.freqEnd : t.freq;
  double phase = 0;
  for (long long i = 0; i < count; ++i) {
    const long long at = first + i;
    if (at < 0) continue;
    if (at >= static_cast<long long>(buf_.size())) break;
    const float time = static_cast<float>(i) / kSampleRate;
    const double u = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
    // Equal times give equal pitch ratios: 300 to 1200 Hz passes 600 halfway. `freq` must be above
    // zero, as it is the divisor.
    double f = t.freq * std::pow(f1 / t.freq, u);
    if (t.vibratoHz > 0) f *= 1 + t.vibratoDepth * std::sin(kTau * t.vibratoHz * time);
    float a = t.amp * Envelope(time, t.length, t.attack, t.release, t.decay);
    // The gain swings between 1 and 1 - depth, starting at 1.
    if (t.tremoloHz > 0) a *= 1 - t.tremoloDepth * 0.5f * (1 - std::cos(static_cast<float>(kTau) * t.tremoloHz * time));
    buf_[static_cast<std::size_t>(at)] += a * WaveAt(t.wave, phase);
    // Phase is accumulated rather than computed from time, so a changing frequency bends the wave
    // without breaks.
    phase += f / kSampleRate;
  }
}

void SoundBuilder::Add(const NoiseBurst& n) {
  const auto first = static_cast<long long>(std::lround(n.start * kSampleRate));
  const auto count = static_cast<long long>(std::lround(n.length * kSampleRate));
  const double c1 = n.cutoffEnd > 0 ? n.cutoffEnd : n.cutoff;
  Noise rng(n.seed);
  float low = 0;
  for (long long i = 0; i < count; ++i) {
    const long long at = first + i;
    if (at < 0) continue;
    if (at >= static_cast<long long>(buf_.size())) break;
    const float time = static_cast<float>(i) / kSampleRate;
    const double u = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
    const double cutoff = n.cutoff * std::pow(c1 / n.cutoff, u);
    const auto k = static_cast<float>(1 - std::exp(-kTau * cutoff / kSampleRate));
    // Moves `low` a fraction k toward the new random value; k is about 0.13 at 500 Hz and 0.68 at
    // 4000 Hz, so lower cutoffs smooth more.
    low += k * (rng.Unit() * 2 - 1 - low);
    buf_[static_cast<std::size_t>(at)] += n.amp * Envelope(time, n.length, n.attack, n.release, n.decay) * low;
  }
}

Sound SoundBuilder::Finish(bool loops) const {
  float peak = 0;
  for (float s : buf_) peak = std::max(peak, std::abs(s));
  // A silent buffer gets zero gain, avoiding a division by zero. Otherwise the loudest sample
  // lands at 0.85 of full scale: a peak of 0.5 gives a gain of 1.7.
  const float gain = peak > 0 ? 0.85f / peak : 0.0f;
  Sound out;
  out.loops = loops;
  out.samples.reserve(buf_.size());
  for (float s : buf_)
    out.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s * gain, -1.0f, 1.0f) * 32767.0f)));
  return out;
}

}  // namespace content
