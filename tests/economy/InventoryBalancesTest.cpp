/*
 * Calls GameInventory's grant and spend functions without starting a game, and checks what each
 * leaves in PlayerData, which balance events it raises and what it reports to analytics. The
 * fixture collects the event values in two lists, and Sequence() turns the analytics records into
 * lines that compare as text. The lists grow through a test, so a table of cases has to clear them
 * before each call.
 */
#include <gtest/gtest.h>

#include "tests/economy/EconomyTestSupport.h"

namespace {

class InventoryBalances : public EconomyTest {
 protected:
  void SetUp() override {
    // The base class comes first, and the connections are made on each SetUp, because its TearDown
    // clears both signals.
    EconomyTest::SetUp();
    goldEvents = GameInventory::onCurrencyBalanceChangedEvent.Connect([this](int b) { gold.push_back(b); });
    goodsEvents = GameInventory::onGoodsBalanceChangedEvent.Connect(
        [this](GoodieType g, int b) { goods.push_back(GoodieTypeName(static_cast<int>(g)) + " " + std::to_string(b)); });
  }
  // Gives the event name followed by its text and 64-bit whole-number values, in order and without
  // their keys, such as "earn_virtual_currency gold 10". Values of other types are left out.
  std::vector<std::string> Sequence() const {
    std::vector<std::string> out;
    for (const auto& r : analytics_->Records()) {
      if (r.kind != plat::AnalyticsRecord::Kind::Event) continue;
      std::string line = r.name;
      for (const auto& [k, v] : r.params) {
        if (const auto* s = std::get_if<std::string>(&v)) line += " " + *s;
        if (const auto* i = std::get_if<std::int64_t>(&v)) line += " " + std::to_string(*i);
      }
      out.push_back(line);
    }
    return out;
  }
  std::vector<int> gold;
  std::vector<std::string> goods;
  plat::ScopedConnection goldEvents, goodsEvents;
};

TEST_F(InventoryBalances, GoldGrantsAndSpends) {
  struct Case {
    const char* name;
    int stored;
    bool spend;
    int amount;
    bool result;
    int after;
    std::vector<std::string> events;
  };
  // A grant stops at the largest int: 2147483600 + 100 is stored as 2147483647, yet the event
  // reports the full 100. A short spend takes what is there, so 30 from 20 returns false, reports
  // 20 and leaves 0.
  const std::vector<Case> cases = {
      {"negative grant", 7, false, -5, false, 7, {}},
      {"grant of nothing", 7, false, 0, true, 7, {"earn_virtual_currency gold 0"}},
      {"grant", 7, false, 10, true, 17, {"earn_virtual_currency gold 10"}},
      {"grant near the limit", 2147483600, false, 100, true, 2147483647, {"earn_virtual_currency gold 100"}},
      {"short spend", 20, true, 30, false, 0, {"spend_virtual_currency stone gold 20"}},
      {"negative spend", 20, true, -30, false, 0, {"spend_virtual_currency stone gold 20"}},
      {"covered spend", 39, true, 39, true, 0, {"spend_virtual_currency stone gold 39"}},
      {"spend from a balance stored below zero", -5, true, 10, false, 0, {"spend_virtual_currency stone gold 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The balance is stored before the lists are cleared, so only the tested call can fill them.
    PlayerData::CoinBalance(c.stored);
    gold.clear();
    analytics_->Clear();
    const bool result = c.spend ? GameInventory::SpendGold(c.amount, "stone") : GameInventory::giveCurrency(c.amount);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(PlayerData::CoinBalance(), c.after);
    // The balance event goes with the analytics event: one of each, or neither when a grant is
    // refused.
    EXPECT_EQ(gold, c.events.empty() ? std::vector<int>{} : std::vector<int>{c.after});
    EXPECT_EQ(Sequence(), c.events);
  }
}

TEST_F(InventoryBalances, GoodieGivesAndTakes) {
  PlayerData::StoneBalance(1);
  // give has no floor, so 1 - 3 leaves -2, while take stops at zero and even lifts -4 to 0.
  GameInventory::give(GoodieType::Stone, -3);
  EXPECT_EQ(PlayerData::StoneBalance(), -2);
  PlayerData::StoneBalance(2);
  GameInventory::take(GoodieType::Stone, 5);
  EXPECT_EQ(PlayerData::StoneBalance(), 0);
  PlayerData::WildcardBalance(-4);
  GameInventory::take(GoodieType::WildCard, 1);
  EXPECT_EQ(PlayerData::WildcardBalance(), 0);
  // Three calls give three events; the direct writes to PlayerData between them raise none.
  EXPECT_EQ(goods, (std::vector<std::string>{"Stone -2", "Stone 0", "WildCard 0"}));
  // A value that names no goodie reads nothing and stores nothing.
  GameInventory::give(static_cast<GoodieType>(9), 4);
  EXPECT_EQ(GameInventory::productBalance(static_cast<GoodieType>(9)), 0);

  // g is carried from row to row: an unknown key must leave it untouched, so the last two rows
  // still expect the Mulligan set by the fourth.
  GoodieType g = GoodieType::Stone;
  for (const auto& [key, want, known] : std::vector<std::tuple<std::string, GoodieType, bool>>{
           {"stone", GoodieType::Stone, true}, {"row_builder", GoodieType::RowBuilder, true},
           {"wildcard", GoodieType::WildCard, true}, {"mulligan", GoodieType::Mulligan, true},
           {"gold", GoodieType::Mulligan, false}, {"", GoodieType::Mulligan, false}}) {
    EXPECT_EQ(GameInventory::StringToGoodieType(key, g), known) << key;
    EXPECT_EQ(g, want) << key;
  }
}

TEST_F(InventoryBalances, ABundleGrantsInItsFixedOrderAndSkipsEmptyAmounts) {
  analytics_->Clear();
  GoldShopPack pack;
  pack.PackName = "Test";
  // Listed out of order, with a key of no amount and one the inventory does not know.
  for (const auto& [key, amount] : std::vector<std::pair<std::string, int>>{
           {"wildcard", 1}, {"stone", 1}, {"gems", 9}, {"token", 15}, {"row_builder", 1}, {"mulligan", 0}, {"gold", 20}})
    pack.Amounts[key] = amount;
  GameInventory::GiveGoldShopPack(pack);
  // "gems" is ignored and the mulligan's 0 reports nothing.
  EXPECT_EQ(Sequence(), (std::vector<std::string>{"earn_virtual_currency gold 20", "earn_virtual_currency token 15",
                                                   "earn_goodie Stone 1", "earn_goodie RowBuilder 1",
                                                   "earn_goodie WildCard 1"}));
  EXPECT_EQ(PlayerData::CoinBalance(), 20);
  // Tokens are stored as the number of games left to play.
  EXPECT_EQ(PlayerData::GamesLeftToPlayBeforeBlock(), 15);
  EXPECT_EQ(PlayerData::Mulligan(), 0);

  GoldShopPack goldOnly("Gold", 5, 0, 0, 0, 0, 0, "x");
  // Without a token entry the pack must leave the games left at 15 and only add its gold: 20 + 5 =
  // 25.
  goldOnly.Amounts.erase("token");
  GameInventory::GiveGoldShopPack(goldOnly);
  EXPECT_EQ(PlayerData::GamesLeftToPlayBeforeBlock(), 15);
  EXPECT_EQ(PlayerData::CoinBalance(), 25);
}

}  // namespace
