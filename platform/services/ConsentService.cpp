/*
 * Answers consent requests at once on the calling thread and holds the consent service in use. The
 * slot starts with a local service and is never left null, so GetConsent can dereference it
 * unchecked.
 */
#include "platform/services/ConsentService.h"

#include "platform/core/Log.h"

namespace plat {

void LocalConsentService::RequestConsentInfoUpdate(std::function<void(std::optional<std::string>)> done) {
  LogInfo("consent: local stand-in, consent granted");
  if (done) done(std::nullopt);
}

void LocalConsentService::LoadAndShowConsentFormIfRequired(std::function<void()> done) {
  if (done) done();
}

void LocalConsentService::ShowPrivacyOptionsForm(std::function<void()> done) {
  LogInfo("consent: local stand-in has no privacy-options form");
  if (done) done();
}

namespace {
std::shared_ptr<ConsentService>& Slot() {
  static std::shared_ptr<ConsentService> service = std::make_shared<LocalConsentService>();
  return service;
}
}  // namespace

ConsentService& GetConsent() { return *Slot(); }

std::shared_ptr<ConsentService> SetConsent(std::shared_ptr<ConsentService> service) {
  auto old = Slot();
  // Once replaced, the old service lives on only through its other owners, so references from
  // GetConsent must not be kept across this call.
  Slot() = service ? std::move(service) : std::make_shared<LocalConsentService>();
  return old;
}

}  // namespace plat
