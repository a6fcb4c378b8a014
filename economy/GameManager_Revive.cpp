// The revive offer at a loss: its window, the revive that lets play go on and the dismissal
// that ends the game as it would have ended without the offer.
#include <string>

#include "board/DrawingRoutines.h"
#include "board/GameBoardUIElementCanvas.h"
#include "board/Timing.h"
#include "economy/AdConstraintChecker.h"
#include "economy/AdmobManager.h"
#include "economy/GameInventory.h"
#include "economy/NagScreenHandler.h"
#include "economy/ReviveHandler.h"
#include "flow/GameManager.h"
#include "flow/TutorialManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"

namespace {

constexpr const char* kReviveTitle = "Game Over";
constexpr const char* kReviveSubtitle = "You didn't save all the Glomps";

// A counted kind (0..7) loses one from its count; special kinds are not counted.
void Uncount(GameManager& gm, GlompType kind) {
  const int k = static_cast<int>(kind);
  // The range check comes before the array access, and a count already at 0 stays there, so it
  // cannot turn negative.
  if (k >= 0 && k < GameBoard::kBoardKinds && gm.GlompCount[k] > 0) --gm.GlompCount[k];
}

}  // namespace

// The offer on the token shop's panel: the video row (while the price table allows a video
// and one is loaded), the gold row or the tutorial's free row, and the dismiss button that
// ends the game.
void ShowReviveOfferPanel(int lockx, int locky) {
  GameManager* gm = GameManager::Live();
  NagScreenHandler* panel = NagScreenHandler::Current();
  // Without a live game or a panel nothing is changed: the mode stays as it is and no offer is
  // marked as showing.
  if (!gm || !panel) return;
  using Action = NagScreenButtonHandler::NagButtonActionType;
  using Reward = NagScreenButtonHandler::GameCreditRewardType;
  ReviveHandler& h = ReviveHandler::Instance();
  GameBoardUIElementCanvas::Instance().ShowGoodieBar(false);
  gm->SetMode(MODE_PAUSE_GAME_PLAY, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  h.ReviveOfferIsShowing = true;
  panel->setupNagScreenButtons();
  if (eng::Text* sub = panel->NagGetMoreGamesText.get()) sub->alignment = eng::TextAnchor::MiddleCenter;
  if (eng::Text* title = panel->NagYoureOutOfGamesText.get()) title->text(kReviveTitle);
  if (eng::Text* sub = panel->NagGetMoreGamesText.get()) sub->text(kReviveSubtitle);
  if (eng::Text* dismiss = panel->NagScreenDismissButtonText.get()) dismiss->text("End Game");
  auto& rows = panel->NagScreenButtonHandlers;
  if (rows.size() < 2) return;
  // Decided once, when the offer opens. The video row is filled in either way and merely hidden
  // when no video can be shown.
  const bool video = h.HasRewardedVideo() && AdmobManager::instance().IsRewardedVideoLoaded();
  rows[0]->SetNagButton(Action::RewardedVideo, Reward::Revive, -1,
                        static_cast<std::int32_t>(RewardedVideoType::REWARDED_VIDEO_REVIVE), "");
  rows[0]->SetGlompLockinPositionForRevive(lockx, locky);
  rows[0]->ShowOption(video);
  h.ShowingRewardedVideoOption = video;
  h.ShowingFreeOption = false;
  h.DiedFromWallDrop = GameManager::didDieFromWallDrop(lockx);
  h.WallDrops = gm->WallDrops;
  rows[1]->SetNagButton(Action::Coins, Reward::Revive, 1, h.GoldPrice(), "");
  rows[1]->SetGlompLockinPositionForRevive(lockx, locky);
  // Adding a listener first removes the earlier ones, so while the offer is up the dismiss button
  // ends the game and does nothing else. The listener looks up the live manager at the click
  // instead of keeping gm, which may be gone by then.
  GameManager::AddListenersToNagScreenDismissButton([] {
    if (GameManager* live = GameManager::Live()) live->DismissReviveOffer();
  });
  // The tutorial overrides what was set up above, so this has to come after it: the gold row
  // becomes a free one with price 0, and the video row is hidden even if a video is loaded.
  if (TutorialManager::Instance().IsInTutorialFlow()) {
    rows[1]->SetNagButton(Action::FREE, Reward::Revive, 1, 0, "");
    rows[0]->ShowOption(false);
    h.ShowingRewardedVideoOption = false;
    h.ShowingFreeOption = true;
  }
  // Shown last, once texts, rows and listener are in place.
  if (eng::GameObject* container = panel->NagScreenContainer.get()) container->SetActive(true);
  gm->TintBackdrop(true);
  AnalyticsComponent::ShowReviveOffer();
  AnalyticsComponent::TrackScreen("revive_offer");
}

void GameManager::ReviveGame(int lockx, int locky, const std::string& source) {
  ReviveHandler& h = ReviveHandler::Instance();
  GameBoardUIElementCanvas::Instance().ShowGoodieBar(true);
  AnalyticsComponent::ReviveGame(source);
  DrawingRoutines::Instance().ShowAllPauseObjects(false);
  SetMode(MODE_PLAYGAME, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  AnalyticsComponent::TrackScreenPlayGame(static_cast<std::int32_t>(PlayerData::difficulty()));
  // Counts revives in a row. DismissReviveOffer sets it back to 0.
  ++h.NumberOfRevivesInARow;
  // After a death by wall drop there is no locked-in piece to take away. Otherwise the position is
  // checked against the grid before it is used as an index.
  if (!didDieFromWallDrop(lockx) && lockx >= 0 && lockx < kGridSize && locky >= 0 && locky < kGridSize) {
    const GlompType kind = MapValue[lockx][locky];
    if (kind != GLOMP_EMPTY) {
      // The total and the count per kind must both follow the board, so they are lowered together
      // with the removal of the piece.
      if (TotalGlomps > 0) --TotalGlomps;
      Uncount(*this, kind);
      // The fall is set up while the cell still holds its piece. Only then is the cell emptied.
      AnimGlomp[lockx][locky].SetupFalling(lockx, locky);
      MapValue[lockx][locky] = GLOMP_EMPTY;
    }
  }
  // What the player gets back depends on the wall. Armageddon blows up bottom rows instead.
  // Otherwise, with WallDrops at 2 or more the wall is raised; at 1 the current piece turns to
  // stone and the wall is raised; at 0 both the current and the Vator piece turn to stone and the
  // wall stays.
  if (PlayerData::difficulty() == DIFF_ARMAGEDDON) {
    Timing::Instance().ArmageddonExplodeBottomRows(3);
  } else if (WallDrops > 1) {
    SetupWallRaise(3);
  } else {
    // The old kind must be uncounted before the type is overwritten, since it cannot be told
    // afterwards.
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
  // The danger creep starts again from 0, so play does not resume with what had built up before
  // the loss.
  Timing::Instance().DangerCreep = 0;
  Timing::Instance().DangerCreepTime = 0;
  h.ReviveOfferIsShowing = false;
  TintBackdrop(false);
}

void GameManager::DismissReviveOffer() {
  ReviveHandler& h = ReviveHandler::Instance();
  AnalyticsComponent::DismissReviveOffer();
  // The offer had put the game into its pause mode. Play mode comes back first, so that the end of
  // the game runs from the mode it would have had without the offer.
  SetMode(MODE_PLAYGAME, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  AnalyticsComponent::TrackScreenPlayGame(static_cast<std::int32_t>(PlayerData::difficulty()));
  h.ReviveOfferIsShowing = false;
  h.NumberOfRevivesInARow = 0;
  if (NagScreenHandler* panel = NagScreenHandler::Current())
    if (eng::GameObject* container = panel->NagScreenContainer.get()) container->SetActive(false);
  TintBackdrop(false);
  // Set before SetupSkullification, so the flag already holds when the ending starts.
  WeDied = true;
  SetupSkullification();
}
