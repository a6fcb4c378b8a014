#pragma once
// An on-screen stand-in for the outcome of a social-login or invite request: a title and two
// buttons; the success button runs the caller's success action, the other its failure
// action, and either one only once. Idle (hidden, no actions) until shown.
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

class DummyCallbackSimulator : public eng::Component {
 public:
  using Action = std::function<void()>;

  eng::Ref<eng::GameObject> DummyCallbackScreen, FacebookContainer;
  eng::Ref<eng::Text> FacebookTitle, SuccessButtonText, FailedButtonText;
  eng::Ref<eng::Button> SuccessButton, FailedButton;
  Action fbLoginSuccess, fbLoginFail;

  // Makes the panel (hidden) on an overlay canvas of its own, laid out for the screen.
  static DummyCallbackSimulator* Create();
  // Places the panel for the current orientation (portrait: a tall box, landscape: a wide one).
  void Layout();

  void ShowFacebookCallbacks(Action success, Action fail, const std::string& title, const std::string& successCaption,
                             const std::string& failedCaption);
  void OnFacebookLoginSuccessClicked();
  void OnFacebookLoginFailedClicked();
  bool Showing() const;

 private:
  void Hide();
  void Finish(bool success);
  std::vector<plat::ScopedConnection> clicks_;
};
