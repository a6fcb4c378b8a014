/*
 * Takes purchases through the simulated store, from the tap or from a transaction an earlier run
 * left open, to the stored balance. Each outcome is judged by the balance, the windows shown, the
 * analytics events and the transactions the store still holds open. A purchase is granted and
 * saved before the store is told, so the store may deliver it again, and the transaction id keeps
 * it from being granted twice. Store options and the transactions file must be ready before
 * NextRun, which builds the new store from them.
 */
#include <gtest/gtest.h>

#include "tests/economy/EconomyTestSupport.h"

namespace {

using plat::PurchaseAnswer;
using plat::PurchaseFailureReason;

class PurchaseFlow : public EconomyTest {
 protected:
  // Taps the gold shop's row of a product and lets the store answer.
  void BuyInShop(const std::string& productId, std::optional<PurchaseAnswer> answer) {
    // The shop is opened first, as a player would do, so that it is waiting for the outcome when
    // the row is pressed.
    Inventory().ShowCoinShopPanel();
    CoinShopButtonHandler* row = Row(productId);
    ASSERT_NE(row, nullptr) << productId;
    // No answer is queued for a case in which the store never gets as far as being asked.
    if (answer) store->script.push_back(*answer);
    row->BuyButton->Press();
    Frames(4);
  }
  // Without a parameter name this counts events, otherwise the text parameters that match both
  // name and value. An empty value therefore finds parameters that are present but empty.
  int EventCount(const std::string& name, const std::string& param = "", const std::string& value = "") const {
    int n = 0;
    for (const auto& e : analytics_->Events(name)) {
      if (param.empty()) {
        ++n;
        continue;
      }
      for (const auto& [k, v] : e.params)
        if (const auto* text = std::get_if<std::string>(&v); k == param && text && *text == value) ++n;
    }
    return n;
  }
};

TEST_F(PurchaseFlow, StoreOutcomes) {
  // Shop buys through the open shop, BeforeConnection asks the inventory while the store is still
  // connecting, and Redelivered buys nothing but finds transactions left in the store's file.
  enum class How { Shop, BeforeConnection, Redelivered };
  struct Case {
    const char* name;
    bool connectFails;
    double delay;
    How how;
    std::optional<PurchaseAnswer> answer;
    std::vector<plat::PurchaseEvent> open;  // left by an earlier run
    int gold;
    std::vector<std::string> messages;
    const char* event;
    const char* reason;
  };
  // A cancelled purchase shows the same text as a failed one; only the analytics event tells them
  // apart.
  const std::string wrong = "Something went wrong.\nPlease try again";
  // The last two rows show that the transaction id decides, not the product: T1 twice grants 50
  // once, while T1 and T2 for the same product grant 10 + 10 = 20.
  const std::vector<Case> cases = {
      {"ready, bought", false, 0, How::Shop, PurchaseAnswer::Buy(), {}, 50,
       {"50 Gold has been added to your balance"}, "iap_success_glomp", nullptr},
      {"connection failed", true, 0, How::Shop, std::nullopt, {}, 0, {wrong}, "iap_fail_glomp", "not_initialized"},
      {"not yet connected", false, 30, How::BeforeConnection, std::nullopt, {}, 0, {}, "iap_fail_glomp",
       "not_initialized"},
      {"cancelled", false, 0, How::Shop, PurchaseAnswer::Cancel(), {}, 0, {wrong}, "iap_cancel_glomp", "UserCancelled"},
      {"payment declined", false, 0, How::Shop, PurchaseAnswer::Fail(PurchaseFailureReason::PaymentDeclined), {}, 0,
       {wrong}, "iap_fail_glomp", "PaymentDeclined"},
      {"one transaction delivered twice", false, 0, How::Redelivered, std::nullopt,
       {{"50_coins", "s50", "T1"}, {"50_coins", "s50", "T1"}}, 50,
       {"Restore Purchases", "50 Gold has been added to your balance"}, "iap_success_glomp", nullptr},
      {"two purchases of one product", false, 0, How::Redelivered, std::nullopt,
       {{"10_coins", "s10", "T1"}, {"10_coins", "s10", "T2"}}, 20,
       {"Restore Purchases", "10 Gold has been added to your balance", "10 Gold has been added to your balance"},
       "iap_success_glomp", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These two flags and the file take effect only through the SetUp inside NextRun. An empty
    // list is written as well, which replaces the file of the case before.
    connectFails_ = c.connectFails;
    storeDelay_ = c.delay;
    OpenTransactions(c.open);
    NextRun();
    std::vector<std::string> messages;
    if (c.how == How::Redelivered) {
      // Stops as soon as the title is left, so that RunQueueToMenu steps the popup queue itself
      // and can collect each window.
      StartReturningPlayer([this] { return LeftTitle(); });
      messages = RunQueueToMenu();
    } else {
      StartReturningPlayer([this] { return InMenu(); });
      if (c.how == How::Shop) {
        BuyInShop("50_coins", c.answer);
        if (!InfoText().empty()) messages.push_back(InfoText());
        EXPECT_FALSE(Inventory().IsCoinShopShowing()) << "an outcome closes the shop";
        EXPECT_TRUE(Inventory().closeButton->interactable) << "the shop is usable again";
      } else {
        // Makes sure the 30 second delay still holds the connection back when the purchase is
        // asked for.
        EXPECT_FALSE(GameInventory::IsInitialized());
        Inventory().BuyProductID("50_coins");
      }
    }
    EXPECT_EQ(PlayerData::CoinBalance(), c.gold);
    EXPECT_EQ(messages, c.messages);
    // A failure must be reported exactly once with its reason. Successes are only bounded from
    // below, since the row with two purchases can report two.
    if (c.reason) {
      EXPECT_EQ(EventCount(c.event, "iap_failure_reason", c.reason), 1);
    } else {
      EXPECT_GE(EventCount(c.event), 1);
    }
    EXPECT_TRUE(store->OpenTransactions().empty()) << "every answered transaction is closed";
    EXPECT_TRUE(PlayerData::IapsToBeGranted().empty());
  }
}

TEST_F(PurchaseFlow, ACompletedPurchaseSurvivesTheProcessEndingBeforeTheStoreHearsOfIt) {
  // The next run must find this one's preferences, so they go to a file. The flag is read in
  // SetUp, hence the NextRun before anything else.
  filePrefs_ = true;
  NextRun();
  StartReturningPlayer([this] { return InMenu() && GameInventory::IsInitialized(); });
  // Makes the store act as if the process had ended right after it delivered the purchase, so the
  // grant is made but the transaction stays open.
  store->endProcessAfterNextDelivery = true;
  BuyInShop("Beginners_pack", PurchaseAnswer::Buy());
  ASSERT_TRUE(store->Ended());
  ASSERT_EQ(store->OpenTransactions().size(), 1u) << "the store never heard that the purchase was complete";
  {
    // What is on disk at the moment the process ends.
    plat::FilePreferenceStore disk(PrefsPath());
    // A second store opened on the same file sees only what was really saved, not what the running
    // game holds in memory.
    EXPECT_EQ(disk.GetInt(PlayerData::KEY_COIN_BALANCE), 20);
    EXPECT_EQ(disk.GetInt(PlayerData::KEY_MADE_BEGINNERS_PACK_IAP), 1);
  }

  // The new store finds the open transaction in its file and delivers it again.
  NextRun();
  StartReturningPlayer([this] { return LeftTitle(); });
  const std::vector<std::string> shown = RunQueueToMenu();
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(shown.empty()) << shown.front();
  EXPECT_EQ(PlayerData::CoinBalance(), 20) << "the bundle is granted once";
  EXPECT_EQ(PlayerData::GamesLeftToPlayBeforeBlock(), 15);
  EXPECT_EQ(PlayerData::StoneBalance(), 1);
  EXPECT_TRUE(store->OpenTransactions().empty()) << "the store is told this time";
  // The repeated delivery is closed quietly, with neither a window nor a success event.
  EXPECT_EQ(EventCount("iap_success_glomp"), 0);
}

TEST_F(PurchaseFlow, StoreIdsMapBackThroughTheCatalogueAndUnknownIdsGrantNothing) {
  const std::string storeId = GlompSpace::RemoteConfigSettings::instance().IapGoldPack3Android();
  // T1 carries the store's own id in both fields and has to be mapped back to "100_coins"; T2
  // belongs to no product of the catalogue.
  OpenTransactions({{storeId, storeId, "T1"}, {"com.other.game.gems", "com.other.game.gems", "T2"}});
  NextRun();
  StartReturningPlayer([this] { return LeftTitle(); });
  RunQueueToMenu();
  EXPECT_EQ(PlayerData::CoinBalance(), 100);
  EXPECT_EQ(EventCount("iap_mapped_def", "iap_product_definition_id", "100_coins"), 1);
  // The unknown id is reported with an empty definition id.
  EXPECT_EQ(EventCount("iap_mapped_def", "iap_product_definition_id", ""), 1);
  EXPECT_EQ(EventCount("iap_success_glomp", "iap_product_definition_id", "100_coins"), 1);
  // T2 is closed as well although it granted nothing, so it does not come back on each start.
  EXPECT_TRUE(store->OpenTransactions().empty());
}

// Transaction ids with the stored list's separator or escape sign are each kept whole: each
// is granted once however often the store delivers it again, and none stands for another.
TEST_F(PurchaseFlow, TransactionIdsWithTheListSeparatorAreGrantedOnceEach) {
  filePrefs_ = true;
  // Each id could be mistaken for another: "T|1" becomes "T1" if the separator is dropped and
  // "T%7C1" if it is percent-escaped, and "||" consists of separators alone.
  const std::vector<plat::PurchaseEvent> open = {{"10_coins", "10_coins", "T|1"},
                                                 {"10_coins", "10_coins", "T1"},
                                                 {"10_coins", "10_coins", "T%7C1"},
                                                 {"10_coins", "10_coins", "||"}};
  OpenTransactions(open);
  NextRun();
  StartReturningPlayer([this] { return LeftTitle(); });
  RunQueueToMenu();
  // Four different ids at 10 gold each.
  EXPECT_EQ(PlayerData::CoinBalance(), 40);
  EXPECT_TRUE(store->OpenTransactions().empty());

  // The store delivers all of them again, in another run.
  OpenTransactions(open);
  // The ids already granted are kept in the preference file, so they outlast this change of
  // process and the balance stays at 40.
  NextRun();
  StartReturningPlayer([this] { return LeftTitle(); });
  RunQueueToMenu();
  EXPECT_EQ(PlayerData::CoinBalance(), 40);
  EXPECT_TRUE(store->OpenTransactions().empty());
}

TEST_F(PurchaseFlow, APurchaseCompletedInPlayWithoutAWaitingShopIsGrantedAtOnce) {
  StartReturningPlayer([this] { return InMenu() && GameInventory::IsInitialized(); });
  gm->OnNewGameButtonClick();
  ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_PLAYGAME; }, 10), 0);
  store->script.push_back(PurchaseAnswer::Buy());
  // Called directly, with no shop open, so no callback is waiting for the result.
  Inventory().BuyProductID("250_coins");
  Frames(3);
  EXPECT_EQ(PlayerData::CoinBalance(), 250);
  EXPECT_EQ(InfoText(), "250 Gold has been added to your balance");
  // The event carries the mode in which the purchase arrived.
  EXPECT_EQ(EventCount("iap_success_without_callback_glomp", "current_mode", "MODE_PLAYGAME"), 1);
}

TEST_F(PurchaseFlow, ALongFailureTextIsCutToNinetyCharacters) {
  // The store itself throws when asked to start the purchase.
  struct Throwing : plat::SimulatedStore {
    using SimulatedStore::SimulatedStore;
    // Throws in place of an answer, so the failure text comes from the exception, and its 200
    // characters are well over the limit.
    void InitiatePurchase(const std::string&) override {
      throw std::runtime_error(std::string(200, 'x'));
    }
  };
  auto o = plat::SimulatedStore::DefaultOptions();
  o.transactionsFile = (dir_ / "t.json").string();
  o.overlay = false;
  auto throwing = std::make_shared<Throwing>(o);
  // Takes the place of the store from SetUp before the scene starts, so the inventory connects to
  // this one.
  store = throwing;
  plat::SetPurchases(throwing);
  StartReturningPlayer([this] { return InMenu() && GameInventory::IsInitialized(); });
  Inventory().BuyProductID("10_coins");
  const auto fails = analytics_->Events("iap_fail_glomp");
  ASSERT_EQ(fails.size(), 1u);
  // The reason is the event's second parameter.
  const std::string reason = std::get<std::string>(fails[0].params[1].second);
  EXPECT_EQ(reason.size(), 90u);
  // The prefix takes 11 of the 90 characters, which leaves 79 for the text of the exception.
  EXPECT_EQ(reason.rfind("exception: ", 0), 0u);
}

}  // namespace
