// The merchandise slider: its list from the remote settings, its pictures from a local web
// server through the cache, the tiles it builds once every download has ended, a tile's page
// opened five frames after the tap, and the background's hue cycle.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "economy/StoreAdSlider.h"
#include "foundation/DownloadedPictures.h"
#include "platform/core/Files.h"
#include "platform/sdl/SdlImage.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/flow/FlowTestSupport.h"
#include "tests/support/PictureServer.h"

namespace {

namespace fs = std::filesystem;

// One entry of the remote list as a test writes it. An empty name or a negative date id is left
// out of the JSON, while the image and page addresses are written even when empty.
struct Item {
  std::string image, page, name;
  int cacheDateId = -1;  // -1: absent
};

// Runs the slider without the economy's fixture. SetList stores the list in the remote settings,
// Populate makes the slider read it and fetch from server_, and Tiles and Visible report what came
// of it.
class MerchSlider : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The decoder is a static hook that outlives the fixture, so it is set for each test and
    // cleared again in TearDown.
    DownloadedPictures::decode = [](const std::string& bytes, const std::string& name, int maxSide,
                                    std::string& error) {
      return eng::DecodeImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), name, error, maxSide);
    };
    StartRecordingController();
    // The strip hides during play, so the mode is set before the slider is first asked for.
    gm_->Mode = MODE_BETWEENGAMES;
    slider_ = StoreAdSlider::Instance();
  }
  void TearDown() override {
    DownloadedPictures::decode = nullptr;
    FlowTest::TearDown();
  }
  std::string Url(const std::string& path) const { return server_.Base() + path; }
  void SetList(const std::vector<Item>& items) {
    nlohmann::json list = nlohmann::json::array();
    for (const Item& i : items) {
      nlohmann::json j = {{"order", "0"}, {"imageURL", i.image}, {"itemURL", i.page}};
      if (!i.name.empty()) j["itemName"] = i.name;
      if (i.cacheDateId >= 0) j["cacheDateID"] = i.cacheDateId;
      list.push_back(j);
    }
    remote_->SetRemoteValue("StoreItems", nlohmann::json{{"ItemAttributesArray", list}}.dump());
  }
  // Reads the list and lets every download end (bounded in frames and real time).
  void Populate() {
    slider_->populateItemAttributesArray();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Downloads need real time and the engine moves only when stepped, so each pass does both. The
    // wait ends after 20000 frames or 20 seconds, whichever comes first.
    for (int frame = 0; frame < 20000 && std::chrono::steady_clock::now() < end; ++frame) {
      // Starts as true, so a list that was never read ends the wait at once.
      bool done = true;
      if (slider_->storeItems)
        for (const storeItem& i : slider_->storeItems->ItemAttributesArray) done = done && i.DoneLoading;
      if (done) break;
      backend_->Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Two more frames let the slider act on the last finished download.
    backend_->Step(2);
  }
  std::string CacheDir() const { return DataDir() + "/merchandiseImages"; }
  // A tile whose label is active reads as "text", any other by its item name.
  std::vector<std::string> Tiles() const {
    std::vector<std::string> out;
    for (const auto& e : slider_->storeAdEntries)
      out.push_back(e->TextInsteadOfImage->gameObject()->activeSelf() ? "text" : e->itemName);
    return out;
  }
  bool Visible() const { return slider_->Container->activeInHierarchy(); }

  PictureServer server_;
  StoreAdSlider* slider_ = nullptr;
};

TEST_F(MerchSlider, ShowsTheTextTileAndEveryLoadedPictureFourTimesOverOnceAllDownloadsEnded) {
  server_.Put("/sets/shirt.png", Png(16, 200));
  // missing.png is never put on the server, so its download fails and it gets no tile.
  SetList({{Url("missing.png"), "https://shop.glomp.example/a", "first"},
           {Url("shirt.png"), "https://shop.glomp.example/b", "second"}});
  EXPECT_FALSE(Visible());
  Populate();
  ASSERT_TRUE(slider_->MerchListSetup());
  EXPECT_TRUE(Visible());
  // One text tile and one loaded picture make a set of two, and four sets make eight tiles.
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"text", "second", "text", "second", "text", "second", "text", "second"}));
  EXPECT_EQ(slider_->storeAdEntries[0]->TextInsteadOfImage->text(), "Get\nGlomp\nGear!");
  // The text tile belongs to no item, so it leads to the general page from the settings.
  EXPECT_EQ(slider_->storeAdEntries[0]->itemStoreUrl, GlompSpace::RemoteConfigSettings::instance().GlompGearUrl());
  EXPECT_EQ(slider_->storeAdEntries[1]->itemStoreUrl, "https://shop.glomp.example/b");
  // The strip belongs to the menu: it steps aside in play.
  gm_->Mode = MODE_PLAYGAME;
  // The strip follows the mode only when a frame runs, hence the step after each change.
  backend_->Step(1);
  EXPECT_FALSE(Visible());
  gm_->Mode = MODE_BETWEENGAMES;
  backend_->Step(1);
  EXPECT_TRUE(Visible());
  // A later read of the list fetches again but keeps the tiles built once.
  Populate();
  // Building the tiles a second time would have made 16.
  EXPECT_EQ(slider_->storeAdEntries.size(), 8u);
}

TEST_F(MerchSlider, WithoutAnyPictureItNeverShowsAndDownloadsThatCannotStartCountAsDone) {
  server_.Put("/sets/ok.png", Png(16, 90));
  struct Case {
    const char* what;
    std::vector<Item> items;
    bool shows;
  };
  // The order matters: tiles stay once they are built, so the case that shows nothing has to come
  // first.
  const Case cases[] = {
      {"every picture fails", {{Url("none.png"), "", ""}, {Url("bad.png"), "", ""}}, false},
      {"an address that is refused, and a good one",
       {{"file:///etc/passwd", "", ""}, {"https://images.glomp.example/x.png", "", ""}, {Url("ok.png"), "", "ok"}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetList(c.items);
    Populate();
    ASSERT_TRUE(slider_->storeItems);
    // An item whose download could not even start has to be marked too, because the tiles wait for
    // every item and one left open would hold them back for good.
    for (const storeItem& i : slider_->storeItems->ItemAttributesArray) EXPECT_TRUE(i.DoneLoading);
    EXPECT_EQ(slider_->MerchListSetup(), c.shows);
    EXPECT_EQ(Visible(), c.shows);
  }
  // No list, or one that does not read, changes nothing.
  for (const char* text : {"", "{", "[]", R"({"ItemAttributesArray": 5})"}) {
    remote_->SetRemoteValue("StoreItems", text);
    slider_->populateItemAttributesArray();
    // The texts fail at different depths, from nothing to parse to a number where the array
    // belongs. Each time the three items of the last case remain.
    EXPECT_EQ(slider_->storeItems->ItemAttributesArray.size(), 3u) << text;
  }
}

TEST_F(MerchSlider, CachedPicturesStayUnlessTheirDateIdReachesTheFileDateAndAFullFolderIsEmptied) {
  server_.Put("/sets/a.png", Png(8, 10));
  server_.Put("/sets/b.png", Png(8, 20));
  // The date id reads as year, month and day, so 20260305 is 5 March 2026. "a" carries none.
  SetList({{Url("a.png"), "", "a"}, {Url("b.png"), "", "b", 20260305}});
  Populate();
  ASSERT_EQ(server_.Requested().size(), 2u);
  // Both cached pictures were written on 5 March; "b" asks for pictures written after it.
  for (fs::recursive_directory_iterator it(CacheDir()), end; it != end; ++it) {
    if (!it->is_regular_file()) continue;
    // Turns the civil date into seconds since the Unix epoch, the unit utimensat takes. Noon keeps
    // the day at 5 March even if the file date is read in a time zone several hours away.
    const auto units = plat::CivilToTicks({2026, 3, 5, 12, 0}) - plat::kUnixEpochTicks;
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(units / plat::kTicksPerSecond);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(::utimensat(AT_FDCWD, it->path().c_str(), times, 0), 0);
  }
  // Forgets the first two fetches, so that only those of the second pass are compared.
  server_.ClearRequests();
  Populate();
  // An id equal to the file's day already counts as reached, so "b" is fetched again, while "a"
  // comes from the cache.
  EXPECT_EQ(server_.Requested(), std::vector<std::string>{"/sets/b.png"});

  struct Case {
    int files;
    bool emptied;
  };
  // The limit lies between the two cases: 20 files are kept, 21 empty the folder.
  for (const Case c : {Case{20, false}, Case{21, true}}) {
    SCOPED_TRACE(c.files);
    // The pictures cached above would add to the count, so the folder is made anew for each case.
    fs::remove_all(CacheDir());
    fs::create_directories(CacheDir());
    for (int i = 0; i < c.files; ++i) ASSERT_TRUE(plat::WriteFileAtomic(CacheDir() + "/f" + std::to_string(i), "x").Ok());
    slider_->cleanupCacheDirectory();
    // One file stands for the whole folder.
    EXPECT_EQ(fs::exists(CacheDir() + "/f0"), !c.emptied);
  }
}

TEST_F(MerchSlider, ATileOpensItsPageFiveFramesAfterTheTapAndATileWithoutOneTheFrontPage) {
  // Tiles are added directly, without a list or a download. The first has no page address, the
  // second has its own.
  slider_->AddStoreItem("", nullptr, "x", "GlompGear");
  slider_->AddStoreItem("https://shop.glomp.example/b", nullptr, "", "b");
  // Each opened address is recorded as an argument list with the address as its last entry.
  const auto names = [this] {
    std::vector<std::string> urls;
    for (const auto& argv : backend_->openedUrls()) urls.push_back(argv.back());
    return urls;
  };
  slider_->storeAdEntries[0]->OnClick();
  // After four frames nothing may have opened yet; two more carry it past the fifth.
  backend_->Step(4);
  EXPECT_TRUE(names().empty());
  backend_->Step(2);
  EXPECT_EQ(names(), std::vector<std::string>{GlompSpace::RemoteConfigSettings::instance().GlompGearUrl()});
  slider_->storeAdEntries[1]->OnClick();
  backend_->Step(6);
  EXPECT_EQ(names().back(), "https://shop.glomp.example/b");
  const auto events = EventNames();
  // Both taps are logged, including the one on the tile without a page of its own.
  EXPECT_EQ(std::count(events.begin(), events.end(), AnalyticsComponent::EVT_GLOMP_GEAR_CLICK), 2);
}

// In the game scene the strip is built into the menu's banner slot, and the portrait menu
// makes room for it once its tiles stand.
class MerchSliderInTheMenu : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The same decoder as in MerchSlider, needed again because that fixture has a different base
    // class.
    DownloadedPictures::decode = [](const std::string& bytes, const std::string& name, int maxSide,
                                    std::string& error) {
      return eng::DecodeImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), name, error, maxSide);
    };
  }
  void TearDown() override {
    DownloadedPictures::decode = nullptr;
    EconomyTest::TearDown();
  }
  PictureServer server_;
};

TEST_F(MerchSliderInTheMenu, ItsTilesFillTheBannerSlotAndTheColumnStandsOnIt) {
  server_.Put("/sets/shirt.png", Png(16, 200));
  // The settings and the screen size are in place before ToMenu, so the menu starts with them.
  remote_->SetRemoteValue("enableGlompRezootBanner", false);
  const nlohmann::json item = {{"order", "0"}, {"imageURL", server_.Base() + "shirt.png"}, {"itemURL", ""}};
  remote_->SetRemoteValue("StoreItems", nlohmann::json{{"ItemAttributesArray", {item}}}.dump());
  backend_->SetScreenSize(720, 1280);
  ToMenu();
  ASSERT_TRUE(InMenu());
  StoreAdSlider* slider = StoreAdSlider::Live();
  // The test never creates the slider itself, so this shows that the menu did.
  ASSERT_NE(slider, nullptr);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The same double bound as in Populate, but waiting for the finished tiles rather than for the
  // single downloads.
  for (int frame = 0; frame < 20000 && !slider->MerchListSetup() && std::chrono::steady_clock::now() < end; ++frame) {
    backend_->Step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(slider->MerchListSetup());
  eng::GameObject* slot = gm->StoreAdSliderContainer.get();
  // The slider uses the menu's own slot as its container instead of making another.
  EXPECT_EQ(slider->Container.get(), slot);
  EXPECT_TRUE(slot->activeInHierarchy());
  EXPECT_FALSE(gm->CrossSellBanner->activeInHierarchy());
  ASSERT_EQ(slider->storeAdEntries.size(), 8u);
  // Index 1 is the first picture tile, as index 0 holds the text tile.
  EXPECT_TRUE(slider->storeAdEntries[1]->gameObject()->activeInHierarchy());
  // The statistics column has no handle of its own here, so it is found as the parent of one of
  // its labels.
  eng::GameObject* statistics = gm->GamesPlayedText->transform()->parent()->gameObject();
  // The column's lower edge must not be below the slot's upper edge.
  EXPECT_GE(statistics->rectTransform()->anchorMin().y, slot->rectTransform()->anchorMax().y);
  // Landscape has no room for the slot.
  backend_->SetScreenSize(1280, 720);
  backend_->Step(2);
  EXPECT_FALSE(slot->activeInHierarchy());
  // With the slot gone the column reaches down again to the lowest tenth.
  EXPECT_LT(statistics->rectTransform()->anchorMin().y, 0.1f);
}

TEST(MerchSliderHue, RunsFromZeroToOneAndBackEveryTwentySecondsAtTheDefaultSpeed) {
  // At speed 0.1 the hue climbs 0.1 a second and folds back at 1: 15 seconds give 1.5, which
  // becomes 2 - 1.5 = 0.5. The 25 second row is already in the second round.
  const std::pair<double, float> cases[] = {{0, 0}, {5, 0.5f}, {10, 1}, {15, 0.5f}, {20, 0}, {25, 0.5f}};
  for (const auto& c : cases) EXPECT_NEAR(StoreAdSlider::HueAt(c.first, 0.1f), c.second, 1e-5) << c.first;
  // Hue 0 is pure red, and 0.5, half way round the colour circle, is cyan.
  EXPECT_EQ(StoreAdSlider::ColorOfHue(0), (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(StoreAdSlider::ColorOfHue(0.5f), (eng::Color{0, 1, 1, 1}));
}

}  // namespace
