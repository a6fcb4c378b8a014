#include "platform/engine/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)), samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float lengthSeconds,
                                             int sampleRate) {
  const auto n = static_cast<std::size_t>(std::max(0.0f, lengthSeconds) * sampleRate + 0.5f);
  return std::make_shared<AudioClip>(std::move(name), sampleRate, 1,
                                     std::vector<std::int16_t>(n, 0));
}

float AudioClip::length() const {
  return static_cast<float>(samples_.size()) / static_cast<float>(channels_) /
         static_cast<float>(sampleRate_);
}

}  // namespace eng
