#pragma once
// How every part of the game plays a clip: once, or as a loop that is started and stopped.
#include "flow/AudioManager.h"

class AudioClipExtension {
 public:
  static void Play2D(const AudioManager::Clip& clip);
  // A negative volume stands for the player's volume setting.
  static void PlayLoop(const AudioManager::Clip& clip, float volume = -1, bool replayIfAlreadyPlaying = false);
  static void StopLoop(const AudioManager::Clip& clip);
};
