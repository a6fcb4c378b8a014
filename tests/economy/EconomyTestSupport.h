#pragma once
// The game scene with the economy's hooks installed and the simulated store on a folder of
// its own, answered by scripts rather than by its overlay.
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "economy/CoinShopButtonHandler.h"
#include "economy/EconomyWiring.h"
#include "economy/GameInventory.h"
#include "flow/FlowWiring.h"
#include "nlohmann/json.hpp"
#include "platform/core/FilePreferenceStore.h"
#include "tests/flow/StartupTestSupport.h"

class EconomyTest : public ShellTest {
 protected:
  EconomyTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("economy_" + std::string(info->name()) + "_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
  }
  ~EconomyTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void SetUp() override {
    ShellTest::SetUp();
    if (filePrefs_) plat::SetPreferenceStore(std::make_shared<plat::FilePreferenceStore>(PrefsPath()));
    PlayerData::ForgetProcessState();
    // A player who has already been here today: the daily reward is not due.
    PlayerData::LastActiveDate(plat::GetClock().UtcNow());
    plat::SimulatedStore::Options o = plat::SimulatedStore::DefaultOptions();
    o.transactionsFile = (dir_ / "store_transactions.json").string();
    o.overlay = false;
    o.connectFails = connectFails_;
    o.connectDelaySeconds = storeDelay_;
    store = std::make_shared<plat::SimulatedStore>(o);
    plat::SetPurchases(store);
    flow::InstallHooks();
    economy::InstallHooks();
    GameInventory::activeGoodies.clear();
  }
  void TearDown() override {
    ClearStatics();
    ShellTest::TearDown();
    store.reset();
    ClearStatics();
  }
  static void ClearStatics() {
    GameScene::BuildEconomyScreens = nullptr;
    GameBoardUIElementCanvas::CanvasHooks() = {};
    GameInventory::onPurchaseCompleteEvent.Clear();
    GameInventory::onGoodsBalanceChangedEvent.Clear();
    GameInventory::onCurrencyBalanceChangedEvent.Clear();
    GameInventory::activeGoodies.clear();
    GameInventory::packPriceStrings = {};
  }
  // The next process on the same data folder: a new engine, preference file and store.
  void NextRun() {
    TearDown();
    remote_ = std::make_shared<plat::ScriptedRemoteConfig>();
    SetUp();
  }
  std::string PrefsPath() const { return (dir_ / "preferences.json").string(); }

  GameInventory& Inventory() { return *GameInventory::Instance(); }
  void ToMenu() { StartReturningPlayer([this] { return InMenu() && GameInventory::IsInitialized(); }); }
  void Frames(int n = 3) {
    for (int i = 0; i < n; ++i) backend_->Step(1, 50);
  }
  // The popup queue's passes until it leaves for the menu; the OK of each window pressed.
  // Returns the texts of the windows it closed.
  std::vector<std::string> RunQueueToMenu() {
    std::vector<std::string> shown;
    RunUntil([this] { return gm->Mode == MODE_POPUP_BEFORE_MENU || InMenu(); }, 10);
    for (int i = 0; i < 40 && gm->Mode == MODE_POPUP_BEFORE_MENU; ++i) {
      if (gm->PlainInfoWindowOpen()) {
        shown.push_back(gm->InfoLabel->text());
        gm->InfoOKButton->Press();
      }
      gm->popupsBeforeMenu();
    }
    return shown;
  }
  // Writes the store's file of open transactions, as an earlier run left it.
  void OpenTransactions(const std::vector<plat::PurchaseEvent>& open) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : open)
      list.push_back({{"transactionId", p.transactionId}, {"definitionId", p.definitionId},
                      {"storeSpecificId", p.storeSpecificId}});
    std::ofstream((dir_ / "store_transactions.json").string()) << nlohmann::json{{"version", 1}, {"transactions", list}}.dump();
  }
  std::string InfoText() const { return gm->PlainInfoWindowOpen() ? gm->InfoLabel->text() : ""; }
  CoinShopButtonHandler* Row(const std::string& productId) {
    for (CoinShopButtonHandler* row : Inventory().CoinShopButtonHandlers())
      if (row->ProductID == productId) return row;
    return nullptr;
  }

  std::filesystem::path dir_;
  bool filePrefs_ = false;
  bool connectFails_ = false;
  double storeDelay_ = 0;
  std::shared_ptr<plat::SimulatedStore> store;
};
