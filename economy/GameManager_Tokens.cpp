// The controller's token balance: the one grant of game tokens and the menu's token label.
#include <algorithm>
#include <limits>

#include "economy/NagsAndPoems.h"
#include "economy/TokenBalance.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "platform/core/Format.h"

void GameManager::GrantTokens(std::int32_t n) {
  // Added in 64 bits and then clamped, because a 32-bit sum could overflow. A balance of
  // 2147483647 plus 5 gives 2147483652 and is stored as 2147483647. Analytics is sent n as asked
  // for, even when the clamp cut it.
  const std::int64_t sum = std::int64_t{PlayerData::GamesLeftToPlayBeforeBlock()} + n;
  PlayerData::GamesLeftToPlayBeforeBlock(static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
  AnalyticsComponent::EarnVirtualCurrency("token", n);
}

void GameManager::UpdateGamesLeftText() {
  if (eng::Text* label = MenuGamesLeftText.get())
    label->text(plat::ToText(static_cast<std::int64_t>(PlayerData::GamesLeftToPlayBeforeBlock())));
}

// ---- the token shop ----

void GameManager::GrantNagGamesAndHidePanel(std::int32_t n) {
  // The label reads the stored balance, so the grant has to come before the text is refreshed.
  GrantTokens(n);
  UpdateGamesLeftText();
  HideNagScreen();
}

void GameManager::HideNagScreen() { NagsAndPoems::Instance().DismissNagScreen(); }

void GameManager::OnTokenBalanceButtonPressed() {
  TokenBalance::Instance()->OnTokenBalanceButtonPressed();
  NagsAndPoems::Instance().SetNagScreenActive(true, NagsAndPoems::NagScreenTypes::TokenShop);
}

void GameManager::AddListenersToNagScreenDismissButton(std::function<void()> listener) {
  // Earlier listeners are dropped first, so a new one replaces them and does not add to them. An
  // empty function therefore just leaves the button without a listener.
  RemoveListenersFromNagScreenDismissButton();
  if (listener) onNagScreenDismissClickedEvent.Connect(std::move(listener));
}

void GameManager::RemoveListenersFromNagScreenDismissButton() { onNagScreenDismissClickedEvent.Clear(); }

void GameManager::OnNagScreenDismissButtonPressed() { onNagScreenDismissClickedEvent.Invoke(); }
