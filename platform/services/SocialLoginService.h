#pragma once
// The social-login SDK: initialisation, the app-launch event, the limited-data-use options,
// login with read permissions and logout. Nothing the SDK knows of the player (id, name,
// e-mail) is handed to the game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class SocialLoginService {
 public:
  virtual ~SocialLoginService() = default;
  // Starts the SDK; IsInitialized turns true once it is up (possibly on a later frame).
  virtual void Init() = 0;
  virtual bool IsInitialized() const = 0;
  // Starts the SDK and calls `done` on the main thread once its start has ended (up or not);
  // `onHide` is told whether the game is shown while the SDK's own screens come and go.
  virtual void InitWithCallbacks(std::function<void()> done, std::function<void(bool shown)> /*onHide*/) {
    Init();
    if (done) done();
  }
  virtual bool IsLoggedIn() const { return false; }
  virtual void ActivateApp() {}
  // The data-processing options for the SDK (adNetwork false) or for its ad network.
  virtual void SetDataProcessingOptions(const std::vector<std::string>& /*options*/, int /*country*/, int /*state*/,
                                        bool /*adNetwork*/) {}
  // Asks the player to log in; `done` runs on the main thread when the login has ended.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& /*permissions*/, std::function<void()> done) {
    if (done) done();
  }
  virtual void LogOut() {}
};

// What a stand-in SDK records for tests and tools.
struct SocialLoginRecord {
  int appLaunches = 0;
  int initCalls = 0;
  struct Options {
    std::vector<std::string> options;
    int country = -1, state = -1;
    bool adNetwork = false;
  };
  std::vector<Options> dataProcessingOptions;
  std::vector<std::vector<std::string>> loginPermissions;
  int logouts = 0;
};

// No social network on this device: the SDK is ready as soon as it is started, and a login
// is answered by the player in a small overlay ("Log in" or "Cancel"), or by a script.
class LocalSocialLogin : public SocialLoginService {
 public:
  ~LocalSocialLogin() override;
  void Init() override;
  bool IsInitialized() const override { return initialized_; }
  bool IsLoggedIn() const override { return loggedIn_; }
  void ActivateApp() override { ++record.appLaunches; }
  void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state,
                                bool adNetwork) override;
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, std::function<void()> done) override;
  void LogOut() override;

  // Answers the login in progress (true: logged in); false when there is none.
  bool Answer(bool loggedIn);
  bool LoginInProgress() const { return static_cast<bool>(pendingLogin_); }
  // Answers queued for the next logins, oldest first; without any the overlay asks.
  std::vector<bool> script;
  bool overlay = true;
  SocialLoginRecord record;

 private:
  void ShowOverlay();
  void HideOverlay();
  bool initialized_ = false;
  bool loggedIn_ = false;
  std::function<void()> pendingLogin_;
  struct OverlayState;
  std::shared_ptr<OverlayState> overlay_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A social-login SDK that comes up only when a test says so.
class ScriptedSocialLogin : public SocialLoginService {
 public:
  void Init() override { ++initCalls; }
  void InitWithCallbacks(std::function<void()> done, std::function<void(bool)> onHide) override {
    ++initCalls;
    pendingInit = std::move(done);
    hide = std::move(onHide);
  }
  bool IsInitialized() const override { return ready; }
  bool IsLoggedIn() const override { return loggedIn; }
  void ActivateApp() override { ++record.appLaunches; }
  void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state,
                                bool adNetwork) override {
    record.dataProcessingOptions.push_back({options, country, state, adNetwork});
  }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, std::function<void()> done) override {
    record.loginPermissions.push_back(permissions);
    pendingLogin = std::move(done);
  }
  void LogOut() override {
    ++record.logouts;
    loggedIn = false;
  }
  bool ready = false;
  bool loggedIn = false;
  int initCalls = 0;
  std::function<void()> pendingInit, pendingLogin;
  std::function<void(bool)> hide;
  SocialLoginRecord record;
};

// The service in use: the local one until another is installed. Main thread only.
SocialLoginService& GetSocialLogin();
std::shared_ptr<SocialLoginService> SetSocialLogin(std::shared_ptr<SocialLoginService> service);

}  // namespace plat
