// The controller's token balance: the one grant of game tokens and the menu's token label.
#include <algorithm>
#include <limits>

#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "platform/core/Format.h"

void GameManager::GrantTokens(std::int32_t n) {
  const std::int64_t sum = std::int64_t{PlayerData::GamesLeftToPlayBeforeBlock()} + n;
  PlayerData::GamesLeftToPlayBeforeBlock(static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
  AnalyticsComponent::EarnVirtualCurrency("token", n);
}

void GameManager::UpdateGamesLeftText() {
  if (eng::Text* label = MenuGamesLeftText.get())
    label->text(plat::ToText(static_cast<std::int64_t>(PlayerData::GamesLeftToPlayBeforeBlock())));
}
