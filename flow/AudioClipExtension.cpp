/*
 * Forwards clip requests to AudioManager, filling in the player's volume for loops.
 */
#include "flow/AudioClipExtension.h"

#include "foundation/PlayerData.h"

void AudioClipExtension::Play2D(const AudioManager::Clip& clip) { AudioManager::Play2DClipAtPointPooled(clip); }

void AudioClipExtension::PlayLoop(const AudioManager::Clip& clip, float volume, bool replayIfAlreadyPlaying) {
  // The setting is a percentage, so 80 becomes 0.8; an explicit 0 stays silent.
  if (volume < 0) volume = static_cast<float>(PlayerData::SoundVolume()) / 100.0f;
  AudioManager::PlayAudioClipInStoppableLoop(clip, volume, replayIfAlreadyPlaying);
}

void AudioClipExtension::StopLoop(const AudioManager::Clip& clip) { AudioManager::StopAudioClipLoop(clip); }
