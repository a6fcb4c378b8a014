/*
 * Tests the picture cache of getCachedWWW against real files in a temporary folder. The fixture
 * replaces the download starter, so web addresses are answered from local source files, and it
 * keeps a list of the addresses asked for, which shows whether the cache or the web was used. A
 * test places a source file or a cached copy, makes the request, waits for it and then runs the
 * main thread's queue, because the copy is stored or deleted only there. Errors are read back from
 * analytics events.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "foundation/GlompUtilities.h"
#include "platform/core/Clock.h"
#include "platform/core/Crypto.h"
#include "platform/core/Files.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/services/Analytics.h"
#include "tests/foundation/CatalogueCheckedAnalytics.h"

namespace {

namespace fs = std::filesystem;
// Addresses with this prefix count as web addresses in these tests; the starter cuts it off and
// takes the rest as a file name.
constexpr const char* kWeb = "http://pictures.test/";

// Gives each test its own data folder, clock, analytics and download starter, and puts the former
// ones back afterwards. The analytics sink also checks events against the catalogue, so a
// malformed error event fails the test as well.
class CachedDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name and a random number together make the folder name unique, also when several
    // runs share the temporary directory.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(::testing::TempDir()) /
            ("glomp_cache_" + std::string(info->name()) + "_" + std::to_string(std::random_device{}()));
    fs::create_directories(root_ / "src");
    data_ = (root_ / "data").string();
    // Points the cache at the test's own folder. It has to be set before the first request, and
    // TearDown removes it again.
    setenv("GLOMP_DATA_DIR", data_.c_str(), 1);
    now_ = plat::CivilToTicks({2026, 3, 5, 5, 0});
    clock_ = std::make_shared<plat::FakeClock>(now_);
    previousClock_ = plat::SetClock(clock_);
    analytics_ = std::make_shared<CatalogueCheckedAnalytics>();
    previousAnalytics_ = plat::SetAnalytics(analytics_);
    // Web addresses are served from local files, so no test touches the network.
    previousStarter_ = GlompUtilities::SetDownloadStarter([this](const std::string& url) {
      // Notes the address as it was asked for, before it is turned into a local file, so tests can
      // tell a download from a cache read.
      started_.push_back(url);
      if (url.rfind(kWeb, 0) == 0) return plat::StartDownload("file://" + Source(url.substr(std::strlen(kWeb))));
      // Web addresses have been answered above, so this switch affects only reads of cached
      // copies.
      if (failCacheReads_) {
        auto r = std::make_shared<plat::DownloadRequest>(url);
        // Ends the request at once with an error and no bytes, which stands for a copy that is
        // there but cannot be used.
        r->Finish("cannot decode the cached picture", {});
        return r;
      }
      return plat::StartDownload(url);
    });
  }

  void TearDown() override {
    // Continuations still waiting are run first, while the test's starter, clock and analytics are
    // in place and the folder exists. Otherwise they could run during the next test.
    plat::MainThreadDispatcher::Instance().RunPending();
    GlompUtilities::SetDownloadStarter(previousStarter_);
    plat::SetAnalytics(previousAnalytics_);
    plat::SetClock(previousClock_);
    unsetenv("GLOMP_DATA_DIR");
    std::error_code ec;
    // With an error code the removal does not throw, so a leftover file cannot end the tear-down
    // with an exception.
    fs::remove_all(root_, ec);
  }

  std::string Source(const std::string& name) const { return (root_ / "src" / name).string(); }
  void Serve(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(plat::WriteFileAtomic(Source(name), bytes).Ok());
  }
  std::string CachePath(const std::string& dir, const std::string& name) const {
    // Mirrors how the cache names its files: the Base64 of the name inside the given folder.
    return data_ + "/" + dir + "/" + plat::Base64Encode(name);
  }
  void WriteCache(const std::string& path, const std::string& bytes, plat::Ticks writtenUtc) {
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(plat::WriteFileAtomic(path, bytes).Ok());
    // Clock ticks are units of 100 nanoseconds, and the file system wants seconds and nanoseconds
    // since 1970. So the epoch is subtracted, whole seconds are split off and the rest is
    // multiplied by 100: half a second is 5,000,000 units and gives 500,000,000 nanoseconds.
    const auto units = writtenUtc - plat::kUnixEpochTicks;
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(units / plat::kTicksPerSecond);
    times[0].tv_nsec = times[1].tv_nsec = static_cast<long>((units % plat::kTicksPerSecond) * 100);
    // Sets access and modification time, so a copy can be given any age without waiting.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  // Lets the request finish and runs its main-thread continuation.
  static void Complete(const std::shared_ptr<plat::DownloadRequest>& r) {
    ASSERT_TRUE(r);
    // Waiting ends the transfer only. Storing a download, or deleting a copy that failed, happens
    // in the continuation, so the queue must run afterwards and on this thread.
    r->Wait();
    plat::MainThreadDispatcher::Instance().RunPending();
  }
  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> out;
    for (const auto& e : analytics_->Events("remote_glomp_set_error"))
      out.push_back(std::get<std::string>(e.params.at(0).second));
    return out;
  }

  fs::path root_;
  std::string data_;
  plat::Ticks now_ = 0;
  std::shared_ptr<plat::FakeClock> clock_;
  std::shared_ptr<plat::Clock> previousClock_;
  std::shared_ptr<plat::RecordingAnalytics> analytics_;
  std::shared_ptr<plat::AnalyticsService> previousAnalytics_;
  GlompUtilities::DownloadStarter previousStarter_;
  std::vector<std::string> started_;
  bool failCacheReads_ = false;
};

TEST_F(CachedDownload, FreshnessFollowsTheDayLimitAndTheAge) {
  // The fake clock stands at five in the morning of the same day, so the copy is four hours old in
  // each case.
  const plat::Ticks today1am = plat::CivilToTicks({2026, 3, 5, 1, 0});
  const std::int32_t yesterday = 20260304, today = 20260305;
  struct Case {
    double hours;
    std::int32_t dayLimit;
    bool fresh;
  };
  // A copy is used only if both rules hold: its age is at most the given hours, and its day,
  // 20260305, is greater than the limit. With 24 hours and a limit of 20260305 the age would do,
  // but the day is equal, so the picture is downloaded.
  const std::vector<Case> cases = {
      {24, yesterday, true},    // four hours old, written after the limit day
      {3, yesterday, false},    // too old
      {4, yesterday, true},     // exactly at the age limit
      {24, today, false},       // written on the limit day itself
      {DBL_MAX, INT_MIN, true}, // the settings that never refresh
  };
  Serve("pic.png", "new bytes");
  const std::string path = CachePath("GlompSets", "pic");
  for (const auto& c : cases) {
    // Written anew for each case, because a stale case replaces the copy and its time.
    WriteCache(path, "cached bytes", today1am);
    started_.clear();
    auto r = GlompUtilities::getCachedWWW(std::string(kWeb) + "pic.png", "GlompSets", "pic", c.hours, c.dayLimit);
    Complete(r);
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    ASSERT_EQ(started_.size(), 1u);
    if (c.fresh) {
      EXPECT_EQ(started_[0], "file://" + path) << c.hours << " " << c.dayLimit;
      EXPECT_EQ(r->Bytes(), "cached bytes");
    } else {
      EXPECT_EQ(started_[0], std::string(kWeb) + "pic.png") << c.hours << " " << c.dayLimit;
      EXPECT_EQ(r->Bytes(), "new bytes");
      EXPECT_EQ(plat::ReadWholeFile(path), "new bytes");  // the download replaced the copy
    }
  }
  EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(CachedDownload, MissingCopyIsDownloadedStoredAndThenReused) {
  Serve("a.png", "picture");
  const std::string url = std::string(kWeb) + "a.png";
  // With no name given, the address names the cache file.
  auto first = GlompUtilities::getCachedWWW(url, "merchandiseImages", "", DBL_MAX, 0);
  Complete(first);
  EXPECT_EQ(first->Bytes(), "picture");
  const std::string path = CachePath("merchandiseImages", url);
  EXPECT_EQ(plat::ReadWholeFile(path), "picture");

  // Without the source a second download would fail, so success proves that the cached copy was
  // used.
  fs::remove(Source("a.png"));  // from now on only the cache can answer
  auto second = GlompUtilities::getCachedWWW(url, "merchandiseImages", "", DBL_MAX, 0);
  Complete(second);
  EXPECT_TRUE(second->Succeeded()) << second->Error();
  EXPECT_EQ(second->Bytes(), "picture");
  // The second request went to the cache file itself.
  EXPECT_EQ(started_.back(), "file://" + path);
}

TEST_F(CachedDownload, NamesWithSlashesInTheirBase64LieInASubfolder) {
  Serve("x.png", "xyz");
  // "ab?cd" encodes to "YWI/Y2Q=": the file Y2Q= in the subfolder YWI.
  auto r = GlompUtilities::getCachedWWW(std::string(kWeb) + "x.png", "GlompSets", "ab?cd", DBL_MAX, 0);
  Complete(r);
  EXPECT_EQ(plat::ReadWholeFile(data_ + "/GlompSets/YWI/Y2Q="), "xyz");

  // "ab?" encodes to "YWI/" itself, which names a folder: the subfolder is made, the copy
  // cannot be stored and that is reported, but the caller still gets its bytes.
  auto s = GlompUtilities::getCachedWWW(std::string(kWeb) + "x.png", "Other", "ab?", DBL_MAX, 0);
  Complete(s);
  EXPECT_EQ(plat::Base64Encode("ab?"), "YWI/");
  EXPECT_TRUE(s->Succeeded());
  EXPECT_EQ(s->Bytes(), "xyz");
  EXPECT_TRUE(plat::DirectoryExists(data_ + "/Other/YWI"));
  ASSERT_EQ(ErrorTexts().size(), 1u);
  EXPECT_EQ(ErrorTexts()[0].rfind("exception: ", 0), 0u);
}

TEST_F(CachedDownload, FailedCacheReadDeletesTheCopyAndTheNextCallDownloads) {
  Serve("b.png", "good");
  const std::string path = CachePath("GlompSets", "b");
  // The copy is as old as the clock's present, so it counts as fresh and is tried before the web.
  WriteCache(path, "damaged", now_);
  failCacheReads_ = true;
  auto r = GlompUtilities::getCachedWWW(std::string(kWeb) + "b.png", "GlompSets", "b", DBL_MAX, 0);
  Complete(r);
  EXPECT_FALSE(r->Succeeded());
  EXPECT_EQ(r->Error(), "cannot decode the cached picture");  // the request is left to its caller
  // The continuation removed the copy; if it stayed, each later request would fail on it again.
  EXPECT_FALSE(plat::FileExists(path));

  // Cache reads are still set to fail here. The request succeeds because the copy is gone and the
  // web address is asked instead.
  auto again = GlompUtilities::getCachedWWW(std::string(kWeb) + "b.png", "GlompSets", "b", DBL_MAX, 0);
  Complete(again);
  EXPECT_EQ(started_.back(), std::string(kWeb) + "b.png");
  EXPECT_EQ(again->Bytes(), "good");
  EXPECT_EQ(plat::ReadWholeFile(path), "good");
  EXPECT_TRUE(ErrorTexts().empty());  // request errors are the caller's to report
}

// The source file was never served, so the download fails. The failure goes to the caller in the
// request, no file is made that a later call could take for a picture, and no error event is sent.
TEST_F(CachedDownload, FailedDownloadLeavesNothingBehind) {
  auto r = GlompUtilities::getCachedWWW(std::string(kWeb) + "missing.png", "GlompSets", "m", DBL_MAX, 0);
  Complete(r);
  EXPECT_FALSE(r->Succeeded());
  EXPECT_FALSE(fs::exists(CachePath("GlompSets", "m")));
  EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(CachedDownload, PreparationFailuresAreReportedCutTo90AndGiveNone) {
  // Only web addresses are downloaded, so a link cannot make the cache read a local file.
  const std::string longUrl = "file:///etc/" + std::string(200, 'p');
  // A failure before any request exists gives a null pointer, so callers must test for it before
  // use.
  EXPECT_EQ(GlompUtilities::getCachedWWW(longUrl, "GlompSets", "n", DBL_MAX, 0), nullptr);
  // A plain file where the cache folder should be.
  ASSERT_TRUE(plat::WriteFileAtomic(data_ + "/Blocked", "x").Ok());
  EXPECT_EQ(GlompUtilities::getCachedWWW(std::string(kWeb) + "a.png", "Blocked", "n", DBL_MAX, 0), nullptr);

  const auto texts = ErrorTexts();
  ASSERT_EQ(texts.size(), 2u);
  // The limit covers the whole text, including the "exception: " in front, so the long address is
  // cut off and the message still shows its start.
  EXPECT_EQ(texts[0].size(), 90u);
  EXPECT_EQ(texts[0].rfind("exception: ", 0), 0u);
  EXPECT_EQ(texts[1].rfind("exception: ", 0), 0u);
  // Both calls failed before the starter was reached, so neither address was opened.
  EXPECT_TRUE(started_.empty());
}

}  // namespace
