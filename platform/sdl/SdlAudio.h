#pragma once
// Sound through SDL2_mixer: 15 channels to start with (more are added when every one is
// busy), each clip converted once into a mixer chunk. Without an audio device every call
// does nothing and the game goes on silent. After a while with nothing playing the device
// is let go (its thread wakes some forty times a second to mix silence, half of an idle
// menu's CPU) and opened again by the next sound.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Backend.h"

struct Mix_Chunk;

namespace eng {

class SdlAudio {
 public:
  static constexpr int kChannels = 15;
  static constexpr std::int64_t kRestAfterMillis = 10000;

  SdlAudio();  // opens the device; reports a failure once and stays silent
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool available() const { return open_; }
  void Apply(const SoundCommand& command);
  int PlayingChannels() const;
  // Called once a frame with a steady clock: lets the device go once nothing has played
  // for kRestAfterMillis.
  void Idle(std::int64_t nowMillis);
  bool resting() const { return resting_; }

 private:
  Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
  int Start(Mix_Chunk* chunk, bool loop, float volume);
  void StopSource(int sourceId);

  bool OpenDevice();
  void Rest();
  bool Wake();

  bool open_ = false;
  bool resting_ = false;
  std::int64_t quietSince_ = -1;
  int frequency_ = 0, channelsOut_ = 0;
  std::uint16_t format_ = 0;
  int channels_ = 0;
  struct Converted {
    std::shared_ptr<const AudioClip> clip;  // held so the key stays valid
    Mix_Chunk* chunk = nullptr;
  };
  std::map<const AudioClip*, Converted> chunks_;
  // Channels started by each source: its main clip and its one-shots.
  std::map<int, std::vector<int>> sourceChannels_;
  std::map<int, int> mainChannel_;
};

}  // namespace eng
