/*
 * Simulates a social login on the device: a login request stores its callback, and the answer
 * comes from a scripted list or from two buttons on an overlay. Both routes post a task to the
 * main-thread dispatcher and end in Answer, which closes the sheet, sets the login state and then
 * runs the callback. The posted tasks hold a weak reference to a shared alive flag, so one that
 * runs after the service is gone does nothing.
 */
#include "platform/services/SocialLoginService.h"

#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/services/OverlayParts.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

namespace plat {

struct LocalSocialLogin::OverlayState {
  eng::Ref<eng::GameObject> root;
  std::vector<ScopedConnection> clicks;
};

namespace {

using overlay::Area;
using overlay::Label;

}  // namespace

LocalSocialLogin::~LocalSocialLogin() {
  *alive_ = false;
  // The click handlers capture this object, so their connections go with it.
  if (overlay_) overlay_->clicks.clear();
}

void LocalSocialLogin::Init() {
  ++record.initCalls;
  if (!initialized_) LogInfo("social login: local stand-in, ready without a network");
  initialized_ = true;
}

void LocalSocialLogin::SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state,
                                                bool adNetwork) {
  record.dataProcessingOptions.push_back({options, country, state, adNetwork});
}

void LocalSocialLogin::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                std::function<void()> done) {
  record.loginPermissions.push_back(permissions);
  // A second login while one is open ends the first as not logged in.
  if (pendingLogin_) Answer(false);
  // An empty callback is replaced by one that does nothing, because a filled pendingLogin_ is what
  // marks a login as in progress.
  pendingLogin_ = done ? std::move(done) : [] {};
  if (!script.empty()) {
    const bool answer = script.front();
    script.erase(script.begin());
    std::weak_ptr<bool> alive = alive_;
    // Queued rather than answered here, so done does not run inside the caller's own login call.
    MainThreadDispatcher::Instance().Enqueue([this, alive, answer] {
      if (auto a = alive.lock(); a && *a) Answer(answer);
    });
    return;
  }
  if (overlay) ShowOverlay();
}

void LocalSocialLogin::LogOut() {
  ++record.logouts;
  loggedIn_ = false;
}

bool LocalSocialLogin::Answer(bool loggedIn) {
  if (!pendingLogin_) return false;
  HideOverlay();
  loggedIn_ = loggedIn;
  auto done = std::move(pendingLogin_);
  // Cleared before the callback runs, so done may start a new login without it being taken for the
  // one just ended.
  pendingLogin_ = nullptr;
  done();
  return true;
}

void LocalSocialLogin::ShowOverlay() {
  HideOverlay();
  overlay_ = std::make_shared<OverlayState>();
  eng::GameObject* root = plat::overlay::OverlayRoot("SocialLoginSheet", 1000);
  // The shade takes every tap, so nothing under the sheet reacts while it shows.
  Area("Shade", root->transform(), {0, 0}, {1, 1})->AddComponent<eng::Image>()->color = eng::Color{0, 0, 0, 0.6f};
  eng::GameObject* panel = Area("Sheet", root->transform(), {0.1f, 0.4f}, {0.9f, 0.6f});
  panel->AddComponent<eng::Image>()->color = eng::Color{0.95f, 0.95f, 0.97f, 1};
  Label(Area("Title", panel->transform(), {0.05f, 0.55f}, {0.95f, 0.95f})->transform(), "TitleText",
        "Simulated social login", 44)
      ->color = eng::Color{0.1f, 0.1f, 0.1f, 1};
  struct Choice {
    const char* name;
    const char* caption;
    bool answer;
    float left;
  };
  // With the width of 0.38 used below, the buttons span 0.08 to 0.46 and 0.54 to 0.92, which
  // leaves equal margins.
  const Choice choices[] = {{"LogInButton", "Log in", true, 0.08f}, {"CancelButton", "Cancel", false, 0.54f}};
  std::weak_ptr<bool> alive = alive_;
  for (const Choice& c : choices) {
    eng::GameObject* b = Area(c.name, panel->transform(), {c.left, 0.08f}, {c.left + 0.38f, 0.45f});
    auto* image = b->AddComponent<eng::Image>();
    image->color = eng::Color{0.15f, 0.35f, 0.75f, 1};
    auto* button = b->AddComponent<eng::Button>();
    button->targetGraphic = image;
    Label(b->transform(), std::string(c.name) + "Text", c.caption, 44);
    const bool answer = c.answer;
    overlay_->clicks.emplace_back(button->onClick.Connect([this, alive, answer] {
      // Answered after the click, since the answer destroys the sheet.
      MainThreadDispatcher::Instance().Enqueue([this, alive, answer] {
        if (auto a = alive.lock(); a && *a) Answer(answer);
      });
    }));
  }
  eng::DontDestroyOnLoad(root);
  overlay_->root = root;
}

void LocalSocialLogin::HideOverlay() {
  if (!overlay_) return;
  overlay_->clicks.clear();
  // The reference may no longer yield an object, so it is tested before the sheet is destroyed.
  if (eng::GameObject* root = overlay_->root.get()) eng::Destroy(root);
  overlay_.reset();
}

namespace {
std::shared_ptr<SocialLoginService>& Slot() {
  static std::shared_ptr<SocialLoginService> service = std::make_shared<LocalSocialLogin>();
  return service;
}
}  // namespace

SocialLoginService& GetSocialLogin() { return *Slot(); }

std::shared_ptr<SocialLoginService> SetSocialLogin(std::shared_ptr<SocialLoginService> service) {
  auto old = Slot();
  // Null brings back a fresh local service with no login state or record; the caller gets the old
  // one and can reinstall it later.
  Slot() = service ? std::move(service) : std::make_shared<LocalSocialLogin>();
  return old;
}

}  // namespace plat
