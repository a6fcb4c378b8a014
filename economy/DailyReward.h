#pragma once
// The daily streak reward: once per UTC day the popup queue before the menu opens it with
// the days in a row, seven day slots, today's tokens and gold and the time to the next
// reward. The player claims the reward, or first watches a rewarded video that doubles it.
// A shown reward that was not claimed comes back at the queue's next pass.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

class GameManager;

class DailyReward : public eng::Component {
 public:
  static constexpr int kSlotCount = 7;

  eng::Ref<eng::GameObject> DailyRewardPopup;
  eng::Ref<eng::Text> SecondaryTitle, DailyRewardTimer, DailyRewardTokenText, DailyRewardGoldText;
  eng::Ref<eng::GameObject> DailyRewardTokenContainer, DailyRewardGoldContainer;
  std::vector<eng::Ref<eng::Image>> DailyRewardDayBackgroundImageForEachDay;
  std::vector<eng::Ref<eng::Outline>> DailyRewardDayBackgroundOutlineForEachDay;
  std::vector<eng::Ref<eng::Image>> GlompImagesForEachDay;
  std::vector<eng::Ref<eng::Text>> DayTextForEachDay;
  eng::Ref<eng::Button> DailyRewardClaimButton, DailyRewardDoubleBonusButton, DailyRewardClaimIfDoubleAvailableButton;

  std::int32_t NumOfTokensToGrant() const { return numOfTokensToGrant_; }
  void NumOfTokensToGrant(std::int32_t value) { numOfTokensToGrant_ = value; }
  std::int32_t NumOfGoldToGrant() const { return numOfGoldToGrant_; }
  void NumOfGoldToGrant(std::int32_t value) { numOfGoldToGrant_ = value; }

  // The reward table by streak day; days of 6 or more take day 6, a negative day gives 0.
  static std::int32_t tokensGrantedOnActiveDay(std::int32_t day);
  static std::int32_t goldGrantedOnActiveDay(std::int32_t day);
  // The slot pictures' names: past days and today their character, future days the skull.
  static std::string SlotPictureName(int slot, bool future);

  // The popup of the loaded scene, or none.
  static DailyReward* Current() { return current_; }
  void Awake() override { current_ = this; }
  void OnDestroy() override;
  void Update() override;

  void ShowDailyReward();
  void ClaimReward();
  void hideDailyReward();
  void OnDailyRewardWatchRewardedVideoDoubleBonus();
  void updateTimeLeft();
  // The countdown text for a UTC time, to the next UTC midnight.
  static std::string TimeLeftText(std::int64_t utcTicks);
  bool InvokeClickIfClaimOrDoubleBonusButtonShowing();
  bool InvokeClickIfClaimButtonShowing();
  bool IsShowing() const;

  // Places the popup for the orientation.
  void Layout(bool landscape);
  static void Build(GameManager& controller, eng::Transform* canvas);
  // The popup queue's daily-reward step and the keys of the popup mode.
  static void InstallHooks();

 private:
  void WriteAmounts();
  void ShowVideoButtons(bool video);
  std::int32_t numOfTokensToGrant_ = 0, numOfGoldToGrant_ = 0;
  // A double-bonus video is running; another press waits for it.
  bool watching_ = false;
  static inline DailyReward* current_ = nullptr;
};
