#pragma once
// The menu's settings panel: sound, push messages and the rotation lock, the game preferences
// screen, the consent service's privacy-options form and the contact mail. It also owns the
// two orientation operations the controller runs outside the panel: applying the stored
// rotation lock and turning the screen to the stored device orientation.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputState.h"
#include "platform/engine/ScreenState.h"
#include "platform/engine/Selectable.h"

class GamePreferencesScreen;

class MainSettingsScreen : public eng::Component {
 public:
  // Scene references; the buttons marked optional may be absent.
  eng::Ref<eng::GameObject> MainSettingsScreenePanel;
  eng::Ref<eng::Image> VolumeOnImage, VolumeOffImage;
  eng::Ref<eng::Button> NotificationsButton;
  eng::Ref<eng::Image> NotificationsOnImage, NotificationsOffImage;
  eng::Ref<eng::Button> ContactButton;       // optional
  eng::Ref<eng::Button> LockRotationButton;  // optional
  eng::Ref<eng::Image> RotationLockedImage, RotationUnlockedImage;
  eng::Ref<eng::Button> GamePreferencesButton;  // optional
  eng::Ref<GamePreferencesScreen> gamePreferencesScreen;  // optional
  eng::Ref<eng::Button> UpdatePrivacyButton;
  // The social login buttons live on this panel; the login manager drives them.
  eng::Ref<eng::Button> SettingsFBloginButton, SettingsFBlogoutButton;

  // What the panel needs of the push topics (the online layer fills them).
  struct Hooks {
    std::function<void()> OptInToPush, OptOutOfPush;
  };
  static inline Hooks hooks;
  // Gives the controller the orientation step of its popup queue.
  static void InstallHooks();

  bool IsMainSettingsShowing() const;
  void ShowMainSettingsScreen();
  void HideMainSettingsScreen();

  void OnSoundClicked();
  void OnNotificationClicked();
  void OnRotaionLockClicked();
  void OnGamePrefferencesClicked();
  void OnContactClicked();
  void OnDismissClicked();

  // The consent service's privacy-options form; its completion and errors are not looked at.
  static void ShowPrivacyOptionsForm();
  // The stored rotation lock: free rotation when off, else the stored device orientation.
  static void SetRotationLock();
  // The stored device orientation, whatever the lock; an unknown name rotates freely.
  static void SetScreenOrientationBasedOnDeviceOrientation();
  // The screen orientation that stands for a stored device orientation name. FaceUp and
  // FaceDown resolve by the screen's shape; `resolved` then gets the name chosen.
  // `fallback` is what an unknown or unparsable name gives.
  static eng::ScreenOrientation OrientationFor(const std::string& storedName, bool screenWiderThanHigh,
                                               eng::ScreenOrientation fallback, std::string* resolved);

  // Places the panel's controls for the orientation; run when it is built and at a re-layout.
  void LayOut(bool isLandscape);

 private:
  void SetMarks();
  static void ApplyStoredOrientation(eng::ScreenOrientation fallback);
};
