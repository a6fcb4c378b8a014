/*
 * Ties the social-login SDK to the login and logout buttons of the scene. Awake starts the SDK
 * through InitFacebook once the privacy policy is accepted; until then, each resume from pause
 * tries again. When the SDK is up, InitCallback reads the login state and shows the matching
 * button group, and the click handlers switch between the groups from there. Callbacks given to
 * the SDK and the buttons carry a weak copy of alive_, so one that arrives after the component is
 * gone does nothing.
 */
#include "online/FacebookManager.h"

#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/GlompUtilities.h"
#include "foundation/PlayerData.h"
#include "platform/engine/Time.h"
#include "platform/services/SocialLoginService.h"

namespace GlompSpace {

namespace {

eng::Ref<FacebookManager>& LiveSlot() {
  static eng::Ref<FacebookManager> live;
  return live;
}

// Sets visibility, clickability and touch blocking together, so a hidden group cannot catch
// touches. Showing a group also undoes the interactable = false that disableLoginButtons leaves
// behind.
void ShowGroup(const std::vector<eng::Ref<eng::Button>>& buttons, bool show) {
  for (const auto& ref : buttons) {
    eng::Button* button = ref.get();
    if (button == nullptr) continue;
    button->gameObject()->SetActive(show);
    button->interactable = show;
    button->enabled(show);
    if (button->targetGraphic != nullptr) button->targetGraphic->raycastTarget = show;
  }
}

}  // namespace

FacebookManager* FacebookManager::Live() { return LiveSlot().get(); }

void FacebookManager::Activate() {
  FacebookManager* manager = Live();
  if (manager == nullptr) {
    eng::GameObject* object = eng::GameObject::Create(NAME);
    manager = object->AddComponent<FacebookManager>();
    LiveSlot() = manager;
  }
  manager->gameObject()->SetActive(true);
}

void FacebookManager::InitFacebook() {
  // Set before the early return, so Live finds this component even when the SDK is not started
  // yet.
  LiveSlot() = this;
  plat::SocialLoginService& sdk = plat::GetSocialLogin();
  if (!PlayerData::AcceptedPrivacyPolicy() || sdk.IsInitialized()) return;
  std::weak_ptr<bool> alive = alive_;
  sdk.InitWithCallbacks(
      [this, alive] {
        if (alive.lock()) InitCallback();
      },
      [this, alive](bool shown) {
        if (alive.lock()) OnHideGame(shown);
      });
}

void FacebookManager::Start() {
  std::weak_ptr<bool> alive = alive_;
  for (const auto& ref : LoginButtons)
    if (eng::Button* b = ref.get())
      clicks_.emplace_back(b->onClick.Connect([this, alive] {
        if (alive.lock()) OnLoginClick();
      }));
  for (const auto& ref : LogoutButtons)
    if (eng::Button* b = ref.get())
      clicks_.emplace_back(b->onClick.Connect([this, alive] {
        if (alive.lock()) OnLogoutClick();
      }));
  showLoginButtons(false);
  showLogoutButtons(false);
}

void FacebookManager::OnApplicationPause(bool paused) {
  // Only a resume counts. A player who has accepted the policy since Awake gets the SDK started
  // here.
  if (paused || !PlayerData::AcceptedPrivacyPolicy()) return;
  if (plat::GetSocialLogin().IsInitialized()) {
    plat::GetSocialLogin().ActivateApp();
  } else {
    InitFacebook();
  }
}

// A time scale of 0 freezes scaled game time while the SDK covers the game; coming back sets 1,
// not a remembered earlier scale.
void FacebookManager::OnHideGame(bool isGameShown) { eng::Time::timeScale(isGameShown ? 1.0f : 0.0f); }

void FacebookManager::InitCallback() {
  plat::SocialLoginService& sdk = plat::GetSocialLogin();
  if (!sdk.IsInitialized()) return;
  sdk.ActivateApp();
  // A login kept from an earlier run takes the same path as a fresh one, so it is also reported to
  // analytics as a completed login.
  if (sdk.IsLoggedIn()) {
    OnLoginComplete();
  } else {
    showLoginButtons(true);
  }
  // Limited data use, for the SDK and then for its ad network.
  sdk.SetDataProcessingOptions({"LDU"}, 0, 0, false);
  sdk.SetDataProcessingOptions({"LDU"}, 0, 0, true);
}

void FacebookManager::OnLoginClick() {
  AnalyticsComponent::FacebookLoginClick();
  // Done before the request, so a second tap cannot start another login while this one runs.
  // OnLoginComplete makes the buttons react again if the login does not succeed.
  disableLoginButtons();
  std::weak_ptr<bool> alive = alive_;
  plat::GetSocialLogin().LogInWithReadPermissions({"public_profile", "email"}, [this, alive] {
    if (alive.lock()) OnLoginCompleteFromLoginButton();
  });
}

void FacebookManager::OnLoginCompleteFromLoginButton() { OnLoginComplete(); }

void FacebookManager::OnLoginComplete() {
  // The callback brings no result, so the SDK is asked for its state; a cancelled login and a
  // failed one both end in the else branch.
  if (plat::GetSocialLogin().IsLoggedIn()) {
    AnalyticsComponent::FacebookLoginComplete(true);
    showLoginButtons(false);
    showLogoutButtons(true);
  } else {
    AnalyticsComponent::FacebookLoginComplete(false);
    showLoginButtons(true);
  }
}

void FacebookManager::OnLogoutClick() {
  AnalyticsComponent::FacebookLogoutClick();
  showLogoutButtons(false);
  plat::GetSocialLogin().LogOut();
  showLoginButtons(true);
}

void FacebookManager::showLoginButtons(bool show) { ShowGroup(LoginButtons, show); }

void FacebookManager::disableLoginButtons() {
  // Still shown, but they no longer react.
  for (const auto& ref : LoginButtons)
    if (eng::Button* b = ref.get()) b->interactable = false;
}

void FacebookManager::showLogoutButtons(bool show) { ShowGroup(LogoutButtons, show); }

bool FacebookManager::FbInitialized() const { return plat::GetSocialLogin().IsInitialized(); }

std::map<std::string, std::string> FacebookManager::GetParams(const std::string& uri) {
  std::map<std::string, std::string> out;
  // Assignment, not insertion: if a key comes twice, the later value wins.
  for (const auto& pair : GlompUtilities::GetParams(uri)) out[pair.first] = pair.second;
  return out;
}

void FacebookManager::InstallHooks() {
  GameManager::shellHooks.ActivateSocialLoginManager = [] { Activate(); };
  GameManager::shellHooks.FbInitialized = [] {
    // Looked up at each call and never created here, so asking before the component exists simply
    // gives false.
    const FacebookManager* manager = Live();
    return manager != nullptr && manager->FbInitialized();
  };
}

}  // namespace GlompSpace
