/*
 * Sells products without a real store: the simulated store takes one purchase at a time and
 * reports its outcome to a listener, while the base service only reports that purchasing is
 * unavailable. Connect builds the product list and then delivers the transactions left open;
 * InitiatePurchase marks a product as in progress, and Answer, called from the script or the
 * sheet, settles it. With a transactions file set, a bought item is recorded before delivery and
 * stays there until confirmed, so an unfinished one returns at the next connection. A worker
 * thread times the delays, but the actions themselves go through the main thread dispatcher.
 */
#include "platform/services/PurchaseService.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/core/DeploymentConfig.h"
#include "platform/core/Files.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"

namespace plat {

std::string ReasonName(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  return "Unknown";
}

std::string ReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

// ---- the base: a service without a store ----

void PurchaseService::Later(std::function<void()> action) {
  // The token is tested when the action runs, not when it is queued, so an action whose service
  // has been destroyed or disconnected meanwhile is dropped.
  std::weak_ptr<bool> alive = alive_;
  MainThreadDispatcher::Instance().Enqueue([alive, action = std::move(action)] {
    if (alive.lock()) action();
  });
}

void PurchaseService::Connect(std::vector<ProductDefinition>, StoreListener* listener) {
  if (!listener) return;
  Later([listener] {
    listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable, "no store on this device");
  });
}

void PurchaseService::Disconnect(StoreListener*) {
  // Answers already handed to the main thread must not reach a listener that is gone.
  alive_ = std::make_shared<bool>(true);
}

void PurchaseService::InitiatePurchase(const std::string&) {}

// ---- the simulated store ----

namespace {

// A steady clock keeps due times right when the system time is changed.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SimulatedStore::SimulatedStore(Options options) : options_(std::move(options)), timer_(std::make_unique<Timer>()) {
  Timer* timer = timer_.get();
  // The thread gets the timer alone, not the store. The timer's mutex guards both the due list and
  // the stop flag, and each wait releases it so that After can add entries.
  timer->thread = std::thread([timer] {
    std::unique_lock<std::mutex> lock(timer->mutex);
    while (!timer->stop) {
      if (timer->due.empty()) {
        timer->wake.wait(lock);
        continue;
      }
      auto next = std::min_element(timer->due.begin(), timer->due.end(),
                                   [](const auto& a, const auto& b) { return a.first < b.first; });
      const double wait = next->first - SteadySeconds();
      if (wait > 0) {
        // After wakes this wait early, and the loop then looks for the earliest entry again: if 5
        // s remain and an action due in 1 s is added, the next wait is 1 s.
        timer->wake.wait_for(lock, std::chrono::duration<double>(wait));
        continue;
      }
      // The action is moved out first because erasing the entry invalidates the iterator.
      auto action = std::move(next->second);
      timer->due.erase(next);
      MainThreadDispatcher::Instance().Enqueue(std::move(action));
    }
  });
}

SimulatedStore::~SimulatedStore() {
  // The sheet belongs to the scene, which may already be gone; only its clicks are dropped.
  DropOverlayClicks();
  {
    std::lock_guard<std::mutex> lock(timer_->mutex);
    // Set under the lock, so the thread cannot miss it between testing the flag and starting to
    // wait. Actions not yet due are discarded.
    timer_->stop = true;
  }
  timer_->wake.notify_all();
  timer_->thread.join();
}

SimulatedStore::Options SimulatedStore::DefaultOptions() {
  Options o;
  const DeploymentConfig& config = GetDeploymentConfig();
  for (const auto& [name, value] : DeploymentConfig::BuiltIn()) {
    (void)value;
    const std::string prefix = DeploymentConfig::kStorePricePrefix;
    // Tests that the name starts with the prefix; what follows it is the product id. The built-in
    // table supplies the names, but the price is the one the active configuration gives.
    if (name.rfind(prefix, 0) == 0) o.prices[name.substr(prefix.size())] = config.Get(name);
  }
  const std::string storeName = config.Get(DeploymentConfig::kStoreName);
  if (!storeName.empty()) o.storeName = storeName;
  o.transactionsFile = PersistentDataPath() + "/store_transactions.json";
  return o;
}

void SimulatedStore::After(double seconds, std::function<void()> action) {
  // The token is taken at the call, so a Disconnect during the delay cancels the action. Even a
  // delay of zero goes through the dispatcher, so the action is queued rather than called from
  // here.
  std::weak_ptr<bool> alive = alive_;
  auto guarded = [alive, action = std::move(action)] {
    if (alive.lock()) action();
  };
  if (seconds <= 0) {
    MainThreadDispatcher::Instance().Enqueue(std::move(guarded));
    return;
  }
  {
    std::lock_guard<std::mutex> lock(timer_->mutex);
    timer_->due.emplace_back(SteadySeconds() + seconds, std::move(guarded));
  }
  timer_->wake.notify_all();
}

// Returns a text only when a start is already under way; otherwise the outcome shows in the core
// state, which is set before the callback runs. A call after an earlier success or failure starts
// again.
std::optional<std::string> SimulatedStore::Initialize(const std::string&, std::function<void()> done) {
  if (coreState_ == Core::Starting) return std::string("the purchase services are already starting");
  coreState_ = Core::Starting;
  After(options_.delaySeconds, [this, done = std::move(done)] {
    coreState_ = options_.initializationFails ? Core::Failed : Core::Ready;
    if (done) done();
  });
  return std::nullopt;
}

void SimulatedStore::Connect(std::vector<ProductDefinition> catalogue, StoreListener* listener) {
  if (!listener || ended_) return;
  // Set before the delay, so a purchase tried while the first connection is still pending gets a
  // PurchasingUnavailable answer instead of silence.
  listener_ = listener;
  After(options_.delaySeconds + options_.connectDelaySeconds, [this, catalogue = std::move(catalogue)] {
    if (!listener_) return;
    if (options_.connectFails) {
      listener_->OnInitializeFailed(options_.connectFailure, "the simulated store refused the connection");
      return;
    }
    products_.clear();
    for (const ProductDefinition& d : catalogue) {
      Product p;
      p.definitionId = d.id;
      p.type = d.type;
      // The product's own id serves unless the definition lists one for this store's name.
      p.storeSpecificId = d.id;
      for (const auto& [storeId, store] : d.storeIds)
        if (store == options_.storeName) p.storeSpecificId = storeId;
      auto price = options_.prices.find(d.id);
      // A product with a missing or empty price stays in the list but cannot be bought.
      p.availableToPurchase = price != options_.prices.end() && !price->second.empty();
      if (p.availableToPurchase) p.localizedPriceString = price->second;
      products_[d.id] = p;
    }
    // This is also true of an empty catalogue, which therefore fails in the same way.
    if (std::none_of(products_.begin(), products_.end(), [](const auto& p) { return p.second.availableToPurchase; })) {
      listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable, "no product is for sale");
      return;
    }
    // The order matters: the listener may look up products as soon as it hears of the connection,
    // and it hears of that before old transactions reach it.
    connected_ = true;
    listener_->OnInitialized();
    RedeliverOpenTransactions();
  });
}

void SimulatedStore::Disconnect(StoreListener* listener) {
  // A listener that has been replaced cannot cut off the current one.
  if (listener != listener_) return;
  listener_ = nullptr;
  connected_ = false;
  inProgress_.clear();
  HideOverlay();
  // Renewing the token also drops delayed connections, scripted answers and failure reports still
  // waiting.
  PurchaseService::Disconnect(listener);
}

std::optional<Product> SimulatedStore::WithID(const std::string& definitionId) const {
  if (!connected_) return std::nullopt;
  auto it = products_.find(definitionId);
  if (it == products_.end()) return std::nullopt;
  return it->second;
}

void SimulatedStore::InitiatePurchase(const std::string& definitionId) {
  if (ended_ || !listener_) return;
  // Failures are reported later, so the listener is not called back while it is still inside its
  // own purchase call.
  auto fail = [this, definitionId](PurchaseFailureReason reason) {
    Later([this, definitionId, reason] {
      if (listener_) listener_->OnPurchaseFailed(definitionId, reason);
    });
  };
  if (!connected_) return fail(PurchaseFailureReason::PurchasingUnavailable);
  if (!inProgress_.empty()) return fail(PurchaseFailureReason::ExistingPurchasePending);
  auto product = WithID(definitionId);
  if (!product || !product->availableToPurchase) return fail(PurchaseFailureReason::ProductUnavailable);
  // Blocks further purchases until Answer clears it. With neither a script nor the overlay, the
  // purchase waits for a direct call to Answer.
  inProgress_ = definitionId;
  if (!script.empty()) {
    const PurchaseAnswer answer = script.front();
    script.pop_front();
    After(options_.delaySeconds, [this, answer] { Answer(answer); });
    return;
  }
  if (options_.overlay) ShowOverlay(*product);
}

bool SimulatedStore::Answer(PurchaseAnswer answer) {
  if (inProgress_.empty() || ended_) return false;
  const std::string id = inProgress_;
  // Cleared before the listener is told, so it can start another purchase from within the
  // callback.
  inProgress_.clear();
  HideOverlay();
  if (!listener_) return true;
  if (answer.kind != PurchaseAnswer::Kind::Buy) {
    const PurchaseFailureReason reason =
        answer.kind == PurchaseAnswer::Kind::Cancel ? PurchaseFailureReason::UserCancelled : answer.reason;
    listener_->OnPurchaseFailed(id, reason);
    return true;
  }
  // The player has paid: the transaction is on record before anyone hears of it.
  std::string transactionId = "T";  // built in two steps: GCC 12 -O2 warns falsely on "T" + string
  transactionId += NewGuidN();
  PurchaseEvent purchase{id, products_[id].storeSpecificId, transactionId};
  // The file is the only record of open transactions, so each change reads the whole list, alters
  // it and writes it back.
  std::vector<PurchaseEvent> open = Load();
  open.push_back(purchase);
  Save(open);
  Deliver(purchase);
  return true;
}

void SimulatedStore::Deliver(const PurchaseEvent& purchase) {
  if (!listener_ || ended_) return;
  const ProcessingResult result = listener_->ProcessPurchase(purchase);
  // Imitates a process that dies right after delivery: the listener's result is ignored, the
  // transaction stays on record, and this store answers nothing more.
  if (endProcessAfterNextDelivery) {
    ended_ = true;
    connected_ = false;
    listener_ = nullptr;
    return;
  }
  // Any other result leaves the transaction open until ConfirmPendingPurchase is called with its
  // id.
  if (result == ProcessingResult::Complete) ConfirmPendingPurchase(purchase.transactionId);
}

void SimulatedStore::ConfirmPendingPurchase(const std::string& transactionId) {
  if (ended_) return;
  std::vector<PurchaseEvent> open = Load();
  std::erase_if(open, [&](const PurchaseEvent& p) { return p.transactionId == transactionId; });
  Save(open);
}

void SimulatedStore::RedeliverOpenTransactions() {
  // The loop walks its own copy, so confirmations that rewrite the file during delivery do not
  // disturb it.
  for (const PurchaseEvent& recorded : Load()) {
    PurchaseEvent purchase = recorded;
    // A transaction of a product this catalogue no longer defines comes back under the id
    // it was recorded with, as a real store does.
    if (products_.count(purchase.definitionId) == 0) purchase.definitionId = purchase.storeSpecificId;
    Deliver(purchase);
    // The listener may have disconnected during the delivery.
    if (ended_ || !listener_) return;
  }
}

std::vector<PurchaseEvent> SimulatedStore::OpenTransactions() const { return Load(); }

std::vector<PurchaseEvent> SimulatedStore::Load() const {
  std::vector<PurchaseEvent> open;
  if (options_.transactionsFile.empty() || !FileExists(options_.transactionsFile)) return open;
  std::string error;
  auto text = ReadWholeFile(options_.transactionsFile, &error);
  if (!text) {
    LogWarning("store: cannot read the open transactions: " + error);
    return open;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
  // catches.
  const auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("transactions") || !j["transactions"].is_array()) {
    LogWarning("store: the open-transactions file is damaged; it is kept aside");
    // Moved away because the next Save would otherwise write over it.
    RenameFile(options_.transactionsFile, options_.transactionsFile + ".damaged");
    return open;
  }
  for (const auto& t : j["transactions"]) {
    if (!t.is_object()) continue;
    auto text = [&](const char* key) {
      return t.contains(key) && t[key].is_string() ? t[key].get<std::string>() : std::string();
    };
    PurchaseEvent p{text("definitionId"), text("storeSpecificId"), text("transactionId")};
    // Without a transaction id an entry could not be confirmed, and without either product id it
    // could not be named. A missing store id is filled in below, since redelivery may fall back on
    // it.
    if (p.transactionId.empty() || (p.definitionId.empty() && p.storeSpecificId.empty())) continue;
    if (p.storeSpecificId.empty()) p.storeSpecificId = p.definitionId;
    open.push_back(p);
  }
  return open;
}

void SimulatedStore::Save(const std::vector<PurchaseEvent>& open) const {
  if (options_.transactionsFile.empty()) return;
  nlohmann::json list = nlohmann::json::array();
  for (const PurchaseEvent& p : open)
    list.push_back({{"transactionId", p.transactionId},
                    {"definitionId", p.definitionId},
                    {"storeSpecificId", p.storeSpecificId}});
  const nlohmann::json j = {{"version", 1}, {"transactions", list}};
  // "data/open.json" gives "data". A bare "open.json" has no slash and gives itself, which the
  // next line takes to mean that no folder is needed.
  const std::string folder = options_.transactionsFile.substr(0, options_.transactionsFile.find_last_of('/'));
  if (!folder.empty() && folder != options_.transactionsFile) CreateDirectories(folder);
  // Invalid UTF-8 in an id is replaced, where the default handler would throw and nothing would be
  // saved.
  if (FileResult r = WriteFileAtomic(options_.transactionsFile, j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
      !r)
    LogError("store: cannot keep the open transactions: " + r.error);
}

// ---- the service slot ----

namespace {
std::shared_ptr<PurchaseService>& Slot() {
  // Built on first use, so the deployment configuration is read then and not at program start.
  static std::shared_ptr<PurchaseService> service = std::make_shared<SimulatedStore>(SimulatedStore::DefaultOptions());
  return service;
}
}  // namespace

PurchaseService& GetPurchases() { return *Slot(); }

std::shared_ptr<PurchaseService> SetPurchases(std::shared_ptr<PurchaseService> service) {
  // The old service is returned, so it outlives the swap and the caller can put it back or decide
  // when it is destroyed. Passing null installs a new simulated store with default options.
  auto old = Slot();
  Slot() = service ? std::move(service) : std::make_shared<SimulatedStore>(SimulatedStore::DefaultOptions());
  return old;
}

}  // namespace plat
