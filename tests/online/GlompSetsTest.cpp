// Ball sets in the running controller: remote sets downloaded from a local web server with
// their cache and its freshness rule, failures that drop the whole set, names that may not
// reach a path or an address, a set that arrives mid-game, and the choice at menu start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <filesystem>
#include <thread>

#include "board/PlayFieldDrawObjects.h"
#include "content/GlompSetPictures.h"
#include "foundation/DownloadedPictures.h"
#include "foundation/GlompUtilities.h"
#include "online/GameLinks.h"
#include "online/GlompSetLoading.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/sdl/SdlImage.h"
#include "tests/flow/FlowTestSupport.h"
#include "tests/support/PictureServer.h"

namespace {

namespace fs = std::filesystem;

std::string Number(int n) { return plat::Format("{0:D2}", n); }

class GlompSets : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    GlompSetLoading::InstallHooks();
    DownloadedPictures::decode = [](const std::string& bytes, const std::string& name, int maxSide,
                                    std::string& error) {
      return eng::DecodeImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), name, error, maxSide);
    };
    StartRecordingController();
    gm_->Mode = MODE_BETWEENGAMES;
    doneConnection_ = GameManager::onGlompSetDoneLoadingEvent.Connect(
        [this](bool ok, const std::vector<std::shared_ptr<eng::Texture>>& set) {
          doneEvents_.push_back({ok, set.size()});
        });
  }
  void TearDown() override {
    doneConnection_ = {};
    GameManager::shellHooks.loadNewGlompSetIfNeeded = nullptr;
    GameManager::shellHooks.setNewGlompset = nullptr;
    GameLinks::loadRemoteGlompSet = nullptr;
    GameLinks::loadGlompSetByName = nullptr;
    DownloadedPictures::decode = nullptr;
    FlowTest::TearDown();
  }

  // Serves all sixteen pictures of a set, picture n in red n * 10.
  void ServeSet(const std::string& name, int side = 8) {
    for (int n = 1; n <= 16; ++n)
      server_.Put("/sets/" + name + "/" + name + "_" + Number(n) + ".png", Png(side, static_cast<std::uint8_t>(n * 10)));
  }
  // Runs a remote load to its end (bounded in frames and real time).
  void LoadRemote(const std::string& name, std::int32_t refreshDateId = 0, const std::string& extension = "png") {
    ASSERT_TRUE(GlompSetLoading::Start(*gm_, server_.Base(), name, extension, DBL_MAX, refreshDateId));
    RunUntilSettled();
  }
  void RunUntilSettled() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int frame = 0; frame < 20000 && !gm_->remoteGlompSetLoaded; ++frame) {
      backend_->Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (std::chrono::steady_clock::now() > end) break;
    }
    ASSERT_TRUE(gm_->remoteGlompSetLoaded);
    backend_->Step(1);  // the cache writes queued by the last download
  }
  std::string CacheDir() const { return DataDir() + "/GlompSets"; }
  int CachedFiles() const {
    int n = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(CacheDir(), ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file()) ++n;
    return n;
  }
  std::uint8_t InstalledRed(int kind, int pose) const {
    const auto* field = gm_->characterImages.Field(kind, pose);
    if (field == nullptr || !*field) return 0;
    return static_cast<std::uint8_t>((*field)->texture->pixels()[0]);
  }
  int Events(const std::string& name) const {
    int n = 0;
    for (const std::string& e : EventNames()) n += e == name;
    return n;
  }
  void SetMtime(const std::string& path, plat::Ticks utc) {
    const auto units = utc - plat::kUnixEpochTicks;
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(units / plat::kTicksPerSecond);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }

  PictureServer server_;
  plat::ScopedConnection doneConnection_;
  std::vector<std::pair<bool, std::size_t>> doneEvents_;
};

TEST_F(GlompSets, AFullRemoteSetIsCachedAndDrawnByTheBoard) {
  // A cache folder above its limit is emptied before the set is fetched.
  fs::create_directories(CacheDir());
  for (int i = 0; i < 21; ++i) ASSERT_TRUE(plat::WriteFileAtomic(CacheDir() + "/old" + std::to_string(i), "x").Ok());
  ServeSet("spring");
  LoadRemote("spring");

  ASSERT_TRUE(gm_->characterImages.installed);
  // Files 01 to 07 are the characters in pose 0, 08 the skull, 09 to 16 the same in pose 1.
  EXPECT_EQ(InstalledRed(0, 0), 10);
  EXPECT_EQ(InstalledRed(6, 0), 70);
  EXPECT_EQ(InstalledRed(7, 0), 80);
  EXPECT_EQ(InstalledRed(0, 1), 90);
  EXPECT_EQ(InstalledRed(7, 1), 160);
  EXPECT_EQ(PlayFieldDrawObjects::SpriteFor("Vug1"), gm_->characterImages.Vug1);
  // An 8-pixel picture draws at the size of the game's own 64-pixel ones.
  EXPECT_FLOAT_EQ(gm_->characterImages.Tobb->WorldSize().x, PlayFieldDrawObjects::SpriteFor("Stone")->WorldSize().x);
  EXPECT_EQ(CachedFiles(), 16);
  EXPECT_EQ(Events(AnalyticsComponent::EVT_GLOMP_SET_REMOTE_LOADED_SUCCESS), 1);
  ASSERT_EQ(doneEvents_.size(), 1u);
  EXPECT_EQ(doneEvents_[0], std::make_pair(true, std::size_t{16}));

  // The next load of the same set comes from the cache.
  server_.ClearRequests();
  LoadRemote("spring");
  EXPECT_TRUE(server_.Requested().empty());
  EXPECT_EQ(Events(AnalyticsComponent::EVT_GLOMP_SET_REMOTE_LOADED_SUCCESS), 2);
}

TEST_F(GlompSets, APictureThatFailsDropsTheWholeSetAndStopsTheDownloads) {
  struct Case {
    const char* what;
    int bad;            // the picture that fails
    std::string bytes;  // what it serves instead ("" for a 404)
  };
  const Case cases[] = {
      {"missing fifth picture", 5, ""},
      {"oversize third picture", 3, Png(GlompSetLoading::kMaxPictureSide + 1, 1)},
      {"second is no picture", 2, "not a picture at all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "set" + std::to_string(c.bad);
    ServeSet(name);
    const std::string bad = "/sets/" + name + "/" + name + "_" + Number(c.bad) + ".png";
    if (c.bytes.empty()) server_.Remove(bad);
    else server_.Put(bad, c.bytes);
    server_.ClearRequests();
    doneEvents_.clear();
    const int failures = Events(AnalyticsComponent::EVT_GLOMP_SET_REMOTE_LOADED_FAIL);
    LoadRemote(name);
    EXPECT_FALSE(gm_->characterImages.installed);
    // The pictures after the failing one are never asked for.
    const auto requested = server_.Requested();
    ASSERT_EQ(requested.size(), static_cast<std::size_t>(c.bad));
    EXPECT_EQ(requested.back(), bad);
    EXPECT_EQ(Events(AnalyticsComponent::EVT_GLOMP_SET_REMOTE_LOADED_FAIL), failures + 1);
    ASSERT_EQ(doneEvents_.size(), 1u);
    EXPECT_EQ(doneEvents_[0], std::make_pair(false, std::size_t{0}));
  }
  // The pictures fetched before a failure stay cached for the next try (4 + 2 + 1 good ones,
  // and the picture that decoded badly too: it is a file the web gave).
  EXPECT_EQ(CachedFiles(), 4 + 2 + 1 + 2);
}

TEST_F(GlompSets, SetsInUseStayWhenALaterSetFails) {
  ServeSet("good");
  LoadRemote("good");
  ASSERT_TRUE(gm_->characterImages.installed);
  LoadRemote("absent");
  EXPECT_EQ(InstalledRed(0, 0), 10);
}

TEST_F(GlompSets, NamesAndExtensionsThatCouldLeaveTheFolderOrChangeTheAddressAreRefused) {
  ServeSet("good");
  struct Case {
    const char* name;
    const char* extension;
  };
  const Case cases[] = {{"../good", "png"}, {"..", "png"}, {"go/od", "png"}, {"good", "png?x=1"},
                        {"good", "../png"}, {"good", ""},    {"", "png"},      {"go od", "png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " ." + c.extension);
    LoadRemote(c.name, 0, c.extension);
    EXPECT_FALSE(gm_->characterImages.installed);
  }
  EXPECT_TRUE(server_.Requested().empty());
  EXPECT_FALSE(fs::exists(DataDir() + "/good"));

  // A link with such a name is refused and its choice is not stored.
  const auto link = GlompUtilities::KeyValueStringToDict(
      "url_type=remoteglompset&urlBase=" + server_.Base() +
      "&glompsetName=..%2Fgood&fileExtension=png&glompsetExpirationDate=20991231");
  EXPECT_FALSE(GameLinks::loadRemoteGlompSet(server_.Base(), "../good", "png"));
  EXPECT_FALSE(GameLinks::loadGlompSetByName("../halloweennewwithoutsome"));
  EXPECT_FALSE(gm_->loadGlompSetByName("../halloweennewwithoutsome"));
  EXPECT_EQ(PlayerData::DynamicLinkRemoteGlompSetType(), "");
}

TEST_F(GlompSets, ASetArrivingMidGameWaitsForThePopupQueue) {
  ServeSet("late");
  gm_->Mode = MODE_PLAYGAME;
  LoadRemote("late");
  EXPECT_FALSE(gm_->characterImages.installed);
  EXPECT_TRUE(gm_->loadGlompSetWhenGameIsDone);
  gm_->Mode = MODE_POPUP_BEFORE_MENU;
  gm_->GameManager::popupsBeforeMenu();
  EXPECT_TRUE(gm_->characterImages.installed);
  EXPECT_EQ(InstalledRed(7, 1), 160);
}

TEST_F(GlompSets, CachedPicturesWrittenOnOrBeforeTheRefreshDayAreFetchedAgain) {
  ServeSet("fresh");
  LoadRemote("fresh");
  ASSERT_EQ(CachedFiles(), 16);
  // Every cached picture was written on 5 March; today is 10 March.
  backend_->clock().SetUtc(plat::CivilToTicks({2026, 3, 10, 12, 0}));
  for (fs::recursive_directory_iterator it(CacheDir()), end; it != end; ++it)
    if (it->is_regular_file()) SetMtime(it->path().string(), plat::CivilToTicks({2026, 3, 5, 23, 0}));
  struct Case {
    std::int32_t refresh;
    std::size_t downloads;
  };
  // Only a refresh day before the write day keeps the cache; the reload writes the files anew
  // (today, by the file system's clock), so the last row finds them fresh again.
  const Case cases[] = {{20260304, 0}, {0, 0}, {20260305, 16}, {20260305, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refresh);
    server_.ClearRequests();
    LoadRemote("fresh", c.refresh);
    EXPECT_EQ(server_.Requested().size(), c.downloads);
    EXPECT_TRUE(gm_->characterImages.installed);
  }
}

TEST_F(GlompSets, TheChoiceAtMenuStartFollowsTheLinkUntilItsExpiryThenTheRemoteSettings) {
  struct Case {
    const char* what;
    const char* linkType;
    std::int32_t linkExpiry;
    const char* remoteType;
    std::int32_t remoteExpiry;
    bool disableLinks;
    const char* installed;  // the set whose pictures show, "" for the game's own
  };
  // Today is 15 March 2026.
  const Case cases[] = {
      {"defaults", "", 0, "none", INT_MAX, false, ""},
      {"link expiring today", "LoadByName", 20260315, "none", INT_MAX, false, "winterglomps"},
      {"link expired yesterday", "LoadByName", 20260314, "none", INT_MAX, false, ""},
      {"link beats remote", "LoadByName", 20260320, "LoadByName", INT_MAX, false, "winterglomps"},
      {"remote after the link", "LoadByName", 20260314, "LoadByName", INT_MAX, false, "halloweennewwithoutsome"},
      {"remote expiring today", "", 0, "LoadByName", 20260315, false, ""},
      {"remote until tomorrow", "", 0, "LoadByName", 20260316, false, "halloweennewwithoutsome"},
      {"links switched off", "LoadByName", 20991231, "none", INT_MAX, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    backend_->clock().SetUtc(plat::CivilToTicks({2026, 3, 15, 23, 59}));
    gm_->characterImages = {};
    PlayerData::DynamicLinkRemoteGlompSetType(c.linkType);
    PlayerData::DynamicLinkRemoteGlompSetName("winterglomps");
    PlayerData::DynamicLinkRemoteGlompSetExpirationDateID(c.linkExpiry);
    remote_->SetRemoteValue("GlompSetLoadingType", c.remoteType);
    remote_->SetRemoteValue("GlompSetExpirationDateID", c.remoteExpiry);
    remote_->SetRemoteValue("DisableAllDynamicLinkGlompSets", c.disableLinks);
    gm_->remoteGlompSetLoaded = false;
    gm_->loadNewGlompSetIfNeeded();
    EXPECT_TRUE(gm_->remoteGlompSetLoaded);
    const std::string name = c.installed;
    if (name.empty()) {
      EXPECT_FALSE(gm_->characterImages.installed);
    } else {
      ASSERT_TRUE(gm_->characterImages.installed);
      EXPECT_EQ(gm_->characterImages.Tobb->texture->name(), "Sprites/glompsets/" + name + "/" + name + "_01");
    }
    // Switched off once, the stored link choice stays cancelled.
    if (c.disableLinks) {
      remote_->SetRemoteValue("DisableAllDynamicLinkGlompSets", false);
      gm_->loadNewGlompSetIfNeeded();
      EXPECT_FALSE(gm_->characterImages.installed);
    }
  }
}

TEST_F(GlompSets, BuiltInSetsAreCompleteAndUnknownOnesChangeNothing) {
  for (const std::string& name : content::BuiltInGlompSetNames()) {
    SCOPED_TRACE(name);
    gm_->characterImages = {};
    EXPECT_TRUE(gm_->loadGlompSetByName(name));
    EXPECT_TRUE(gm_->characterImages.installed);
  }
  EXPECT_EQ(content::BuiltInGlompSetNames().front(), GlompSpace::RemoteConfigSettings::GLOMP_SET_NAME_DEFAULT);
  gm_->characterImages = {};
  EXPECT_FALSE(gm_->loadGlompSetByName("nosuchset"));
  EXPECT_FALSE(gm_->characterImages.installed);
  EXPECT_EQ(Events(AnalyticsComponent::EVT_GLOMP_SET_BY_NAME_LOADED_FAIL), 1);

  // Fifteen pictures, or sixteen with a hole, install nothing.
  std::vector<std::shared_ptr<eng::Texture>> set(16, std::make_shared<eng::Texture>("t", 4, 4));
  std::vector<std::shared_ptr<eng::Texture>> fifteen(set.begin(), set.end() - 1);
  gm_->setNewGlompset(fifteen);
  set[9] = nullptr;
  gm_->setNewGlompset(set);
  EXPECT_FALSE(gm_->characterImages.installed);
}

}  // namespace
