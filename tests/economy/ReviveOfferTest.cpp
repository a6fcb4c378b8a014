#include <gtest/gtest.h>

#include "board/DrawingRoutines.h"
#include "board/Timing.h"
#include "economy/ReviveHandler.h"
#include "tests/economy/EconomyTestSupport.h"

namespace {

class ReviveOffer : public EconomyTest {
 protected:
  void StartGame() {
    PlayerData::TutorialCompleted(true);
    StartReturningPlayer([this] { return InMenu(); });
    gm->OnNewGameButtonClick();
    ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_PLAYGAME && gm->GlompInGunReadyToBeFiredAndNotDead(); }, 20), 0);
  }
  void TearDown() override {
    ReviveHandler::setAsNull();
    EconomyTest::TearDown();
  }
};

TEST_F(ReviveOffer, PricesRiseThenRunOutAndSwitchesTurnTheOfferOff) {
  StartGame();
  PlayerData::CoinBalance(100);
  ReviveHandler& h = ReviveHandler::Instance();
  const int expected[] = {10, 20, 30};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(gm->shouldShowFreeReviveOffer());
    EXPECT_EQ(h.HasRewardedVideo(), i < 2);
    gm->showReviveOffer(-1, -1);
    EXPECT_EQ(gm->Mode, MODE_PAUSE_GAME_PLAY);
    EXPECT_TRUE(h.ReviveOfferIsShowing);
    ASSERT_TRUE(gm->InfoContainer->activeSelf());
    EXPECT_NE(gm->InfoYesButtonText->text().find(std::to_string(expected[i])), std::string::npos)
        << gm->InfoYesButtonText->text();
    gm->OnInfoButtonClick();
    EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
    EXPECT_FALSE(h.ReviveOfferIsShowing);
    EXPECT_EQ(h.NumberOfRevivesInARow, i + 1);
  }
  EXPECT_EQ(PlayerData::CoinBalance(), 100 - 10 - 20 - 30);
  EXPECT_FALSE(gm->shouldShowFreeReviveOffer());
  EXPECT_EQ(h.GoldPrice(), 10);
  // Revives off by a link, or no in-app purchases: no offer outside the tutorial.
  h.Reset();
  PlayerData::ReviveEnabled(false);
  EXPECT_FALSE(gm->shouldShowFreeReviveOffer());
  PlayerData::ReviveEnabled(true);
  PlayerData::NoIaps(true);
  EXPECT_FALSE(gm->shouldShowFreeReviveOffer());
}

TEST_F(ReviveOffer, NotEnoughGoldSpendsNothingAndKeepsTheOffer) {
  StartGame();
  PlayerData::CoinBalance(5);
  gm->showReviveOffer(-1, -1);
  gm->OnInfoButtonClick();
  Frames(2);
  EXPECT_EQ(PlayerData::CoinBalance(), 5);
  EXPECT_TRUE(ReviveHandler::Instance().ReviveOfferIsShowing);
  EXPECT_EQ(ReviveHandler::Instance().NumberOfRevivesInARow, 0);
  EXPECT_EQ(gm->Mode, MODE_PAUSE_GAME_PLAY);
  EXPECT_TRUE(gm->InfoContainer->activeSelf());
}

TEST_F(ReviveOffer, DismissalEndsTheGameAndClearsTheCount) {
  StartGame();
  ReviveHandler& h = ReviveHandler::Instance();
  h.NumberOfRevivesInARow = 1;
  gm->showReviveOffer(-1, -1);
  gm->OnInfoNoButtonClick();
  EXPECT_TRUE(gm->WeDied);
  EXPECT_FALSE(h.ReviveOfferIsShowing);
  EXPECT_EQ(h.NumberOfRevivesInARow, 0);
  EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
}

TEST_F(ReviveOffer, RoomIsMadeByWallStateAndTheFatalGlompFalls) {
  struct Case {
    const char* name;
    int wallDrops;
    bool lockIn;
    int wallAfter;  // -1: unchanged
    bool gunStone, vatorStone;
  };
  const Case cases[] = {
      {"wall_drop_two", 2, false, 0, false, false},
      {"wall_drop_five", 5, false, 2, false, false},
      {"wall_one", 1, false, 0, true, false},
      {"wall_zero", 0, false, -1, true, true},
      {"lock_in_wall_zero", 0, true, -1, true, true},
  };
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gm->WallDrops = c.wallDrops;
    gm->CurrentGlomp.type = GLOMP_TOBB;
    gm->VatorGlomp.type = static_cast<GlompType>(1);
    int lockx = -1, locky = -1;
    if (c.lockIn) {
      lockx = 3;
      locky = 5;
      gm->MapValue[lockx][locky] = static_cast<GlompType>(2);
    }
    const auto counts = gm->GlompCount;
    const int total = gm->TotalGlomps;
    DrawingRoutines::Instance().CounterInterval = 7;
    Timing::Instance().DangerCreep = 3;
    gm->ReviveGame(lockx, locky, "FREE");
    EXPECT_EQ(gm->WallDrops, c.wallAfter >= 0 ? c.wallAfter : c.wallDrops);
    EXPECT_EQ(gm->CurrentGlomp.type == GLOMP_STONE, c.gunStone);
    EXPECT_EQ(gm->VatorGlomp.type == GLOMP_STONE, c.vatorStone);
    EXPECT_EQ(gm->GlompCount[0], counts[0] - (c.gunStone && counts[0] > 0 ? 1 : 0));
    if (c.lockIn) {
      EXPECT_EQ(gm->MapValue[lockx][locky], GLOMP_EMPTY);
      EXPECT_EQ(gm->TotalGlomps, total - 1);
      EXPECT_EQ(gm->GlompCount[2], counts[2] > 0 ? counts[2] - 1 : 0);
    }
    EXPECT_EQ(DrawingRoutines::Instance().CounterInterval, 0);
    EXPECT_EQ(Timing::Instance().DangerCreep, 0);
  }
}

}  // namespace
