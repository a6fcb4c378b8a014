#pragma once
// Every sound of the game, synthesized on first use and kept for the life of the process,
// under the names of the sound fields ("SOUND_CLICK", ..., "PoemSong").
#include "content/Sound.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

struct SoundInfo {
  std::string name;
  int millis;  // exact length: millis * kSampleRate / 1000 samples
  bool loops;
};

// Every sound with its length, in a fixed order.
const std::vector<SoundInfo>& SoundCatalogue();
// The cached sound of that name, or nullptr when there is none. Thread-safe.
const Sound* FindSound(std::string_view name);
// Synthesizes the sound afresh, bypassing the cache (for tests and tools).
std::optional<Sound> GenerateSound(std::string_view name);

}  // namespace content
