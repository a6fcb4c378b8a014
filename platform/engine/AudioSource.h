#pragma once
// Plays a clip (once or looped) and one-shots mixed on top; isPlaying follows the
// clip's length in real time, as sounds are not slowed by the time scale.
#include <memory>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"

namespace eng {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool mute = false;
  float spatialBlend = 0;

  float volume() const { return volume_; }
  void volume(float v);

  void Play();
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
  void Stop();
  bool isPlaying() const;

  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  void Send(int kind, std::shared_ptr<const AudioClip> c, float v, bool l) const;
  float volume_ = 1;
  bool playing_ = false;
  double playEnds_ = 0;     // clip end in real time (ignored while looping)
  double oneShotEnds_ = 0;
};

}  // namespace eng
