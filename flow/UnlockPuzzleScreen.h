#pragma once
// The panel that unlocks Puzzle mode: two social links (the pages that give out the password)
// and, once either was followed, a password box. With Puzzle switched off remotely it shows
// its not-available texts and the game's general pages instead. Every text, link and the
// password come from the remote settings, whose password default is the deployment setting.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"

class UnlockPuzzleScreen : public eng::Component {
 public:
  static constexpr const char* INCORRECT_PASSWORD_TEXT = "Incorrect Password.\n Please try again.";

  eng::Ref<eng::GameObject> UnlockPuzzleScreenePanel;
  eng::Ref<eng::Text> TitleText, FacebookButtonText, TwitterButtonText;
  eng::Ref<eng::GameObject> unlockPuzzlePasswordContainer;
  eng::Ref<eng::InputField> unlockPuzzleKeyInput;

  bool IsShowing() const;
  void ShowUnlockPuzzleScreen();
  void HideUnlockPuzzleScreen();
  void showUnlockPuzzlePasswordContainer();
  void OnFacebookButtonClicked();
  void OnTwitterButtonClicked();
  void OnUnlockPuzzleKeyClicked();
  void OnDismissClicked();

  // Both non-empty, equal once lower-cased; blanks count.
  static bool PasswordMatches(const std::string& remoteKey, const std::string& typed);
};
