// The queue of pop-ups before the menu: one step per frame of MODE_POPUP_BEFORE_MENU that
// waits for an open pop-up, opens the next one that is due, or ends in the menu. Pop-ups
// whose screens live in other libraries are reached through hooks; an empty hook means the
// pop-up does not exist in this build and its step is passed over.
#include <map>

#include "board/DrawingRoutines.h"
#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/GlompUtilities.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"

namespace {

void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
  if (eng::GameObject* g = object.get()) g->SetActive(active);
}

// An object that is active itself but sits under an inactive parent counts as not shown, and so
// does an empty reference.
bool Shown(const eng::Ref<eng::GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

bool GameManager::CheckForRestoredPurchases() const { return checkForRestoredPurchases; }
void GameManager::CheckForRestoredPurchases(bool value) { checkForRestoredPurchases = value; }

// The flag goes up before the action runs and holds the queue on later frames until something
// lowers it, so an action that lowers it again has the last word.
void GameManager::showPopupBeforeMenu(const InfoAction& action) {
  popupBeforeMenuShowing = true;
  if (action) action();
}

void GameManager::hidePopupBeforeMenu(const InfoAction& action) {
  popupBeforeMenuShowing = false;
  if (action) action();
}

void GameManager::grantSevenDayReward() {
  AnalyticsComponent::TrackScreen("daily_reward");
  if (shellHooks.ShowDailyReward) shellHooks.ShowDailyReward();
}

// The flag drops before the claim hook runs, so a pop-up opened by the hook can raise it again and
// keep the queue waiting.
void GameManager::OnClaimSevenDayReward() {
  AudioClipExtension::Play2D(AudioManager::Instance()->SOUND_DONG);
  popupBeforeMenuShowing = false;
  if (shellHooks.ClaimDailyReward) shellHooks.ClaimDailyReward();
}

void GameManager::EndPopupQueueInMenu() {
  SetMode(MODE_BETWEENGAMES, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  AnalyticsComponent::TrackScreenMainMenu(PlayerData::difficulty());
}

void GameManager::OnRateUsDialogHidden() {
  popupBeforeMenuShowing = false;
  // Until the saved game has been offered, the mode stays put and the queue runs on to its end,
  // where that offer is made. Later in the run the menu follows directly.
  if (checkedResumeSavedGame) SetMode(MODE_BETWEENGAMES, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
}

// Returns true when it has used up the frame. One product is granted at a time: the first frame
// opens the container and its window, and each later frame with no info window open takes the
// front product. With two products queued, the second waits for any window the first grant opened.
bool GameManager::PopupQueuePurchasesStep() {
  if (!checkForRestoredPurchases) return false;
  const std::vector<std::string>& queue = PlayerData::IapsToBeGranted();
  const bool anyWindowOpen = PlainInfoWindowOpen() || RichInfoWindowOpen();
  if (!queue.empty()) {
    if (!Shown(RestoreIapContainer)) {
      SetActive(RestoreIapContainer, true);
      ShowInfoWindow("Restore Purchases", InfoAction{}, "OK");
    } else if (!anyWindowOpen) {
      // Copied because the queue may refer to the stored list, where the removal below would
      // destroy the front element.
      const std::string productId = queue.front();
      AnalyticsComponent::GrantingSavedIAPAtPopupBeforeMenu(productId);
      PlayerData::RemoveIAPToBeGrantedInModePopupBeforeMenu(productId);
      if (shellHooks.GrantIAP) shellHooks.GrantIAP(productId);
    }
    return true;
  }
  // With the list empty, the container stays up until the last info window has closed; then the
  // check is switched off, and the steps after it get their turn on the next frame.
  if (Shown(RestoreIapContainer)) {
    if (anyWindowOpen) return true;
    SetActive(RestoreIapContainer, false);
  }
  checkForRestoredPurchases = false;
  return true;
}

bool GameManager::PopupQueueChallengeRewardStep() {
  if (!GlompSpace::RemoteConfigSettings::instance().EnableGlompChallenges()) return false;
  if (!shellHooks.ChallengeRewardCheckPending || !shellHooks.ChallengeRewardCheckPending()) return false;
  const Difficulty d = PlayerData::difficulty();
  // Cleared before the test, so one request is judged once, whether or not the challenge turns out
  // to be complete.
  if (shellHooks.ClearChallengeRewardCheck) shellHooks.ClearChallengeRewardCheck();
  PlayerData::GlompChallengeCheckIfNeedToGiveRewardSet(d, false);
  // Only a running challenge with something to collect can be completed: an inactive one,
  // or one whose target is 0, would otherwise pay its reward for nothing.
  const int target = PlayerData::GlompChallengeAmountToCollectGet(d);
  if (PlayerData::GlompChallengeIsActiveGet(d) && target > 0 && !PlayerData::GlompChallengeCompletedGet(d) &&
      PlayerData::GlompChallengeAmountCollectedGet(d) >= target) {
    // Set before the reward is handed out: a later check then fails the completed test above and
    // cannot pay twice. With a target of 20, a count of 19 stops at that test and 20 passes.
    PlayerData::GlompChallengeCompletedSet(d, true);
    if (shellHooks.MarkChallengeCompleted) shellHooks.MarkChallengeCompleted();
    AnalyticsComponent::GlompChallengeCompleted(PlayerData::GlompChallengeLastIdGet(d), d);
    // The reward travels enciphered; without the link library there is nothing to open it.
    std::map<std::string, std::string> pairs;
    if (shellHooks.DecipherChallengeReward)
      pairs = GlompUtilities::KeyValueStringToDict(
          shellHooks.DecipherChallengeReward(PlayerData::GlompChallengeEncryptedRewardParametersGet(d)));
    // A message without a button action of its own is given one that belongs to this queue, and a
    // value of "1" also raises the flag so that the queue waits for the message.
    if (pairs.count("showMessage") != 0 && pairs.count("messageButtonActionType") == 0) {
      if (pairs["showMessage"] == "1") popupBeforeMenuShowing = true;
      pairs["messageButtonActionType"] = "popupbeforemenu";
    }
    if (shellHooks.HandleDeepLink) shellHooks.HandleDeepLink(pairs);
  }
  if (shellHooks.ResetExpiredChallenges) shellHooks.ResetExpiredChallenges();
  return true;
}

void GameManager::popupsBeforeMenu() {
  DrawingRoutines& drawing = DrawingRoutines::Instance();
  // Stands ahead of the waiting test, so the rotation is restored on the first frame even if a
  // pop-up is already open.
  if (drawing.LandScapeZoomInGameActivatedFromPortrait) {
    if (shellHooks.SetScreenOrientationBasedOnDeviceOrientation) shellHooks.SetScreenOrientationBasedOnDeviceOrientation();
    SetRotationLock();
    drawing.LandScapeZoomInGameActivatedFromPortrait = false;
  }
  if (popupBeforeMenuShowing) return;
  if (loadGlompSetWhenGameIsDone) {
    loadGlompSetWhenGameIsDone = false;
    if (shellHooks.setNewGlompset) shellHooks.setNewGlompset(glompSetToLoad);
  }
  if (PopupQueuePurchasesStep()) return;

  // A true answer ends the frame even when no reward is shown; the queue starts again from the top
  // on the next one.
  if (shellHooks.CheckActivity && shellHooks.CheckActivity()) {
    if (!PlayerData::NoIaps() && shellHooks.ShowDailyReward) {
      popupBeforeMenuShowing = true;
      grantSevenDayReward();
    }
    if (shellHooks.loadChallenge) shellHooks.loadChallenge();
    return;
  }
  // The hook is tested before the flag is raised: without a screen there would be no claim to
  // lower it, and the queue would wait forever.
  if (PlayerData::ShowDailyReward() && shellHooks.ShowDailyReward) {
    popupBeforeMenuShowing = true;
    grantSevenDayReward();
    return;
  }
  if (PopupQueueChallengeRewardStep()) return;
  if (shellHooks.ApplyFetchedChallenges && shellHooks.ApplyFetchedChallenges()) return;
  if (shellHooks.ShouldShowRateUsFlow && shellHooks.ShouldShowRateUsFlow() && shellHooks.ShowRateUsFlow) {
    popupBeforeMenuShowing = true;
    shellHooks.ShowRateUsFlow([this] { OnRateUsDialogHidden(); });
    return;
  }

  // The menu mode is set before the saved game is offered, because accepting the offer sets the
  // mode of the loaded game, while declining it leaves the menu in place.
  EndPopupQueueInMenu();
  if (!checkedResumeSavedGame) {
    checkedResumeSavedGame = true;
    if (shellHooks.handleResumeSavedGame) shellHooks.handleResumeSavedGame();
  }
}
