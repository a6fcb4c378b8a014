#pragma once
// The in-app purchase service as far as start-up needs it: initialising the store's online
// services and how that ended.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plat {

class PurchaseService {
 public:
  virtual ~PurchaseService() = default;
  // Starts the initialisation; `done` runs on the main thread when it has ended, whatever
  // the outcome. Returns an error text when the initialisation could not even be started.
  virtual std::optional<std::string> Initialize(const std::string& environment, std::function<void()> done) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool InitializeFailed() const = 0;
};

// No store on this device: the initialisation ends at once as failed, so the game runs
// without purchases.
class LocalPurchaseService : public PurchaseService {
 public:
  std::optional<std::string> Initialize(const std::string& environment, std::function<void()> done) override;
  bool IsInitialized() const override { return false; }
  bool InitializeFailed() const override { return failed_; }

 private:
  bool failed_ = false;
};

// A store whose initialisation a test scripts: it completes when Complete is called.
class ScriptedPurchases : public PurchaseService {
 public:
  std::optional<std::string> Initialize(const std::string&, std::function<void()> done) override {
    if (startError) return startError;
    pending_ = std::move(done);
    return std::nullopt;
  }
  bool IsInitialized() const override { return initialized; }
  bool InitializeFailed() const override { return failed; }
  void Complete(bool success) {
    initialized = success;
    failed = !success;
    Answer();
  }
  // Ends the initialisation without deciding either way.
  void Answer() {
    if (auto done = std::move(pending_)) done();
  }
  std::optional<std::string> startError;
  bool initialized = false, failed = false;

 private:
  std::function<void()> pending_;
};

// The service in use: the local one until another is installed. Main thread only.
PurchaseService& GetPurchases();
std::shared_ptr<PurchaseService> SetPurchases(std::shared_ptr<PurchaseService> service);

}  // namespace plat
