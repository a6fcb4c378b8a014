// The revive offer at a loss: its window, the revive that lets play go on and the dismissal
// that ends the game as it would have ended without the offer.
#include <string>

#include "board/DrawingRoutines.h"
#include "board/GameBoardUIElementCanvas.h"
#include "board/Timing.h"
#include "economy/GameInventory.h"
#include "economy/ReviveHandler.h"
#include "flow/GameManager.h"
#include "flow/TutorialManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "platform/core/MainThreadDispatcher.h"

namespace {

constexpr const char* kReviveTitle = "Game Over";
constexpr const char* kReviveSubtitle = "You didn't save all the Glomps";

// A counted kind (0..7) loses one from its count; special kinds are not counted.
void Uncount(GameManager& gm, GlompType kind) {
  const int k = static_cast<int>(kind);
  if (k >= 0 && k < GameBoard::kBoardKinds && gm.GlompCount[k] > 0) --gm.GlompCount[k];
}

void TakeOffer(int lockx, int locky, bool free);

}  // namespace

// The offer's window: the gold row (or the tutorial's free row) and the dismiss button.
void ShowReviveOfferPanel(int lockx, int locky) {
  GameManager* gm = GameManager::Live();
  if (!gm) return;
  ReviveHandler& h = ReviveHandler::Instance();
  GameBoardUIElementCanvas::Instance().ShowGoodieBar(false);
  gm->SetMode(MODE_PAUSE_GAME_PLAY, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  h.ReviveOfferIsShowing = true;
  // No rewarded video is offered until the ad service is wired in.
  h.ShowingRewardedVideoOption = false;
  h.ShowingFreeOption = false;
  h.DiedFromWallDrop = GameManager::didDieFromWallDrop(lockx);
  h.WallDrops = gm->WallDrops;
  const bool free = TutorialManager::Instance().IsInTutorialFlow();
  if (free) h.ShowingFreeOption = true;
  const std::string playOn = free ? "Play On: FREE" : "Play On: " + std::to_string(h.GoldPrice()) + " gold";
  gm->ShowInfoWindowWithYesNoButtons(
      std::string(kReviveTitle) + "\n" + kReviveSubtitle, [lockx, locky, free] { TakeOffer(lockx, locky, free); },
      [] {
        if (GameManager* live = GameManager::Live()) live->DismissReviveOffer();
      },
      "End Game", playOn);
  AnalyticsComponent::ShowReviveOffer();
  AnalyticsComponent::TrackScreen("revive_offer");
}

namespace {

void TakeOffer(int lockx, int locky, bool free) {
  GameManager* gm = GameManager::Live();
  if (!gm) return;
  if (free) {
    gm->ReviveGame(lockx, locky, "FREE");
    return;
  }
  const int price = ReviveHandler::Instance().GoldPrice();
  if (PlayerData::CoinBalance() < price) {
    // Not enough gold: the gold shop opens over the offer, which stays up behind it. The
    // window closes after this click, so it comes back on the next frame.
    plat::MainThreadDispatcher::Instance().Enqueue([lockx, locky] {
      if (ReviveHandler::Instance().ReviveOfferIsShowing) ShowReviveOfferPanel(lockx, locky);
      if (GameInventory* inventory = GameInventory::Instance()) inventory->ShowCoinShopPanel();
    });
    return;
  }
  if (!GameInventory::SpendGold(price, GameInventory::VIRTUAL_ITEM_REVIVE)) return;
  gm->ReviveGame(lockx, locky, "Coins");
}

}  // namespace

void GameManager::ReviveGame(int lockx, int locky, const std::string& source) {
  ReviveHandler& h = ReviveHandler::Instance();
  GameBoardUIElementCanvas::Instance().ShowGoodieBar(true);
  AnalyticsComponent::ReviveGame(source);
  DrawingRoutines::Instance().ShowAllPauseObjects(false);
  SetMode(MODE_PLAYGAME, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  AnalyticsComponent::TrackScreenPlayGame(static_cast<std::int32_t>(PlayerData::difficulty()));
  ++h.NumberOfRevivesInARow;
  if (!didDieFromWallDrop(lockx) && lockx >= 0 && lockx < kGridSize && locky >= 0 && locky < kGridSize) {
    const GlompType kind = MapValue[lockx][locky];
    if (kind != GLOMP_EMPTY) {
      if (TotalGlomps > 0) --TotalGlomps;
      Uncount(*this, kind);
      AnimGlomp[lockx][locky].SetupFalling(lockx, locky);
      MapValue[lockx][locky] = GLOMP_EMPTY;
    }
  }
  if (PlayerData::difficulty() == DIFF_ARMAGEDDON) {
    Timing::Instance().ArmageddonExplodeBottomRows(3);
  } else if (WallDrops > 1) {
    SetupWallRaise(3);
  } else {
    Uncount(*this, CurrentGlomp.type);
    CurrentGlomp.type = GLOMP_STONE;
    if (WallDrops == 0) {
      Uncount(*this, VatorGlomp.type);
      VatorGlomp.type = GLOMP_STONE;
    } else {
      SetupWallRaise(3);
    }
  }
  DrawingRoutines::Instance().CounterInterval = 0;
  Timing::Instance().DangerCreep = 0;
  Timing::Instance().DangerCreepTime = 0;
  h.ReviveOfferIsShowing = false;
  TintBackdrop(false);
}

void GameManager::DismissReviveOffer() {
  ReviveHandler& h = ReviveHandler::Instance();
  AnalyticsComponent::DismissReviveOffer();
  SetMode(MODE_PLAYGAME, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  AnalyticsComponent::TrackScreenPlayGame(static_cast<std::int32_t>(PlayerData::difficulty()));
  h.ReviveOfferIsShowing = false;
  h.NumberOfRevivesInARow = 0;
  TintBackdrop(false);
  WeDied = true;
  SetupSkullification();
}
