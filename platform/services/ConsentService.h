#pragma once
// The consent-management service: a consent-information update, the consent form when one
// is required, and the privacy-options form. Completions may arrive on any thread; callers
// only set flags from them.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plat {

// Whether the privacy-options form must be offered; Unknown until the service knows.
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

class ConsentService {
 public:
  virtual ~ConsentService() = default;
  // Completes with the service's error text, or none.
  virtual void RequestConsentInfoUpdate(std::function<void(std::optional<std::string> error)> done) = 0;
  // Shows the consent form when one is required; completes when it is dismissed, was not
  // needed, or failed.
  virtual void LoadAndShowConsentFormIfRequired(std::function<void()> done) = 0;
  virtual void ShowPrivacyOptionsForm(std::function<void()> done) = 0;
  virtual PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const {
    return PrivacyOptionsRequirementStatus::Unknown;
  }
};

// No consent platform on this device: consent counts as granted and every request
// completes at once, on the calling thread.
class LocalConsentService : public ConsentService {
 public:
  void RequestConsentInfoUpdate(std::function<void(std::optional<std::string> error)> done) override;
  void LoadAndShowConsentFormIfRequired(std::function<void()> done) override;
  void ShowPrivacyOptionsForm(std::function<void()> done) override;
  // Nothing here needs the form: there is no consent platform to ask.
  PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const override {
    return PrivacyOptionsRequirementStatus::NotRequired;
  }
};

// A consent service whose answers a test gives: requests wait until Answer is called.
class ScriptedConsent : public ConsentService {
 public:
  void RequestConsentInfoUpdate(std::function<void(std::optional<std::string> error)> done) override {
    pendingUpdate_ = std::move(done);
  }
  void LoadAndShowConsentFormIfRequired(std::function<void()> done) override { pendingForm_ = std::move(done); }
  void ShowPrivacyOptionsForm(std::function<void()> done) override {
    ++privacyFormsShown;
    if (done) done();
  }
  PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const override { return privacyOptions; }
  PrivacyOptionsRequirementStatus privacyOptions = PrivacyOptionsRequirementStatus::Unknown;
  int privacyFormsShown = 0;
  // Completes the consent-information update (with an error text, or none) and then a form
  // that it asked for.
  void Answer(std::optional<std::string> error = std::nullopt) {
    if (auto update = std::move(pendingUpdate_)) update(std::move(error));
    if (auto form = std::move(pendingForm_)) form();
  }

 private:
  std::function<void(std::optional<std::string>)> pendingUpdate_;
  std::function<void()> pendingForm_;
};

// The service in use: the local one until another is installed. Main thread only.
ConsentService& GetConsent();
std::shared_ptr<ConsentService> SetConsent(std::shared_ptr<ConsentService> service);

}  // namespace plat
