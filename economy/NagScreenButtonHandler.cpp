/*
 * Sets up one option row, runs its click and pays out what it offers. SetNagButton stores the
 * offer and draws it; OnPointerClick then branches on the stored action type, and the paying paths
 * all end in Complete. Gold and free rows pay at once, while a rewarded video or an interstitial
 * pays from a callback. The video path carries a copied Grant and needs no living row, but the
 * interstitial path listens through the row itself and is cut off by DropSubscriptions.
 */
#include "economy/NagScreenButtonHandler.h"

#include "economy/AdConstraintChecker.h"
#include "economy/AdmobManager.h"
#include "economy/GameInventory.h"
#include "economy/NagScreenHandler.h"
#include "economy/NagsAndPoems.h"
#include "economy/RewardedVideoWatch.h"
#include "economy/TokenBalance.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

using Action = NagScreenButtonHandler::NagButtonActionType;
using Reward = NagScreenButtonHandler::GameCreditRewardType;

namespace {

constexpr const char* kFailedToShowVideo = "Failed to show video";

void ShowInfo(const std::string& text) {
  if (GameManager* gm = GameManager::Instance()) gm->ShowInfoWindow(text, GameManager::InfoAction{}, "OK");
}

// A row that would grant nothing, or sell for nothing, is a mistake in the settings.
bool Offered(Action action, Reward reward, std::int32_t credits, std::int32_t price) {
  // Only gold rows need a positive price. A free row passes 0 here, and a watching row passes its
  // video type in the same argument, so testing those too could hide a valid offer.
  if (action == Action::Coins && price <= 0) return false;
  // A revive row may carry 0 credits; only token rows must grant at least 1.
  if (reward == Reward::Amount && credits <= 0) return false;
  return true;
}

}  // namespace

std::string NagScreenButtonHandler::ActionTypeName(NagButtonActionType type) {
  switch (type) {
    case Action::LogIntoFacebook: return "LogIntoFacebook";
    case Action::InviteFriends: return "InviteFriends";
    case Action::RewardedVideo: return "RewardedVideo";
    case Action::InterstitialInsteadOfRewardedVideo: return "InterstitialInsteadOfRewardedVideo";
    case Action::RewardedVideoDisabled: return "RewardedVideoDisabled";
    case Action::Coins: return "Coins";
    case Action::IAP: return "IAP";
    case Action::FREE: return "FREE";
    case Action::OfferWall: return "OfferWall";
  }
  // A value outside the enum comes back as its number, so 42 gives "42".
  return std::to_string(static_cast<std::int32_t>(type));
}

// Gives the item name that SpendGold receives along with the price when a gold row is clicked.
std::string NagScreenButtonHandler::rewardTypeToItemRecieved(GameCreditRewardType type) {
  switch (type) {
    case Reward::Amount: return "token";
    case Reward::Time: return "timed_unlimitted_play";
    case Reward::Revive: return "revive";
    case Reward::Nothing: return "Nothing";
  }
  return std::to_string(static_cast<std::int32_t>(type));
}

// Fills the row and decides whether it shows. The price argument has two meanings: gold for a
// Coins row, but a RewardedVideoType cast to an integer for the two watching actions. The fields
// are stored because the click and the Grant read them later, long after these arguments are gone.
void NagScreenButtonHandler::SetNagButton(NagButtonActionType actionType, GameCreditRewardType creditRewardType,
                                          std::int32_t numberOfGameCredits, std::int32_t rewardPrice,
                                          const std::string& productID) {
  ActionType = actionType;
  RewardType = creditRewardType;
  NumberOfGameCreditsToGrant = numberOfGameCredits;
  IAP_ProductID = productID;
  Price = rewardPrice;
  // Undoes what an earlier set-up may have left: the waiting branch below turns off the button and
  // its image, and the watching actions blacken the icon.
  if (eng::Button* b = NagButton.get()) b->interactable = true;
  if (eng::Image* image = NagButtinImage.get()) image->enabled(true);
  if (eng::Image* icon = IconImage.get()) icon->color = eng::Color{1, 1, 1, 1};
  auto caption = [this](const std::string& text) {
    if (eng::Text* t = ButtonText.get()) t->text(text);
  };
  switch (actionType) {
    case Action::RewardedVideo:
    case Action::InterstitialInsteadOfRewardedVideo:
      caption("Watch");
      IconEntry = 2;
      if (eng::Image* icon = IconImage.get()) icon->color = eng::Color{0, 0, 0, 1};
      ButtonFontSize = 10;
      break;
    case Action::Coins:
      caption(std::to_string(rewardPrice));
      IconEntry = 0;
      ButtonFontSize = 14;
      break;
    case Action::FREE:
      caption("\tFREE");
      IconEntry = -1;
      ButtonFontSize = 9;
      break;
    case Action::IAP:
      caption(GameInventory::getLocalizedPriceByProductID(productID));
      IconEntry = -1;
      ButtonFontSize = 9;
      break;
    case Action::LogIntoFacebook:
    case Action::InviteFriends:
      caption(actionType == Action::LogIntoFacebook ? "Log in" : "Invite a friend");
      IconEntry = -1;
      ButtonFontSize = 9;
      break;
    case Action::OfferWall:
      caption("Free");
      AnalyticsComponent::OfferWallImpression();
      IconEntry = 0;
      ButtonFontSize = 10;
      break;
    case Action::RewardedVideoDisabled:
      break;
  }
  // Must follow the switch, since ShowIcon reads the IconEntry just chosen.
  if (NagScreenHandler* panel = NagScreenHandler::Current()) panel->ShowIcon(*this);
  // The size is in small units: 14 for a gold price becomes 14 x 4 = 56 on the canvas.
  if (eng::Text* t = ButtonText.get()) t->fontSize = ButtonFontSize * NagScreenHandler::kFontScale;
  if (actionType == Action::RewardedVideo || actionType == Action::InterstitialInsteadOfRewardedVideo) {
    const auto type = static_cast<RewardedVideoType>(rewardPrice);
    // While the video type is not enabled, the row stays visible but shows the time left in place
    // of "Watch". Changing ActionType as well sends a click to the branch that does nothing.
    if (!AdConstraintChecker::instance().IsRewardedVideoEnabled(type)) {
      caption(AdConstraintChecker::instance().GetTimeToNextRewardedVideoAsString());
      if (eng::Button* b = NagButton.get()) b->interactable = false;
      if (eng::Image* image = NagButtinImage.get()) image->enabled(false);
      ActionType = Action::RewardedVideoDisabled;
    }
  }
  if (eng::Text* line = RewardText.get()) {
    switch (creditRewardType) {
      case Reward::Amount:
        // 1 reads "1 Token" and 2 reads "2 Tokens"; a row with 0 or less is hidden by the last
        // step.
        line->text(plat::Format(numberOfGameCredits >= 2 ? "{0} Tokens" : "{0} Token", numberOfGameCredits));
        break;
      case Reward::Revive: line->text("Play On"); break;
      case Reward::Time: line->text("Unlimited Games"); break;
      case Reward::Nothing:
        if (actionType == Action::OfferWall) line->text("Earn Gold");
        break;
    }
  }
  ShowOption(Offered(actionType, creditRewardType, numberOfGameCredits, rewardPrice));
}

void NagScreenButtonHandler::ShowOption(bool show) {
  if (eng::GameObject* option = NagOption.get()) option->SetActive(show);
}

// Keeps the pair that CurrentGrant copies and Complete passes to ReviveGame. Until this is called
// both values are -1.
void NagScreenButtonHandler::SetGlompLockinPositionForRevive(std::int32_t lockX, std::int32_t lockY) {
  lockedInGlompX = lockX;
  lockedInGlompY = lockY;
}

// Switches the enabled state and leaves interactable alone, so unlocking the panel after a video
// does not wake a row that is still waiting out its time.
void NagScreenButtonHandler::Enable(bool enabled) {
  if (eng::Button* b = NagButton.get()) b->enabled(enabled);
  this->enabled(enabled);
}

void NagScreenButtonHandler::OnPointerClick() {
  // Comes before the switch so that a click arriving while the panel is locked for a video starts
  // nothing.
  if (!enabled()) return;
  switch (ActionType) {
    case Action::RewardedVideo:
      if (RewardType == Reward::Revive) {
        AnalyticsComponent::ReviveRewardedVideoClick();
      } else {
        AnalyticsComponent::TokenRewardedVideoClick();
      }
      StartRewardedVideo();
      break;
    case Action::InterstitialInsteadOfRewardedVideo:
      // One interstitial at a time: a second close would pay the row again.
      if (WaitingForInterstitial()) return;
      AnalyticsComponent::TokenInterstitialInsteadOfRewardedVideoClick();
      StartOptInInterstitial();
      break;
    case Action::RewardedVideoDisabled: break;
    case Action::Coins:
      // With 80 gold and a price of 100 the gold shop opens and nothing is spent; a balance equal
      // to the price goes on to SpendGold.
      if (PlayerData::CoinBalance() < Price) {
        if (GameInventory* inventory = GameInventory::Instance()) inventory->ShowCoinShopPanel();
        return;
      }
      // The grant follows only a successful payment: when SpendGold returns false the row pays
      // nothing.
      if (!GameInventory::SpendGold(Price, rewardTypeToItemRecieved(RewardType))) return;
      OnActionComplete(Action::Coins);
      break;
    case Action::FREE:
      // Free tokens reset the token balance before the grant, as both watching paths do; a gold
      // purchase leaves that step out.
      if (RewardType == Reward::Amount) {
        AdConstraintChecker::instance().OnFreeTokensGranted();
        TokenBalance::Reset();
        AnalyticsComponent::OnFreeTokensGrantedEvent();
      }
      OnActionComplete(Action::FREE);
      break;
    case Action::OfferWall: OnActionComplete(Action::OfferWall); break;
    case Action::LogIntoFacebook:
    case Action::InviteFriends:
    case Action::IAP:
      // No shop row is ever set up with these; there is nothing behind them to run.
      plat::LogWarning("token shop: a row without an action was clicked");
      break;
  }
}

// Locks the panel, then hands three callbacks to the watch. The reward step pays, while the closed
// and failed steps unlock the panel, so unlocking does not depend on a reward having come.
void NagScreenButtonHandler::StartRewardedVideo() {
  NagsAndPoems::Instance().DisableNagScreen();
  // The steps carry what the row grants: the rows may be rebuilt before the video ends.
  const Grant grant = CurrentGrant();
  const bool revive = grant.rewardType == Reward::Revive;
  RewardedVideoWatch::Steps steps;
  // Captures values and no row pointer, which is why it calls the static Complete.
  steps.reward = [grant, revive] {
    AdConstraintChecker::instance().OnRewardedVideoOfferShown();
    TokenBalance::Reset();
    if (revive) {
      AnalyticsComponent::OnReviveRewardedVideoAwardedEvent();
    } else {
      AnalyticsComponent::OnTokenRewardedVideoAwardedEvent();
    }
    Complete(grant, Action::RewardedVideo);
  };
  steps.closed = [revive] {
    NagsAndPoems::Instance().EnableNagScreen();
    if (revive) {
      AnalyticsComponent::OnReviveRewardedVideoClosedEvent();
    } else {
      AnalyticsComponent::OnTokenRewardedVideoClosedEvent();
    }
  };
  steps.failed = [] {
    NagsAndPoems::Instance().EnableNagScreen();
    ShowInfo(kFailedToShowVideo);
  };
  RewardedVideoWatch::Start(std::move(steps));
}

// Subscribes and raises the flag before asking for the ad, so that a close reported during the
// call itself would still count. If the ad is not served both are undone, and the row can be
// clicked again.
void NagScreenButtonHandler::StartOptInInterstitial() {
  AdmobManager& ads = AdmobManager::instance();
  interstitialClosed_ = ads.OnAdClosedEvent.Connect([this] { OnInterstitialClosed(); });
  waitingForInterstitial_ = true;
  if (!ads.serveInterstitialFromCampaign(true)) {
    DropSubscriptions();
    ShowInfo(kFailedToShowVideo);
  }
}

void NagScreenButtonHandler::OnInterstitialClosed() {
  if (!WaitingForInterstitial()) return;
  AdConstraintChecker::instance().OnRewardedVideoOfferShown();
  TokenBalance::Reset();
  // The subscription and the flag go before the payout, so that another close event finds nothing
  // left to pay.
  DropSubscriptions();
  AnalyticsComponent::OnTokenInterstitialInsteadOfRewardedVideoClosedEvent();
  // Reported as a rewarded video, so a revive paid here would hand "RewardedVideo" to ReviveGame.
  OnActionComplete(Action::RewardedVideo);
}

void NagScreenButtonHandler::OnActionComplete(NagButtonActionType actionType) { Complete(CurrentGrant(), actionType); }

// Pays first, then hides the panel and clears the tint. Without a GameManager nothing is granted
// or revived, but the panel is still hidden.
void NagScreenButtonHandler::Complete(const Grant& grant, NagButtonActionType actionType) {
  GameManager* gm = GameManager::Instance();
  switch (grant.rewardType) {
    case Reward::Amount:
      if (gm) gm->GrantNagGamesAndHidePanel(grant.credits);
      break;
    case Reward::Revive:
      if (gm) gm->ReviveGame(grant.lockX, grant.lockY, ActionTypeName(actionType));
      break;
    case Reward::Nothing:
      if (actionType == Action::OfferWall) AnalyticsComponent::OfferWallClick("TokenShop");
      break;
    case Reward::Time: break;
  }
  if (NagScreenHandler* panel = NagScreenHandler::Current())
    if (eng::GameObject* container = panel->NagScreenContainer.get()) container->SetActive(false);
  if (gm) gm->TintBackdrop(false);
  // The congratulation window comes last, so that it dims the screen behind it.
  if (grant.rewardType == Reward::Amount && gm) {
    ShowInfo(plat::Format(grant.credits >= 2 ? "Congratulations!\n{0} Tokens have been added."
                                              : "Congratulations!\n{0} Token has been added.",
                          grant.credits));
  }
}

void NagScreenButtonHandler::DropSubscriptions() {
  interstitialClosed_.Disconnect();
  waitingForInterstitial_ = false;
}

// The interstitial callback holds a raw pointer to this row, so the connection must end before the
// row does.
void NagScreenButtonHandler::OnDestroy() { DropSubscriptions(); }
