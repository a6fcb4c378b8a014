#pragma once
// The in-app purchase service: a services core that is initialised once, then a store
// connection made from a catalogue of product definitions, product lookups, purchases whose
// outcome reaches a listener later, and transactions that stay open until the game says it
// has recorded them. All callbacks run on the main thread.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace plat {

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
// The member names ("UserCancelled"), as they are passed on to analytics.
std::string ReasonName(InitializationFailureReason reason);
std::string ReasonName(PurchaseFailureReason reason);

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
  // (store product id, store name) pairs.
  std::vector<std::pair<std::string, std::string>> storeIds;
};

struct Product {
  std::string definitionId;
  std::string storeSpecificId;
  ProductType type = ProductType::Consumable;
  bool availableToPurchase = false;
  std::string localizedPriceString;
};

// A purchase the store hands over: the product it is for and its transaction.
struct PurchaseEvent {
  std::string definitionId;
  std::string storeSpecificId;
  std::string transactionId;
};

// Complete: the store may close the transaction. Pending: it stays open and is delivered
// again at the next connection unless ConfirmPendingPurchase closes it.
enum class ProcessingResult { Complete, Pending };

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
  virtual ProcessingResult ProcessPurchase(const PurchaseEvent& purchase) = 0;
  // An empty product id when the failure concerns no known product.
  virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
};

class PurchaseService {
 public:
  virtual ~PurchaseService() = default;
  // ---- services core ----
  // Starts the initialisation; `done` runs on the main thread when it has ended, whatever
  // the outcome. Returns an error text when the initialisation could not even be started.
  virtual std::optional<std::string> Initialize(const std::string& environment, std::function<void()> done) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool InitializeFailed() const = 0;
  virtual bool Initializing() const { return false; }

  // ---- store connection ----
  // Connects with a catalogue; the listener later hears OnInitialized or OnInitializeFailed,
  // and after OnInitialized every transaction still open is delivered to it again. A store
  // without purchases fails the connection.
  virtual void Connect(std::vector<ProductDefinition> catalogue, StoreListener* listener);
  // The listener is going away; nothing reaches it any more.
  virtual void Disconnect(StoreListener* listener);
  virtual bool Connected() const { return false; }
  virtual std::optional<Product> WithID(const std::string& /*definitionId*/) const { return std::nullopt; }
  // Starts a purchase; its outcome reaches the listener later.
  virtual void InitiatePurchase(const std::string& definitionId);
  // Closes a transaction left open by a Pending answer.
  virtual void ConfirmPendingPurchase(const std::string& /*transactionId*/) {}

 protected:
  // Runs on the main thread's next turn, unless this service is gone by then.
  void Later(std::function<void()> action);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// How a purchase is answered.
struct PurchaseAnswer {
  enum class Kind { Buy, Cancel, Fail };
  Kind kind = Kind::Buy;
  PurchaseFailureReason reason = PurchaseFailureReason::PaymentDeclined;  // for Fail
  static PurchaseAnswer Buy() { return {Kind::Buy, PurchaseFailureReason::Unknown}; }
  static PurchaseAnswer Cancel() { return {Kind::Cancel, PurchaseFailureReason::UserCancelled}; }
  static PurchaseAnswer Fail(PurchaseFailureReason r = PurchaseFailureReason::PaymentDeclined) {
    return {Kind::Fail, r};
  }
};

// The store on this device: a simulated one that behaves as a real store does. Its products
// are the catalogue entries it has a price text for (from the deployment settings); its
// initialisation is asynchronous and can be made to fail or to take its time; each bought
// purchase gets a transaction id and is kept in a file of the data folder until the game has
// completed it, so that one left unfinished (the game ended before it answered) is delivered
// again at the next connection. A purchase is answered by the scripted answers when there
// are any, else by the player in a small overlay (Buy, Cancel, Fail) when the overlay is on,
// else it waits for Answer.
class SimulatedStore : public PurchaseService {
 public:
  struct Options {
    // The file that keeps open transactions.
    std::string transactionsFile;
    // Catalogue id to localized price text; products without one are not offered.
    std::map<std::string, std::string> prices;
    // The store name whose product ids this store uses.
    std::string storeName = "GooglePlay";
    // How the initialisation and the connection end, and how long each takes.
    bool initializationFails = false;
    InitializationFailureReason connectFailure = InitializationFailureReason::PurchasingUnavailable;
    bool connectFails = false;
    double delaySeconds = 0;
    // Extra time the connection takes beyond delaySeconds (a store slow to list its products).
    double connectDelaySeconds = 0;
    bool overlay = true;
  };
  explicit SimulatedStore(Options options);
  ~SimulatedStore() override;
  // The deployment settings' prices, the data folder's transaction file, the overlay on.
  static Options DefaultOptions();

  std::optional<std::string> Initialize(const std::string& environment, std::function<void()> done) override;
  bool IsInitialized() const override { return coreState_ == Core::Ready; }
  bool InitializeFailed() const override { return coreState_ == Core::Failed; }
  bool Initializing() const override { return coreState_ == Core::Starting; }

  void Connect(std::vector<ProductDefinition> catalogue, StoreListener* listener) override;
  void Disconnect(StoreListener* listener) override;
  bool Connected() const override { return connected_; }
  std::optional<Product> WithID(const std::string& definitionId) const override;
  void InitiatePurchase(const std::string& definitionId) override;
  void ConfirmPendingPurchase(const std::string& transactionId) override;

  // ---- for the overlay, tests and scripts ----
  // Answers queued for the next purchases, oldest first.
  std::deque<PurchaseAnswer> script;
  // The purchase waiting for an answer ("" when none).
  const std::string& PurchaseInProgress() const { return inProgress_; }
  // Answers the purchase in progress; false when there is none.
  bool Answer(PurchaseAnswer answer);
  // The open transactions as the file holds them.
  std::vector<PurchaseEvent> OpenTransactions() const;
  // Simulates the process ending right after the game answered its next purchase, before
  // the store heard the answer: the transaction stays open and the store stops working.
  bool endProcessAfterNextDelivery = false;
  bool Ended() const { return ended_; }

 private:
  enum class Core { None, Starting, Ready, Failed };
  void After(double seconds, std::function<void()> action);
  void Deliver(const PurchaseEvent& purchase);
  void RedeliverOpenTransactions();
  std::vector<PurchaseEvent> Load() const;
  void Save(const std::vector<PurchaseEvent>& open) const;
  void ShowOverlay(const Product& product);
  void HideOverlay();

  Options options_;
  Core coreState_ = Core::None;
  bool connected_ = false;
  bool ended_ = false;
  StoreListener* listener_ = nullptr;
  std::map<std::string, Product> products_;
  std::string inProgress_;
  struct OverlayState;
  std::shared_ptr<OverlayState> overlay_;
  void DropOverlayClicks();

  // A small timer thread for delayed answers; it hands each action to the main thread.
  struct Timer {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<std::pair<double, std::function<void()>>> due;
    bool stop = false;
    std::thread thread;
  };
  std::unique_ptr<Timer> timer_;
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

// The service in use: the simulated store until another is installed. Main thread only.
PurchaseService& GetPurchases();
std::shared_ptr<PurchaseService> SetPurchases(std::shared_ptr<PurchaseService> service);

}  // namespace plat
