/*
 * Drives the settings panel and the game preferences above it from the menu of a returning player,
 * mostly by pressing buttons found by their scene names. A press is followed through to the stored
 * value, the visible marks, the analytics event and the hook or platform call it causes. The
 * stored settings and the hooks are shared by the whole process, so tests set the values they
 * start from and the fixture clears the hooks before and after. The preferences are reached
 * through the panel and close with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/Timing.h"
#include "flow/FeedbackMail.h"
#include "flow/GamePreferencesScreen.h"
#include "flow/MainSettingsScreen.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/GlompUtilities.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

using A = AnalyticsComponent;
using eng::ScreenOrientation;

class MainSettings : public ShellTest {
 protected:
  // The hooks are cleared before the game starts, so the start itself cannot call one left from
  // elsewhere. Both screens are taken from the controller and stay valid as long as its scene
  // does.
  void SetUp() override {
    ShellTest::SetUp();
    MainSettingsScreen::hooks = {};
    StartReturningPlayer([this] { return InMenu(); });
    screen = gm->mainSettingsScreen.get();
    ASSERT_NE(screen, nullptr);
    prefs = screen->gamePreferencesScreen.get();
    ASSERT_NE(prefs, nullptr);
  }
  // Tests install hooks that capture their local counters by reference. Those counters are gone by
  // now, so the hooks are dropped before the base class shuts the game down.
  void TearDown() override {
    MainSettingsScreen::hooks = {};
    GameManager::hooks.SubscribeToFCM = GameManager::hooks.UnsubscribeFromFCM = nullptr;
    ShellTest::TearDown();
  }
  // A failed assertion leaves this helper but not the test that called it; the name in the message
  // tells which button was missing.
  static void Press(const std::string& name) {
    eng::GameObject* object = eng::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<eng::Button>()->Press();
  }
  // Visibility is taken from the whole hierarchy, so a mark that is active itself but sits in a
  // hidden panel counts as not shown. An empty reference counts as not shown too.
  static bool Shown(const eng::Ref<eng::Image>& image) { return image && image->gameObject()->activeInHierarchy(); }
  template <typename T>
  static bool Shown(const eng::Ref<T>& control) {
    return control && control->gameObject()->activeInHierarchy();
  }
  // Declaring Shown in this class hides the overloads of the base class, so the one for game
  // objects is passed on here.
  static bool Shown(const eng::Ref<eng::GameObject>& g) { return ShellTest::Shown(g); }
  // Reading also clears the recorded sounds, so a call counts the clicks since the previous call.
  // A call with its result ignored simply starts a new count.
  int Clicks() {
    int n = 0;
    for (const auto& s : backend_->sounds())
      if (s.clip && s.clip->name() == "SOUND_CLICK") ++n;
    backend_->ClearRecords();
    return n;
  }
  // The record is a list of lists; this takes the last entry of the last one, or an empty string
  // when either level is empty.
  std::string LastUrl() const {
    const auto& urls = backend_->openedUrls();
    return urls.empty() || urls.back().empty() ? std::string() : urls.back().back();
  }
  // Reads the first parameter of the newest such event, which must hold an integer. A missing
  // event also gives false, so a false result means something only once the event has been
  // counted.
  bool LastBool(const std::string& event) const {
    const auto events = analytics_->Events(event);
    return !events.empty() && std::get<std::int64_t>(events.back().params.at(0).second) != 0;
  }
  void OpenPreferences() {
    Press("MainSettingsButton");
    Press("GamePreferencesButton");
    ASSERT_TRUE(prefs->IsGamePreferencesShowing());
  }
  // Ends an edit of the sensitivity field with `text` typed.
  void TypeSensitivity(const std::string& text) {
    // The end of the edit is raised by hand with the same text, as if the player had left the
    // field.
    prefs->FireSensitivityInputField->text(text);
    prefs->FireSensitivityInputField->onEndEdit.Invoke(text);
  }
  MainSettingsScreen* screen = nullptr;
  GamePreferencesScreen* prefs = nullptr;
};

TEST_F(MainSettings, MenuButtonOpensThePanelAndEachToggleStoresItsSettingSendsItsEventAndSetsItsMarks) {
  int unsubscribed = 0, subscribed = 0, optedOut = 0, optedIn = 0;
  GameManager::hooks.UnsubscribeFromFCM = [&] { ++unsubscribed; };
  GameManager::hooks.SubscribeToFCM = [&] { ++subscribed; };
  MainSettingsScreen::hooks.OptOutOfPush = [&] { ++optedOut; };
  MainSettingsScreen::hooks.OptInToPush = [&] { ++optedIn; };
  // Fixed starting values make the direction of the presses known: the first one turns sound off,
  // disables notifications and locks the rotation.
  PlayerData::SoundOn(true);
  PlayerData::UserDisabledPushNotifications(false);
  PlayerData::RotationLocked(false);

  Press("MainSettingsButton");
  ASSERT_TRUE(gm->MainSettingsShowing());
  EXPECT_TRUE(Shown(screen->VolumeOnImage));
  EXPECT_FALSE(Shown(screen->VolumeOffImage));
  EXPECT_TRUE(Shown(screen->NotificationsOnImage));
  EXPECT_TRUE(Shown(screen->RotationUnlockedImage));

  // The last column is the mark that is visible while the stored value is true. For notifications
  // the stored value means "disabled", so that mark is the Off image.
  const struct {
    const char* button;
    bool (*stored)();
    const char* event;
    eng::Ref<eng::Image> MainSettingsScreen::*markWhenOn;
  } toggles[] = {
      {"SoundButton", &PlayerData::SoundOn, A::EVT_TOGGLE_SOUND, &MainSettingsScreen::VolumeOnImage},
      {"NotificationsButton", &PlayerData::UserDisabledPushNotifications,
       A::EVT_TOGGLE_USER_DISABLED_PUSH_NOTIFICATIONS, &MainSettingsScreen::NotificationsOffImage},
      {"LockRotationButton", &PlayerData::RotationLocked, A::EVT_TOGGLE_ROTATION_LOCKED,
       &MainSettingsScreen::RotationLockedImage},
  };
  for (const auto& t : toggles) {
    // Two presses cover both directions and bring the setting back to where it started.
    for (int press = 0; press < 2; ++press) {
      const bool before = t.stored();
      Press(t.button);
      EXPECT_EQ(t.stored(), !before) << t.button;
      EXPECT_EQ(Count(t.event), press + 1) << t.button;
      EXPECT_EQ(Shown(screen->*t.markWhenOn), t.stored()) << t.button;
    }
  }
  // The second press unlocked the rotation, so the newest event carries false.
  EXPECT_FALSE(LastBool(A::EVT_TOGGLE_ROTATION_LOCKED));
  // The first press on notifications unsubscribes and opts out, the second subscribes and opts in,
  // so each hook has run once.
  EXPECT_EQ(std::make_tuple(unsubscribed, optedOut, subscribed, optedIn), std::make_tuple(1, 1, 1, 1));

  // The click sounds before the change, so only switching sound off is heard.
  Clicks();
  Press("SoundButton");
  // Sound is on again after the loop, so this press is heard before it turns sound off. The next
  // press clicks while sound is still off and stays silent.
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(PlayerData::SoundOn());
  Press("SoundButton");
  EXPECT_EQ(Clicks(), 0);

  backend_->TapKey(eng::KeyCode::Escape);
  backend_->Step(2);
  EXPECT_FALSE(gm->MainSettingsShowing());
}

TEST_F(MainSettings, OpeningShowsThePrivacyButtonOnlyWhenRequiredAndHidesTheContactButton) {
  const struct {
    plat::PrivacyOptionsRequirementStatus status;
    bool shown;
  } cases[] = {{plat::PrivacyOptionsRequirementStatus::Required, true},
               {plat::PrivacyOptionsRequirementStatus::NotRequired, false},
               {plat::PrivacyOptionsRequirementStatus::Unknown, false}};
  for (const auto& c : cases) {
    consent_->privacyOptions = c.status;
    // Switched on before each opening, so finding it hidden shows that the opening did it. The
    // required status comes first in the table, so the later cases also have to hide a privacy
    // button that was visible.
    screen->ContactButton->gameObject()->SetActive(true);
    gm->ShowMainSettingsScreen();
    EXPECT_EQ(Shown(screen->UpdatePrivacyButton), c.shown);
    EXPECT_FALSE(Shown(screen->ContactButton));
    gm->HideMainSettingsScreen();
  }
  consent_->privacyOptions = plat::PrivacyOptionsRequirementStatus::Required;
  gm->ShowMainSettingsScreen();
  Press("UpdatePrivacyButton");
  EXPECT_EQ(consent_->privacyFormsShown, 1);

  // Outside the local-scores mode the preferences button stays as the scene has it.
  PlayerData::OnlyLocalHighScore(false);
  // Hidden by hand to tell the two modes apart: with local scores off the opening leaves it
  // hidden, with local scores on it shows it again.
  screen->GamePreferencesButton->gameObject()->SetActive(false);
  gm->ShowMainSettingsScreen();
  EXPECT_FALSE(Shown(screen->GamePreferencesButton));
  PlayerData::OnlyLocalHighScore(true);
  gm->ShowMainSettingsScreen();
  EXPECT_TRUE(Shown(screen->GamePreferencesButton));
}

TEST_F(MainSettings, ContactMailGoesToTheRemoteAddressWithTheEscapedSubject) {
  remote_->SetRemoteValue("emailContactAndroid", "help@glomp.test");
  // The fetch has to follow the new remote value, which would otherwise not be picked up.
  GlompSpace::RemoteConfigSettings::instance().FetchDataWithTimeOut();
  backend_->SetOpenUrlResult(false);  // nothing opens it; the panel does not care
  screen->OnContactClicked();
  EXPECT_EQ(Count(A::EVT_SETTINGS_EMAIL), 1);
  const std::string url = LastUrl();
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the address begins with this text.
  EXPECT_EQ(url.rfind("mailto:help@glomp.test?subject=" + GlompUtilities::MyEscapeURL(FeedbackMail::SETTINGS_SUBJECT) +
                          "&body=",
                      0),
            0u)
      << url;
  // The user id is part of the mail's body, quoted and escaped like the subject.
  EXPECT_NE(url.find(GlompUtilities::MyEscapeURL("User ID: '" + PlayerData::userId() + "'")), std::string::npos);
}

TEST_F(MainSettings, StoredOrientationNamesMapToTheRequestedScreenOrientation) {
  constexpr auto P = ScreenOrientation::Portrait, PU = ScreenOrientation::PortraitUpsideDown,
                 LL = ScreenOrientation::LandscapeLeft, LR = ScreenOrientation::LandscapeRight,
                 AUTO = ScreenOrientation::AutoRotation;
  // Named orientations are taken whatever the screen's shape and regardless of case. Face up and
  // face down need the shape: face up gives landscape right on a wide screen and portrait
  // otherwise, face down gives landscape left or upside-down portrait. Names that fit neither
  // group give the fallback passed in.
  const struct {
    const char* stored;
    bool wide;
    ScreenOrientation locked, unlockedPair;  // SetRotationLock with the lock on; the device's own
    const char* storedAfter;
  } cases[] = {
      {"Portrait", false, P, P, "Portrait"},
      {"landscapeleft", true, LL, LL, "landscapeleft"},
      {"PortraitUpsideDown", false, PU, PU, "PortraitUpsideDown"},
      {"LandscapeRight", false, LR, LR, "LandscapeRight"},
      {"FaceUp", true, LR, LR, "LandscapeRight"},
      {"FaceUp", false, P, P, "Portrait"},
      {"FaceDown", true, LL, LL, "LandscapeLeft"},
      {"FaceDown", false, PU, PU, "PortraitUpsideDown"},
      {"Unknown", true, P, AUTO, "Unknown"},
      {"", false, P, AUTO, ""},
      {"Sideways", false, P, AUTO, "Sideways"},
  };
  // Each name is resolved twice, with portrait as the fallback and then with free rotation.
  // "FaceUp" on a wide screen gives LandscapeRight both times, while "Sideways" gives Portrait and
  // then AutoRotation. An empty resolved name is read as "keep what is stored", which is how
  // "landscapeleft" keeps its spelling. The second call passes nullptr, as the name is optional.
  for (const auto& c : cases) {
    std::string resolved;
    EXPECT_EQ(MainSettingsScreen::OrientationFor(c.stored, c.wide, P, &resolved), c.locked) << c.stored;
    EXPECT_EQ(resolved.empty() ? std::string(c.stored) : resolved, c.storedAfter) << c.stored;
    EXPECT_EQ(MainSettingsScreen::OrientationFor(c.stored, c.wide, AUTO, nullptr), c.unlockedPair) << c.stored;
  }

  // Unlocking stores where the device is and frees the rotation; locking face up on a
  // landscape-shaped screen stores and requests landscape right.
  PlayerData::RotationLocked(true);
  backend_->SetDeviceOrientation(eng::DeviceOrientation::PortraitUpsideDown);
  backend_->Step(1);
  screen->OnRotaionLockClicked();
  EXPECT_EQ(PlayerData::LockedDeviceOrientation(), "PortraitUpsideDown");
  EXPECT_EQ(eng::Screen::requestedOrientation(), AUTO);
  // At 1600 by 900 the screen is wider than high, so face up resolves to landscape right instead
  // of portrait.
  backend_->SetScreenSize(1600, 900);
  backend_->SetDeviceOrientation(eng::DeviceOrientation::FaceUp);
  backend_->Step(1);
  screen->OnRotaionLockClicked();
  EXPECT_EQ(PlayerData::LockedDeviceOrientation(), "LandscapeRight");
  EXPECT_EQ(eng::Screen::requestedOrientation(), LR);

  // With the lock on and nothing stored, the popup queue's pair ends in portrait.
  PlayerData::LockedDeviceOrientation("");
  MainSettingsScreen::InstallHooks();
  // The hook alone frees the rotation, since an empty name has no orientation of its own.
  // SetRotationLock runs second and turns that into portrait, so the order of the two decides the
  // outcome.
  GameManager::shellHooks.SetScreenOrientationBasedOnDeviceOrientation();
  EXPECT_EQ(eng::Screen::requestedOrientation(), AUTO);
  gm->SetRotationLock();
  EXPECT_EQ(eng::Screen::requestedOrientation(), P);
}

TEST_F(MainSettings, SensitivityFieldTakesOnlyFiniteNumbersAndHoldsThemToTheSliderRange) {
  OpenPreferences();
  eng::Slider* slider = prefs->FireSensitivitySlider.get();
  // The limits are read from the slider, so the table follows its range; the two assertions make
  // sure that 0.3 is inside and not altered by the clamping.
  const float low = slider->minValue(), high = slider->maxValue();
  ASSERT_LT(low, 0.3f);
  ASSERT_GT(high, 0.3f);
  // Surrounding blanks are dropped, while a decimal comma, "nan" and "inf" are refused and stay in
  // the field as typed. A number outside the range is accepted but held to the limit, and the
  // field is rewritten to match: "1e9" becomes the slider's maximum.
  const struct {
    const char* typed;
    float stored;  // negative: unchanged
    std::string field;
  } cases[] = {
      {"0.3", 0.3f, "0.3"},
      {" 0.5 ", 0.5f, "0.5"},
      {"abc", -1, "abc"},
      {"nan", -1, "nan"},
      {"inf", -1, "inf"},
      {"0,3", -1, "0,3"},
      {"1e9", high, plat::ToText(high)},
      {"-2", low, plat::ToText(low)},
  };
  for (const auto& c : cases) {
    // Both values go back to 0.25 for each case, so a refused text is recognised by 0.25 still
    // being there and not by what the previous case left.
    Timing::Instance().MaxMouseTapTime(0.25f);
    slider->value(0.25f);
    TypeSensitivity(c.typed);
    const float expected = c.stored < 0 ? 0.25f : c.stored;
    EXPECT_FLOAT_EQ(Timing::Instance().MaxMouseTapTime(), expected) << c.typed;
    EXPECT_FLOAT_EQ(PlayerData::MaxMouseTapTime(), expected) << c.typed;
    EXPECT_EQ(prefs->FireSensitivityInputField->text(), c.field) << c.typed;
  }
  // Moving the slider writes the field; the reset stores 0.25 and moves the slider there.
  slider->value(0.6f);
  EXPECT_EQ(prefs->FireSensitivityInputField->text(), "0.6");
  EXPECT_FLOAT_EQ(PlayerData::MaxMouseTapTime(), 0.6f);
  Press("ResetFireSensitivityButton");
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_FLOAT_EQ(PlayerData::MaxMouseTapTime(), 0.25f);
  EXPECT_EQ(prefs->FireSensitivityInputField->text(), "0.25");
}

TEST_F(MainSettings, PreferencesShowTheStoredValuesAndTheirControlsStoreThem) {
  PlayerData::MagicFrequency(4);
  PlayerData::OnlyLocalHighScore(false);
  Timing::Instance().MaxMouseTapTime(0.4f);
  OpenPreferences();
  // A stored frequency of 4 is shown as entry 0, whereas choosing entry 2 or 0 below stores that
  // same number.
  EXPECT_EQ(prefs->MagicGlompFrequencyDropdown->value(), 0);
  EXPECT_FLOAT_EQ(prefs->FireSensitivitySlider->value(), 0.4f);
  EXPECT_FALSE(Shown(prefs->ResetHighscoresButton));
  // Reopened with the slider where it was, the field still shows its value.
  prefs->HideGamePreferencesScreen();
  // The slider stays at 0.4 and so has no change to report. A field filled just by the slider's
  // change would keep this text.
  prefs->FireSensitivityInputField->SetTextWithoutNotify("left over");
  prefs->ShowGamePreferencesScreen();
  EXPECT_EQ(prefs->FireSensitivityInputField->text(), "0.4");
  prefs->MagicGlompFrequencyDropdown->value(2);
  EXPECT_EQ(PlayerData::MagicFrequency(), 2);
  prefs->MagicGlompFrequencyDropdown->value(0);
  EXPECT_EQ(PlayerData::MagicFrequency(), 0);

  // The test press: shorter than the tap time is green, longer (0.3 s of 0.25 s) red.
  Timing::Instance().MaxMouseTapTime(0.25f);
  // A frame lasts 100 ms here, so one frame holds the button for 0.1 s, below the limit of 0.25 s,
  // and three hold it for 0.3 s. The colour is read after the release, when the press has been
  // judged.
  auto press = [&](int frames) {
    prefs->OnTestFireSensitivityButtonPointerDown();
    backend_->Step(frames, 100);
    prefs->OnTestFireSensitivityButtonPointerUp();
    return prefs->TestFireSensitivityButton->gameObject()->GetComponent<eng::Image>()->color;
  };
  EXPECT_EQ(press(1), (eng::Color{0, 1, 0, 1}));
  EXPECT_EQ(press(3), (eng::Color{1, 0, 0, 1}));

  // The local-scores reset asks first.
  PlayerData::OnlyLocalHighScore(true);
  // Showing the screen while it is already open applies the changed mode, which brings up the
  // reset button that was hidden before.
  prefs->ShowGamePreferencesScreen();
  ASSERT_TRUE(Shown(prefs->ResetHighscoresButton));
  Press("ResetHighscoresButton");
  EXPECT_EQ(gm->Mode, MODE_QUESTION);
  EXPECT_EQ(gm->QuestionType, QUESTION_CLEARSCORES);

  // Closing the settings panel takes the preferences over it along.
  gm->HideMainSettingsScreen();
  EXPECT_FALSE(prefs->IsGamePreferencesShowing());
}

TEST_F(MainSettings, AlternativeInterfaceHidesTheSensitivityControlsTheirCaptionAndLine) {
  OpenPreferences();
  // The references are taken while both objects are visible, so the later checks do not depend on
  // finding a hidden object by name.
  eng::Ref<eng::GameObject> caption = eng::GameObject::Find(GamePreferencesScreen::FIRE_SENSITIVITY_CAPTION_NAME);
  eng::Ref<eng::GameObject> line = eng::GameObject::Find(GamePreferencesScreen::BREAK_IMAGE_NAME);
  ASSERT_TRUE(Shown(caption));
  ASSERT_TRUE(Shown(line));
  ASSERT_TRUE(Shown(prefs->FireSensitivitySlider));
  prefs->HideGamePreferencesScreen();
  // The setting is changed while the screen is closed and checked on the next opening.
  PlayerData::QuarlesGui(true);
  prefs->ShowGamePreferencesScreen();
  EXPECT_FALSE(Shown(caption));
  EXPECT_FALSE(Shown(line));
  EXPECT_FALSE(Shown(prefs->ResetFireSensitivityButton));
  EXPECT_FALSE(Shown(prefs->TestFireSensitivityButton));
  EXPECT_FALSE(Shown(prefs->FireSensitivitySlider));
  EXPECT_FALSE(Shown(prefs->FireSensitivityInputField));
  // This control stays visible and proves that the screen is open; on a closed screen the checks
  // above would pass for the wrong reason.
  EXPECT_TRUE(Shown(prefs->MagicGlompFrequencyDropdown));
}

}  // namespace
