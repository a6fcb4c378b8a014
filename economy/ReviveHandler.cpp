/*
 * The number of revives already used in a row is the key into a three-entry price table, and
 * looking it up decides whether a further revive is offered, what it costs and whether a video can
 * pay for it. The board, the saved game and the analytics reach the one handler through the hooks
 * filled at the end. Each hook fetches the instance when it runs, so a dropped handler is simply
 * made again with fresh prices and a zero count.
 */
#include "economy/ReviveHandler.h"

#include "board/Save.h"
#include "flow/GameManager.h"
#include "flow/LoadGameManagerScene.h"
#include "flow/TutorialManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"

using GlompSpace::RemoteConfigSettings;

ReviveHandler& ReviveHandler::Instance() {
  if (!instance) {
    instance = std::make_unique<ReviveHandler>();
    instance->init();
  }
  return *instance;
}

void ReviveHandler::setAsNull() { instance.reset(); }

void ReviveHandler::init() {
  const RemoteConfigSettings& r = RemoteConfigSettings::instance();
  priceDict.clear();
  priceDict.emplace(0, RevivePrice(r.Revive1Price(), true));
  priceDict.emplace(1, RevivePrice(r.Revive2Price(), true));
  priceDict.emplace(2, RevivePrice(r.Revive3Price(), false));
}

bool ReviveHandler::HasReviveOffer() const {
  return (PlayerData::ReviveEnabled() && priceDict.count(NumberOfRevivesInARow) > 0) ||
         TutorialManager::Instance().IsInTutorialFlow();
}

// A count past the table gives no video, so after three revives only gold remains as a price.
bool ReviveHandler::HasRewardedVideo() const {
  const auto it = priceDict.find(NumberOfRevivesInARow);
  return it != priceDict.end() && it->second.HasRewardedVideo;
}

std::int32_t ReviveHandler::GoldPrice() const {
  const auto it = priceDict.find(NumberOfRevivesInARow);
  return it != priceDict.end() ? it->second.GoldPrice : 10;
}

// The prices, DiedFromWallDrop and WallDrops keep their values here.
void ReviveHandler::Reset() {
  ReviveOfferIsShowing = false;
  NumberOfRevivesInARow = 0;
  ShowingRewardedVideoOption = false;
  ShowingFreeOption = false;
}

void ShowReviveOfferPanel(int lockx, int locky);

void ReviveHandler::InstallHooks() {
  GameManager::reviveHooks.shouldShow = [] {
    // With NoIaps set, the price table is not consulted and only the tutorial flow brings up the
    // offer.
    if (PlayerData::NoIaps()) return TutorialManager::Instance().IsInTutorialFlow();
    return Instance().HasReviveOffer();
  };
  GameManager::reviveHooks.show = [](int lockx, int locky) { ShowReviveOfferPanel(lockx, locky); };
  GameManager::reviveHooks.reset = [] { Instance().Reset(); };
  Save::hooks.NumberOfRevivesInARow = [] { return static_cast<int>(Instance().NumberOfRevivesInARow); };
  Save::hooks.ReviveOfferIsShowing = [] { return Instance().ReviveOfferIsShowing; };
  Save::hooks.RestoreReviveState = [](int revives, bool showing) {
    ReviveHandler& h = Instance();
    // A negative saved count becomes 0 and finds the first price. A large one is kept: 5 misses
    // the table, so GoldPrice gives 10 and there is no offer outside the tutorial.
    h.NumberOfRevivesInARow = revives < 0 ? 0 : revives;
    h.ReviveOfferIsShowing = showing;
  };
  AnalyticsComponent::Hooks::CurrentReviveState = [] {
    const ReviveHandler& h = Instance();
    AnalyticsComponent::ReviveState s;
    s.goldPrice = h.GoldPrice();
    s.showingRewardedVideoOption = h.ShowingRewardedVideoOption;
    s.showingFreeOption = h.ShowingFreeOption;
    s.numberOfRevivesInARow = h.NumberOfRevivesInARow;
    s.diedFromWallDrop = h.DiedFromWallDrop;
    s.wallDrops = h.WallDrops;
    return s;
  };
  LoadGameManagerScene::hooks.ReviveHandler = [] { setAsNull(); };
}
