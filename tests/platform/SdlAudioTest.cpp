#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine/AudioClip.h"

namespace {

using eng::AudioClip;
using eng::SdlAudio;
using eng::SoundCommand;

std::shared_ptr<AudioClip> Tone(float seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(22050 * seconds));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(6000 * std::sin(i * 0.1));
  return std::make_shared<AudioClip>("tone", 22050, 1, samples);
}

// The device is let go after a quiet while and must come back, whole, for the next sound;
// while anything plays, or before the quiet while is over, it stays.
TEST(SdlAudioTest, TheDeviceRestsWhenQuietAndComesBackForTheNextSound) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlAudio audio;
  ASSERT_TRUE(audio.available());
  const auto blip = Tone(0.05f);
  audio.Apply({SoundCommand::Kind::PlayOneShot, 1, blip, 1, false});
  EXPECT_EQ(audio.PlayingChannels(), 1);
  audio.Idle(0);
  audio.Idle(SdlAudio::kRestAfterMillis * 2);
  EXPECT_FALSE(audio.resting()) << "a sound was playing";
  for (int i = 0; i < 200 && audio.PlayingChannels() > 0; ++i) SDL_Delay(10);
  ASSERT_EQ(audio.PlayingChannels(), 0);

  const std::int64_t quiet = 100000;
  audio.Idle(quiet);
  audio.Idle(quiet + SdlAudio::kRestAfterMillis - 1);
  EXPECT_FALSE(audio.resting());
  audio.Idle(quiet + SdlAudio::kRestAfterMillis);
  EXPECT_TRUE(audio.resting());
  EXPECT_TRUE(audio.available());
  // Stopping or turning down what does not play needs no device.
  audio.Apply({SoundCommand::Kind::Stop, 1, nullptr, 1, false});
  audio.Apply({SoundCommand::Kind::SetVolume, 1, nullptr, 0.5f, false});
  EXPECT_TRUE(audio.resting());

  // A loop wakes it, with every channel back, and keeps it awake as long as it plays.
  audio.Apply({SoundCommand::Kind::Play, 2, Tone(0.5f), 1, true});
  EXPECT_FALSE(audio.resting());
  EXPECT_EQ(audio.PlayingChannels(), 1);
  for (int i = 0; i < SdlAudio::kChannels; ++i) audio.Apply({SoundCommand::Kind::PlayOneShot, 10 + i, blip, 1, false});
  EXPECT_EQ(audio.PlayingChannels(), SdlAudio::kChannels + 1);
  audio.Idle(quiet * 3);
  audio.Idle(quiet * 4);
  EXPECT_FALSE(audio.resting());
  audio.Apply({SoundCommand::Kind::Stop, 2, nullptr, 1, false});
}

}  // namespace
