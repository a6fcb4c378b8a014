#pragma once
// The rate-us dialog the menu's popup queue shows when due: "enjoying the game?", then either a
// thank-you step with the store page or a sorry step with the feedback mail.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"
#include "platform/engine/Texture.h"

class RateUsMessage : public eng::Component {
 public:
  enum RateUsMsgTypes : std::int32_t { None = 0, ENJOYING_APP = 1, RATE_US = 2, SORRY_TO_HEAR = 3 };

  static constexpr const char* ENJOYING_TITLE = "Enjoying Glomp?";
  static constexpr const char* ENJOYING_DESCRIPTION = "Are you enjoying Glomp?";
  static constexpr const char* RATE_US_TITLE = "Thank you!";
  static constexpr const char* RATE_US_DESCRIPTION =
      "We are glad you are enjoying the game. \rPlease give us 5 stars on the store.";
  static constexpr const char* SORRY_TITLE = "Sorry to hear";
  static constexpr const char* SORRY_DESCRIPTION = "Please let us know what we could do better.";

  eng::Ref<eng::GameObject> rateUsMessagePanel;
  eng::Ref<eng::Text> rateUsMessageTitle, rateUsMessageDescription;
  eng::Ref<eng::Image> rateUsMessageImage;
  std::shared_ptr<eng::Sprite> EnjoyingTheAppSprite, SorryToHearSprite, RateUsSprite;
  eng::Ref<eng::Button> Button1, Button2, ButtonX;
  RateUsMsgTypes RateUsMsgType = None;

  // Due when the active days exceed the threshold and more than the minimum days (with the
  // fraction) passed since the last showing; a last showing in the future is not due.
  static bool IsDue(std::int64_t activeDays, plat::Ticks lastShown, plat::Ticks now, std::int64_t activeDaysBefore,
                    std::int64_t daysBetween);
  static bool ShouldShowRateUsFlow();
  void ShowRateUsFlow();
  void SetHideRateUsAction(std::function<void()> action) { hideRateUsAction = std::move(action); }
  void SetStep(RateUsMsgTypes type);
  bool IsShowing() const;

  void onEnjoyingTheAppYesClicked();
  void onEnjoyingTheAppNoClicked();
  void onRateUsClicked();
  void onSorryToHearSendFeedbackClicked();
  void OnDismissClicked();
  void hiderateUsMessagePanel();

  // Installs the queue's rate-us hooks to the live dialog.
  static void InstallHooks();
  // Before a game started from a link: a dialog still at its first question goes without
  // running its hide action, and that showing does not count (the date before it comes back).
  static void CloseUnansweredBeforeLinkGame();

 private:
  std::function<void()> hideRateUsAction;
};
