#pragma once
// The social-login SDK as far as start-up needs it: initialisation and whether it reports
// itself initialised.
#include <memory>

namespace plat {

class SocialLoginService {
 public:
  virtual ~SocialLoginService() = default;
  // Starts the SDK; IsInitialized turns true once it is up (possibly on a later frame).
  virtual void Init() = 0;
  virtual bool IsInitialized() const = 0;
};

// No social network on this device: the SDK is ready as soon as it is started.
class LocalSocialLogin : public SocialLoginService {
 public:
  void Init() override;
  bool IsInitialized() const override { return initialized_; }

 private:
  bool initialized_ = false;
};

// A social-login SDK that comes up only when a test says so.
class ScriptedSocialLogin : public SocialLoginService {
 public:
  void Init() override { ++initCalls; }
  bool IsInitialized() const override { return ready; }
  bool ready = false;
  int initCalls = 0;
};

// The service in use: the local one until another is installed. Main thread only.
SocialLoginService& GetSocialLogin();
std::shared_ptr<SocialLoginService> SetSocialLogin(std::shared_ptr<SocialLoginService> service);

}  // namespace plat
