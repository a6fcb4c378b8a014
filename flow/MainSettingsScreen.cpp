/*
 * Shows the settings panel and turns its button presses into stored settings. A toggle press plays
 * the click, flips the stored value, reports it and redraws the on and off marks from the store,
 * so the panel keeps no copy of its own. The rotation lock also stores the device's orientation
 * and applies it to the screen. The orientation methods are static and work from stored values, so
 * they run without a panel.
 */
#include "flow/MainSettingsScreen.h"

#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/FeedbackMail.h"
#include "flow/GamePreferencesScreen.h"
#include "flow/GameManager.h"
#include "flow/ScreenLayout.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/services/ConsentService.h"

namespace {

using eng::DeviceOrientation;
using eng::ScreenOrientation;

void Click() {
  if (AudioManager* audio = AudioManager::Instance()) AudioClipExtension::Play2D(audio->SOUND_CLICK);
}

void Show(const eng::Ref<eng::Image>& image, bool show) {
  if (eng::Image* i = image.get()) i->gameObject()->SetActive(show);
}

void Show(const eng::Ref<eng::Button>& button, bool show) {
  if (eng::Button* b = button.get()) b->gameObject()->SetActive(show);
}

// A square screen counts as not wide, so a device lying flat then resolves to one of the portrait
// orientations.
bool ScreenWiderThanHigh() { return eng::Screen::width() > eng::Screen::height(); }

}  // namespace

void MainSettingsScreen::InstallHooks() {
  GameManager::shellHooks.SetScreenOrientationBasedOnDeviceOrientation = [] {
    SetScreenOrientationBasedOnDeviceOrientation();
  };
}

// The hierarchy's state is asked for, so a panel that is active under an inactive parent does not
// count as showing.
bool MainSettingsScreen::IsMainSettingsShowing() const {
  return MainSettingsScreenePanel && MainSettingsScreenePanel->activeInHierarchy();
}

// Each pair of images gets opposite states from one stored value, so exactly one of the two is
// asked to show. The marks follow the store, so callers must write the new value before they call
// this.
void MainSettingsScreen::SetMarks() {
  // The stored push setting is negative, true meaning off, so its marks are set the other way
  // round from the sound's.
  const bool pushOff = PlayerData::UserDisabledPushNotifications();
  Show(NotificationsOnImage, !pushOff);
  Show(NotificationsOffImage, pushOff);
  const bool soundOn = PlayerData::SoundOn();
  Show(VolumeOnImage, soundOn);
  Show(VolumeOffImage, !soundOn);
  const bool locked = PlayerData::RotationLocked();
  Show(RotationLockedImage, locked);
  Show(RotationUnlockedImage, !locked);
}

void MainSettingsScreen::ShowMainSettingsScreen() {
  SetMarks();
  // Outside the local-scores mode the button keeps whatever the scene gave it.
  if (PlayerData::OnlyLocalHighScore()) Show(GamePreferencesButton, true);
  Show(ContactButton, false);
  Show(LockRotationButton, true);
  // The consent status is read at every showing, so the button follows a change the next time the
  // panel opens.
  Show(UpdatePrivacyButton, plat::GetConsent().privacyOptionsRequirementStatus() ==
                                plat::PrivacyOptionsRequirementStatus::Required);
  if (eng::GameObject* panel = MainSettingsScreenePanel.get()) panel->SetActive(true);
  if (GameManager* gm = GameManager::Live()) gm->TintBackdrop(true);
}

void MainSettingsScreen::HideMainSettingsScreen() {
  // The preferences screen lies over this panel and is opened only from it.
  if (GamePreferencesScreen* prefs = gamePreferencesScreen.get()) prefs->HideGamePreferencesScreen();
  if (eng::GameObject* panel = MainSettingsScreenePanel.get()) panel->SetActive(false);
  if (GameManager* gm = GameManager::Live()) gm->TintBackdrop(false);
}

// The click is asked for before the flip, while the old sound setting still stands.
void MainSettingsScreen::OnSoundClicked() {
  Click();
  const bool on = !PlayerData::SoundOn();
  PlayerData::SoundOn(on);
  AnalyticsComponent::ToggleSound(on);
  SetMarks();
}

void MainSettingsScreen::OnNotificationClicked() {
  Click();
  const bool disabled = !PlayerData::UserDisabledPushNotifications();
  PlayerData::UserDisabledPushNotifications(disabled);
  // Push has two sets of callbacks, the controller's for the topic subscription and this class's
  // for the opt-in. Both are told the same choice. An empty slot is skipped, and the choice is
  // stored all the same.
  const GameManager::Hooks& push = GameManager::hooks;
  if (disabled) {
    if (push.UnsubscribeFromFCM) push.UnsubscribeFromFCM();
    if (hooks.OptOutOfPush) hooks.OptOutOfPush();
  } else {
    if (push.SubscribeToFCM) push.SubscribeToFCM();
    if (hooks.OptInToPush) hooks.OptInToPush();
  }
  AnalyticsComponent::ToggleUserPushNotifications();
  SetMarks();
}

// The lock flag and the orientation name must both be stored before SetRotationLock, which reads
// them back. For example, locking with the device in LandscapeLeft stores that name and fixes the
// screen to LandscapeLeft, and the next press clears the flag and gives AutoRotation.
void MainSettingsScreen::OnRotaionLockClicked() {
  Click();
  const bool locked = !PlayerData::RotationLocked();
  PlayerData::RotationLocked(locked);
  AnalyticsComponent::ToggleRotationLock(locked);
  SetMarks();
  // Unlocking stores it too: the next lock starts from where the device is then.
  PlayerData::LockedDeviceOrientation(eng::DeviceOrientationName(eng::Input::deviceOrientation()));
  SetRotationLock();
}

void MainSettingsScreen::OnGamePrefferencesClicked() {
  Click();
  if (GamePreferencesScreen* screen = gamePreferencesScreen.get()) screen->ShowGamePreferencesScreen();
}

void MainSettingsScreen::OnContactClicked() {
  AnalyticsComponent::SettingsEmailClicked();
  Click();
  // A mail nothing can open is not reported: the panel just stays.
  eng::Application::OpenURL(FeedbackMail::Link(FeedbackMail::SETTINGS_SUBJECT));
}

// Dismissal goes through the hide method, so the preferences screen closes and the backdrop loses
// its tint as well.
void MainSettingsScreen::OnDismissClicked() {
  Click();
  HideMainSettingsScreen();
}

void MainSettingsScreen::ShowPrivacyOptionsForm() {
  // Being static, the empty callback outlives this call.
  static const std::function<void()> kNothing = [] {};
  plat::GetConsent().ShowPrivacyOptionsForm(kNothing);
}

// Four names map straight to the screen orientation of the same name and leave `resolved`
// untouched. A device lying flat says nothing about how the screen is turned, so the screen's
// shape decides: FaceUp gives LandscapeRight on a wide screen and Portrait otherwise.
ScreenOrientation MainSettingsScreen::OrientationFor(const std::string& storedName, bool wide,
                                                     ScreenOrientation fallback, std::string* resolved) {
  DeviceOrientation device{};
  if (!eng::ParseDeviceOrientation(storedName, device)) return fallback;
  // Writes the chosen name and passes the orientation through; a null `resolved` is allowed.
  auto resolve = [resolved](ScreenOrientation o, DeviceOrientation name) {
    if (resolved != nullptr) *resolved = eng::DeviceOrientationName(name);
    return o;
  };
  switch (device) {
    case DeviceOrientation::Portrait:
      return ScreenOrientation::Portrait;
    case DeviceOrientation::PortraitUpsideDown:
      return ScreenOrientation::PortraitUpsideDown;
    case DeviceOrientation::LandscapeLeft:
      return ScreenOrientation::LandscapeLeft;
    case DeviceOrientation::LandscapeRight:
      return ScreenOrientation::LandscapeRight;
    case DeviceOrientation::FaceUp:
      return wide ? resolve(ScreenOrientation::LandscapeRight, DeviceOrientation::LandscapeRight)
                  : resolve(ScreenOrientation::Portrait, DeviceOrientation::Portrait);
    case DeviceOrientation::FaceDown:
      return wide ? resolve(ScreenOrientation::LandscapeLeft, DeviceOrientation::LandscapeLeft)
                  : resolve(ScreenOrientation::PortraitUpsideDown, DeviceOrientation::PortraitUpsideDown);
    default:
      return fallback;
  }
}

// An empty `resolved` means that the stored name was already definite or gave the fallback, so the
// store is left alone. A flat one is replaced: FaceUp on a wide screen is stored as
// LandscapeRight, and later calls give the same result whatever shape the screen has by then.
void MainSettingsScreen::ApplyStoredOrientation(ScreenOrientation fallback) {
  std::string resolved;
  const ScreenOrientation o =
      OrientationFor(PlayerData::LockedDeviceOrientation(), ScreenWiderThanHigh(), fallback, &resolved);
  if (!resolved.empty()) PlayerData::LockedDeviceOrientation(resolved);
  eng::Screen::orientation(o);
}

void MainSettingsScreen::SetRotationLock() {
  if (!PlayerData::RotationLocked()) {
    eng::Screen::orientation(ScreenOrientation::AutoRotation);
    return;
  }
  // While locked, an unknown name holds the screen in Portrait, since free rotation would undo the
  // lock.
  ApplyStoredOrientation(ScreenOrientation::Portrait);
}

void MainSettingsScreen::SetScreenOrientationBasedOnDeviceOrientation() {
  ApplyStoredOrientation(ScreenOrientation::AutoRotation);
}

void MainSettingsScreen::LayOut(bool) {
  // The card keeps the shape its rows are drawn for in every orientation, scaled down whole
  // where the window is too small for it.
  ScreenLayout::FitWindow(MainSettingsScreenePanel.get(), {0.08f, 0.2f}, {0.92f, 0.8f});
}
