// The inventory's core: the gold and goodie balances with their change events, bundles,
// the counters and gold labels, and the goodie bar with which goodies are used in play.
#include "economy/GameInventory.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "board/GameBoardUIElementCanvas.h"
#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "platform/core/Format.h"
#include "platform/engine/RectTransform.h"

namespace {

// Balances are added in 64 bits and kept within what the store holds.
int Saturate(std::int64_t v) {
  // Example: a stored 2147483647 plus 1 is 2147483648 in 64 bits and comes back as 2147483647,
  // where 32-bit addition would overflow. Callers must widen one operand before adding, since a
  // sum that overflowed earlier can't be repaired here.
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
}

// Tested before a kind is used as an index into GlompCount; a kind outside the range is not
// counted there.
bool IsBoardKind(GlompType kind) { return kind >= 0 && kind < GameBoard::kBoardKinds; }

// An enum can carry a number that names no enumerator, so useGoodie checks the raw value before it
// touches a balance or the gun.
bool IsGoodie(GoodieType goodie) {
  const auto g = static_cast<std::int32_t>(goodie);
  return g >= 0 && g <= 3;
}

}  // namespace

const std::array<std::string, 7> GameInventory::VIRTUAL_ITEMS = {
    VIRTUAL_CURRENCY_TOKEN, VIRTUAL_CURRENCY_GOLD,   VIRTUAL_ITEM_REVIVE,  VIRTUAL_ITEM_MULLIGAN,
    VIRTUAL_ITEM_STONE,     VIRTUAL_ITEM_ROWBUILDER, VIRTUAL_ITEM_WILDCARD};

const std::map<std::string, GoodieType> GameInventory::DictVirtualItemToGoodie = {
    {VIRTUAL_ITEM_MULLIGAN, GoodieType::Mulligan},
    {VIRTUAL_ITEM_STONE, GoodieType::Stone},
    {VIRTUAL_ITEM_WILDCARD, GoodieType::WildCard},
    {VIRTUAL_ITEM_ROWBUILDER, GoodieType::RowBuilder}};

GameInventory::GameInventory()
    : DISPLAY_NAME_GOODIES_ARRAY{DISPLAY_NAME_MULLIGAN, DISPLAY_NAME_STONE, DISPLAY_NAME_WILDCARD,
                                 DISPLAY_NAME_ROWBUILDER} {
  // The inventory constructed last becomes the current one, even while an older one still exists.
  instance_ = this;
}

GameInventory::~GameInventory() {
  // Clears the pointer only if it is still this object's, so that the late end of an old inventory
  // can't unregister its successor.
  if (instance_ == this) instance_ = nullptr;
}

GameInventory* GameInventory::Instance() {
  // A component already marked destroyed counts as none, even while its memory is still there.
  return instance_ && !instance_->destroyed() ? instance_ : nullptr;
}

void GameInventory::Start() {
  if (!IsInitialized()) InitializePurchasing();
  goldEvent_ = onCurrencyBalanceChangedEvent.Connect([](int balance) { UpdateCoinBalanceLabels(balance); });
  // This handler captures the component, so the connection must not outlive it; OnDestroy
  // disconnects it.
  goodsEvent_ = onGoodsBalanceChangedEvent.Connect([this](GoodieType goodie, int balance) {
    onGoodBalanceChanged(goodie, balance);
  });
  // The events announce changes only, so the counters take their first values straight from the
  // stored balances.
  updateAllCounters();
}

void GameInventory::OnDestroy() {
  goldEvent_.Disconnect();
  goodsEvent_.Disconnect();
  plat::GetPurchases().Disconnect(this);
  if (instance_ == this) instance_ = nullptr;
}

// ---- balances ----

bool GameInventory::giveCurrency(int amount) {
  if (amount < 0) return false;
  // The sum is floored at zero: a stored -5 plus 3 gives 0, while -5 plus 10 gives 5.
  const int balance = std::max(0, Saturate(std::int64_t{PlayerData::CoinBalance()} + amount));
  // The balance is stored before it is announced, so a handler that reads PlayerData sees the same
  // value it is passed. The other balance changes keep this order too.
  PlayerData::CoinBalance(balance);
  onCurrencyBalanceChangedEvent.Invoke(balance);
  AnalyticsComponent::EarnVirtualCurrency(VIRTUAL_CURRENCY_GOLD, amount);
  return true;
}

// Takes the gold there is, up to the amount, and returns whether it covered the whole amount. With
// 30 in store and 50 wanted, 30 are spent, the balance becomes 0 and the result is false; a caller
// that wants all or nothing must compare the balance first.
bool GameInventory::SpendGold(int amount, const std::string& itemName) {
  // Only the size of the amount counts, so -20 spends 20. Widening first keeps the absolute value
  // defined even for the smallest int.
  const std::int64_t wanted = std::llabs(std::int64_t{amount});
  // A balance stored below zero holds nothing to spend.
  const std::int64_t before = std::max(0, PlayerData::CoinBalance());
  const std::int64_t spent = std::min(wanted, before);
  const int balance = static_cast<int>(before - spent);
  PlayerData::CoinBalance(balance);
  onCurrencyBalanceChangedEvent.Invoke(balance);
  AnalyticsComponent::SpendVirtualCurrency(itemName, VIRTUAL_CURRENCY_GOLD, spent);
  return before >= wanted;
}

int GameInventory::currencyBalance() { return PlayerData::CoinBalance(); }

bool GameInventory::give(GoodieType goodie, int count) {
  AnalyticsComponent::EarnGoodie(GoodieTypeName(static_cast<std::int32_t>(goodie)), count);
  const int balance = Saturate(std::int64_t{getGoodieBalanceFromPlayerData(goodie)} + count);
  updateGoodiesInPlayerData(goodie, balance);
  onGoodsBalanceChangedEvent.Invoke(goodie, balance);
  return true;
}

void GameInventory::take(GoodieType goodie, int count) {
  AnalyticsComponent::UseGoodie(GoodieTypeName(static_cast<std::int32_t>(goodie)), count);
  // Taking more than there is leaves zero, never a negative count.
  const int balance = std::max(0, Saturate(std::int64_t{getGoodieBalanceFromPlayerData(goodie)} - count));
  updateGoodiesInPlayerData(goodie, balance);
  onGoodsBalanceChangedEvent.Invoke(goodie, balance);
}

int GameInventory::productBalance(GoodieType goodie) { return getGoodieBalanceFromPlayerData(goodie); }

int GameInventory::getGoodieBalanceFromPlayerData(GoodieType goodie) {
  switch (goodie) {
    case GoodieType::Mulligan: return PlayerData::Mulligan();
    case GoodieType::Stone: return PlayerData::StoneBalance();
    case GoodieType::WildCard: return PlayerData::WildcardBalance();
    case GoodieType::RowBuilder: return PlayerData::RowBuilderBalance();
  }
  return 0;
}

void GameInventory::updateGoodiesInPlayerData(GoodieType goodie, int count) {
  switch (goodie) {
    case GoodieType::Mulligan: PlayerData::Mulligan(count); break;
    case GoodieType::Stone: PlayerData::StoneBalance(count); break;
    case GoodieType::WildCard: PlayerData::WildcardBalance(count); break;
    case GoodieType::RowBuilder: PlayerData::RowBuilderBalance(count); break;
  }
}

bool GameInventory::StringToGoodieType(const std::string& key, GoodieType& goodie) {
  auto it = DictVirtualItemToGoodie.find(key);
  // An unknown key still sets the output, to Mulligan, so the caller must look at the returned
  // flag before using it.
  goodie = it == DictVirtualItemToGoodie.end() ? GoodieType::Mulligan : it->second;
  return it != DictVirtualItemToGoodie.end();
}

// Grants the contents one key at a time through the ordinary grant calls, so each gold or goodie
// amount is stored and announced like a single grant. Absent keys and amounts of zero or less are
// skipped.
void GameInventory::GiveGoldShopPack(const GoldShopPack& pack) {
  static const char* const kOrder[] = {VIRTUAL_CURRENCY_GOLD, VIRTUAL_CURRENCY_TOKEN, VIRTUAL_ITEM_MULLIGAN,
                                       VIRTUAL_ITEM_STONE,    VIRTUAL_ITEM_ROWBUILDER, VIRTUAL_ITEM_WILDCARD};
  for (const char* key : kOrder) {
    auto it = pack.Amounts.find(key);
    if (it == pack.Amounts.end() || it->second <= 0) continue;
    const int amount = it->second;
    // Wrapping the constant in a string compares the text; two plain character pointers would be
    // compared by address.
    if (key == std::string(VIRTUAL_CURRENCY_GOLD)) {
      giveCurrency(amount);
    } else if (key == std::string(VIRTUAL_CURRENCY_TOKEN)) {
      GameManager::GrantTokens(amount);
    } else {
      // The lookup can't throw here: the four keys of the list that are not currencies are all in
      // the map.
      give(DictVirtualItemToGoodie.at(key), amount);
    }
  }
}

// ---- labels and counters ----

void GameInventory::UpdateCoinBalanceLabels(int balance) {
  if (GameManager::Instance() == nullptr) return;
  GameInventory* inventory = Instance();
  if (!inventory) return;
  const std::string text = plat::ToText(static_cast<std::int64_t>(balance));
  if (eng::Text* label = inventory->CoinShopBalanceText.get()) label->text(text);
  if (eng::Text* label = inventory->MenuCoinShopBalanceText.get()) label->text(text);
}

void GameInventory::UpdateCoinBalanceLabels() { UpdateCoinBalanceLabels(PlayerData::CoinBalance()); }

void GameInventory::updateAllCounters() {
  updateWildcardCount(PlayerData::WildcardBalance());
  updateStoneCount(PlayerData::StoneBalance());
  updateMulliganCount(PlayerData::Mulligan());
  updateRowBuilderCount(PlayerData::RowBuilderBalance());
}

void GameInventory::updateWildcardCount(int count) { updateGoodieCount(WildcardCountLabel.get(), count); }
void GameInventory::updateStoneCount(int count) { updateGoodieCount(StoneCountLabel.get(), count); }
void GameInventory::updateRowBuilderCount(int count) { updateGoodieCount(RowBuilderCountLabel.get(), count); }
void GameInventory::updateMulliganCount(int count) { updateGoodieCount(MulliganCountLabel.get(), count); }

void GameInventory::updateGoodieCount(eng::Text* label, int count) {
  if (!label) return;
  // Zero shows as a plus sign, while 3 shows as "3"; pressing a goodie with none left opens its
  // shop.
  label->text(count == 0 ? "+" : plat::ToText(static_cast<std::int64_t>(count)));
}

void GameInventory::onGoodBalanceChanged(GoodieType goodie, int balance) {
  switch (goodie) {
    case GoodieType::Mulligan: updateMulliganCount(balance); break;
    case GoodieType::Stone: updateStoneCount(balance); break;
    case GoodieType::WildCard: updateWildcardCount(balance); break;
    case GoodieType::RowBuilder: updateRowBuilderCount(balance); break;
  }
}

// ---- goodie use ----

void GameInventory::useGoodie(GoodieType goodie) {
  // Recorded before the checks, so presses that are then refused are counted as well.
  AnalyticsComponent::UseGoodieClicked(GoodieTypeName(static_cast<std::int32_t>(goodie)));
  GameManager* gm = GameManager::Instance();
  if (!gm || !IsGoodie(goodie) || !gm->GlompInGunReadyToBeFiredAndNotDead()) return;
  AudioClipExtension::Play2D(AudioManager::Instance()->SOUND_CLICK);
  // A second press on the loaded goodie unloads it: the flag is cleared, the one taken at loading
  // is given back and the earlier glomp returns to the gun.
  if (goodie != GoodieType::Mulligan && activeGoodies[goodie]) {
    activeGoodies[goodie] = false;
    give(goodie, 1);
    restoreLastGlompInGun();
    return;
  }
  // A balance stored below zero is as empty as none: it never buys a free goodie.
  if (productBalance(goodie) <= 0) {
    SetupGoodieShop(goodie);
    return;
  }
  // Another loaded goodie is refunded and the gun restored before the new one goes in; otherwise
  // the special glomp would be remembered as the one to restore. With a stone loaded and 2 left,
  // pressing a wildcard brings stones back to 3, then loads and takes one wildcard. This comes
  // after the balance check, so opening the shop leaves the loaded goodie alone.
  if (deactivateAllGoodies(true)) restoreLastGlompInGun();
  switch (goodie) {
    case GoodieType::Mulligan:
      // The mulligan never becomes active and returns before the take below, so nothing is
      // deducted in this method.
      gm->RunMulliganOrShowProperMsg();
      return;
    case GoodieType::Stone: loadGunWithSpecialGlomp(GLOMP_STONE); break;
    case GoodieType::WildCard: loadGunWithSpecialGlomp(GLOMP_WILDCARD); break;
    case GoodieType::RowBuilder: loadGunWithSpecialGlomp(GLOMP_ROWBUILDER); break;
  }
  activeGoodies[goodie] = true;
  take(goodie, 1);
}

void GameInventory::LoadStone() { useGoodie(GoodieType::Stone); }
void GameInventory::LoadWildCard() { useGoodie(GoodieType::WildCard); }
void GameInventory::LoadRowBuilder() { useGoodie(GoodieType::RowBuilder); }

void GameInventory::UseMulligan() {
  useGoodie(GoodieType::Mulligan);
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // Runs whatever came of the press, including when it was refused or opened the shop.
  gm->ShowAllPauseObjects(false);
  if (gm->Mode == MODE_PAUSE) gm->ResumePausedGame();
}

// Clears the flags of the loaded goodies and, if asked, gives one of each back. The result is true
// only when something was refunded; the gun itself is not touched, so the caller must then restore
// it.
bool GameInventory::deactivateAllGoodies(bool restoreBalance) {
  bool restored = false;
  for (GoodieType goodie : {GoodieType::RowBuilder, GoodieType::Stone, GoodieType::WildCard}) {
    // Looking up with find avoids adding entries for goodies that were never used.
    auto it = activeGoodies.find(goodie);
    if (it == activeGoodies.end() || !it->second) continue;
    it->second = false;
    if (restoreBalance) {
      give(goodie, 1);
      restored = true;
    }
  }
  return restored;
}

void GameInventory::loadGunWithSpecialGlomp(GlompType kind) {
  AnalyticsComponent::LoadGunWithSpecialGlomp(GlompTypeName(kind));
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // The replaced kind is remembered for a later restore, and its count drops because it leaves the
  // gun.
  lastGlompTypeInGun = gm->CurrentGlomp.type;
  if (IsBoardKind(lastGlompTypeInGun)) gm->GlompCount[lastGlompTypeInGun] -= 1;
  gm->CurrentGlomp.type = kind;
  const AudioManager::Clip& stoneSound = AudioManager::Instance()->SOUND_STONESOUND;
  // The loop is stopped first and restarted only if a stone is in either of the two places, so a
  // swap neither doubles the sound nor leaves it running.
  AudioClipExtension::StopLoop(stoneSound);
  if (gm->CurrentGlomp.type == GLOMP_STONE || gm->VatorGlomp.type == GLOMP_STONE)
    AudioClipExtension::PlayLoop(stoneSound, -1, false);
}

void GameInventory::restoreLastGlompInGun() {
  GameManager* gm = GameManager::Instance();
  // Gives back the count that loading took away, before the gun is refilled.
  if (gm && IsBoardKind(lastGlompTypeInGun)) gm->GlompCount[lastGlompTypeInGun] += 1;
  // The kind is passed by value, so it survives the callee overwriting lastGlompTypeInGun with the
  // special glomp being removed.
  loadGunWithSpecialGlomp(lastGlompTypeInGun);
}

// ---- goodie bar ----

void GameInventory::ShowGoodieBarButtons(bool show) {
  AnalyticsComponent::ShowGoodieBarButtons(show);
  GoodieBarButtonsShowing = show;
  if (eng::GameObject* arrow = ExpandButtonIcon.get()) {
    // In landscape the bar starts left of the field's frame, beside the level name on the
    // gun platform: the expand button keeps to the room left of the name (a slot at most).
    if (eng::Transform* button = arrow->transform()->parent())
      if (eng::RectTransform* rt = button->gameObject()->rectTransform()) {
        const float slot = 1.0f / 7;
        const float lead = GameBoardUIElementCanvas::Instance().gameButtonLead;
        // The right anchor stays between about 0.036 and 0.143 of the parent's width: a lead of 0
        // gives 0.036, 0.08 stays as it is and 0.3 is cut to 0.143.
        rt->anchorMax({std::clamp(lead, slot * 0.25f, slot), rt->anchorMax().y});
      }
    // The turned caption stands in a centred square of its button: a wide button's box
    // stood on end would reach past the bar (and the window's edge below it).
    if (eng::RectTransform* rt = arrow->rectTransform()) {
      const eng::Vector2 room = rt->ParentSize();
      // The shorter side decides: a button of 120 by 40 gets a square of 40, which fits at either
      // quarter turn.
      const float side = std::max(0.0f, std::min(room.x, room.y));
      rt->anchorMin({0.5f, 0.5f});
      rt->anchorMax({0.5f, 0.5f});
      rt->anchoredPosition({0, 0});
      rt->sizeDelta({side, side});
    }
    eng::Vector3 e = arrow->transform()->localEulerAngles();
    e.z = show ? -90.0f : 90.0f;
    arrow->transform()->localEulerAngles(e);
  }
  GameManager* gm = GameManager::Instance();
  const bool tutorial = gm && gm->TutorialFlowRunning();
  GameBoardUIElementCanvas& canvas = GameBoardUIElementCanvas::Instance();
  // During the tutorial the goodie buttons stay hidden even when the bar is opened, while the
  // pause button still follows the bar.
  canvas.ShowGoodieButtons(show && !tutorial);
  canvas.ShowPauseButton(show);
}

void GameInventory::OnExpandGameButtonsPressed() {
  AudioClipExtension::Play2D(AudioManager::Instance()->SOUND_CLICK);
  ShowGoodieBarButtons(!GoodieBarButtonsShowing);
}
