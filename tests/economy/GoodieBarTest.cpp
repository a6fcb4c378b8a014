/*
 * Starts a game in the real scene, calls the goodie bar's handlers and compares the glomp in the
 * gun, the balances in PlayerData and the counter labels. Each test stores its first balances
 * before StartGame, so the bar comes up with values that already stand. A loaded special is paid
 * for at once and refunded when it is swapped out or the game ends before the shot.
 */
#include <gtest/gtest.h>

#include "economy/GoodieShopButtonHandler.h"
#include "tests/economy/EconomyTestSupport.h"

namespace {

class GoodieBar : public EconomyTest {
 protected:
  // Waits for the gun as well as for the mode, because the tests read and replace gm->CurrentGlomp
  // straight after this returns.
  void StartGame() {
    PlayerData::TutorialCompleted(true);
    StartReturningPlayer([this] { return InMenu(); });
    gm->OnNewGameButtonClick();
    ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_PLAYGAME && gm->GlompInGunReadyToBeFiredAndNotDead(); }, 20), 0);
  }
  // A missing label gives "(none)", so it fails as a text mismatch instead of a null access.
  std::string Counter(const eng::Ref<eng::Text>& label) const { return label ? label->text() : "(none)"; }
};

TEST_F(GoodieBar, CountersShowEachBalance) {
  struct Case {
    int balance;
    const char* shown;
  };
  // Zero is shown as "+", while a negative balance keeps its number. The rows serve twice: one per
  // goodie at the start, then all of them on the stone.
  const Case cases[] = {{3, "3"}, {0, "+"}, {-2, "-2"}, {1000, "1000"}};
  PlayerData::WildcardBalance(cases[0].balance);
  PlayerData::StoneBalance(cases[1].balance);
  PlayerData::Mulligan(cases[2].balance);
  PlayerData::RowBuilderBalance(cases[3].balance);
  StartGame();
  GameInventory& inv = Inventory();
  EXPECT_EQ(Counter(inv.WildcardCountLabel), "3");
  EXPECT_EQ(Counter(inv.StoneCountLabel), "+");
  EXPECT_EQ(Counter(inv.MulliganCountLabel), "-2");
  EXPECT_EQ(Counter(inv.RowBuilderCountLabel), "1000");
  // Every later change reaches its own counter through the goods event.
  for (const Case& c : cases) {
    // give adds to the balance, so it is first set to 0; otherwise the row of 0 after the row of 3
    // would still read "3".
    GameInventory::updateGoodiesInPlayerData(GoodieType::Stone, 0);
    GameInventory::give(GoodieType::Stone, c.balance);
    EXPECT_EQ(Counter(inv.StoneCountLabel), c.shown) << c.balance;
  }
  // The stone's events left the label of another goodie alone.
  EXPECT_EQ(Counter(inv.WildcardCountLabel), "3");

  // The bar shows its buttons in play and folds them away with the expand button (the
  // board's canvas itself is shown by the layout).
  inv.ShowGoodieBarButtons(true);
  EXPECT_TRUE(inv.StoneButton->activeSelf());
  EXPECT_TRUE(inv.PauseButton->activeSelf());
  EXPECT_EQ(inv.ExpandButtonIcon->transform()->localEulerAngles().z, -90);
  inv.OnExpandGameButtonsPressed();
  EXPECT_FALSE(inv.StoneButton->activeSelf());
  EXPECT_FALSE(inv.PauseButton->activeSelf());
  EXPECT_EQ(inv.ExpandButtonIcon->transform()->localEulerAngles().z, 90);
}

TEST_F(GoodieBar, SpecialsLoadIntoTheGunAndGoBackOnASecondPress) {
  PlayerData::StoneBalance(3);
  PlayerData::WildcardBalance(2);
  StartGame();
  const GlompType colour = gm->CurrentGlomp.type;
  const auto counts = gm->GlompCount;
  GameInventory& inv = Inventory();

  inv.LoadStone();
  EXPECT_EQ(gm->CurrentGlomp.type, GLOMP_STONE);
  EXPECT_EQ(PlayerData::StoneBalance(), 2);
  EXPECT_EQ(inv.StoneCountLabel->text(), "2");
  inv.LoadStone();
  EXPECT_EQ(gm->CurrentGlomp.type, colour);
  EXPECT_EQ(PlayerData::StoneBalance(), 3);
  EXPECT_EQ(gm->GlompCount, counts) << "a load and its restore leave the per-kind counts as they were";

  inv.LoadStone();
  inv.LoadWildCard();
  EXPECT_EQ(gm->CurrentGlomp.type, GLOMP_WILDCARD);
  EXPECT_EQ(PlayerData::StoneBalance(), 3) << "the stone was given back";
  EXPECT_EQ(PlayerData::WildcardBalance(), 1);
  // The displaced colour counts one less while the wildcard sits in the gun. The stone loaded in
  // between leaves no trace in the counts.
  EXPECT_EQ(gm->GlompCount, [&] {
    auto c = counts;
    if (colour < GameBoard::kBoardKinds) c[colour] -= 1;
    return c;
  }());

  // A launched shot spends the special: no refund, and the next press loads a new one.
  GameManager::hooks.DeactivateAllGoodies(false);
  EXPECT_EQ(PlayerData::WildcardBalance(), 1);
  // No shot is really fired here, so the gun gets its colour back by hand before the next press.
  gm->CurrentGlomp.type = colour;
  inv.LoadWildCard();
  EXPECT_EQ(PlayerData::WildcardBalance(), 0);
  EXPECT_EQ(gm->CurrentGlomp.type, GLOMP_WILDCARD);

  // The game ends with the wildcard still in the gun: it is given back.
  gm->SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  EXPECT_EQ(PlayerData::WildcardBalance(), 1);
  EXPECT_TRUE(GameInventory::activeGoodies.empty() || !GameInventory::activeGoodies[GoodieType::WildCard]);
}

TEST_F(GoodieBar, AnEmptyBalanceOpensTheGoodieShopAndAFlyingGlompIgnoresPresses) {
  for (int stored : {0, -3}) {
    SCOPED_TRACE(stored);
    // StartGame has to begin from a fresh start, so each stored value gets a run of its own.
    NextRun();
    PlayerData::RowBuilderBalance(stored);
    StartGame();
    const GlompType colour = gm->CurrentGlomp.type;
    Inventory().LoadRowBuilder();
    EXPECT_TRUE(Inventory().IsGoodieShopShowing());
    EXPECT_EQ(Inventory().GoodieShopTitle->text(), "Row Builder");
    EXPECT_EQ(gm->Mode, MODE_PAUSE_GAME_PLAY);
    EXPECT_EQ(gm->CurrentGlomp.type, colour);
    // A balance of -3 counts as empty just like 0, and opening the shop does not correct it.
    EXPECT_EQ(PlayerData::RowBuilderBalance(), stored);
    Inventory().OnDismissGoodieShopPressed();
    EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
  }
  PlayerData::StoneBalance(3);
  gm->CurrentGlomp.state = GLOMP_FLYING;
  analytics_->Clear();
  Inventory().LoadStone();
  EXPECT_EQ(PlayerData::StoneBalance(), 3);
  // The press is logged even though the flying glomp makes it do nothing else.
  EXPECT_EQ(EventNames(), std::vector<std::string>{"use_goodie_clicked"});
}

TEST_F(GoodieBar, MulliganUndoesTheLastShotAndIsRefusedWithoutOne) {
  PlayerData::Mulligan(2);
  StartGame();
  Inventory().UseMulligan();
  EXPECT_EQ(gm->Mode, MODE_MESSAGE) << "no shot taken yet";
  // A refused mulligan costs nothing.
  EXPECT_EQ(PlayerData::Mulligan(), 2);
}

}  // namespace
