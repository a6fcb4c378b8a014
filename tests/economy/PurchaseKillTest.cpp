// A purchase granted while the process is killed with SIGKILL at a random moment: after the
// next start has taken what the store delivers again, every purchase the store recorded is
// granted exactly once, neither lost nor doubled, and the player's other data is kept.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>

#include "tests/economy/EconomyTestSupport.h"
#include "tests/support/KillLoop.h"

namespace {

class PurchaseKill : public EconomyTest {
 protected:
  PurchaseKill() { filePrefs_ = true; }

  std::vector<std::string> Processed() const {
    std::vector<std::string> ids;
    const std::string list = plat::GetPreferenceStore().GetString(GameInventory::KEY_PROCESSED_TRANSACTIONS);
    std::size_t start = 0;
    while (start < list.size()) {
      const std::size_t bar = std::min(list.find('|', start), list.size());
      if (bar > start) ids.push_back(list.substr(start, bar - start));
      start = bar + 1;
    }
    return ids;
  }

  // The next start as far as purchases go: the preference file and the store's record read
  // afresh, the store connected again and what it delivers again taken by the inventory.
  void RestartPurchases() {
    plat::SetPreferenceStore(std::make_shared<plat::FilePreferenceStore>(PrefsPath()));
    PlayerData::ForgetProcessState();
    plat::SimulatedStore::Options o = plat::SimulatedStore::DefaultOptions();
    o.transactionsFile = (dir_ / "store_transactions.json").string();
    o.overlay = false;
    store = std::make_shared<plat::SimulatedStore>(o);
    plat::SetPurchases(store);
    Inventory().InitializePurchasing();
    Frames(3);
  }
};

TEST_F(PurchaseKill, APurchaseKilledAtAnyMomentIsGrantedExactlyOnceAfterTheNextStart) {
  StartReturningPlayer([this] { return InMenu() && GameInventory::IsInitialized(); });
  PlayerData::CoinBalance(0);
  plat::GetPreferenceStore().SetString("PlayerName", "Quinn");
  plat::GetPreferenceStore().Flush();

  // What the child has done, seen by the parent: purchases begun and purchases finished.
  struct Progress {
    int begun = 0;
    int finished = 0;
  };
  void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* progress = new (shared) Progress;

  int coins = 0;
  kill_loop::Options o;
  o.maxDelay = std::chrono::microseconds(30000);
  o.budget = std::chrono::seconds(90);
  const int kills = kill_loop::Run(
      o,
      [&](const std::function<void()>& ready) {
        // Up to 50 purchases (the stored list of transactions keeps the last 100), then a wait.
        for (int i = 0; i < 50; ++i) {
          progress->begun = i + 1;
          store->script.push_back(plat::PurchaseAnswer::Buy());
          Inventory().BuyProductID(GameInventory::kProductID10_coins);
          ready();
          for (int f = 0; f < 10 && !store->PurchaseInProgress().empty(); ++f) Frames(1);
          progress->finished = i + 1;
        }
        std::this_thread::sleep_for(std::chrono::seconds(8));
      },
      [&](int) {
        const std::vector<plat::PurchaseEvent> open = store->OpenTransactions();
        const std::vector<std::string> before = Processed();
        const Progress seen = *progress;
        *progress = Progress{};
        RestartPurchases();

        const std::vector<std::string> after = Processed();
        int fresh = 0;
        for (const std::string& id : after)
          if (std::find(before.begin(), before.end(), id) == before.end()) ++fresh;
        for (const plat::PurchaseEvent& p : open)
          EXPECT_NE(std::find(after.begin(), after.end(), p.transactionId), after.end())
              << "a purchase the store recorded was not granted: " << p.transactionId;
        const int granted = PlayerData::CoinBalance() - coins;
        EXPECT_EQ(granted, 10 * fresh) << "a grant without its transaction, or twice";
        EXPECT_GE(granted, 10 * seen.finished);
        EXPECT_LE(granted, 10 * seen.begun);
        EXPECT_TRUE(store->OpenTransactions().empty());
        EXPECT_EQ(plat::GetPreferenceStore().GetString("PlayerName"), "Quinn");
        coins = PlayerData::CoinBalance();
      });
  EXPECT_GE(kills, 20);
  ::munmap(shared, sizeof(Progress));
}

}  // namespace
