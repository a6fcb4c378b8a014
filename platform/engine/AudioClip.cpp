/*
 * Holds the samples of a sound, given at construction or made by a callback on first read. The
 * sample count is fixed from the start, so length never has to make them.
 */
#include "platform/engine/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)), count_(samples.size()), samples_(std::move(samples)), made_(true) {}

// Members initialize in declaration order: channels_ before count_, and make_ before made_, which
// both rely on it.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames, Maker make)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), channels_(std::max(1, channels)),
      count_(frames * static_cast<std::size_t>(channels_)), make_(std::move(make)), made_(!make_) {
  if (!make_) samples_.assign(count_, 0);
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float lengthSeconds,
                                             int sampleRate) {
  // Adding 0.5 rounds to the nearest sample: 0.1 s at 22050 Hz gives 2205.
  const auto n = static_cast<std::size_t>(std::max(0.0f, lengthSeconds) * sampleRate + 0.5f);
  return std::make_shared<AudioClip>(std::move(name), sampleRate, 1,
                                     std::vector<std::int16_t>(n, 0));
}

const std::vector<std::int16_t>& AudioClip::samples() const {
  // The acquire load pairs with the release store below, so a thread that sees true also sees the
  // finished samples. Others wait in call_once.
  if (!made_.load(std::memory_order_acquire)) {
    std::call_once(once_, [this] {
      std::vector<std::int16_t> made = make_();
      made.resize(count_, 0);
      samples_ = std::move(made);
      make_ = nullptr;
      made_.store(true, std::memory_order_release);
    });
  }
  return samples_;
}

float AudioClip::length() const {
  // 44100 samples in 2 channels at 22050 Hz last 1 s.
  return static_cast<float>(count_) / static_cast<float>(channels_) / static_cast<float>(sampleRate_);
}

}  // namespace eng
