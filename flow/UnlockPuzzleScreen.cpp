/*
 * Runs the panel that leads a player from a social link to the password box. Following either link
 * stores a flag, and the next time the panel opens that flag brings up the box. Each click handler
 * plays the click sound and closes the panel, then reports to analytics. Texts, links and the key
 * are read from the remote settings at the moment of use, and the remote Puzzle switch picks
 * between two sets of texts and links.
 */
#include "flow/UnlockPuzzleScreen.h"

#include <algorithm>
#include <cctype>

#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "flow/Prefs.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/GameEnums.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/Format.h"
#include "platform/engine/Application.h"

namespace {

const GlompSpace::RemoteConfigSettings& Remote() { return GlompSpace::RemoteConfigSettings::instance(); }

void Click() {
  // Without an audio manager the click is silent and the handler carries on.
  if (AudioManager* audio = AudioManager::Instance()) AudioClipExtension::Play2D(audio->SOUND_CLICK);
}

void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) t->text(text);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool UnlockPuzzleScreen::IsShowing() const {
  return UnlockPuzzleScreenePanel && UnlockPuzzleScreenePanel->activeSelf();
}

// An empty remote key matches nothing, so a missing setting cannot be met by an empty box. "Abc"
// matches "aBC", but "abc " with a trailing blank does not.
bool UnlockPuzzleScreen::PasswordMatches(const std::string& remoteKey, const std::string& typed) {
  if (remoteKey.empty() || typed.empty()) return false;
  return Lower(remoteKey) == Lower(typed);
}

void UnlockPuzzleScreen::ShowUnlockPuzzleScreen() {
  // Read once so that the three texts and the analytics report describe the same state.
  const bool enabled = Remote().PuzzleModeEnabled();
  SetText(TitleText, enabled ? Remote().UnlockPuzzleTitleText() : Remote().PuzzleNotAvailableTitleTxt());
  SetText(FacebookButtonText, enabled ? Remote().UnlockPuzzleFbBtnTxt() : Remote().PuzzleNotAvailableFbBtnTxt());
  SetText(TwitterButtonText,
          enabled ? Remote().UnlockPuzzleTwitterBtnTxt() : Remote().PuzzleNotAvailableTwitterBtnTxt());
  // Texts and box are set before the panel is activated, so it opens with its final content.
  // Nothing in this class hides the box again.
  if (PlayerData::PuzzleSocialButtonPressed()) showUnlockPuzzlePasswordContainer();
  if (eng::GameObject* panel = UnlockPuzzleScreenePanel.get()) panel->SetActive(true);
  if (GameManager* gm = GameManager::Live()) gm->TintBackdrop(true);
  AnalyticsComponent::ShowUnlockPuzzleScreen(enabled);
}

// Undoes both the panel and the backdrop tint that showing set; every handler goes through here so
// that the tint does not outlast the panel.
void UnlockPuzzleScreen::HideUnlockPuzzleScreen() {
  if (eng::GameObject* panel = UnlockPuzzleScreenePanel.get()) panel->SetActive(false);
  if (GameManager* gm = GameManager::Live()) gm->TintBackdrop(false);
}

void UnlockPuzzleScreen::showUnlockPuzzlePasswordContainer() {
  if (eng::GameObject* box = unlockPuzzlePasswordContainer.get()) box->SetActive(true);
}

void UnlockPuzzleScreen::OnFacebookButtonClicked() {
  Click();
  // Stored before the link opens and whatever comes of it. The box does not appear now, as the
  // panel closes below; it comes with the next showing.
  PlayerData::PuzzleSocialButtonPressed(true);
  const bool enabled = Remote().PuzzleModeEnabled();
  // A link nothing can open is not the player's fault: the box still shows next time.
  eng::Application::OpenURL(enabled ? Remote().UnlockPuzzlFbURL() : Remote().FacebookUrl());
  HideUnlockPuzzleScreen();
  AnalyticsComponent::UnlockPuzzleScreenFbClick(enabled);
}

void UnlockPuzzleScreen::OnTwitterButtonClicked() {
  Click();
  // The same flag as for the other link, so one of the two is enough to bring up the box.
  PlayerData::PuzzleSocialButtonPressed(true);
  const bool enabled = Remote().PuzzleModeEnabled();
  eng::Application::OpenURL(enabled ? Remote().UnlockPuzzleTwitterURL() : Remote().TwitterUrl());
  HideUnlockPuzzleScreen();
  AnalyticsComponent::UnlockPuzzleScreenTwitterClick(enabled);
}

void UnlockPuzzleScreen::OnUnlockPuzzleKeyClicked() {
  Click();
  HideUnlockPuzzleScreen();
  // A missing input field reads as an empty string, which PasswordMatches refuses, so it ends in
  // the incorrect-password branch.
  const std::string typed = unlockPuzzleKeyInput ? unlockPuzzleKeyInput->text() : std::string();
  if (PasswordMatches(Remote().PuzzleUnlockKey(), typed)) {
    // This method stores no unlock state itself; on a match it hands over to Prefs and reports
    // success.
    Prefs::ShowPuzzleUnlockedMessageIfUnlocked();
    AnalyticsComponent::UnlockPuzzleKeyClicked(true);
    return;
  }
  // With no live controller the message is skipped, but the failed try is still reported.
  if (GameManager* gm = GameManager::Live())
    gm->ShowInfoWindowTextMesh(plat::Format("<b>{0}</b>", INCORRECT_PASSWORD_TEXT), nullptr, "OK");
  AnalyticsComponent::UnlockPuzzleKeyClicked(false);
}

// Leaves the social flag untouched, so dismissing the panel does not earn the password box.
void UnlockPuzzleScreen::OnDismissClicked() {
  Click();
  HideUnlockPuzzleScreen();
  AnalyticsComponent::UnlockPuzzleScreenDismissed(Remote().PuzzleModeEnabled());
}
