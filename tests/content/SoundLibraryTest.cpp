/*
 * Checks the synthesized sounds as plain sample data, without an audio device. The catalogue gives
 * each sound's name, length and looping, and the samples from FindSound must agree with it.
 * GenerateSound is used where a fresh synthesis matters, and EncodeWav is checked by reading its
 * header back byte by byte.
 */
#include "content/SoundLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

TEST(SoundLibrary, EveryNamedSoundExistsWithItsLength) {
  const char* names[] = {"SOUND_PLEASE", "SOUND_CLICK", "SOUND_MOUSEOVER", "SOUND_LAUNCH", "SOUND_DOING",
                         "SOUND_DONG", "SOUND_ENDITNOW", "SOUND_FANFARE", "SOUND_FANFARE2", "SOUND_LOCKIN",
                         "SOUND_TIMEFORPAIN", "SOUND_TRANSPORT", "SOUND_WHOOSH", "SOUND_DIEDSONG", "SOUND_GAMEWON",
                         "SOUND_DOH", "SOUND_ROWBUILD", "SOUND_STONERISE", "SOUND_STONESOUND", "SOUND_STONEBOOM",
                         "PoemSong"};
  const auto& catalogue = content::SoundCatalogue();
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const auto info = std::find_if(catalogue.begin(), catalogue.end(), [&](const auto& i) { return i.name == name; });
    ASSERT_NE(info, catalogue.end());
    const content::Sound* s = content::FindSound(name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->sampleRate, content::kSampleRate);
    // Integer arithmetic, multiplied before dividing: 40 ms at a rate of 44100 would be 1764
    // samples. Dividing first would lose the part below a second.
    EXPECT_EQ(s->samples.size(), static_cast<std::size_t>(info->millis) * content::kSampleRate / 1000);
    EXPECT_GE(info->millis, 40);
    EXPECT_LE(info->millis, 10000);
    int peak = 0;
    // Widened to int because the magnitude of -32768 does not fit in 16 bits. It would count as
    // 32768 and fail the clipping check below.
    for (std::int16_t v : s->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 20000) << "audible";
    EXPECT_LT(peak, 32767) << "not clipped";
    EXPECT_EQ(content::FindSound(name), s) << "cached";
  }
  EXPECT_EQ(content::FindSound("SOUND_NOPE"), nullptr);
  EXPECT_GT(content::FindSound("PoemSong")->Seconds(), 5.0) << "the poem song is a tune, not a blip";
}

TEST(SoundLibrary, OnlyTheStoneSoundsLoopAndTheyJoinWithoutAClick) {
  for (const auto& info : content::SoundCatalogue()) {
    SCOPED_TRACE(info.name);
    // The catalogue and the sound each carry a loop flag, and both are held against this list; a
    // new looping sound has to be added here.
    const bool shouldLoop = info.name == "SOUND_STONERISE" || info.name == "SOUND_STONESOUND";
    EXPECT_EQ(info.loops, shouldLoop);
    const content::Sound& s = *content::FindSound(info.name);
    EXPECT_EQ(s.loops, shouldLoop);
    // One-shots start and end near silence; a loop's last sample runs on into its first.
    const int jump = std::abs(s.samples.back() - s.samples.front());
    if (shouldLoop) {
      // About 5 percent of full scale. A bigger step from the last sample back to the first would
      // be heard as a click on every round.
      EXPECT_LT(jump, 1500);
    } else {
      EXPECT_LT(std::abs(static_cast<int>(s.samples.back())), 1500);
    }
  }
}

TEST(SoundLibrary, SynthesisIsDeterministicAndWavHeaderDescribesTheData) {
  // Synthesized twice without the cache, since FindSound would return the same object and prove
  // nothing.
  const auto a = content::GenerateSound("SOUND_STONEBOOM"), b = content::GenerateSound("SOUND_STONEBOOM");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->samples, b->samples);

  const content::Sound& click = *content::FindSound("SOUND_CLICK");
  const auto wav = content::EncodeWav(click);
  // A 44-byte header followed by two bytes per sample, which means one channel of 16 bits.
  ASSERT_EQ(wav.size(), 44 + click.samples.size() * 2);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVE", 4), 0);
  auto u32 = [&](std::size_t at) {
    // WAV numbers are stored lowest byte first. The top byte is made unsigned before the shift, as
    // 128 or more shifted by 24 would not fit in an int.
    return wav[at] | (wav[at + 1] << 8) | (wav[at + 2] << 16) | (static_cast<std::uint32_t>(wav[at + 3]) << 24);
  };
  // In this header layout the sample rate stands at byte 24 and the length of the data in bytes at
  // 40.
  EXPECT_EQ(u32(24), static_cast<std::uint32_t>(content::kSampleRate));
  EXPECT_EQ(u32(40), click.samples.size() * 2);
  std::int16_t first;
  // Copied, not read through a cast pointer, which avoids alignment trouble. The bytes are taken
  // in the machine's own order, so the comparison expects a little-endian machine.
  std::memcpy(&first, wav.data() + 44, 2);
  EXPECT_EQ(first, click.samples.front());
}

}  // namespace
