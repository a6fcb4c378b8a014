#pragma once
// The revive offer's state for the current game and its price table, read from the remote
// settings once, when the handler is made; a restart drops it so new prices take effect.
#include <cstdint>
#include <map>
#include <memory>

struct RevivePrice {
  RevivePrice(std::int32_t goldPrice, bool hasRewardedVideo) : GoldPrice(goldPrice), HasRewardedVideo(hasRewardedVideo) {}
  std::int32_t GoldPrice;
  bool HasRewardedVideo;
};

class ReviveHandler {
 public:
  static ReviveHandler& Instance();
  static void setAsNull();

  bool ReviveOfferIsShowing = false;
  std::int32_t NumberOfRevivesInARow = 0;
  bool ShowingRewardedVideoOption = false;
  bool ShowingFreeOption = false;
  bool DiedFromWallDrop = false;
  std::int32_t WallDrops = 0;
  std::map<std::int32_t, RevivePrice> priceDict;

  // Revives on and a price for the next one, or the first-game tutorial (always free there).
  bool HasReviveOffer() const;
  bool HasRewardedVideo() const;
  // The next revive's gold price; 10 once the table is exhausted.
  std::int32_t GoldPrice() const;
  void Reset();

  // Fills the board's revive hooks, the saved game's revive state and the analytics state.
  static void InstallHooks();

 private:
  void init();
  static inline std::unique_ptr<ReviveHandler> instance;
};
