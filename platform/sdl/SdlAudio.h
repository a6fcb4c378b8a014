#pragma once
// Sound through SDL2_mixer: 15 channels to start with (more are added when every one is
// busy), each clip converted once into a mixer chunk. Without an audio device every call
// does nothing and the game goes on silent.
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Backend.h"

struct Mix_Chunk;

namespace eng {

class SdlAudio {
 public:
  static constexpr int kChannels = 15;

  SdlAudio();  // opens the device; reports a failure once and stays silent
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool available() const { return open_; }
  void Apply(const SoundCommand& command);
  int PlayingChannels() const;

 private:
  Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
  int Start(Mix_Chunk* chunk, bool loop, float volume);
  void StopSource(int sourceId);

  bool open_ = false;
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
