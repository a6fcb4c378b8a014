/*
 * Drives the simulated store through purchases from connection to confirmation. The fixture gives
 * each test a fresh folder for the transactions file, a store built by Store() and one Recorder,
 * whose list of heard events the tests compare. Connecting is finished by Turn(), which runs the
 * process-wide dispatcher, so a test connects, turns and only then buys and answers. Calling
 * Store() again over the same folder plays a new start of the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/core/MainThreadDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Selectable.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/PurchaseService.h"

namespace {

// A listener that records what the store tells it and completes every purchase.
struct Recorder : plat::StoreListener {
  std::vector<std::string> heard;
  // What ProcessPurchase returns. A test sets Pending to leave the transaction open.
  plat::ProcessingResult answer = plat::ProcessingResult::Complete;
  void OnInitialized() override { heard.push_back("ready"); }
  void OnInitializeFailed(plat::InitializationFailureReason r, const std::string&) override {
    heard.push_back("failed " + plat::ReasonName(r));
  }
  plat::ProcessingResult ProcessPurchase(const plat::PurchaseEvent& p) override {
    heard.push_back("bought " + p.definitionId + " " + p.storeSpecificId);
    return answer;
  }
  void OnPurchaseFailed(const std::string& id, plat::PurchaseFailureReason r) override {
    heard.push_back("not bought " + id + " " + plat::ReasonName(r));
  }
};

class SimulatedStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps test processes that run side by side out of each other's folders.
    dir_ = std::filesystem::path(::testing::TempDir()) / ("store_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
    // The dispatcher is shared by the whole process, so work left by an earlier test would
    // otherwise run in this test's first Turn().
    plat::MainThreadDispatcher::Instance().Clear();
  }
  void TearDown() override {
    // listener_ is declared after store_ and so is destroyed before it; releasing the store here
    // keeps it from outliving the listener it was given.
    store_.reset();
    plat::MainThreadDispatcher::Instance().Clear();
    std::filesystem::remove_all(dir_);
  }
  // Replaces the current store with a new one over the same transactions file. References returned
  // by earlier calls are dead afterwards.
  plat::SimulatedStore& Store(bool overlay = false) {
    plat::SimulatedStore::Options o;
    o.transactionsFile = (dir_ / "open.json").string();
    // The catalogue's "unpriced" has no entry here, which is what makes it unavailable.
    o.prices = {{"gold", "$1"}, {"gems", "$2"}};
    o.overlay = overlay;
    store_ = std::make_unique<plat::SimulatedStore>(o);
    return *store_;
  }
  static void Turn() { plat::MainThreadDispatcher::Instance().RunPending(); }
  static std::vector<plat::ProductDefinition> Catalogue() {
    return {{"gold", plat::ProductType::Consumable, {{"ios.gold", "AppleAppStore"}, {"play.gold", "GooglePlay"}}},
            {"gems", plat::ProductType::Consumable, {}},
            {"unpriced", plat::ProductType::Consumable, {}}};
  }
  std::filesystem::path dir_;
  std::unique_ptr<plat::SimulatedStore> store_;
  Recorder listener_;
};

TEST_F(SimulatedStoreTest, ConnectsListsItsPricedProductsAndKeepsUnfinishedTransactions) {
  plat::SimulatedStore& store = Store();
  store.Connect(Catalogue(), &listener_);
  EXPECT_FALSE(store.Connected()) << "the connection is asynchronous";
  Turn();
  ASSERT_TRUE(store.Connected());
  // gold has an id for each of two shops, and the GooglePlay one is used. gems has none and is
  // sold under its own id.
  EXPECT_EQ(store.WithID("gold")->storeSpecificId, "play.gold");
  EXPECT_EQ(store.WithID("gold")->localizedPriceString, "$1");
  EXPECT_FALSE(store.WithID("unpriced")->availableToPurchase);
  EXPECT_FALSE(store.WithID("nothing"));

  // A product that is not for sale must not take up the single purchase slot, so gold, asked for
  // second, is the one in progress.
  store.InitiatePurchase("unpriced");
  store.InitiatePurchase("gold");
  store.InitiatePurchase("gems");  // one purchase at a time
  Turn();
  EXPECT_EQ(store.PurchaseInProgress(), "gold");
  listener_.answer = plat::ProcessingResult::Pending;
  ASSERT_TRUE(store.Answer(plat::PurchaseAnswer::Buy()));
  EXPECT_FALSE(store.Answer(plat::PurchaseAnswer::Buy())) << "answered once";
  ASSERT_EQ(store.OpenTransactions().size(), 1u) << "a pending purchase stays open";
  // A copy, because Store() below destroys the store that the transaction is read from.
  const std::string transaction = store.OpenTransactions()[0].transactionId;

  // The next start delivers it again until it is confirmed.
  for (int run = 0; run < 2; ++run) {
    // The listener still answers Pending, so the delivery in the first round closes nothing and
    // the second round hears the same purchase again.
    plat::SimulatedStore& next = Store();
    listener_.heard.clear();
    next.Connect(Catalogue(), &listener_);
    Turn();
    EXPECT_EQ(listener_.heard, (std::vector<std::string>{"ready", "bought gold play.gold"}));
  }
  // The id came from the first store; it still names the transaction two stores later.
  store_->ConfirmPendingPurchase(transaction);
  EXPECT_TRUE(store_->OpenTransactions().empty());
}

TEST_F(SimulatedStoreTest, TheOverlayAnswersAPurchaseAndADamagedFileIsSetAside) {
  // The temporary stream is closed at the end of this statement, so the broken text is on disk
  // before the store looks for it.
  std::ofstream(dir_ / "open.json") << "{not json";
  eng::HeadlessBackend backend;
  plat::SimulatedStore& store = Store(true);
  store.Connect(Catalogue(), &listener_);
  Turn();
  EXPECT_TRUE(std::filesystem::exists(dir_ / "open.json.damaged"));
  for (const char* button : {"CancelButton", "FailButton", "BuyButton"}) {
    store.InitiatePurchase("gems");
    eng::GameObject* b = eng::GameObject::Find(button);
    ASSERT_NE(b, nullptr) << button;
    b->GetComponent<eng::Button>()->Press();
    // The sheet must be gone before the next round, which looks up its buttons by the same names.
    backend.Step(1);
    EXPECT_EQ(eng::GameObject::Find("SimulatedStoreSheet"), nullptr);
  }
  // Drops the "ready" from connecting, so that one result for each button is left, in the order
  // pressed.
  listener_.heard.erase(listener_.heard.begin());
  EXPECT_EQ(listener_.heard, (std::vector<std::string>{"not bought gems UserCancelled", "not bought gems PaymentDeclined",
                                                        "bought gems gems"}));
  EXPECT_TRUE(store.OpenTransactions().empty());
}

}  // namespace
