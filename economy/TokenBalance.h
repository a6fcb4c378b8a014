#pragma once
// The tooltip on the menu's token-balance button: shown while a free-token offer is there
// to take (once shown it stays until pressed), hidden after the player pressed the button
// while it showed, until the next video, interstitial or free grant pays out.
#include "foundation/SingletonComponent.h"
#include "platform/engine/Text.h"

class GameManager;

class TokenBalance : public SingletonComponent<TokenBalance> {
 public:
  eng::Ref<eng::GameObject> TokenBalanceToolTip;
  eng::Ref<eng::Text> ToolTipText;
  bool tooltipClicked = false;
  bool tooltipShowing = false;

  bool shouldShowTooltip() const;
  void Update() override { ShowToolTip(shouldShowTooltip()); }
  void ShowToolTip(bool show);
  void OnTokenBalanceButtonPressed();
  // Arms the tooltip again (on the live instance, when there is one).
  static void Reset();

  // Makes the menu's token-balance button open the token shop and puts the tooltip on it.
  static void WireBalanceButton(GameManager& controller);
};
