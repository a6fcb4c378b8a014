/*
 * Presses the controls of the preferences page by calling their handlers on the game manager, then
 * reads the result back from PlayerData. Most tests are tables of a starting value, a press and
 * the value expected afterwards. Sounds recorded by the backend show that a press was
 * acknowledged, and the records are cleared after each reading. The page need not be open for
 * this, apart from the last test, which leaves it through OK.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/flow/StartupTestSupport.h"

namespace {

class PreferenceControls : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartReturningPlayer([this] { return InMenu(); });
    PlayerData::SoundOn(true);
  }
  // The clip of the last sound started since the last call.
  std::string SoundPlayed() {
    std::string name;
    for (const auto& s : backend_->sounds())
      if (s.clip && (s.kind == eng::SoundCommand::Kind::Play || s.kind == eng::SoundCommand::Kind::PlayOneShot))
        name = s.clip->name();
    // Without this a silent press would report the clip of the press before it.
    backend_->ClearRecords();
    return name;
  }
};

TEST_F(PreferenceControls, GameSpeedStepsByTheDecadeOfTheSpeedWithinItsBounds) {
  // The step grows with the speed: going up adds 0.01 at 0.2, 0.1 at 0.3 and at 1.0, 1 at 3.0 and
  // 10 at 50. Direction matters where the step changes, as 3.0 goes up to 4.0 but down to 2.9. The
  // result is held between 0.01 and 100, so 95 + 10 ends at 100.
  const struct {
    float from;
    bool up;
    float to;
  } cases[] = {
      {1.0f, true, 1.1f},    {1.0f, false, 0.9f},  {3.0f, true, 4.0f},    {3.0f, false, 2.9f},
      {0.2f, true, 0.21f},   {0.3f, true, 0.4f},   {50.0f, true, 60.0f},  {95.0f, true, 100.0f},
      {100.0f, true, 100.0f}, {0.01f, false, 0.01f}, {0.015f, false, 0.01f},
  };
  for (const auto& c : cases) {
    PlayerData::GameSpeed(c.from);
    if (c.up) {
      gm->OnPrefGameSpeedUpButtonClick();
    } else {
      gm->OnPrefGameSpeedDownButtonClick();
    }
    // Compared with a tolerance because steps such as 0.1 have no exact float value.
    EXPECT_NEAR(PlayerData::GameSpeed(), c.to, 1e-5) << c.from << (c.up ? " up" : " down");
    // The click is heard at the bounds as well, where the speed does not change.
    EXPECT_EQ(SoundPlayed(), "SOUND_CLICK");
  }
}

TEST_F(PreferenceControls, VolumeAndFrameDelayStepByFiveWithinZeroToHundred) {
  // The rows hold plain function pointers so that two settings can share one loop; the unary plus
  // turns a lambda without captures into such a pointer. Results past an end are cut to it: 98 + 5
  // gives 100 and 3 - 5 gives 0. In the last row, adding 5 to the largest int would be undefined
  // behaviour, so the value has to be limited before the step is added.
  const struct {
    void (*set)(int);
    int (*get)();
    void (*press)(GameManager&);
    int from, to;
  } cases[] = {
      {+[](int v) { PlayerData::SoundVolume(v); }, [] { return PlayerData::SoundVolume(); },
       +[](GameManager& g) { g.OnPrefVolumeUpButtonClick(); }, 70, 75},
      {+[](int v) { PlayerData::SoundVolume(v); }, [] { return PlayerData::SoundVolume(); },
       +[](GameManager& g) { g.OnPrefVolumeUpButtonClick(); }, 100, 100},
      {+[](int v) { PlayerData::SoundVolume(v); }, [] { return PlayerData::SoundVolume(); },
       +[](GameManager& g) { g.OnPrefVolumeDownButtonClick(); }, 3, 0},
      {+[](int v) { PlayerData::MinimumFramePeriod(v); }, [] { return PlayerData::MinimumFramePeriod(); },
       +[](GameManager& g) { g.OnPrefsMinimumFramePeriodDownButtonClick(); }, 0, 0},
      {+[](int v) { PlayerData::MinimumFramePeriod(v); }, [] { return PlayerData::MinimumFramePeriod(); },
       +[](GameManager& g) { g.OnPrefsMinimumFramePeriodUpButtonClick(); }, 98, 100},
      {+[](int v) { PlayerData::MinimumFramePeriod(v); }, [] { return PlayerData::MinimumFramePeriod(); },
       +[](GameManager& g) { g.OnPrefsMinimumFramePeriodDownButtonClick(); }, 20, 15},
      // A stored value from outside the range cannot overflow the step.
      {+[](int v) { PlayerData::SoundVolume(v); }, [] { return PlayerData::SoundVolume(); },
       +[](GameManager& g) { g.OnPrefVolumeUpButtonClick(); }, 2147483647, 100},
  };
  for (const auto& c : cases) {
    c.set(c.from);
    c.press(*gm);
    EXPECT_EQ(c.get(), c.to) << c.from;
  }
}

TEST_F(PreferenceControls, EachToggleStoresItsStateWithTheLaunchSound) {
  // A handler receives the new state as its argument and must store that value. The name in the
  // first column serves the failure message.
  const struct {
    const char* setting;
    void (*press)(GameManager&, bool);
    bool (*get)();
  } cases[] = {
      {"SoundReverb", +[](GameManager& g, bool on) { g.OnPrefReverbEffectToggleValueChanged(on); }, [] { return PlayerData::SoundReverb(); }},
      {"PlayerStatsWarn", +[](GameManager& g, bool on) { g.OnPrefsPlayerStatsWarnToggleValueChanged(on); },
       [] { return PlayerData::PlayerStatsWarn(); }},
      {"EvilJourney", +[](GameManager& g, bool on) { g.OnPrefsEvilJourneyToggleValueChanged(on); }, [] { return PlayerData::EvilJourney(); }},
      {"ShowPauseSign", +[](GameManager& g, bool on) { g.OnPrefsShowPauseSignToggleValueChanged(on); },
       [] { return PlayerData::ShowPauseSign(); }},
      {"NoDong", +[](GameManager& g, bool on) { g.OnPrefsNoDongToggleValueChanged(on); }, [] { return PlayerData::NoDong(); }},
      {"DangerFlash", +[](GameManager& g, bool on) { g.OnPrefsDangerFlashToggleValueChanged(on); }, [] { return PlayerData::DangerFlash(); }},
      {"NoChildAimer", +[](GameManager& g, bool on) { g.OnPrefsNoChildAimerToggleValueChanged(on); },
       [] { return PlayerData::NoChildAimer(); }},
      {"ShowGlompGear", +[](GameManager& g, bool on) { g.OnPrefsShowGlompGearToggleValueChanged(on); },
       [] { return PlayerData::ShowGlompGear(); }},
      {"AlwaysPlayPlease", +[](GameManager& g, bool on) { g.OnPrefsAlwaysPlayPleaseToggleValueChanged(on); },
       [] { return PlayerData::AlwaysPlayPlease(); }},
      {"UseBkg[7]", +[](GameManager& g, bool on) { g.OnPrefsUseBkg7ToggleValueChanged(on); }, [] { return bool(PlayerData::UseBkg().at(7)); }},
  };
  for (const auto& c : cases) {
    // Both states are tried in this order, so a handler that could only switch its setting on
    // would fail in the second round.
    for (bool state : {true, false}) {
      c.press(*gm, state);
      EXPECT_EQ(c.get(), state) << c.setting;
      EXPECT_EQ(SoundPlayed(), "SOUND_LAUNCH") << c.setting;
    }
  }
  // The cheese question is never asked, whatever the toggle says.
  gm->OnPrefsAskAboutCheeseToggleValueChanged(true);
  // Passing true is the telling case: the handler has to store false in spite of its argument.
  EXPECT_FALSE(PlayerData::AskAboutCheese());
  gm->OnPrefsTexFilterLinearToggleValueChanged(true);
  // This toggle is checked by its sound alone.
  EXPECT_EQ(SoundPlayed(), "SOUND_LAUNCH");
}

TEST_F(PreferenceControls, OnlyTheGraphicsToggleSwitchedOnChoosesTheSize) {
  // Three toggles share one number: 0 for automatic, 1 for big and 2 for small. Starting from 2
  // makes a wrong write by the switched-off toggle visible. If an off event were stored too, the
  // size would depend on which of two toggle events came last.
  PlayerData::UseSmallGlompGraphics(2);
  gm->OnPrefsUseBigGlompGraphicsToggleValueChanged(false);
  EXPECT_EQ(PlayerData::UseSmallGlompGraphics(), 2) << "switching a toggle off changes nothing";
  gm->OnPrefsUseBigGlompGraphicsToggleValueChanged(true);
  EXPECT_EQ(PlayerData::UseSmallGlompGraphics(), 1);
  gm->OnPrefsAutoUseBigSmallGlompGraphicsToggleValueChanged(true);
  EXPECT_EQ(PlayerData::UseSmallGlompGraphics(), 0);
  gm->OnPrefsUseSmallGlompGraphicsToggleValueChanged(true);
  EXPECT_EQ(PlayerData::UseSmallGlompGraphics(), 2);
}

TEST_F(PreferenceControls, SoundButtonFlipsSoundAndOkReturnsToTheRememberedMode) {
  // Removes events from the start of the game, so that exactly the two presses are counted.
  analytics_->Clear();
  gm->OnPrefsSoundToggleButtonClick();
  EXPECT_FALSE(PlayerData::SoundOn());
  gm->OnPrefsSoundToggleButtonClick();
  EXPECT_TRUE(PlayerData::SoundOn());
  const auto events = analytics_->Events("toggle_sound");
  // Stops the test before the entries are indexed if an event is absent.
  ASSERT_EQ(events.size(), 2u);
  // The event carries the state after the press: 0 for the switch to off, then 1 for the switch
  // back on.
  EXPECT_EQ(std::get<std::int64_t>(events[0].params.at(0).second), 0);
  EXPECT_EQ(std::get<std::int64_t>(events[1].params.at(0).second), 1);

  // A page object registered with the preferences group goes with the OK button.
  eng::GameObject* pageObject = eng::GameObject::CreateUI("PrefsPageObject", nullptr);
  // Objects in this list belong to the open page. The handler switches them off rather than
  // destroying them, so the pointer can still be read at the end of the test.
  PlayFieldDrawObjects::Current()->PrefsObjects.push_back(pageObject);
  // Opens the options while remembering MODE_PAUSE as the old mode, which is where OK must lead.
  gm->SetMode(MODE_OPTIONS, SET_OLD_MODE_TO_NEW_MODE, MODE_PAUSE);
  gm->OnPrefsOkButtonClick();
  EXPECT_EQ(gm->Mode, MODE_PAUSE);
  EXPECT_FALSE(pageObject->activeSelf());
}

}  // namespace
