#pragma once
// One option row of the token shop's panel (also the revive offer's): a button with its
// caption and icon and a reward line beside it. A click watches a rewarded video, watches an
// interstitial instead, pays gold, or takes a free grant; the row then grants tokens or a
// revive. The rewarded-video flow runs in an object of its own that outlives the row: the
// close of a video may be waited on after the rows were rebuilt.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

class NagScreenButtonHandler : public eng::Component {
 public:
  enum class NagButtonActionType : std::int32_t {
    LogIntoFacebook = 0,
    InviteFriends = 1,
    RewardedVideo = 2,
    InterstitialInsteadOfRewardedVideo = 3,
    RewardedVideoDisabled = 4,
    Coins = 5,
    IAP = 6,
    FREE = 7,
    OfferWall = 8,
  };
  enum class GameCreditRewardType : std::int32_t { Amount = 0, Time = 1, Revive = 2, Nothing = 3 };
  static std::string ActionTypeName(NagButtonActionType type);

  NagButtonActionType ActionType = NagButtonActionType::RewardedVideo;
  eng::Ref<eng::Button> NagButton;
  eng::Ref<eng::Image> NagButtinImage;
  eng::Ref<eng::Text> ButtonText;
  eng::Ref<eng::Text> RewardText;
  eng::Ref<eng::Image> IconImage;
  std::string IAP_ProductID;
  std::int32_t Price = 0;
  std::int32_t NumberOfGameCreditsToGrant = 0;
  GameCreditRewardType RewardType = GameCreditRewardType::Amount;
  eng::Ref<eng::GameObject> NagOption;
  std::int32_t lockedInGlompX = -1, lockedInGlompY = -1;
  // The icon shown on the button: -1 none, else the panel's icon entry.
  int IconEntry = -1;
  // The caption's font size by action type.
  int ButtonFontSize = 10;

  void SetNagButton(NagButtonActionType actionType, GameCreditRewardType creditRewardType,
                    std::int32_t numberOfGameCredits, std::int32_t rewardPrice, const std::string& productID);
  void ShowOption(bool show);
  void SetGlompLockinPositionForRevive(std::int32_t lockX, std::int32_t lockY);
  // The click on the row.
  void OnPointerClick();
  void OnActionComplete(NagButtonActionType actionType);
  static std::string rewardTypeToItemRecieved(GameCreditRewardType type);
  // Rows are enabled and disabled with the panel; a disabled row ignores clicks.
  void Enable(bool enabled);
  // Whether the opt-in interstitial this row asked for is still awaited.
  bool WaitingForInterstitial() const { return waitingForInterstitial_; }
  // Drops the row's subscription to the ad service (the rows are being rebuilt).
  void DropSubscriptions();
  void OnDestroy() override;

  // What a completed row does, kept apart from the row so that a video's reward can be
  // paid after the row is gone.
  struct Grant {
    GameCreditRewardType rewardType = GameCreditRewardType::Amount;
    std::int32_t credits = 0;
    std::int32_t lockX = -1, lockY = -1;
  };
  static void Complete(const Grant& grant, NagButtonActionType actionType);

 private:
  Grant CurrentGrant() const { return {RewardType, NumberOfGameCreditsToGrant, lockedInGlompX, lockedInGlompY}; }
  void StartRewardedVideo();
  void StartOptInInterstitial();
  void OnInterstitialClosed();
  plat::ScopedConnection interstitialClosed_;
  bool waitingForInterstitial_ = false;
};
