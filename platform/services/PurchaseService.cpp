#include "platform/services/PurchaseService.h"

#include "platform/core/Log.h"

namespace plat {

std::optional<std::string> LocalPurchaseService::Initialize(const std::string&, std::function<void()> done) {
  if (!failed_) LogInfo("purchases: local stand-in, no store on this device");
  failed_ = true;
  if (done) done();
  return std::nullopt;
}

namespace {
std::shared_ptr<PurchaseService>& Slot() {
  static std::shared_ptr<PurchaseService> service = std::make_shared<LocalPurchaseService>();
  return service;
}
}  // namespace

PurchaseService& GetPurchases() { return *Slot(); }

std::shared_ptr<PurchaseService> SetPurchases(std::shared_ptr<PurchaseService> service) {
  auto old = Slot();
  Slot() = service ? std::move(service) : std::make_shared<LocalPurchaseService>();
  return old;
}

}  // namespace plat
