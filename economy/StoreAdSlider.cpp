/*
 * Turns a remote JSON list into a scrolling strip of clickable tiles. Reading a list starts one
 * download routine per item, each routine reports its end to ItemDone, and the last report builds
 * the tiles, lays them out and shows the strip. A generation number ties each routine to the list
 * it was started for. The strip sits either in the menu's slot, whose visibility the controller
 * governs, or on its own canvas, which Update shows and hides; inMenuSlot_ selects between the two
 * throughout.
 */
#include "economy/StoreAdSlider.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "flow/ScreenLayout.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/DownloadedPictures.h"
#include "foundation/GlompUtilities.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/Download.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/engine/Application.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Mask.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

using GlompSpace::RemoteConfigSettings;

namespace {

// A missing member and one of another type both give an empty text, so a malformed entry never
// throws here.
std::string TextMember(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Hosts of the names reserved for examples and for what can never exist: no download there
// can succeed, so none is started (and the deployment's placeholder list costs no lookup).
bool ReservedHost(const std::string& url) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  std::string host = url.substr(scheme + 3);
  // The path is cut off first, so that an @ or a colon inside it is not taken for part of the
  // host. The user part, port, trailing dots and capitals go next: Shop.Example.:443 is reduced to
  // shop.example.
  host = host.substr(0, host.find_first_of("/?#"));
  if (const auto at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
  if (!host.empty() && host[0] == '[') return false;  // an address, not a name
  host = host.substr(0, host.find(':'));
  while (!host.empty() && host.back() == '.') host.pop_back();
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string tld : {"example", "invalid"}) {
    if (host == tld) return true;
    // The dot is part of the comparison, so shop.example matches and myexample does not. The
    // length test comes first because the unsigned subtraction would wrap for a shorter host.
    if (host.size() > tld.size() && host.compare(host.size() - tld.size() - 1, tld.size() + 1, "." + tld) == 0)
      return true;
  }
  return false;
}

eng::Color HueColor(float h) {
  // Full saturation and value.
  const float x = h * 6.0f;
  // A hue of 0.25 gives x = 1.5, so sector 1 and f = 0.5, which is {0.5, 1, 0}. A hue of 1 gives x
  // = 6, which the remainder brings back to sector 0, the same red as hue 0.
  const int sector = static_cast<int>(std::floor(x)) % 6;
  const float f = x - std::floor(x);
  switch (sector < 0 ? 0 : sector) {
    case 0: return {1, f, 0, 1};
    case 1: return {1 - f, 1, 0, 1};
    case 2: return {0, 1, f, 1};
    case 3: return {0, 1 - f, 1, 1};
    case 4: return {f, 0, 1, 1};
    default: return {1, 0, 1 - f, 1};
  }
}

eng::Ref<StoreAdSlider>& LiveSlot() {
  static eng::Ref<StoreAdSlider> live;
  return live;
}

// With a zero sizeDelta the rectangle is exactly the part of the parent between the two anchors,
// and it follows the parent's size.
eng::GameObject* Area(const std::string& name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max) {
  eng::GameObject* object = eng::GameObject::CreateUI(name, parent);
  object->rectTransform()->anchorMin(min);
  object->rectTransform()->anchorMax(max);
  object->rectTransform()->sizeDelta({0, 0});
  return object;
}

// The strip's window onto its tiles: shaded, and tiles scrolled out of it are not drawn
// outside it.
eng::GameObject* StripViewport(eng::Transform* parent, eng::Vector2 min, eng::Vector2 max) {
  eng::GameObject* viewport = Area("StoreAdSliderViewport", parent, min, max);
  viewport->AddComponent<eng::Image>()->color = eng::Color{0, 0, 0, 0.15f};
  viewport->AddComponent<eng::Mask>();
  return viewport;
}

// The tiles' grid that scrolls sideways in the viewport, and the slider's hold on its parts.
void HoldStrip(StoreAdSlider* slider, eng::GameObject* container, eng::Image* background, eng::GameObject* viewport) {
  eng::GameObject* grid = eng::GameObject::CreateUI("StoreAdSliderGrid", viewport->transform());
  auto* scroll = viewport->AddComponent<eng::ScrollRect>();
  scroll->content = grid->rectTransform();
  scroll->vertical = false;
  slider->BgImage = background;
  slider->Container = container;
  slider->StoreAdSliderGrid = grid;
  // Set after the slider's parts, so that Live never hands out a slider without its grid and
  // container.
  LiveSlot() = slider;
}

}  // namespace

std::optional<storeItemsArray> storeItemsArray::FromJson(const std::string& text) {
  // Exceptions are turned off for the parse; a broken text comes back as a discarded value and is
  // refused below.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  const auto list = j.find("ItemAttributesArray");
  if (list == j.end() || !list->is_array()) return std::nullopt;
  storeItemsArray out;
  for (const auto& entry : *list) {
    if (out.ItemAttributesArray.size() >= kMaxItems) break;
    storeItem item;
    // An entry that is not an object still takes its place in the list, as an item with empty
    // texts and date 0.
    if (entry.is_object()) {
      item.order = TextMember(entry, "order");
      item.imageURL = TextMember(entry, "imageURL");
      item.itemURL = TextMember(entry, "itemURL");
      item.itemName = TextMember(entry, "itemName");
      if (const auto d = entry.find("cacheDateID"); d != entry.end() && d->is_number_integer()) {
        const auto v = d->get<std::int64_t>();
        // The number is read wide and checked before narrowing: 3000000000 does not fit and leaves
        // the default 0 instead of a wrapped value.
        if (v >= INT32_MIN && v <= INT32_MAX) item.cacheDateID = static_cast<std::int32_t>(v);
      }
    }
    out.ItemAttributesArray.push_back(std::move(item));
  }
  return out;
}

// ---- one tile ----

void StoreAdEntry::SetupElement(std::shared_ptr<eng::Sprite> picture, const std::string& address,
                                const std::string& text, const std::string& name) {
  // Text wins over the picture: when both are given, only the label is active.
  const bool showText = !text.empty();
  if (eng::Image* image = StoreItemImage.get()) {
    image->sprite = std::move(picture);
    image->gameObject()->SetActive(!showText);
  }
  if (eng::Text* label = TextInsteadOfImage.get()) {
    label->text(text);
    label->gameObject()->SetActive(showText);
  }
  // An item without a page of its own opens the shop's front page.
  itemStoreUrl = address.empty() ? RemoteConfigSettings::instance().GlompGearUrl() : address;
  itemName = name;
}

void StoreAdEntry::OnClick() {
  AnalyticsComponent::GlompGearClick(itemName);
  if (AudioManager* audio = AudioManager::Instance()) AudioClipExtension::Play2D(audio->SOUND_CLICK);
  // The address is copied and then passed by value into the coroutine, so the page still opens if
  // this tile is destroyed during the five frames. The lambda captures nothing because its closure
  // ends with OnClick while the routine is still running.
  const std::string url = itemStoreUrl;
  auto openLater = [](std::string address) -> eng::Routine {
    for (int i = 0; i < 5; ++i) co_await eng::WaitForNextFrame{};
    eng::Application::OpenURL(address);
  };
  GameManager* gm = GameManager::Live();
  // The controller is preferred as the routine's owner because tiles can be destroyed when the
  // strip is cleared.
  eng::Component* owner = gm != nullptr ? static_cast<eng::Component*>(gm) : this;
  owner->StartCoroutine(openLater(url));
}

// ---- the slider ----

StoreAdSlider* StoreAdSlider::Live() { return LiveSlot().get(); }

// Returns the live slider if there is one, so repeated calls build nothing. Otherwise the menu's
// slot is preferred, and a separate overlay canvas is the fallback.
StoreAdSlider* StoreAdSlider::Instance() {
  if (StoreAdSlider* live = Live()) return live;
  GameManager* gm = GameManager::Live();
  if (eng::GameObject* slot = gm != nullptr ? gm->StoreAdSliderContainer.get() : nullptr) {
    // The menu's banner slot: the strip fills it, under the slot's banners; the menu shows,
    // hides and places the slot.
    auto* slider = eng::GameObject::Create(NAME)->AddComponent<StoreAdSlider>();
    eng::GameObject* viewport = StripViewport(slot->transform(), {0.01f, 0.08f}, {0.99f, 0.92f});
    viewport->transform()->SetAsFirstSibling();
    eng::GameObject* background = Area("StoreAdSliderBackground", slot->transform(), {0, 0}, {1, 1});
    auto* bg = background->AddComponent<eng::Image>();
    bg->color = HueColor(0);
    // Done after the viewport was moved to the front of the list, so the background ends up first:
    // it is drawn beneath the viewport, and both beneath the slot's banners.
    background->transform()->SetAsFirstSibling();
    HoldStrip(slider, slot, bg, viewport);
    // Must be set before Layout, which would otherwise re-anchor the container, here the menu's
    // own slot.
    slider->inMenuSlot_ = true;
    slider->Layout();
    return slider;
  }
  eng::GameObject* root = eng::GameObject::CreateUI(NAME);
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = 5;
  auto* scaler = root->AddComponent<eng::CanvasScaler>();
  scaler->uiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->referenceResolution({1080, 1920});
  scaler->matchWidthOrHeight(0.5f);
  // Without the menu's slot (a scene without the menu) the strip has a canvas of its own.
  auto* slider = root->AddComponent<StoreAdSlider>();
  eng::GameObject* container = Area("StoreAdSliderContainer", root->transform(), {0, 0}, {1, 0.12f});
  auto* bg = container->AddComponent<eng::Image>();
  bg->color = HueColor(0);
  eng::GameObject* viewport = StripViewport(container->transform(), {0.02f, 0.08f}, {0.98f, 0.92f});
  HoldStrip(slider, container, bg, viewport);
  // The strip stays hidden until setupMerchList has tiles to show.
  container->SetActive(false);
  slider->Layout();
  // The strip follows each re-layout of the screens while the slider lives.
  if (gm != nullptr)
    gm->screenLayout.Add("StoreAdSlider", root, [](const LayoutFrame&) {
      // The slider is looked up at each call rather than captured, so a re-layout after it has
      // gone does nothing.
      if (StoreAdSlider* live = Live()) live->Layout();
    });
  return slider;
}

// Safe to call again at any time, since each value is set outright from the orientation and the
// number of tiles. It does nothing until the container and grid exist.
void StoreAdSlider::Layout() {
  eng::GameObject* container = Container.get();
  eng::GameObject* grid = StoreAdSliderGrid.get();
  if (container == nullptr || grid == nullptr) return;
  // In the menu's slot the strip shows only in portrait, where the menu places the slot.
  const bool portrait = inMenuSlot_ || !LayoutFrame::Current().landscape;
  if (!inMenuSlot_) {
    // Its canvas is drawn for the turned design canvas in landscape, as the menu's is.
    if (eng::CanvasScaler* scaler = gameObject()->GetComponent<eng::CanvasScaler>())
      scaler->referenceResolution(portrait ? eng::Vector2{ScreenLayout::kDesignWidth, ScreenLayout::kDesignHeight}
                                           : eng::Vector2{ScreenLayout::kDesignHeight, ScreenLayout::kDesignWidth});
    // A strip along the bottom: taller in portrait, narrower in landscape beside the board sign.
    container->rectTransform()->anchorMin(portrait ? eng::Vector2{0, 0} : eng::Vector2{0.2f, 0});
    // On a canvas 1920 units high, 0.12 gives a strip of about 230 units. The viewport takes 0.84
    // of that, about 193, which leaves room for the portrait tile of 190.
    container->rectTransform()->anchorMax(portrait ? eng::Vector2{1, 0.12f} : eng::Vector2{0.8f, 0.2f});
  }
  // Square tiles side by side, as tall as the strip's inside (in reference pixels).
  const float tile = portrait ? 190.0f : 170.0f, gap = 16.0f;
  const std::size_t n = storeAdEntries.size();
  eng::RectTransform* content = grid->rectTransform();
  content->anchorMin({0, 0});
  content->anchorMax({0, 1});
  content->pivot({0, 0.5f});
  // There is a gap before each tile and one after the last. Five portrait tiles need 5 * 206 + 16
  // = 1046 units; the last starts at 840 and ends at 1030, leaving the final 16.
  content->sizeDelta({n * (tile + gap) + gap, 0});
  for (std::size_t i = 0; i < n; ++i) {
    StoreAdEntry* entry = storeAdEntries[i].get();
    // A tile that has gone leaves its column empty, because the positions follow the index.
    if (entry == nullptr) continue;
    eng::RectTransform* r = entry->rectTransform();
    r->anchorMin({0, 0.5f});
    r->anchorMax({0, 0.5f});
    r->pivot({0, 0.5f});
    r->sizeDelta({tile, tile});
    r->anchoredPosition({gap + i * (tile + gap), 0});
  }
}

void StoreAdSlider::Update() {
  // The strip belongs to the main menu: on a canvas of its own it steps aside while anything
  // else is on screen (in the menu's slot it comes and goes with the menu).
  if (eng::GameObject* container = inMenuSlot_ ? nullptr : Container.get()) {
    const GameManager* gm = GameManager::Live();
    // Without a controller there is no game to step aside for, so that counts as being in the
    // menu.
    const bool inMenu = gm == nullptr || gm->Mode == MODE_BETWEENGAMES;
    if (container->activeSelf() != (shown_ && inMenu)) container->SetActive(shown_ && inMenu);
  }
  eng::Image* bg = BgImage.get();
  // The colour comes from the clock and not from a running sum, so frames skipped while hidden do
  // not upset the cycle.
  if (bg == nullptr || !bg->gameObject()->activeInHierarchy()) return;
  bg->color = HueColor(HueAt(eng::Time::realtimeSinceStartup(), colorChangeSpeed));
}

float StoreAdSlider::HueAt(double seconds, float speed) {
  const double t = seconds * speed;
  // Folds time into a triangle wave of period 2. At speed 0.1, 5 seconds gives m = 0.5 and hue
  // 0.5, 10 seconds gives hue 1, and 15 seconds gives m = 1.5 and hue 0.5 again. The clamp keeps
  // rounding from pushing m outside 0 to 2.
  const double m = std::clamp(t - 2.0 * std::floor(t / 2.0), 0.0, 2.0);
  return static_cast<float>(1.0 - std::fabs(m - 1.0));
}

eng::Color StoreAdSlider::ColorOfHue(float hue) { return HueColor(hue); }

void StoreAdSlider::populateItemAttributesArray() {
  auto list = storeItemsArray::FromJson(RemoteConfigSettings::instance().StoreItems());
  // An unreadable list changes nothing: the previous items and their running downloads carry on.
  if (!list) return;
  storeItems = std::move(list);
  // Raised before the fetch, because each new routine notes the current number when it runs and
  // would otherwise be taken for one of the older list.
  ++generation_;
  fetchImages();
}

void StoreAdSlider::fetchImages() {
  if (!storeItems) return;
  // Comes before the requests, since it may delete the whole folder they store their pictures in.
  cleanupCacheDirectory();
  // An item may already end during this loop. For a newly read list the remaining items still have
  // DoneLoading false, so ItemDone cannot build the tiles early.
  for (std::size_t i = 0; i < storeItems->ItemAttributesArray.size(); ++i)
    AddItemImageToSpriteArray(storeItems->ItemAttributesArray[i], static_cast<int>(i));
}

void StoreAdSlider::AddItemImageToSpriteArray(const storeItem& item, int index) {
  // The controller is the preferred owner, so the download does not depend on the slider's own
  // object being able to run routines.
  GameManager* gm = GameManager::Live();
  eng::Component* owner = gm != nullptr ? static_cast<eng::Component*>(gm) : this;
  if (!owner->StartCoroutine(loadItemImageToSpriteArray(item.imageURL, index, DBL_MAX, item.cacheDateID)))
    ItemDone(index, nullptr);  // a routine that cannot start is a download that ended
}

void StoreAdSlider::cleanupCacheDirectory() {
  namespace fs = std::filesystem;
  const std::string folder = plat::Format("{0}/{1}", plat::PersistentDataPath(), fileDirectory);
  // The file system calls take this error code, so a missing or unreadable folder is reported
  // through it instead of being thrown.
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  std::int64_t files = 0;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) ++files;
  // The folder is emptied as a whole, not by age: with a limit of 100, 100 files stay and 101 are
  // all removed. A failed count removes nothing, because the number cannot be relied on.
  if (ec || files <= RemoteConfigSettings::instance().MaxGlompGearCacheFiles()) return;
  fs::remove_all(folder, ec);
  if (!ec) plat::CreateDirectories(folder);
}

// The address is taken by value because the coroutine outlives the call, and the item it came from
// may be replaced by a new list during the wait.
eng::Routine StoreAdSlider::loadItemImageToSpriteArray(std::string url, int index, double hoursUntilRefresh,
                                                       std::int32_t dateIdToRefresh) {
  const std::uint64_t generation = generation_;
  // A request that cannot be made (a refused or reserved address, a cache folder that cannot
  // be made) counts as a download that ended without a picture, so the slider never waits.
  std::shared_ptr<plat::DownloadRequest> request;
  if (!ReservedHost(url))
    request = GlompUtilities::getCachedWWW(url, fileDirectory, url, hoursUntilRefresh, dateIdToRefresh);
  // The wait looks through a plain pointer; request stays in the coroutine's frame and keeps the
  // object alive until the reset below.
  plat::DownloadRequest* pending = request.get();
  if (pending != nullptr) co_await eng::WaitWhile([pending] { return !pending->IsDone(); });
  std::shared_ptr<eng::Sprite> picture;
  if (request && request->Succeeded()) {
    std::string error;
    // A picture that cannot be decoded, or that is refused for its size, leaves picture null and
    // ends like a failed download.
    if (auto texture = DownloadedPictures::Decode(request->Bytes(), url, kMaxPictureSide, error))
      picture = eng::Sprite::Create(url, texture, {0.5f, 0.5f});
  }
  request.reset();
  // After a newer list has arrived, this index would point at an unrelated item, so the result is
  // dropped.
  if (generation == generation_) ItemDone(index, std::move(picture));
}

// Acts as the barrier for all downloads: each call marks one item, and only the call that finds
// none outstanding goes on. With three items, the first two calls return early; if the third
// download fails, the strip is still built from the pictures of the others.
void StoreAdSlider::ItemDone(int index, std::shared_ptr<eng::Sprite> picture) {
  if (!storeItems) return;
  auto& items = storeItems->ItemAttributesArray;
  if (index >= 0 && static_cast<std::size_t>(index) < items.size()) {
    items[static_cast<std::size_t>(index)].DoneLoading = true;
    if (picture) items[static_cast<std::size_t>(index)].itemSprite = std::move(picture);
  }
  bool anyPicture = false;
  for (const storeItem& item : items) {
    if (!item.DoneLoading) return;
    anyPicture = anyPicture || item.itemSprite != nullptr;
  }
  // When no item has a picture, itemsReady stays false and the strip is not shown.
  if (!anyPicture) return;
  itemsReady = true;
  setupMerchList();
}

void StoreAdSlider::setupMerchList() {
  // Tiles are built once in a slider's life; after that merchListSetup_ turns further calls away.
  if (merchListSetup_ || !itemsReady || !storeItems || storeItems->ItemAttributesArray.empty()) return;
  ClearStoreItemEntriesGUI();
  const std::string front = RemoteConfigSettings::instance().GlompGearUrl();
  // The sequence is repeated to make a longer strip, each round opening with the text tile. Five
  // items of which three have pictures give 4 * (1 + 3) = 16 tiles.
  for (int round = 0; round < 4; ++round) {
    AddStoreItem(front, nullptr, "Get\nGlomp\nGear!", "GlompGear");
    for (const storeItem& item : storeItems->ItemAttributesArray)
      if (item.itemSprite) AddStoreItem(item.itemURL, item.itemSprite, "", item.itemName);
  }
  // Set before ShowStore calls the controller, so that the merchListSetup hook already answers
  // true if it is asked from there. Layout follows the filling because the strip's width depends
  // on the number of tiles.
  merchListSetup_ = true;
  Layout();
  ShowStore(true);
}

void StoreAdSlider::ClearStoreItemEntriesGUI() {
  if (eng::GameObject* grid = StoreAdSliderGrid.get()) {
    // The children are gathered first so that destroying them cannot disturb the list being
    // walked.
    std::vector<eng::GameObject*> children;
    for (eng::Transform* child : grid->transform()->children()) children.push_back(child->gameObject());
    for (eng::GameObject* child : children) eng::Destroy(child);
  }
  storeAdEntries.clear();
}

void StoreAdSlider::AddStoreItem(const std::string& address, std::shared_ptr<eng::Sprite> picture,
                                 const std::string& text, const std::string& name) {
  eng::GameObject* grid = StoreAdSliderGrid.get();
  if (grid == nullptr) return;
  eng::GameObject* tile = eng::GameObject::CreateUI("StoreAdEntry", grid->transform());
  auto* frame = tile->AddComponent<eng::Image>();
  frame->color = eng::Color{1, 1, 1, 0.9f};
  auto* button = tile->AddComponent<eng::Button>();
  button->targetGraphic = frame;
  auto* entry = tile->AddComponent<StoreAdEntry>();
  eng::GameObject* imageObject = Area("StoreItemImage", tile->transform(), {0.05f, 0.05f}, {0.95f, 0.95f});
  auto* image = imageObject->AddComponent<eng::Image>();
  image->preserveAspect = true;
  // The picture and label ignore the pointer, so a press anywhere on the tile reaches the frame,
  // which is the button's target.
  image->raycastTarget = false;
  eng::GameObject* textObject = Area("TextInsteadOfImage", tile->transform(), {0, 0}, {1, 1});
  auto* label = textObject->AddComponent<eng::Text>();
  label->alignment = eng::TextAnchor::MiddleCenter;
  label->fontSize = 40;
  label->raycastTarget = false;
  label->color = eng::Color{0.1f, 0.1f, 0.1f, 1};
  entry->StoreItemImage = image;
  entry->TextInsteadOfImage = label;
  entry->SetupElement(std::move(picture), address, text, name);
  // The handler holds a reference that it checks at each click, not a bare pointer to the tile.
  eng::Ref<StoreAdEntry> ref = entry;
  (void)button->onClick.Connect([ref] {
    if (StoreAdEntry* e = ref.get()) e->OnClick();
  });
  storeAdEntries.push_back(entry);
}

void StoreAdSlider::ShowStore(bool show) {
  // Remembered because Update applies it again each frame on the strip's own canvas, hiding the
  // strip during a game and restoring it afterwards.
  shown_ = show;
  // In the menu's slot the container is the slot itself, so switching it is left to the
  // controller.
  if (!inMenuSlot_)
    if (eng::GameObject* container = Container.get()) container->SetActive(show);
  // The controller shows the slot, takes the other banners out of it and lays the menu out.
  if (GameManager* gm = GameManager::Live()) gm->ShowMerchStore(show);
}

void StoreAdSlider::InstallHooks() {
  GameManager::shellHooks.populateItemAttributesArray = [] { Instance()->populateItemAttributesArray(); };
  // Asks through Live and not Instance, so that the question alone does not create a slider.
  GameManager::merchListSetup = [] {
    const StoreAdSlider* slider = Live();
    return slider != nullptr && slider->MerchListSetup();
  };
}
