#pragma once
// The sound component: every sound of the game by name, one-shots through a pool of
// reusable two-dimensional sources and loops on a source of their own. The player's sound
// switch and volume apply to every sound; nothing here touches game state or the game's
// seeded random stream, so sound can never change how a game plays.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SingletonComponent.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/ObjectPool.h"

class AudioManager : public SingletonComponent<AudioManager> {
 public:
  using Clip = std::shared_ptr<eng::AudioClip>;

  static constexpr const char* OBJECT_NAME = "Audio Manager";
  static constexpr const char* POOL_OBJECT_NAME = "AudioSourcePoolObj";
  static constexpr const char* LOOP_OBJECT_PREFIX = "Audio: ";
  static constexpr int POOL_WARM_COUNT = 15;
  // A pooled source goes back to the pool this long after its clip ends.
  static constexpr float RELEASE_DELAY_SECONDS = 2.0f;

  Clip SOUND_PLEASE, SOUND_CLICK, SOUND_MOUSEOVER, SOUND_LAUNCH, SOUND_DOING, SOUND_DONG, SOUND_ENDITNOW,
      SOUND_FANFARE, SOUND_FANFARE2, SOUND_LOCKIN, SOUND_TIMEFORPAIN, SOUND_TRANSPORT, SOUND_WHOOSH,
      SOUND_DIEDSONG, SOUND_GAMEWON, SOUND_DOH, SOUND_ROWBUILD, SOUND_STONERISE, SOUND_STONESOUND,
      SOUND_STONEBOOM, PoemSong;
  std::vector<Clip> laughs;
  std::vector<eng::AudioSource*> musicTracks;
  std::vector<std::string> musicTrackNames;
  eng::GameObject* audioSourceTemplate = nullptr;
  std::map<const eng::AudioClip*, eng::Ref<eng::GameObject>> audioSourceObjectPerAudioClip;

  // The names of the clip fields, in declaration order.
  static const std::vector<std::string>& SoundNames();
  // The clip field of that name ("SOUND_CLICK", "PoemSong"); null for any other name.
  Clip ClipByName(const std::string& name) const;
  // Gives every clip field the game's sound of the same name.
  void AssignGameSounds();

  void Start() override;

  static void Play2DClipAtPointPooled(const Clip& clip);
  static void PlayAudioClipInStoppableLoop(const Clip& clip, float volume, bool replay);
  static void StopAudioClipLoop(const Clip& clip);
  static void PlayRandomLaugh();
  // Older helpers kept from the desktop game; nothing in the game calls them.
  static void PlayAudioClip(const Clip& clip, int repeat);
  static void Play2DClipAtPoint(const Clip& clip);
  static void StopAllMusic();

  // Free sources in the pool (tests and diagnostics).
  int FreePooledSources() const { return pool_.freeCount(); }

 private:
  void EnsurePool();
  void PlayPooled(const Clip& clip);
  eng::Routine ReleaseAfter(eng::GameObject* source, float seconds);

  eng::ObjectPool pool_;
  bool poolReady_ = false;
};
