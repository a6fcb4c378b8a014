/*
 * Opens the gold shop and the goodie shop as a returning player and compares what they show and
 * what a purchase changes. The helpers turn live rows and panels into short strings, so a test can
 * compare a whole list at once, including its order, prices and ribbons. Settings from the remote
 * store must be set and fetched before the player starts, because the goodie offers are built once
 * per inventory; NextRun() separates rounds that need different ones. Layout tests resize the
 * window, let frames pass and then read screen rectangles.
 */
#include <gtest/gtest.h>

#include "economy/GoodieShopButtonHandler.h"
#include "platform/engine/ScrollRect.h"
#include "tests/economy/EconomyTestSupport.h"

namespace {

class Shops : public EconomyTest {
 protected:
  // Gives one string per row in display order: the pack's name or the product ID, the button text,
  // then each visible ribbon in brackets, as in "50_coins $3.99 [Most Popular]". Hidden ribbons
  // are left out, so a ribbon shown by mistake changes the string.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (CoinShopButtonHandler* row : Inventory().CoinShopButtonHandlers()) {
      std::string r = row->RewardType == CoinShopRewardType::Pack ? row->GoldShopPackToGive.PackName : row->ProductID;
      r += " " + row->ButtonText->text();
      // Loops over the addresses of the ribbon members, since comparing the address is what picks
      // the matching text; copies would never match.
      for (auto* ribbon : {&row->MiddleRibbon, &row->BottomLeftRibbon})
        if (Shown(*ribbon)) r += " [" + (ribbon == &row->MiddleRibbon ? row->MiddleRibbonText : row->BottomLeftRibbonText)->text() + "]";
      rows.push_back(r);
    }
    return rows;
  }
  // Same idea for the goodie shop, for example "X 6 for 66 [16% Off]".
  std::vector<std::string> Offers() {
    std::vector<std::string> offers;
    for (GoodieShopButtonHandler* row : Inventory().goodieShopButtonHandlerArray()) {
      std::string o = row->RewardText->text() + " for " + row->ButtonText->text();
      if (Shown(row->MiddleRibbon)) o += " [" + row->MiddleRibbonText->text() + "]";
      offers.push_back(o);
    }
    return offers;
  }
  // Pair panels of the landscape layout and what each holds, top to bottom.
  std::vector<std::string> Pairs() {
    std::vector<std::string> pairs;
    for (const auto& ref : Inventory().GoldShopOptionPairPanelArray) {
      eng::GameObject* panel = ref.get();
      // Entries can be empty or point to panels destroyed by an earlier layout, and other kinds of
      // panel are skipped too, so the result holds just the live pairs.
      if (!panel || panel->destroyed() || panel->name() != "GoldShopPairPanel") continue;
      std::string p;
      for (int i = 0; i < panel->transform()->childCount(); ++i) {
        eng::GameObject* unit = panel->transform()->GetChild(i)->gameObject();
        // A column stacks several small coin rows in one half of a pair, so only their number is
        // given.
        if (unit->name() == "GoldShopColumnPanel") {
          p += "(" + std::to_string(unit->transform()->childCount()) + " packs)";
        } else if (unit->name() == "GoldShopFiller") {
          p += "(filler)";
        } else {
          // Any other unit is taken to be a full row and must carry the button handler, as its
          // product ID is read without a check.
          p += "(" + unit->GetComponent<CoinShopButtonHandler>()->ProductID + ")";
        }
      }
      pairs.push_back(p);
    }
    return pairs;
  }
  void ToWideLandscape() {
    backend_->SetScreenSize(1920, 1080);
    Frames(2);
    ASSERT_TRUE(gm->IsLandscape);
  }
};

TEST_F(Shops, GoldShopListsWithAndWithoutTheBeginnersPack) {
  // The short list has four rows either way: two packs and two coin rows. Once the Beginners Pack
  // is bought, Tobb's Favorite moves up to fill the second pack place.
  for (bool bought : {false, true}) {
    SCOPED_TRACE(bought);
    NextRun();
    // Set between NextRun() and the start, so that the whole run sees the purchase as already made
    // or not.
    PlayerData::MadeBeginnersPackIAP(bought);
    StartReturningPlayer([this] { return InMenu() && GameInventory::IsInitialized(); });
    gm->GoldBalanceButton->GetComponent<eng::Button>()->Press();
    ASSERT_TRUE(Inventory().IsCoinShopShowing());
    if (!bought) {
      EXPECT_EQ(Rows(), (std::vector<std::string>{"Beginners Pack $1.99", "Glint's Special $4.99", "10_coins $0.99",
                                                   "50_coins $3.99 [Most Popular]"}));
    } else {
      EXPECT_EQ(Rows(), (std::vector<std::string>{"Glint's Special $4.99", "Tobb's Favorite $9.99", "10_coins $0.99",
                                                   "50_coins $3.99 [Most Popular]"}));
    }
    EXPECT_TRUE(Shown(Inventory().ShowMoreGoldOfferButton));
    Inventory().OnShowMoreGoldOffersButtonPressed();
    EXPECT_FALSE(Shown(Inventory().ShowMoreGoldOfferButton));
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), bought ? 11u : 12u);
    // The full list is six packs followed by six coin rows. With the Beginners Pack, the last pack
    // is at index 5 and 100_coins, the third coin row, at 6 + 2 = 8; without it, both move up by
    // one.
    EXPECT_EQ(rows[bought ? 4 : 5], "Orlanthe's Pick $59.99");
    EXPECT_EQ(rows[bought ? 7 : 8], "100_coins $6.99 [Best Value]");
    EXPECT_EQ(rows.back(), "1000_coins $39.99");
  }
}

TEST_F(Shops, ABundleRowListsItsAmountsInTwoColumnsAndGrantsOnlyWhatItHolds) {
  // Keys and values are matched by position: stone gets 0 and gold gets 20. Gold still takes the
  // left column although stone is listed first, and the zero amount is displayed but adds nothing
  // to the balance.
  remote_->SetRemoteValue("GlintsSpecialPack",
                          R"({"PackName":"Odd","Amounts":{"keys":["stone","gold"],"values":[0,20]},"ProductID":"GlintsSpecial_pack"})");
  GlompSpace::RemoteConfigSettings::instance().FetchDataWithTimeOut();
  StartReturningPlayer([this] { return InMenu() && GameInventory::IsInitialized(); });
  Inventory().ShowCoinShopPanel();
  CoinShopButtonHandler* row = Row("GlintsSpecial_pack");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->PackLeftColumnText->text(), "<sprite name=gold>  <color=white>X 20</color>");
  EXPECT_EQ(row->PackRightColumnText->text(), "<sprite name=stone>  <color=white>X 0</color>");
  EXPECT_EQ(row->Height(), 105);
  // The store's answer is queued before the press, because the purchase consumes it; the frames
  // afterwards let the result reach the inventory.
  store->script.push_back(plat::PurchaseAnswer::Buy());
  row->BuyButton->Press();
  Frames(4);
  EXPECT_EQ(PlayerData::CoinBalance(), 20);
  EXPECT_EQ(PlayerData::StoneBalance(), 0);
  // The message uses the name from the remote setting, not the product ID.
  EXPECT_EQ(InfoText(), "Odd Has been purchased.");
}

TEST_F(Shops, WideLandscapePairsTheRows) {
  StartReturningPlayer([this] { return InMenu() && GameInventory::IsInitialized(); });
  ToWideLandscape();
  Inventory().ShowCoinShopPanel();
  EXPECT_EQ(Pairs(), (std::vector<std::string>{"(Beginners_pack)(GlintsSpecial_pack)", "(10_coins)(50_coins)"}));
  Inventory().OnShowMoreGoldOffersButtonPressed();
  // Six packs fill three pairs, and the six coin rows form two columns of three in a fourth.
  EXPECT_EQ(Pairs(), (std::vector<std::string>{"(Beginners_pack)(GlintsSpecial_pack)",
                                                "(TobbsFavorite_pack)(WendrelsChoice_pack)",
                                                "(ProngsPreference_pack)(OrlanthesPick_pack)", "(3 packs)(3 packs)"}));
  PlayerData::MadeBeginnersPackIAP(true);
  // Pressing again rebuilds the list with the purchase made. Five packs and two columns make seven
  // units, so the fifth pack shares a pair with a column and a filler completes the last one.
  Inventory().OnShowMoreGoldOffersButtonPressed();
  EXPECT_EQ(Pairs(), (std::vector<std::string>{"(GlintsSpecial_pack)(TobbsFavorite_pack)",
                                                "(WendrelsChoice_pack)(ProngsPreference_pack)",
                                                "(OrlanthesPick_pack)(3 packs)", "(3 packs)(filler)"}));
  // Turned to portrait, the re-layout stands the rows in one column again, and turned back
  // it pairs them once more.
  backend_->SetScreenSize(1080, 1920);
  Frames(1);
  EXPECT_TRUE(Pairs().empty());
  backend_->SetScreenSize(1920, 1080);
  Frames(1);
  EXPECT_EQ(Pairs().size(), 4u);
  backend_->SetScreenSize(1080, 1920);
  Frames(1);
  EXPECT_TRUE(Pairs().empty());
  // The rows themselves must be moved back to the vertical container; having no pair panels left
  // does not prove that.
  for (CoinShopButtonHandler* row : Inventory().CoinShopButtonHandlers())
    EXPECT_EQ(row->transform()->parent(), Inventory().GoldShopVerticalOptionsContainer->transform());
}

// The short list needs no scrolling: in any window, and after the window turns with the
// shop open, each of its rows shows whole in the view above the show-more button.
TEST_F(Shops, TheShortGoldListShowsWholeInAnyWindow) {
  StartReturningPlayer([this] { return InMenu() && GameInventory::IsInitialized(); });
  // Each entry holds the window size when the shop opens and the size it changes to while open.
  // The first four keep their size, and the last two change shape.
  const std::pair<int, int> windows[][2] = {{{360, 640}, {360, 640}},   {{600, 600}, {600, 600}},
                                            {{1080, 2400}, {1080, 2400}}, {{2400, 1080}, {2400, 1080}},
                                            {{360, 640}, {1280, 720}},  {{1280, 720}, {600, 600}}};
  for (const auto& w : windows) {
    SCOPED_TRACE(std::to_string(w[0].first) + "x" + std::to_string(w[0].second) + " to " +
                 std::to_string(w[1].first) + "x" + std::to_string(w[1].second));
    backend_->SetScreenSize(w[0].first, w[0].second);
    Frames(2);
    Inventory().ShowCoinShopPanel();
    backend_->SetScreenSize(w[1].first, w[1].second);
    Frames(2);
    const eng::Rect view = Inventory().GoldshopVerticalOptionsScrollView->rectTransform()->ScreenRect();
    const eng::Rect more = Inventory().ShowMoreGoldOfferButton->rectTransform()->ScreenRect();
    // Screen y grows upwards, so the lower edge of the view has to be at or above the top of the
    // button. One pixel is allowed for rounding, here and at each edge of the rows below.
    EXPECT_GE(view.y, more.y + more.height - 1) << "the view reaches under the show-more button";
    const auto rows = Inventory().CoinShopButtonHandlers();
    // Stops if the count is wrong, since the loop below would pass without checking anything on an
    // empty list.
    ASSERT_EQ(rows.size(), 4u);
    for (CoinShopButtonHandler* row : rows) {
      const eng::Rect r = row->rectTransform()->ScreenRect();
      EXPECT_TRUE(r.x >= view.x - 1 && r.y >= view.y - 1 && r.x + r.width <= view.x + view.width + 1 &&
                  r.y + r.height <= view.y + view.height + 1)
          << row->ProductID << " at " << r.x << "," << r.y << " size " << r.width << "x" << r.height
          << " outside the view at " << view.x << "," << view.y << " size " << view.width << "x" << view.height;
    }
    // Closed so that the next window size opens and lays out the shop anew.
    Inventory().HideCoinShopPanel();
  }
}

// The full list is longer than the window in both orientations: scrolled to its end, its
// last row comes inside the view and the first has left it.
TEST_F(Shops, TheFullGoldListScrollsToItsLastRow) {
  StartReturningPlayer([this] { return InMenu() && GameInventory::IsInitialized(); });
  for (auto [w, h] : {std::pair{360, 640}, std::pair{1280, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    backend_->SetScreenSize(w, h);
    Frames(2);
    Inventory().ShowCoinShopPanel();
    Inventory().OnShowMoreGoldOffersButtonPressed();
    Frames(2);
    eng::GameObject* view = Inventory().GoldshopVerticalOptionsScrollView.get();
    auto* scroll = view->GetComponent<eng::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const eng::Rect seen = view->rectTransform()->ScreenRect();
    CoinShopButtonHandler* last = Row("1000_coins");
    ASSERT_NE(last, nullptr);
    // Tests the vertical extent only, as this list scrolls up and down; a row counts when it is
    // whole within the view, give or take a pixel.
    auto inView = [&](CoinShopButtonHandler* row) {
      const eng::Rect r = row->rectTransform()->ScreenRect();
      return r.y >= seen.y - 1 && r.y + r.height <= seen.y + seen.height + 1;
    };
    // The last row must start outside the view, or the check after scrolling would prove nothing.
    EXPECT_FALSE(inView(last));
    // Zero is the bottom end of the scroll range and 1 the top.
    scroll->verticalNormalizedPosition(0);
    EXPECT_TRUE(inView(last));
    // The lower edge of the first row is above the top of the view, so no part of it is still
    // visible.
    EXPECT_TRUE(Inventory().CoinShopButtonHandlers().front()->rectTransform()->ScreenRect().y > seen.y + seen.height);
    Inventory().HideCoinShopPanel();
  }
}

TEST_F(Shops, GoodieShopOffersAndDiscountRibbons) {
  StartReturningPlayer([this] { return InMenu() && GameInventory::IsInitialized(); });
  GameInventory::SetupGoodieShop(GoodieType::Stone);
  // Discounts compare unit prices with the first offer and round up. Stones cost 13 each at first;
  // 66 / 6 = 11 is 15.4 percent less, shown as 16, and 88 / 9 = 9.78 is 24.8 percent less, shown
  // as 25.
  EXPECT_EQ(Offers(), (std::vector<std::string>{"X 3 for 39", "X 6 for 66 [16% Off]", "X 9 for 88 [25% Off]"}));
  GameInventory::SetupGoodieShop(GoodieType::Mulligan);
  EXPECT_EQ(Offers(), (std::vector<std::string>{"X 3 for 9", "X 9 for 24 [12% Off]", "X 18 for 44 [19% Off]"}));

  // Built from the settings once per inventory: these reach the shop of the next run.
  struct Case {
    int p2, a2, p3, a3;
    std::vector<std::string> offers;
  };
  // The first offer is fixed at 1 for 100, so 100 is the unit price the others are measured
  // against. At 98.9 the saving of 1.1 percent is shown as 2, while a saving of exactly 1 percent
  // gets no ribbon.
  const std::vector<Case> cases = {
      // The same unit price, and one 98.9 percent of the first.
      {100, 1, 989, 10, {"X 1 for 100", "X 1 for 100", "X 10 for 989 [2% Off]"}},
      // 99 percent of the first; an offer for no gold is not shown.
      {99, 1, 0, 5, {"X 1 for 100", "X 1 for 99"}},
      // No goodies, and a price below zero.
      {50, 0, -4, 3, {"X 1 for 100"}},
  };
  for (const Case& c : cases) {
    // The order matters: end the old run, set the values, fetch them, then start, so that the new
    // inventory builds its offers from them.
    NextRun();
    for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{
             {"RowbuilderPack1Price", 100}, {"RowbuilderPack1Amount", 1}, {"RowbuilderPack2Price", c.p2},
             {"RowbuilderPack2Amount", c.a2}, {"RowbuilderPack3Price", c.p3}, {"RowbuilderPack3Amount", c.a3}})
      remote_->SetRemoteValue(key, value);
    GlompSpace::RemoteConfigSettings::instance().FetchDataWithTimeOut();
    StartReturningPlayer([this] { return InMenu(); });
    GameInventory::SetupGoodieShop(GoodieType::RowBuilder);
    EXPECT_EQ(Offers(), c.offers);
  }
}

TEST_F(Shops, BuyingGoodiesWithGold) {
  StartReturningPlayer([this] { return InMenu() && GameInventory::IsInitialized(); });
  // The first stone offer costs 39, so the two amounts are one coin short and exactly enough. Both
  // rounds use the same run, which is why each must end with the shops closed.
  for (int gold : {38, 39}) {
    SCOPED_TRACE(gold);
    PlayerData::CoinBalance(gold);
    PlayerData::StoneBalance(0);
    GameInventory::SetupGoodieShop(GoodieType::Stone);
    // Cleared after the shop is set up, so the event lists below hold only what the press causes.
    analytics_->Clear();
    Inventory().goodieShopButtonHandlerArray()[0]->BuyButton->Press();
    if (gold == 38) {
      EXPECT_TRUE(Inventory().IsCoinShopShowing()) << "the gold shop opens over the goodie shop";
      EXPECT_TRUE(Inventory().IsGoodieShopShowing());
      EXPECT_EQ(PlayerData::CoinBalance(), 38);
      EXPECT_EQ(EventNames(), (std::vector<std::string>{"goodie_shop_item_clicked", "open_gold_shop"}));
      // The back key over play closes the gold shop first, then the goodie shop (the key
      // dispatcher asks and calls these hooks in this order).
      auto& hooks = GameManager::hooks;
      ASSERT_TRUE(hooks.CoinShopShowing());
      EXPECT_TRUE(Inventory().closeButton->interactable);
      hooks.HideCoinShopPanelIfCloseIsEnabled();
      EXPECT_FALSE(hooks.CoinShopShowing());
      ASSERT_TRUE(hooks.GoodiesShopShowing());
      hooks.HideGoodiesShop();
      EXPECT_FALSE(Inventory().IsGoodieShopShowing());
    } else {
      EXPECT_EQ(PlayerData::CoinBalance(), 0);
      EXPECT_EQ(PlayerData::StoneBalance(), 3);
      EXPECT_EQ(EventNames(), (std::vector<std::string>{"goodie_shop_item_clicked", "spend_virtual_currency",
                                                        "earn_goodie"}));
      EXPECT_EQ(InfoText(), "Purchase Successful!");
      // Confirming the message also closes the goodie shop after a successful purchase.
      gm->InfoOKButton->Press();
      EXPECT_FALSE(Inventory().IsGoodieShopShowing());
    }
  }
}

}  // namespace
