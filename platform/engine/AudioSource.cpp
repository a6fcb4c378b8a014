/*
 * Turns playback calls into commands for the back end and tracks by the real-time clock what
 * should still be sounding. The back end reports nothing back, so isPlaying rests on end times
 * computed when a sound starts, and works without a back end too.
 */
#include "platform/engine/AudioSource.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace eng {

void AudioSource::Send(int kind, std::shared_ptr<const AudioClip> c, float v, bool l) const {
  Backend* b = Engine::Get().backend();
  if (!b) return;
  SoundCommand cmd;
  cmd.kind = static_cast<SoundCommand::Kind>(kind);
  cmd.sourceId = static_cast<int>(instanceId());
  cmd.clip = std::move(c);
  cmd.volume = v;
  cmd.loop = l;
  b->Sound(cmd);
}

void AudioSource::volume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (isPlaying()) Send(static_cast<int>(SoundCommand::Kind::SetVolume), nullptr, volume_, loop);
}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  const double now = Engine::Get().realtimeSinceStartup();
  playing_ = true;
  playEnds_ = now + clip->length();
  Send(static_cast<int>(SoundCommand::Kind::Play), clip, mute ? 0 : volume_, loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  const double now = Engine::Get().realtimeSinceStartup();
  // Overlapping one-shots keep the latest end: 3 s started at 10 and 1 s started at 11 end at 13.
  oneShotEnds_ = std::max(oneShotEnds_, now + oneShot->length());
  Send(static_cast<int>(SoundCommand::Kind::PlayOneShot), oneShot,
       mute ? 0 : volume_ * std::max(0.0f, volumeScale), false);
}

void AudioSource::Stop() {
  // Disabling and then destroying a source both call this; the second call finds nothing playing
  // and sends no command.
  if (!isPlaying()) return;
  playing_ = false;
  oneShotEnds_ = 0;
  Send(static_cast<int>(SoundCommand::Kind::Stop), nullptr, 0, false);
}

bool AudioSource::isPlaying() const {
  const double now = Engine::Get().realtimeSinceStartup();
  // playing_ stays true after a clip runs out; the time comparison is what ends it.
  if (playing_ && (loop || now < playEnds_)) return true;
  return now < oneShotEnds_;
}

}  // namespace eng
