/*
 * Plays the engine's sound commands on mixer channels and remembers which channels belong to which
 * source. Apply wakes the device if a new sound needs it, drops finished channels from the
 * source's list, turns the clip into a cached chunk and starts it on a free channel. Idle measures
 * the quiet time and closes the device through Rest; Wake opens it again. Channel numbers hold for
 * one opening of the device, while chunks outlive it as long as the output format stays the same.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"

namespace eng {
namespace {

constexpr int kRate = 44100;

// Clamping comes first, so 1.5 gives the full 128; 0.5 gives 64.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A clip as a WAV file in memory, so the mixer converts it to the device's format.
std::vector<Uint8> Wav(const AudioClip& clip) {
  const auto bytes = static_cast<Uint32>(clip.samples().size() * 2);
  const auto rate = static_cast<Uint32>(clip.frequency());
  const auto channels = static_cast<Uint16>(clip.channels());
  std::vector<Uint8> out;
  auto u32 = [&](Uint32 v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<Uint8>(v >> (8 * i)));
  };
  auto u16 = [&](Uint16 v) {
    out.push_back(static_cast<Uint8>(v));
    out.push_back(static_cast<Uint8>(v >> 8));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The size leaves out the first eight bytes: 4 for WAVE, 24 for the format block and 8 for the
  // data header make 36.
  u32(36 + bytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(channels);
  u32(rate);
  u32(rate * channels * 2);
  u16(static_cast<Uint16>(channels * 2));
  u16(16);
  tag("data");
  u32(bytes);
  for (std::int16_t s : clip.samples()) u16(static_cast<Uint16>(s));
  return out;
}

}  // namespace

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    plat::LogWarning(std::string("No audio device; the game goes on silent: ") + SDL_GetError());
    return;
  }
  if (!OpenDevice()) {
    plat::LogWarning(std::string("The audio device did not open; the game goes on silent: ") + Mix_GetError());
    // The destructor returns early while open_ is false, so the subsystem has to be released here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  // Rest has already halted and closed a resting device; only the chunks and the subsystem are
  // left then.
  if (!resting_) Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
  if (!resting_) Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenDevice() {
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // Chunks hold samples in the device's format: a device that came back in another one
  // needs them made again.
  if (frequency != frequency_ || format != format_ || channels != channelsOut_) {
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    frequency_ = frequency, format_ = format, channelsOut_ = channels;
  }
  // A grown count is kept: after growing to 19, a reopened device gets 19 channels again, not 15.
  channels_ = Mix_AllocateChannels(std::max(channels_, kChannels));
  return true;
}

void SdlAudio::Rest() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  // The numbers would point at unrelated sounds after the next opening. The chunks stay, so waking
  // need not convert them again.
  sourceChannels_.clear();
  mainChannel_.clear();
  resting_ = true;
}

bool SdlAudio::Wake() {
  if (!resting_) return true;
  if (!OpenDevice()) {
    plat::LogWarning(std::string("The audio device did not open again; the game goes on silent: ") + Mix_GetError());
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // With open_ false no later command tries the device again, and the destructor does not quit
    // the subsystem a second time.
    open_ = false;
    resting_ = false;
    return false;
  }
  resting_ = false;
  quietSince_ = -1;
  return true;
}

void SdlAudio::Idle(std::int64_t nowMillis) {
  if (!open_ || resting_) return;
  if (Mix_Playing(-1) > 0) {
    quietSince_ = -1;
    return;
  }
  // The first quiet call only sets the start: quiet from 5000 on, the device rests at 15000. A
  // sound in between resets it to -1.
  if (quietSince_ < 0) quietSince_ = nowMillis;
  if (nowMillis - quietSince_ >= kRestAfterMillis) Rest();
}

Mix_Chunk* SdlAudio::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip || clip->samples().empty()) return nullptr;
  if (const auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  const std::vector<Uint8> wav = Wav(*clip);
  // The mixer decodes into a buffer of its own, so the local WAV bytes may go afterwards; the 1
  // makes it close the stream as well.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    plat::LogWarning("The sound " + clip->name() + " could not be prepared: " + Mix_GetError());
    return nullptr;
  }
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

int SdlAudio::Start(Mix_Chunk* chunk, bool loop, float volume) {
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    // Every channel is busy: add a few more, as the game's source pool grows when empty.
    channels_ = Mix_AllocateChannels(channels_ + 4);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  // A channel keeps the volume of its last sound, so it is set at each start, once the number is
  // known.
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
  return channel;
}

void SdlAudio::StopSource(int sourceId) {
  const auto it = sourceChannels_.find(sourceId);
  if (it == sourceChannels_.end()) return;
  for (int ch : it->second) Mix_HaltChannel(ch);
  sourceChannels_.erase(it);
  mainChannel_.erase(sourceId);
}

void SdlAudio::Apply(const SoundCommand& command) {
  if (!open_) return;
  const bool starts = command.kind == SoundCommand::Kind::Play || command.kind == SoundCommand::Kind::PlayOneShot;
  // Nothing plays on a resting device: only a new sound needs it back.
  if (resting_ && (!starts || !Wake())) return;
  quietSince_ = -1;
  // A channel that has finished may have been given to another source since; forget it.
  auto& mine = sourceChannels_[command.sourceId];
  std::erase_if(mine, [](int ch) { return !Mix_Playing(ch); });
  switch (command.kind) {
    case SoundCommand::Kind::Play: {
      // A new main clip replaces the old one, while one-shots play on. The old channel is halted
      // only if it is still in this source's list; otherwise it has finished, or another source
      // may be playing on it.
      if (const auto m = mainChannel_.find(command.sourceId); m != mainChannel_.end()) {
        if (std::find(mine.begin(), mine.end(), m->second) != mine.end()) {
          Mix_HaltChannel(m->second);
          std::erase(mine, m->second);
        }
        mainChannel_.erase(m);
      }
      Mix_Chunk* chunk = ChunkOf(command.clip);
      if (!chunk) return;
      const int ch = Start(chunk, command.loop, command.volume);
      if (ch < 0) return;
      // The channel may have been a stale entry of another source.
      for (auto& [id, list] : sourceChannels_)
        if (id != command.sourceId) std::erase(list, ch);
      sourceChannels_[command.sourceId].push_back(ch);
      mainChannel_[command.sourceId] = ch;
      break;
    }
    case SoundCommand::Kind::PlayOneShot: {
      Mix_Chunk* chunk = ChunkOf(command.clip);
      if (!chunk) return;
      const int ch = Start(chunk, false, command.volume);
      if (ch < 0) return;
      for (auto& [id, list] : sourceChannels_)
        if (id != command.sourceId) std::erase(list, ch);
      sourceChannels_[command.sourceId].push_back(ch);
      break;
    }
    case SoundCommand::Kind::Stop:
      // This erases the list that mine refers to, so mine must not be used afterwards.
      StopSource(command.sourceId);
      break;
    case SoundCommand::Kind::SetVolume:
      // One-shots keep the volume they started with; only a main clip that is still playing
      // follows.
      if (const auto m = mainChannel_.find(command.sourceId); m != mainChannel_.end())
        if (std::find(mine.begin(), mine.end(), m->second) != mine.end()) Mix_Volume(m->second, MixVolume(command.volume));
      break;
  }
}

int SdlAudio::PlayingChannels() const { return open_ && !resting_ ? Mix_Playing(-1) : 0; }

}  // namespace eng
