/*
 * Drives the engine without a window or sound device: a test creates a HeadlessBackend, queues
 * input or changes settings, and calls Step to run frames. Time is fake and moves only through
 * Step and sleeping, so the checks need no real waiting. Sounds and opened links are recorded by
 * the back end, where the tests read them.
 */
#include <gtest/gtest.h>

#include "platform/engine/Animator.h"
#include "platform/engine/Application.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Time.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

TEST(HeadlessBackendTest, KeysAreSeenInTheFrameTheyAreReleased) {
  eng::HeadlessBackend app;
  // Notes what a component sees when it polls the keys in its own Update, which is how game code
  // meets them.
  struct Keys : eng::Component {
    std::vector<std::string> seen;
    void Update() override {
      if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) seen.push_back("down@" + std::to_string(eng::Time::frameCount()));
      if (eng::Input::GetKeyUp(eng::KeyCode::Escape)) seen.push_back("up@" + std::to_string(eng::Time::frameCount()));
      if (eng::Input::GetKeyUp(eng::KeyCode::Keypad7)) seen.push_back("kp7");
    }
  };
  auto* keys = eng::GameObject::Create("k")->AddComponent<Keys>();
  // The events are queued before any frame runs, and the number is a delay in frames: no delay
  // lands in frame 1, a delay of 2 in frame 3.
  app.KeyDown(eng::KeyCode::Escape);
  app.KeyUp(eng::KeyCode::Escape, 2);
  app.TapKey(eng::KeyCode::Keypad7, 3);
  app.Step(5);
  EXPECT_EQ(keys->seen, (std::vector<std::string>{"down@1", "up@3", "kp7"}));
  // Pins the numeric values of the key codes, so that reordering the enum is noticed.
  EXPECT_EQ(static_cast<int>(eng::KeyCode::Keypad7), 263);
  EXPECT_EQ(static_cast<int>(eng::KeyCode::Y), 121);
}

TEST(HeadlessBackendTest, OrientationRequestsTurnTheScreen) {
  eng::HeadlessBackend app(1080, 1920);
  // On the 1920 high screen this leaves 100 on one side and 1920 - 100 - 1700 = 120 on the other.
  // After the turn both margins lie along the width, so x becomes 100 and width and height change
  // places.
  app.SetSafeArea({0, 100, 1080, 1700});
  app.Step();
  eng::Screen::orientation(eng::ScreenOrientation::LandscapeLeft);
  app.Step();
  EXPECT_EQ(eng::Screen::orientation(), eng::ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(eng::Screen::width(), 1920);
  EXPECT_EQ(eng::Screen::safeArea(), (eng::Rect{100, 0, 1700, 1080}));

  // Automatic rotation follows the device, within the allowed orientations.
  eng::Screen::orientation(eng::ScreenOrientation::AutoRotation);
  eng::Screen::autorotateToPortraitUpsideDown(false);
  app.SetDeviceOrientation(eng::DeviceOrientation::PortraitUpsideDown);
  app.Step();
  // Upside down was just forbidden, so the screen keeps its last orientation instead of following
  // the device.
  EXPECT_EQ(eng::Screen::orientation(), eng::ScreenOrientation::LandscapeLeft);
  app.SetDeviceOrientation(eng::DeviceOrientation::Portrait);
  app.Step();
  EXPECT_EQ(eng::Screen::orientation(), eng::ScreenOrientation::Portrait);
  EXPECT_EQ(eng::Screen::height(), 1920);
}

TEST(HeadlessBackendTest, SoundsAreRecordedAndPlayForTheirLength) {
  eng::HeadlessBackend app;
  auto* source = eng::GameObject::Create("audio")->AddComponent<eng::AudioSource>();
  source->clip = eng::AudioClip::Silent("dong", 0.5f);
  source->Play();
  source->PlayOneShot(eng::AudioClip::Silent("click", 1.0f), 0.5f);
  ASSERT_EQ(app.sounds().size(), 2u);
  EXPECT_EQ(app.sounds()[0].kind, eng::SoundCommand::Kind::Play);
  EXPECT_EQ(app.sounds()[1].clip->name(), "click");
  EXPECT_FLOAT_EQ(app.sounds()[1].volume, 0.5f);
  // One frame of 600 ms: the 0.5 s clip is over, but the 1 s one-shot is not. The next 500 ms
  // bring the total to 1100 ms, past both.
  app.Step(1, 600);
  EXPECT_TRUE(source->isPlaying()) << "the one-shot still sounds";
  app.Step(1, 500);
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  // Ten times the clip's length, so only looping can keep it playing.
  app.Step(1, 5000);
  EXPECT_TRUE(source->isPlaying());
  // Destroying the object must also silence its loop, which shows as a Stop after the next frame.
  eng::Destroy(source->gameObject());
  app.Step();
  EXPECT_EQ(app.sounds().back().kind, eng::SoundCommand::Kind::Stop);
}

TEST(HeadlessBackendTest, OnlyWebMailAndStoreLinksAreOpenedAsOneArgument) {
  eng::HeadlessBackend app;
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://example.org/a?b=c", true},
      {"HTTP://example.org", true},
      {"mailto:help@example.org?subject=Hi%20there", true},
      {"market://details?id=com.example", true},
      {"itms-apps://itunes.apple.com/app/id1", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.org/ --option", false},
      {"https://example.org/\nsecond", false},
      {"-https://x", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // The count is compared as well as the return value, so a refused link that was opened anyway
    // would be noticed.
    const auto before = app.openedUrls().size();
    EXPECT_EQ(eng::Application::OpenURL(c.url), c.opened);
    ASSERT_EQ(app.openedUrls().size(), before + (c.opened ? 1 : 0));
    if (c.opened) {
      // The address is one element of the argument list, so it reaches the program whole.
      EXPECT_EQ(app.openedUrls().back(), (std::vector<std::string>{"xdg-open", c.url}));
    }
  }
}

TEST(HeadlessBackendTest, SleepAdvancesFakeTimeAndDeviceFactsComeFromTheBackEnd) {
  eng::HeadlessBackend app;
  app.Step();
  const float before = eng::Time::realtimeSinceStartup();
  // Sleeping moves the fake clock forward by 250 ms and the engine's time follows it.
  plat::GetClock().SleepMillis(250);
  EXPECT_NEAR(eng::Time::realtimeSinceStartup() - before, 0.25f, 1e-5f);

  EXPECT_FALSE(eng::SystemInfo::supportsGyroscope());
  eng::Gyroscope::enabled(true);
  EXPECT_FALSE(eng::Gyroscope::enabled()) << "no gyroscope to enable";
  app.SetGyro(true, {0, 0, 2});
  // The earlier request was dropped, not remembered, so it is repeated once a gyroscope is there.
  eng::Gyroscope::enabled(true);
  EXPECT_EQ(eng::Gyroscope::rotationRateUnbiased().z, 2);
  EXPECT_TRUE(eng::SystemInfo::supportsGyroscope());
  EXPECT_EQ(eng::SystemInfo::deviceModel(), "Headless");
}

TEST(HeadlessBackendTest, AnimatorRecordsAndPlaysNamedStatesOnUnscaledTimeWhenAsked) {
  eng::HeadlessBackend app;
  auto* anim = eng::GameObject::Create("panel")->AddComponent<eng::Animator>();
  float shown = -1;
  // The callback receives the played part of the state, from 0 to 1, not seconds.
  anim->AddState("SlideIn", {0.5f, false, [&](float t) { shown = t; }});
  anim->updateMode = eng::Animator::UpdateMode::UnscaledTime;
  // Stops scaled time altogether, so the state can advance only on unscaled time.
  eng::Time::timeScale(0);
  app.Step();
  anim->Play("SlideIn");
  // Play shows the first position at once, without waiting for a frame.
  EXPECT_EQ(shown, 0);
  // 250 ms of a 0.5 s state is one half. The later 500 ms would reach 1.5, but the value stops at
  // 1.
  app.Step(1, 250);
  EXPECT_NEAR(shown, 0.5f, 1e-5f);
  EXPECT_TRUE(anim->IsPlaying("SlideIn"));
  app.Step(1, 500);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(anim->IsPlaying("SlideIn"));
  anim->Play(eng::Animator::StringToHash("SlideIn"));
  anim->Play("Missing");
  // Starting by hash is recorded under the state's name, and an unknown name is recorded too.
  EXPECT_EQ(anim->played(), (std::vector<std::string>{"SlideIn", "SlideIn", "Missing"}));
}

}  // namespace
