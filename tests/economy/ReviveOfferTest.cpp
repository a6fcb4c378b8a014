/*
 * Plays games up to a loss and checks what the offer to carry on does to coins, game mode, revive
 * count and analytics events. Tests call StartGame() first, then open the offer through the game
 * manager and answer it with a row's button or the back key; the room-making test calls
 * ReviveGame() directly. Row 0 is the video row and row 1 the gold or free row. The number of
 * revives in a row is kept by ReviveHandler and decides the price and whether a video is offered,
 * so it links one loss to the next.
 */
#include <gtest/gtest.h>

#include "board/DrawingRoutines.h"
#include "board/Timing.h"
#include "economy/AdConstraintChecker.h"
#include "economy/AdmobManager.h"
#include "flow/TutorialManager.h"
#include "economy/NagScreenHandler.h"
#include "economy/NagsAndPoems.h"
#include "economy/ReviveHandler.h"
#include "tests/economy/EconomyTestSupport.h"

namespace {

using plat::AdCallback;

class ReviveOffer : public EconomyTest {
 protected:
  void StartGame() {
    PlayerData::TutorialCompleted(true);
    StartReturningPlayer([this] { return InMenu(); });
    gm->OnNewGameButtonClick();
    // Waits for play mode and a glomp ready in the gun together, so that the offer interrupts a
    // running game; a negative result means this state was not reached within the limit of 20.
    ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_PLAYGAME && gm->GlompInGunReadyToBeFiredAndNotDead(); }, 20), 0);
  }
  // The handlers are reached through process-wide instances, so they are dropped before the base
  // fixture is torn down; otherwise the revive count of one test could set the price in the next.
  void TearDown() override {
    ReviveHandler::setAsNull();
    AdmobManager::setAsNull();
    EconomyTest::TearDown();
  }
  // Looks the screen up again on each call, so no row is held across a rebuilt screen. An index
  // past the end throws from at().
  static NagScreenButtonHandler& Row(int i) { return *NagScreenHandler::Current()->NagScreenButtonHandlers.at(i); }
  static bool Shown(int i) { return Row(i).NagOption->activeSelf(); }
  static bool OfferUp() { return NagsAndPoems::Instance().IsNagScreenShowing(); }
};

// Paying with gold from 100 coins leaves 90, 70 and then 40. The fourth offer is refused with
// those 40 coins still held, so the limit is the count of revives, and GoldPrice() reads 10 again
// even before Reset().
TEST_F(ReviveOffer, PricesRiseThenRunOutAndSwitchesTurnTheOfferOff) {
  StartGame();
  PlayerData::CoinBalance(100);
  ReviveHandler& h = ReviveHandler::Instance();
  const int expected[] = {10, 20, 30};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(gm->shouldShowFreeReviveOffer());
    // This is true for the first two offers although no video is loaded: it tells whether this
    // loss may offer a video, while the row's visibility also depends on a loaded one.
    EXPECT_EQ(h.HasRewardedVideo(), i < 2);
    // A pair of -1 means that no glomp locked into the board caused the loss.
    gm->showReviveOffer(-1, -1);
    EXPECT_EQ(gm->Mode, MODE_PAUSE_GAME_PLAY);
    EXPECT_TRUE(h.ReviveOfferIsShowing);
    ASSERT_TRUE(OfferUp());
    EXPECT_EQ(NagScreenHandler::Current()->NagYoureOutOfGamesText->text(), "Game Over");
    EXPECT_EQ(NagScreenHandler::Current()->NagGetMoreGamesText->text(), "You didn't save all the Glomps");
    EXPECT_FALSE(Shown(0));  // no video loaded
    ASSERT_TRUE(Shown(1));
    EXPECT_EQ(Row(1).ButtonText->text(), std::to_string(expected[i]));
    EXPECT_EQ(Row(1).RewardText->text(), "Play On");
    Row(1).NagButton->Press();
    EXPECT_FALSE(OfferUp());
    EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
    EXPECT_FALSE(h.ReviveOfferIsShowing);
    EXPECT_EQ(h.NumberOfRevivesInARow, i + 1);
  }
  EXPECT_EQ(PlayerData::CoinBalance(), 100 - 10 - 20 - 30);
  EXPECT_FALSE(gm->shouldShowFreeReviveOffer());
  EXPECT_EQ(h.GoldPrice(), 10);
  // Revives off by a link, or no in-app purchases: no offer outside the tutorial.
  h.Reset();
  // The count is reset first so that the three revives above cannot be what refuses the offer, and
  // ReviveEnabled goes back to true before NoIaps is set, so that each switch is tested alone.
  PlayerData::ReviveEnabled(false);
  EXPECT_FALSE(gm->shouldShowFreeReviveOffer());
  PlayerData::ReviveEnabled(true);
  PlayerData::NoIaps(true);
  EXPECT_FALSE(gm->shouldShowFreeReviveOffer());
}

TEST_F(ReviveOffer, NotEnoughGoldSpendsNothingAndKeepsTheOffer) {
  StartGame();
  // Five coins are below the first price of 10, so the press opens the coin shop and leaves the
  // offer waiting beneath it.
  PlayerData::CoinBalance(5);
  gm->showReviveOffer(-1, -1);
  Row(1).NagButton->Press();
  Frames(2);
  EXPECT_EQ(PlayerData::CoinBalance(), 5);
  EXPECT_TRUE(ReviveHandler::Instance().ReviveOfferIsShowing);
  EXPECT_EQ(ReviveHandler::Instance().NumberOfRevivesInARow, 0);
  EXPECT_EQ(gm->Mode, MODE_PAUSE_GAME_PLAY);
  EXPECT_TRUE(OfferUp());
  EXPECT_TRUE(Inventory().IsCoinShopShowing());
}

TEST_F(ReviveOffer, DismissalEndsTheGameAndClearsTheCount) {
  StartGame();
  ReviveHandler& h = ReviveHandler::Instance();
  // Starts from 1, since a count already at 0 would pass the check below even if dismissal cleared
  // nothing.
  h.NumberOfRevivesInARow = 1;
  gm->showReviveOffer(-1, -1);
  // The back key presses the dismiss button.
  gm->keyup(eng::KeyCode::Escape);
  EXPECT_FALSE(OfferUp());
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
  // Up to three wall drops are taken back: 5 becomes 2, and 2 becomes 0. With a single drop the
  // glomp in the gun also turns to stone, and with none the one in the vator does too.
  const Case cases[] = {
      {"wall_drop_two", 2, false, 0, false, false},
      {"wall_drop_five", 5, false, 2, false, false},
      {"wall_one", 1, false, 0, true, false},
      {"wall_zero", 0, false, -1, true, true},
      {"lock_in_wall_zero", 0, true, -1, true, true},
  };
  StartGame();
  // All cases share one running game, so each sets the walls, both waiting glomps and the counters
  // it depends on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gm->WallDrops = c.wallDrops;
    gm->CurrentGlomp.type = GLOMP_TOBB;
    gm->VatorGlomp.type = static_cast<GlompType>(1);
    int lockx = -1, locky = -1;
    if (c.lockIn) {
      lockx = 3;
      locky = 5;
      // The cell is filled by hand without touching GlompCount, which may therefore be 0 for this
      // type; hence the guarded expectation below.
      gm->MapValue[lockx][locky] = static_cast<GlompType>(2);
    }
    const auto counts = gm->GlompCount;
    const int total = gm->TotalGlomps;
    // Values other than zero, so that the reset by ReviveGame() can be seen.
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

TEST_F(ReviveOffer, TheVideoRowRevivesOnItsRewardAndItsEventsCarryTheCounter) {
  StartGame();
  video_->loaded = true;
  ReviveHandler& h = ReviveHandler::Instance();
  // First two losses offer the video; its reward revives and starts the token-video wait.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    analytics_->Clear();
    gm->showReviveOffer(-1, -1);
    ASSERT_TRUE(Shown(0));
    EXPECT_EQ(Row(0).ButtonText->text(), "Watch");
    EXPECT_TRUE(h.ShowingRewardedVideoOption);
    Row(0).NagButton->Press();
    EXPECT_EQ(analytics_->Events("revive_rv_click").size(), 1u);
    video_->Fire({AdCallback::RewardedOpened, AdCallback::RewardedRewarded, AdCallback::RewardedClosed});
    Frames(3);
    EXPECT_EQ(h.NumberOfRevivesInARow, i + 1);
    EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
    EXPECT_FALSE(OfferUp());
    const auto revived = analytics_->Events("revive_game");
    ASSERT_EQ(revived.size(), 1u);
    // Parameters are read by position and type, so reordering those of the event breaks this
    // check.
    EXPECT_EQ(std::get<std::int64_t>(revived[0].params.at(4).second), i);  // revives before this one
    EXPECT_EQ(std::get<std::string>(revived[0].params.at(7).second), "RewardedVideo");
    EXPECT_EQ(analytics_->Events("revive_rv_awarded").size(), 1u);
    EXPECT_EQ(analytics_->Events("revive_rv_closed").size(), 1u);
  }
  EXPECT_FALSE(AdConstraintChecker::instance().IsRewardedVideoEnabled(RewardedVideoType::REWARDED_VIDEO_TOKEN));
  // The third offer is for gold only, even with a video loaded; a video closed without its
  // reward leaves the offer up and usable.
  gm->showReviveOffer(-1, -1);
  EXPECT_FALSE(Shown(0));
  // Revives by video raise the price just as paid ones do: two of them make the third offer cost
  // 30.
  EXPECT_EQ(Row(1).ButtonText->text(), "30");
  analytics_->Clear();
  gm->keyup(eng::KeyCode::Escape);
  const auto dismissed = analytics_->Events("revive_dismissed");
  ASSERT_EQ(dismissed.size(), 1u);
  EXPECT_EQ(std::get<std::int64_t>(dismissed[0].params.at(4).second), 2);
  EXPECT_EQ(std::get<std::int64_t>(dismissed[0].params.at(1).second), 30);
}

TEST_F(ReviveOffer, AVideoClosedWithoutItsRewardKeepsTheOffer) {
  StartGame();
  video_->loaded = true;
  gm->showReviveOffer(3, 5);
  Row(0).NagButton->Press();
  // While the video runs the back key does nothing.
  gm->keyup(eng::KeyCode::Escape);
  EXPECT_TRUE(OfferUp());
  video_->Fire({AdCallback::RewardedOpened, AdCallback::RewardedClosed});
  // Waits far longer than the 3 frames a rewarded video gets above, so that a late revive would be
  // noticed.
  Frames(40);
  EXPECT_TRUE(OfferUp());
  EXPECT_EQ(ReviveHandler::Instance().NumberOfRevivesInARow, 0);
  EXPECT_TRUE(Row(1).NagButton->IsInteractable());
  EXPECT_EQ(analytics_->Events("revive_rv_closed").size(), 1u);
  EXPECT_TRUE(Row(0).lockedInGlompX == 3 && Row(0).lockedInGlompY == 5);
}

TEST_F(ReviveOffer, TheTutorialOffersTheFreeRowOnly) {
  StartGame();
  video_->loaded = true;
  // StartGame() marks the tutorial as completed, so the tutorial state is put back only once play
  // has begun.
  PlayerData::TutorialCompleted(false);
  PlayerData::difficulty(DIFF_CHILD);
  TutorialManager::Instance().DontUseTutorialForGame(false);
  ASSERT_TRUE(TutorialManager::Instance().IsInTutorialFlow());
  analytics_->Clear();
  gm->showReviveOffer(-1, -1);
  EXPECT_FALSE(Shown(0));
  EXPECT_EQ(Row(1).ButtonText->text(), "\tFREE");
  const auto shown = analytics_->Events("revive_show");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(std::get<std::int64_t>(shown[0].params.at(1).second), 0);
  EXPECT_EQ(std::get<std::int64_t>(shown[0].params.at(3).second), 0);
  Row(1).NagButton->Press();
  const auto revived = analytics_->Events("revive_game");
  ASSERT_EQ(revived.size(), 1u);
  EXPECT_EQ(std::get<std::string>(revived[0].params.at(7).second), "FREE");
}

}  // namespace
