#pragma once
// A sound: interleaved 16-bit samples (the game's sounds are synthesized, so their
// lengths are known exactly).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  using Maker = std::function<std::vector<std::int16_t>()>;

  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
  // A clip whose samples are made when something first reads them (a synthesized sound is
  // then only computed once it is played): its length, `frames` per channel, is known at
  // once. Samples the maker returns beyond that length are dropped, missing ones are silent.
  AudioClip(std::string name, int sampleRate, int channels, std::size_t frames, Maker make);
  // A clip known only by its length (tests, or a back end that streams its own data).
  static std::shared_ptr<AudioClip> Silent(std::string name, float lengthSeconds,
                                           int sampleRate = 22050);

  const std::string& name() const { return name_; }
  int frequency() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Thread-safe; the first call of a clip made on use makes its samples.
  const std::vector<std::int16_t>& samples() const;
  // Whether the samples exist yet (a clip made on use before its first read: false).
  bool made() const { return made_.load(std::memory_order_acquire); }
  float length() const;

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::size_t count_;  // samples of all channels
  mutable std::once_flag once_;
  mutable Maker make_;
  mutable std::vector<std::int16_t> samples_;
  mutable std::atomic<bool> made_;
};

}  // namespace eng
