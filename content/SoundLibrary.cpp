/*
 * Keeps a fixed table of recipes, each pairing a name, a length and a loop flag with a function
 * that adds tones and noise to a SoundBuilder. A request scans the table for the name, sizes a
 * builder from the length, runs the recipe and has Finish turn the mix into samples. FindSound
 * puts a mutex-guarded map in front of that path, so later requests for a name get the same
 * object, while GenerateSound bypasses the map and shares only the constant table. Finish rescales
 * the mix to a fixed peak, so amplitudes within a recipe matter only relative to each other.
 */
#include "content/SoundLibrary.h"

#include "content/Synth.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace content {
namespace {

// Equal-tempered pitch of a MIDI note number (69 is A4, 440 Hz).
float Note(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// Unscoped with int as its base, so the names fit directly into an int note list and allow
// arithmetic such as C4 - 12, one octave lower.
enum : int { G3 = 55, A3 = 57, B3 = 59, C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71,
             C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, C6 = 84, E6 = 88, G6 = 91 };

// A run of notes, each `step` seconds apart and `hold` seconds long.
void Melody(SoundBuilder& b, std::initializer_list<int> notes, float start, float step, float hold, Wave wave,
            float amp, float decay = 3) {
  // Notes overlap when `hold` is longer than `step`: with 0.12 and 0.55, three notes begin at 0,
  // 0.12 and 0.24 and then ring together.
  float t = start;
  for (int n : notes) {
    // A zero in the list is a rest: no tone is added, but `t` still advances by one step.
    if (n > 0) {
      Tone tone;
      tone.start = t;
      tone.length = hold;
      tone.freq = Note(n);
      tone.wave = wave;
      tone.amp = amp;
      tone.attack = 0.01f;
      // The fade takes at most a third of the note: a hold of 0.12 gives 0.04 s, while 0.55 gives
      // the full 0.05 s.
      tone.release = std::min(0.05f, hold / 3);
      tone.decay = decay;
      b.Add(tone);
    }
    t += step;
  }
}

// The length in `info` sizes the buffer before `make` runs, so a recipe cannot lengthen its sound;
// whatever it places past the end is dropped.
struct Recipe {
  SoundInfo info;
  std::function<void(SoundBuilder&)> make;
};

const std::vector<Recipe>& Recipes() {
  // Built once on the first call and never changed, so the reference stays valid and can be read
  // from several threads without a lock. Designated initializers in the recipes must follow the
  // field order of Tone and NoiseBurst; omitted fields keep their defaults.
  static const std::vector<Recipe> recipes{
      {{"SOUND_PLEASE", 700, false}, [](SoundBuilder& b) {  // a friendly three-note chime
         Melody(b, {G5, C6, E6}, 0, 0.12f, 0.55f, Wave::Triangle, 0.5f, 5);
       }},
      {{"SOUND_CLICK", 45, false}, [](SoundBuilder& b) {
         // The steep decay does most of the fading: by the end at 0.045 s the level is down to
         // exp(-2.7), about 0.07.
         b.Add(Tone{.length = 0.045f, .freq = 1800, .freqEnd = 1200, .amp = 0.6f, .attack = 0.001f, .release = 0.01f, .decay = 60});
         b.Add(NoiseBurst{.length = 0.02f, .amp = 0.4f, .attack = 0.0005f, .release = 0.015f, .cutoff = 6000, .seed = 2});
       }},
      {{"SOUND_MOUSEOVER", 60, false}, [](SoundBuilder& b) {
         b.Add(Tone{.length = 0.06f, .freq = 1200, .freqEnd = 1500, .amp = 0.4f, .attack = 0.008f, .release = 0.03f});
       }},
      {{"SOUND_LAUNCH", 160, false}, [](SoundBuilder& b) {  // a quick rising zip
         b.Add(Tone{.length = 0.16f, .freq = 300, .freqEnd = 950, .wave = Wave::Square, .amp = 0.4f, .attack = 0.003f, .release = 0.05f, .decay = 8});
       }},
      {{"SOUND_DOING", 300, false}, [](SoundBuilder& b) {  // a springy boing off the wall
         // At 22 Hz the pitch swings between six and seven times in 0.3 s, by up to 9 percent
         // either way of the gliding frequency.
         b.Add(Tone{.length = 0.3f, .freq = 210, .freqEnd = 330, .amp = 0.7f, .attack = 0.002f, .release = 0.06f, .decay = 9,
                    .vibratoHz = 22, .vibratoDepth = 0.09f});
       }},
      {{"SOUND_DONG", 900, false}, [](SoundBuilder& b) {  // a bell: inharmonic partials that fade at different rates
         b.Add(Tone{.length = 0.9f, .freq = 392, .amp = 0.6f, .attack = 0.002f, .release = 0.1f, .decay = 3.5f});
         // Higher partials decay faster, so the strike is bright and the tail mellow: after 0.3 s
         // the three decay factors are about 0.35, 0.17 and 0.05.
         b.Add(Tone{.length = 0.9f, .freq = 392 * 2.76f, .amp = 0.3f, .attack = 0.002f, .release = 0.1f, .decay = 6});
         b.Add(Tone{.length = 0.9f, .freq = 392 * 5.40f, .amp = 0.15f, .attack = 0.002f, .release = 0.1f, .decay = 10});
       }},
      {{"SOUND_ENDITNOW", 1000, false}, [](SoundBuilder& b) {  // an alarm, two pitches alternating
         // Eight slots of 0.125 s fill the second. Each tone lasts 0.115 s, leaving 10 ms of
         // silence between pitches; even slots take 880 Hz, odd ones 660 Hz.
         for (int i = 0; i < 8; ++i)
           b.Add(Tone{.start = i * 0.125f, .length = 0.115f, .freq = i % 2 ? 660.0f : 880.0f, .wave = Wave::Square, .amp = 0.45f,
                      .attack = 0.004f, .release = 0.02f});
       }},
      {{"SOUND_FANFARE", 900, false}, [](SoundBuilder& b) {
         Melody(b, {C5, E5, G5}, 0, 0.11f, 0.2f, Wave::Saw, 0.35f, 2);
         // Starts at 0.33 s, the next slot after three steps of 0.11. A single note needs no step,
         // hence the zero.
         Melody(b, {C6}, 0.33f, 0, 0.55f, Wave::Saw, 0.4f, 2.5f);
         Melody(b, {G5}, 0.33f, 0, 0.55f, Wave::Triangle, 0.3f, 2.5f);
       }},
      {{"SOUND_FANFARE2", 1300, false}, [](SoundBuilder& b) {
         Melody(b, {G4, C5, E5, G5}, 0, 0.12f, 0.22f, Wave::Saw, 0.35f, 2);
         // Four one-note calls with the same start make a chord. It enters at 0.5 s, while the
         // last note of the run, from 0.36 to 0.58 s, is still fading.
         for (int n : {C5, E5, G5, C6}) Melody(b, {n}, 0.5f, 0, 0.78f, Wave::Saw, 0.22f, 2.2f);
       }},
      {{"SOUND_LOCKIN", 110, false}, [](SoundBuilder& b) {  // a soft thunk as a glomp sticks
         b.Add(Tone{.length = 0.11f, .freq = 190, .freqEnd = 90, .amp = 0.8f, .attack = 0.001f, .release = 0.03f, .decay = 25});
         b.Add(NoiseBurst{.length = 0.03f, .amp = 0.3f, .attack = 0.0005f, .release = 0.02f, .cutoff = 2500, .seed = 3});
       }},
      {{"SOUND_TIMEFORPAIN", 1100, false}, [](SoundBuilder& b) {  // three ominous falling notes
         int i = 0;
         for (float f : {147.0f, 131.0f, 98.0f}) {
           // Starts fall at 0, 0.3 and 0.6 s; the last note is held for 0.5 s and so ends exactly
           // at 1.1 s.
           b.Add(Tone{.start = i * 0.3f, .length = i == 2 ? 0.5f : 0.28f, .freq = f, .wave = Wave::Square, .amp = 0.45f,
                      .attack = 0.01f, .release = 0.08f, .tremoloHz = 9, .tremoloDepth = 0.4f});
           ++i;
         }
       }},
      {{"SOUND_TRANSPORT", 500, false}, [](SoundBuilder& b) {  // a warbling carry-away
         b.Add(Tone{.length = 0.5f, .freq = 520, .freqEnd = 900, .wave = Wave::Triangle, .amp = 0.5f, .attack = 0.02f,
                    .release = 0.12f, .vibratoHz = 14, .vibratoDepth = 0.06f});
       }},
      {{"SOUND_WHOOSH", 400, false}, [](SoundBuilder& b) {
         // Rise and fall take 0.37 s of the 0.4, so there is almost no steady part, and the
         // opening filter brightens the noise as it passes.
         b.Add(NoiseBurst{.length = 0.4f, .amp = 0.8f, .attack = 0.15f, .release = 0.22f, .cutoff = 500, .cutoffEnd = 3500, .seed = 4});
       }},
      {{"SOUND_DIEDSONG", 2200, false}, [](SoundBuilder& b) {  // a slow, sad descent
         // The zero leaves the slot at 1.4 s silent, which puts G3 at 6 * 0.28 = 1.68 s, where the
         // next line doubles it with a longer note.
         Melody(b, {E4, D4, C4, B3, A3, 0, G3}, 0, 0.28f, 0.36f, Wave::Triangle, 0.5f, 1.5f);
         Melody(b, {G3}, 1.68f, 0, 0.5f, Wave::Triangle, 0.3f, 1.5f);
       }},
      {{"SOUND_GAMEWON", 1600, false}, [](SoundBuilder& b) {  // a bright climb
         Melody(b, {C5, E5, G5, C6, E6}, 0, 0.1f, 0.2f, Wave::Square, 0.3f, 3);
         Melody(b, {G6}, 0.5f, 0, 1.05f, Wave::Triangle, 0.45f, 2.2f);
         Melody(b, {C6}, 0.5f, 0, 1.05f, Wave::Triangle, 0.3f, 2.2f);
       }},
      {{"SOUND_DOH", 450, false}, [](SoundBuilder& b) {  // a disappointed two-tone slide
         b.Add(Tone{.length = 0.18f, .freq = 392, .wave = Wave::Square, .amp = 0.4f, .attack = 0.005f, .release = 0.03f});
         // Begins the moment the first tone ends, and 0.18 + 0.27 fills the 0.45 s. Changing
         // either length means moving this start too.
         b.Add(Tone{.start = 0.18f, .length = 0.27f, .freq = 330, .freqEnd = 247, .wave = Wave::Square, .amp = 0.4f,
                    .attack = 0.005f, .release = 0.1f});
       }},
      {{"SOUND_ROWBUILD", 600, false}, [](SoundBuilder& b) {  // a rising arpeggio, one note per brick
         Melody(b, {C5, D5, E5, G5, A5, C6}, 0, 0.08f, 0.14f, Wave::Square, 0.3f, 4);
         // Six steps of 0.08 end at 0.48 s, so this repeats the top note straight after the
         // arpeggio.
         Melody(b, {C6}, 0.48f, 0, 0.12f, Wave::Triangle, 0.3f, 4);
       }},
      {{"SOUND_STONERISE", 1000, true}, [](SoundBuilder& b) {
         // Four rising chirps, each starting and ending silent, so the loop joins cleanly.
         for (int i = 0; i < 4; ++i)
           b.Add(Tone{.start = i * 0.25f, .length = 0.25f, .freq = 220, .freqEnd = 880, .wave = Wave::Triangle, .amp = 0.5f,
                      .attack = 0.03f, .release = 0.05f});
       }},
      {{"SOUND_STONESOUND", 1000, true}, [](SoundBuilder& b) {
         // A humming stone: whole-hertz partials and tremolo complete their cycles in the
         // one-second loop, so it repeats without a seam.
         b.Add(Tone{.length = 1.0f, .freq = 70, .amp = 0.5f, .attack = 0, .release = 0, .tremoloHz = 4, .tremoloDepth = 0.5f});
         // Attack and release are zero in all three partials because a fade at the ends would be
         // heard as a dip on every repeat.
         b.Add(Tone{.length = 1.0f, .freq = 140, .wave = Wave::Triangle, .amp = 0.25f, .attack = 0, .release = 0});
         b.Add(Tone{.length = 1.0f, .freq = 213, .amp = 0.12f, .attack = 0, .release = 0, .tremoloHz = 2, .tremoloDepth = 0.8f});
       }},
      {{"SOUND_STONEBOOM", 1400, false}, [](SoundBuilder& b) {
         b.Add(NoiseBurst{.length = 1.4f, .amp = 1.0f, .attack = 0.002f, .release = 0.3f, .decay = 3, .cutoff = 3000, .cutoffEnd = 300, .seed = 5});
         b.Add(Tone{.length = 0.8f, .freq = 70, .freqEnd = 30, .amp = 0.9f, .attack = 0.002f, .release = 0.2f, .decay = 4});
       }},
      {{"PoemSong", 8000, false}, [](SoundBuilder& b) {
         // An eight-second tune of our own: sixteen melody notes over four bass notes.
         Melody(b, {G4, A4, C5, E5, D5, C5, A4, G4, A4, C5, D5, E5, G5, E5, D5, C5}, 0, 0.5f, 0.45f, Wave::Triangle, 0.45f, 1.2f);
         // Four steps of 2 s match sixteen of 0.5 s, so each bass note lies under four melody
         // notes. C4 - 12 is note 48, about 131 Hz.
         Melody(b, {C4 - 12, F4 - 12, G4 - 12, C4 - 12}, 0, 2, 1.9f, Wave::Sine, 0.35f, 0.6f);
       }},
  };
  return recipes;
}

// Entries are neither erased nor replaced, which is what keeps the pointers handed out by
// FindSound valid. The mutex guards the map; callers read the finished sounds without it.
struct Cache {
  std::mutex mutex;
  // The transparent comparator lets a string_view be looked up without building a std::string
  // first.
  std::map<std::string, std::unique_ptr<Sound>, std::less<>> sounds;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

const std::vector<SoundInfo>& SoundCatalogue() {
  // Copies the infos out once, in table order, so callers see names and lengths but not the recipe
  // functions.
  static const std::vector<SoundInfo> catalogue = [] {
    std::vector<SoundInfo> v;
    for (const Recipe& r : Recipes()) v.push_back(r.info);
    return v;
  }();
  return catalogue;
}

std::optional<Sound> GenerateSound(std::string_view name) {
  for (const Recipe& r : Recipes()) {
    // Names must match exactly, including case; if two recipes shared one, the earlier would win.
    if (r.info.name != name) continue;
    SoundBuilder b(r.info.millis);
    r.make(b);
    return b.Finish(r.info.loops);
  }
  return std::nullopt;
}

const Sound* FindSound(std::string_view name) {
  Cache& cache = TheCache();
  // Held through synthesis as well, so two threads asking for the same new sound cannot both make
  // it. The price is that lookups of other sounds wait meanwhile, and a recipe must not call
  // FindSound, as this mutex is not recursive.
  std::lock_guard lock(cache.mutex);
  if (const auto it = cache.sounds.find(name); it != cache.sounds.end()) return it->second.get();
  std::optional<Sound> made = GenerateSound(name);
  // Unknown names are not remembered; each such request scans the table again.
  if (!made) return nullptr;
  auto& slot = cache.sounds[std::string(name)];
  slot = std::make_unique<Sound>(std::move(*made));
  return slot.get();
}

}  // namespace content
