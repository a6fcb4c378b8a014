/*
 * Plays one-shots on pooled sources and keeps one looping source for each clip. A one-shot is
 * refused early when the clip is null or sound is off; otherwise a source is set up, started and
 * handed to a coroutine that returns it to the pool. Loop sources sit in a map keyed by the clip's
 * address and are reused after a stop. The stop functions do nothing when there is no instance.
 */
#include "flow/AudioManager.h"

#include "content/EngineAssets.h"
#include "foundation/PlayerData.h"
#include "platform/engine/Random.h"

namespace {

float StoredVolume() { return static_cast<float>(PlayerData::SoundVolume()) / 100.0f; }

}  // namespace

// The order must match the fields arrays in ClipByName and AssignGameSounds, which are paired with
// it by index. A name added here alone would make both read past the end of their arrays.
const std::vector<std::string>& AudioManager::SoundNames() {
  static const std::vector<std::string> names = {
      "SOUND_PLEASE",   "SOUND_CLICK",    "SOUND_MOUSEOVER",  "SOUND_LAUNCH",    "SOUND_DOING",
      "SOUND_DONG",     "SOUND_ENDITNOW", "SOUND_FANFARE",    "SOUND_FANFARE2",  "SOUND_LOCKIN",
      "SOUND_TIMEFORPAIN", "SOUND_TRANSPORT", "SOUND_WHOOSH", "SOUND_DIEDSONG",  "SOUND_GAMEWON",
      "SOUND_DOH",      "SOUND_ROWBUILD", "SOUND_STONERISE",  "SOUND_STONESOUND", "SOUND_STONEBOOM",
      "PoemSong"};
  return names;
}

// A known name whose field has not been assigned yet also gives null.
AudioManager::Clip AudioManager::ClipByName(const std::string& name) const {
  const Clip* fields[] = {&SOUND_PLEASE,   &SOUND_CLICK,    &SOUND_MOUSEOVER, &SOUND_LAUNCH,      &SOUND_DOING,
                          &SOUND_DONG,     &SOUND_ENDITNOW, &SOUND_FANFARE,   &SOUND_FANFARE2,    &SOUND_LOCKIN,
                          &SOUND_TIMEFORPAIN, &SOUND_TRANSPORT, &SOUND_WHOOSH, &SOUND_DIEDSONG,   &SOUND_GAMEWON,
                          &SOUND_DOH,      &SOUND_ROWBUILD, &SOUND_STONERISE, &SOUND_STONESOUND,  &SOUND_STONEBOOM,
                          &PoemSong};
  const auto& names = SoundNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return *fields[i];
  return nullptr;
}

void AudioManager::AssignGameSounds() {
  Clip* fields[] = {&SOUND_PLEASE,   &SOUND_CLICK,    &SOUND_MOUSEOVER, &SOUND_LAUNCH,      &SOUND_DOING,
                    &SOUND_DONG,     &SOUND_ENDITNOW, &SOUND_FANFARE,   &SOUND_FANFARE2,    &SOUND_LOCKIN,
                    &SOUND_TIMEFORPAIN, &SOUND_TRANSPORT, &SOUND_WHOOSH, &SOUND_DIEDSONG,   &SOUND_GAMEWON,
                    &SOUND_DOH,      &SOUND_ROWBUILD, &SOUND_STONERISE, &SOUND_STONESOUND,  &SOUND_STONEBOOM,
                    &PoemSong};
  const auto& names = SoundNames();
  for (std::size_t i = 0; i < names.size(); ++i) *fields[i] = content::ClipFor(names[i]);
}

void AudioManager::Start() { EnsurePool(); }

// Reached from Start and from every pooled play, so a sound requested before Start still finds a
// pool. The flag turns later calls into no-ops.
void AudioManager::EnsurePool() {
  if (poolReady_) return;
  poolReady_ = true;
  audioSourceTemplate = eng::GameObject::Create(POOL_OBJECT_NAME, transform());
  audioSourceTemplate->AddComponent<eng::AudioSource>()->spatialBlend = 0;
  audioSourceTemplate->SetActive(false);
  // New pool objects come from this factory, not from copies of the inactive template above.
  pool_.SetTemplate([](eng::Transform* parent) {
    auto* object = eng::GameObject::Create(POOL_OBJECT_NAME, parent);
    object->AddComponent<eng::AudioSource>()->spatialBlend = 0;
    return object;
  });
  pool_.SetRoot(transform());
  pool_.Warm(POOL_WARM_COUNT);
}

void AudioManager::PlayPooled(const Clip& clip) {
  EnsurePool();
  eng::GameObject* object = pool_.Get();
  if (object == nullptr) return;
  auto* source = object->GetComponent<eng::AudioSource>();
  // The source may have served another clip, so its settings are written again on each use. Volume
  // is read once here; a later change does not reach a sound already playing.
  source->clip = clip;
  source->volume(StoredVolume());
  source->spatialBlend = 0;
  source->loop = false;
  source->Play();
  // A clip of 3 seconds holds its source for 5.
  StartCoroutine(ReleaseAfter(object, clip->length() + RELEASE_DELAY_SECONDS));
}

eng::Routine AudioManager::ReleaseAfter(eng::GameObject* source, float seconds) {
  // The object can be destroyed during the wait, so a Ref is held and asked again afterwards; the
  // raw pointer could dangle by then.
  eng::Ref<eng::GameObject> keep(source);
  co_await eng::WaitForSecondsRealtime(seconds);
  if (eng::GameObject* live = keep.get()) pool_.Release(live);
}

void AudioManager::Play2DClipAtPointPooled(const Clip& clip) {
  if (!clip || !PlayerData::SoundOn()) return;
  Instance()->PlayPooled(clip);
}

void AudioManager::PlayAudioClipInStoppableLoop(const Clip& clip, float volume, bool replay) {
  if (!clip) return;
  AudioManager* self = Instance();
  // Indexing adds an empty entry for a new clip, which the block below fills.
  eng::Ref<eng::GameObject>& slot = self->audioSourceObjectPerAudioClip[clip.get()];
  if (!slot) {
    auto* object = eng::GameObject::Create(LOOP_OBJECT_PREFIX + clip->name(), self->transform());
    auto* source = object->AddComponent<eng::AudioSource>();
    source->clip = clip;
    source->loop = true;
    slot = object;
  }
  auto* source = slot->GetComponent<eng::AudioSource>();
  // Set even when the loop is already running, so a repeated call adjusts its volume without
  // restarting it. With sound off the source is prepared but not started.
  source->volume(volume);
  if ((!source->isPlaying() || replay) && PlayerData::SoundOn()) source->Play();
}

void AudioManager::StopAudioClipLoop(const Clip& clip) {
  if (!clip || !instance) return;
  auto found = instance->audioSourceObjectPerAudioClip.find(clip.get());
  if (found == instance->audioSourceObjectPerAudioClip.end() || !found->second) return;
  found->second->GetComponent<eng::AudioSource>()->Stop();
}

void AudioManager::PlayRandomLaugh() {
  AudioManager* self = Instance();
  // Returns before Range would be given an empty interval. Its upper bound is exclusive, so three
  // laughs give a pick of 0, 1 or 2.
  if (self->laughs.empty()) return;
  // The engine's own random source: the game's seeded stream is never drawn for a sound.
  const int pick = eng::Random::Range(0, static_cast<int>(self->laughs.size()));
  Play2DClipAtPointPooled(self->laughs[static_cast<std::size_t>(pick)]);
}

void AudioManager::PlayAudioClip(const Clip& clip, int repeat) {
  // The repeats start together and overlap, each on its own source; a count of zero or less plays
  // nothing.
  for (int i = 0; i < repeat; ++i) Play2DClipAtPointPooled(clip);
}

void AudioManager::Play2DClipAtPoint(const Clip& clip) { Play2DClipAtPointPooled(clip); }

void AudioManager::StopAllMusic() {
  if (!instance) return;
  for (eng::AudioSource* track : instance->musicTracks)
    if (track != nullptr) track->Stop();
}
