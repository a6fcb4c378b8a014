#pragma once
// The merchandise slider of the main menu: a horizontal strip of pictures of items from an
// outside web shop (each opens its shop page) and text tiles that open the shop's front page,
// built from the remote list "StoreItems" once every picture download has ended with at
// least one picture; its background cycles slowly through the hues.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"
#include "platform/engine/Texture.h"

struct storeItem {
  std::string order, imageURL, itemURL, itemName;
  std::int32_t cacheDateID = 0;
  // Filled at run time.
  std::shared_ptr<eng::Sprite> itemSprite;
  bool DoneLoading = false;
};

struct storeItemsArray {
  std::vector<storeItem> ItemAttributesArray;
  // The list in a JSON text; none for a text that is no such record. Members of the wrong
  // type are left at their defaults; the list is capped at kMaxItems entries.
  static std::optional<storeItemsArray> FromJson(const std::string& text);
  static constexpr std::size_t kMaxItems = 50;
};

// One tile: a picture, or a text in its place, and the page it opens.
class StoreAdEntry : public eng::Component {
 public:
  eng::Ref<eng::Image> StoreItemImage;
  eng::Ref<eng::Text> TextInsteadOfImage;
  std::string itemStoreUrl, itemName;

  void SetupElement(std::shared_ptr<eng::Sprite> picture, const std::string& address, const std::string& text,
                    const std::string& name);
  void OnClick();
};

class StoreAdSlider : public eng::Component {
 public:
  static constexpr const char* NAME = "StoreAdSlider";
  // The largest merchandise picture accepted, on a side.
  static constexpr int kMaxPictureSide = 1024;

  eng::Ref<eng::Image> BgImage;
  float colorChangeSpeed = 0.1f;
  std::string fileDirectory = "merchandiseImages";
  bool itemsReady = false;
  std::optional<storeItemsArray> storeItems;
  std::vector<eng::Ref<StoreAdEntry>> storeAdEntries;
  eng::Ref<eng::GameObject> StoreAdSliderGrid, Container;

  bool MerchListSetup() const { return merchListSetup_; }

  void Update() override;

  void populateItemAttributesArray();
  void fetchImages();
  void cleanupCacheDirectory();
  void AddItemImageToSpriteArray(const storeItem& item, int index);
  eng::Routine loadItemImageToSpriteArray(std::string url, int index, double hoursUntilRefresh,
                                          std::int32_t dateIdToRefresh);
  void setupMerchList();
  void ClearStoreItemEntriesGUI();
  void AddStoreItem(const std::string& address, std::shared_ptr<eng::Sprite> picture, const std::string& text,
                    const std::string& name);
  void ShowStore(bool show);
  // The background's hue at a time: from 0 to 1 and back, once every 2 / speed seconds; and
  // its colour at full saturation and value.
  static float HueAt(double seconds, float speed);
  static eng::Color ColorOfHue(float hue);
  // Places the strip for the current orientation: along the bottom of the menu.
  void Layout();

  // The scene's slider, made on first use (hidden) in the menu's banner slot, or on a canvas
  // of its own in a scene without the menu.
  static StoreAdSlider* Instance();
  static StoreAdSlider* Live();
  static void InstallHooks();

 private:
  // A picture finished (with or without a picture); builds the tiles once every one has.
  void ItemDone(int index, std::shared_ptr<eng::Sprite> picture);
  bool merchListSetup_ = false;
  bool shown_ = false;
  // The strip lives in the menu's banner slot rather than on a canvas of its own.
  bool inMenuSlot_ = false;
  // Bumped by each new list, so that the downloads of an older list change nothing.
  std::uint64_t generation_ = 0;
};
