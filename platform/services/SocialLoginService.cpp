#include "platform/services/SocialLoginService.h"

#include "platform/core/Log.h"

namespace plat {

void LocalSocialLogin::Init() {
  if (!initialized_) LogInfo("social login: local stand-in, ready without a network");
  initialized_ = true;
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
  Slot() = service ? std::move(service) : std::make_shared<LocalSocialLogin>();
  return old;
}

}  // namespace plat
