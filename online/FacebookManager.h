#pragma once
// The social-login SDK in the game scene: started once the player has accepted the privacy
// policy, told of every app launch, limited to its limited-data-use processing, and the
// login and logout buttons. The login stores nothing of the player.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Selectable.h"

namespace GlompSpace {

class FacebookManager : public eng::Component {
 public:
  static constexpr const char* NAME = "FacebookManager";

  // Set up by the scene; absent entries are skipped.
  std::vector<eng::Ref<eng::Button>> LoginButtons, LogoutButtons;

  void Awake() override { InitFacebook(); }
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void InitFacebook();
  void InitCallback();
  void OnHideGame(bool isGameShown);
  void OnLoginClick();
  void OnLogoutClick();
  void OnLoginComplete();
  void OnLoginCompleteFromLoginButton();
  void showLoginButtons(bool show);
  void disableLoginButtons();
  void showLogoutButtons(bool show);
  bool FbInitialized() const;
  // A link's query as key and value pairs (nothing in the game uses it).
  static std::map<std::string, std::string> GetParams(const std::string& uri);

  // The live component (null before the scene made one).
  static FacebookManager* Live();
  // Makes the scene's component when there is none, and activates it.
  static void Activate();
  static void InstallHooks();

 private:
  std::vector<plat::ScopedConnection> clicks_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace GlompSpace
