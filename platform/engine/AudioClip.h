#pragma once
// A sound: interleaved 16-bit samples (the game's sounds are synthesized, so their
// lengths are known exactly).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
  // A clip known only by its length (tests, or a back end that streams its own data).
  static std::shared_ptr<AudioClip> Silent(std::string name, float lengthSeconds,
                                           int sampleRate = 22050);

  const std::string& name() const { return name_; }
  int frequency() const { return sampleRate_; }
  int channels() const { return channels_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }
  float length() const;

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<std::int16_t> samples_;
};

}  // namespace eng
