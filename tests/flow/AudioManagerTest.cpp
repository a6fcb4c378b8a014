/*
 * Drives the audio manager on the headless engine and judges it by the sound commands the backend
 * logs. A test gets the manager from Manager(), makes its calls through AudioClipExtension or the
 * controller, then filters the log by kind with Commands(). The log keeps growing until
 * ClearRecords, so tests clear it wherever earlier sounds would blur a count. Volume and the sound
 * switch are stored preferences, which a test sets itself where its result depends on them.
 */
#include <gtest/gtest.h>

#include <set>

#include "FlowTestSupport.h"
#include "flow/AudioClipExtension.h"
#include "flow/GameScene.h"
#include "foundation/PlayerData.h"

namespace {

using Kind = eng::SoundCommand::Kind;

class AudioManagerTest : public FlowTest {
 protected:
  AudioManager& Manager() {
    GameScene::BuildAudioManager();
    backend_->Step(1);  // its start warms the pool
    return *AudioManager::Instance();
  }
  std::vector<eng::SoundCommand> Commands(Kind kind) const {
    std::vector<eng::SoundCommand> out;
    for (const auto& s : backend_->sounds())
      if (s.kind == kind) out.push_back(s);
    return out;
  }
};

TEST_F(AudioManagerTest, EveryNamedSoundPlaysOnceAtTheStoredVolume) {
  // The stored volume is a percentage: 70 has to reach the play command as 0.7.
  PlayerData::SoundVolume(70);
  AudioManager& audio = Manager();
  EXPECT_EQ(audio.FreePooledSources(), AudioManager::POOL_WARM_COUNT);
  for (const std::string& name : AudioManager::SoundNames()) {
    // Without this the second name would already find two plays in the log and fail the count of
    // one.
    backend_->ClearRecords();
    ASSERT_TRUE(audio.ClipByName(name)) << name;
    AudioClipExtension::Play2D(audio.ClipByName(name));
    const auto plays = Commands(Kind::Play);
    ASSERT_EQ(plays.size(), 1u) << name;
    EXPECT_EQ(plays[0].clip->name(), name);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.7f) << name;
    EXPECT_FALSE(plays[0].loop) << name;
  }
  EXPECT_EQ(audio.ClipByName("SOUND_NOPE"), nullptr);
}

TEST_F(AudioManagerTest, SoundOffPlaysNothingButLeavesARunningLoop) {
  AudioManager& audio = Manager();
  AudioClipExtension::PlayLoop(audio.SOUND_STONESOUND);
  PlayerData::SoundOn(false);
  backend_->ClearRecords();
  AudioClipExtension::Play2D(audio.SOUND_CLICK);
  AudioClipExtension::PlayLoop(audio.SOUND_STONERISE);
  // The replay flag would restart this loop with sound on; with sound off it must neither stop nor
  // play anything.
  AudioClipExtension::PlayLoop(audio.SOUND_STONESOUND, -1, true);
  EXPECT_TRUE(Commands(Kind::Play).empty());
  EXPECT_TRUE(Commands(Kind::Stop).empty()) << "the running loop keeps running";
  AudioClipExtension::StopLoop(audio.SOUND_STONESOUND);
  EXPECT_EQ(Commands(Kind::Stop).size(), 1u);
}

TEST_F(AudioManagerTest, OverlappingOneShotsUseThePoolAndComeBackAfterTheirClip) {
  AudioManager& audio = Manager();
  const auto clip = audio.SOUND_CLICK;
  // No frame passes between these calls, so no source can return to the pool and each play needs
  // its own.
  for (int i = 0; i < 16; ++i) AudioClipExtension::Play2D(clip);
  std::set<int> sources;
  for (const auto& s : Commands(Kind::Play)) sources.insert(s.sourceId);
  EXPECT_EQ(sources.size(), 16u) << "fifteen warmed sources and one new one";
  EXPECT_EQ(audio.FreePooledSources(), 0);

  // A source comes back two seconds after its clip's length. For a one-second clip this steps to
  // 2950 ms, still too early, and the next step to 3050 ms, just past the limit.
  const auto justBefore = static_cast<std::int64_t>((clip->length() + 2.0f) * 1000) - 50;
  backend_->Step(1, justBefore);
  EXPECT_EQ(audio.FreePooledSources(), 0);
  backend_->Step(1, 100);
  EXPECT_EQ(audio.FreePooledSources(), 16);
}

TEST_F(AudioManagerTest, StartingARunningLoopAgainOnlyChangesItsVolume) {
  PlayerData::SoundVolume(40);
  AudioManager& audio = Manager();
  AudioClipExtension::PlayLoop(audio.SOUND_STONESOUND);
  auto plays = Commands(Kind::Play);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_TRUE(plays[0].loop);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
  EXPECT_NE(eng::GameObject::Find("Audio: SOUND_STONESOUND"), nullptr);

  backend_->ClearRecords();
  // The explicit 0.9 wins over the stored 40 that the first call fell back on.
  AudioClipExtension::PlayLoop(audio.SOUND_STONESOUND, 0.9f, false);
  EXPECT_TRUE(Commands(Kind::Play).empty());
  ASSERT_EQ(Commands(Kind::SetVolume).size(), 1u);
  EXPECT_FLOAT_EQ(Commands(Kind::SetVolume)[0].volume, 0.9f);

  AudioClipExtension::PlayLoop(audio.SOUND_STONESOUND, 0.9f, true);
  EXPECT_EQ(Commands(Kind::Play).size(), 1u) << "a replay starts it again";
}

TEST_F(AudioManagerTest, TheBoardPlaysThroughTheControllerBySoundName) {
  AudioManager& audio = Manager();
  RecordingGameManager& gm = StartRecordingController();
  // Cleared after the controller has started, so sounds from start-up cannot enter the counts.
  backend_->ClearRecords();
  gm.PlaySound("SOUND_LOCKIN");
  gm.PlayLoop("SOUND_STONESOUND");
  gm.StopLoop("SOUND_STONESOUND");
  gm.PlaySound("not a sound");
  const auto plays = Commands(Kind::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, audio.SOUND_LOCKIN);
  EXPECT_EQ(plays[1].clip, audio.SOUND_STONESOUND);
  EXPECT_EQ(Commands(Kind::Stop).size(), 1u);
}

}  // namespace
