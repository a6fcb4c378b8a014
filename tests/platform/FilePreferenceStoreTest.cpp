/*
 * Checks a preference store that keeps its values in a JSON file, working on real files in a
 * folder made for each test. The usual pattern is to change values in one store, let it go out of
 * scope so that it writes the file, and open a second store on the same path to see what reached
 * the disk. The fixture replaces the process-wide clock and log sink, so time moves by explicit
 * calls and messages above Info collect in warnings_. Later tests put damaged, oversized,
 * unreachable or half-written files in the way, or end a process during or after saving.
 */
#include "platform/core/FilePreferenceStore.h"

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "tests/support/KillLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FilePreferenceStoreTest : public ::testing::Test {
 protected:
  // The random suffix keeps runs of the same test apart. The "sub" level is not created here, so a
  // store has to make its own folder before it can save.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = (fs::path(::testing::TempDir()) /
            ("prefs-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}())))
               .string();
    path_ = dir_ + "/sub/prefs.json";
    clock_ = std::make_shared<plat::FakeClock>();
    previousClock_ = plat::SetClock(clock_);
    // The sink holds a pointer to this fixture, so TearDown has to take it out before the fixture
    // is destroyed.
    plat::SetLogSink([this](plat::LogLevel level, std::string_view m) {
      if (level != plat::LogLevel::Info) warnings_.emplace_back(m);
    });
  }
  void TearDown() override {
    plat::SetLogSink(nullptr);
    plat::SetClock(previousClock_);
    // With an error code, a failed removal does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Sorted because a directory iterator gives names in no fixed order. The folder must exist, or
  // the iterator throws.
  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(path_).parent_path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string dir_, path_;
  std::shared_ptr<plat::FakeClock> clock_;
  // The clock that SetClock returned in SetUp. TearDown puts it back, even if a test has installed
  // another one meanwhile.
  std::shared_ptr<plat::Clock> previousClock_;
  std::vector<std::string> warnings_;
};

TEST_F(FilePreferenceStoreTest, ValuesAndTheirKindsSurviveCloseAndReopen) {
  // The two "five" entries look alike as text, so only a file that records each value's kind can
  // tell them apart. "raw bytes" needs the explicit length 4: built from the bare literal, the
  // string would end at the zero byte.
  const std::vector<std::pair<std::string, plat::PrefValue>> values = {
      {"int", 42},
      {"intMin", std::numeric_limits<std::int32_t>::min()},
      {"intMax", std::numeric_limits<std::int32_t>::max()},
      {"five as text", std::string("5")},
      {"five as float", 5.0f},
      {"float", 0.1f},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"largest", std::numeric_limits<float>::max()},
      {"inf", -std::numeric_limits<float>::infinity()},
      {"empty", std::string()},
      {"array", std::string("1|-2|30")},
      {"unicode \xc3\xa9", std::string("Gl\xc3\xb6mp \xf0\x9f\x98\x80 \"quoted\"\n")},
      {"raw bytes", std::string("a\xff\0b", 4)},
  };
  {
    plat::FilePreferenceStore store(path_);
    for (const auto& [k, v] : values) {
      if (auto* i = std::get_if<std::int32_t>(&v)) store.SetInt(k, *i);
      if (auto* f = std::get_if<float>(&v)) store.SetFloat(k, *f);
      if (auto* s = std::get_if<std::string>(&v)) store.SetString(k, *s);
    }
    // Kept out of the table because NaN is unequal to itself, so the comparison loop below could
    // not check it.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  }  // closing writes the file
  struct stat st {};
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  // Only the owner may read or write the file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  plat::FilePreferenceStore reopened(path_);
  for (const auto& [k, v] : values) {
    ASSERT_TRUE(reopened.Values().count(k)) << k;
    // Comparing variants also compares the kind held, so a float 5 that came back as the int 5
    // would fail here.
    EXPECT_EQ(reopened.Values().at(k), v) << k;
  }
  EXPECT_TRUE(std::isnan(reopened.GetFloat("nan")));
  EXPECT_EQ(reopened.GetInt("five as text"), 0) << "a text never reads back as an int";
  // Loading alone must not count as a change, or every start would cause a write.
  EXPECT_FALSE(reopened.Dirty());
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(FilePreferenceStoreTest, DeletedKeysStayDeletedAfterReopen) {
  {
    plat::FilePreferenceStore store(path_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.Flush();
    // "a" is already on disk after the flush, so deleting must itself mark the store as changed.
    // Otherwise closing would write nothing and the key would come back.
    store.DeleteKey("a");
  }
  plat::FilePreferenceStore reopened(path_);
  EXPECT_FALSE(reopened.HasKey("a"));
  EXPECT_EQ(reopened.GetInt("b"), 2);
}

TEST_F(FilePreferenceStoreTest, TickWritesAtMostTwiceASecondAndFlushWritesAtOnce) {
  // Reads through a second, short-lived store, so the answer comes from the file and not from the
  // memory of the store under test.
  auto onDisk = [&] { return plat::FilePreferenceStore(path_).GetInt("n"); };
  plat::FilePreferenceStore store(path_);
  store.Tick();
  EXPECT_FALSE(plat::FileExists(path_)) << "nothing changed, nothing written";
  store.SetInt("n", 1);
  store.Tick();
  EXPECT_EQ(onDisk(), 1);
  store.SetInt("n", 2);
  // The first save happened at 0 ms. At 499 ms the half second is not over and the change waits in
  // memory; one more millisecond makes 500 and the next Tick writes it.
  clock_->Advance(499);
  store.Tick();
  EXPECT_EQ(onDisk(), 1);
  EXPECT_TRUE(store.Dirty());
  clock_->Advance(1);
  store.Tick();
  EXPECT_EQ(onDisk(), 2);
  // No time has passed since the last save, so a Tick would still wait here, while Flush ignores
  // the interval.
  store.SetInt("n", 3);
  store.Flush();
  EXPECT_EQ(onDisk(), 3);
  EXPECT_FALSE(store.Dirty());
  // A newly installed clock that starts earlier must not hold saving back.
  plat::SetClock(std::make_shared<plat::FakeClock>());
  // The last timed save was made 500 ms into the old clock, so by the new clock the time since
  // then is negative. A plain check for 500 ms elapsed would refuse to save until the new clock
  // caught up.
  store.SetInt("n", 4);
  store.Tick();
  EXPECT_EQ(onDisk(), 4);
}

TEST_F(FilePreferenceStoreTest, DamagedFileIsKeptAsideAndTheGameStartsWithDefaults) {
  // None of these holds a single readable entry, so each must give an empty store. They include a
  // cut-off file, a missing or unknown version, an int of 3000000000 (the 32-bit limit is
  // 2147483647), a float beyond float range, and an entry with two kinds at once.
  const std::vector<std::string> damaged = {
      "",
      "not json at all",
      "{\"version\":1,\"values\":{\"a\":{\"int\":1}}",
      "[1,2,3]",
      "{\"values\":{}}",
      "{\"version\":2,\"values\":{}}",
      "{\"version\":1,\"values\":[]}",
      "{\"version\":1,\"values\":{\"a\":5}}",
      "{\"version\":1,\"values\":{\"a\":{\"int\":\"5\"}}}",
      "{\"version\":1,\"values\":{\"a\":{\"int\":3000000000}}}",
      "{\"version\":1,\"values\":{\"a\":{\"int\":1.5}}}",
      "{\"version\":1,\"values\":{\"a\":{\"float\":1e300}}}",
      "{\"version\":1,\"values\":{\"a\":{\"float\":\"big\"}}}",
      "{\"version\":1,\"values\":{\"a\":{\"int\":1,\"string\":\"x\"}}}",
      "{\"version\":1,\"values\":{\"a\":{\"bool\":true}}}",
      "{\"version\":1,\"values\":{\"a\":{\"bytes\":\"%%%\"}}}",
  };
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(damaged[i]);
    std::error_code ec;
    // Starts each round with an empty folder, so that the file count at the end covers this round
    // alone.
    fs::remove_all(fs::path(path_).parent_path(), ec);
    ASSERT_TRUE(plat::CreateDirectories(fs::path(path_).parent_path().string()).Ok());
    ASSERT_TRUE(plat::WriteFileAtomic(path_, damaged[i]).Ok());
    warnings_.clear();
    clock_->Advance(1000);
    {
      plat::FilePreferenceStore store(path_);
      EXPECT_TRUE(store.Values().empty());
      ASSERT_FALSE(store.DamagedCopy().empty());
      // The copy is named after the current time. The exact comparison works because the fake
      // clock stands still between opening the store and this line.
      EXPECT_EQ(store.DamagedCopy(), path_ + ".damaged-" + std::to_string(clock_->UtcNow()));
      EXPECT_EQ(plat::ReadWholeFile(store.DamagedCopy()).value_or("?"), damaged[i]);
      ASSERT_EQ(warnings_.size(), 1u);
      EXPECT_NE(warnings_[0].find("damaged"), std::string::npos) << warnings_[0];
      EXPECT_NE(warnings_[0].find(store.DamagedCopy()), std::string::npos) << warnings_[0];
      // Gives the store something to save, so closing it writes a new file in place of the damaged
      // one.
      store.SetInt("fresh", 1);
    }
    // The new file is sound and the damaged copy is still there.
    plat::FilePreferenceStore reopened(path_);
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    EXPECT_TRUE(reopened.DamagedCopy().empty());
    // Exactly prefs.json and one copy: reopening made no second copy and no temporary was left.
    EXPECT_EQ(FilesInFolder().size(), 2u);
  }
}

TEST_F(FilePreferenceStoreTest, TwoDamagedFilesInTheSameTickAreBothKept) {
  ASSERT_TRUE(plat::CreateDirectories(fs::path(path_).parent_path().string()).Ok());
  ASSERT_TRUE(plat::WriteFileAtomic(path_, "first").Ok());
  // The clock is not advanced between the two openings, so a name built from the time alone would
  // be the same twice and the second copy would replace the first.
  std::string firstCopy = plat::FilePreferenceStore(path_).DamagedCopy();
  ASSERT_TRUE(plat::WriteFileAtomic(path_, "second").Ok());
  std::string secondCopy = plat::FilePreferenceStore(path_).DamagedCopy();
  EXPECT_NE(firstCopy, secondCopy);
  EXPECT_EQ(plat::ReadWholeFile(firstCopy).value_or("?"), "first");
  EXPECT_EQ(plat::ReadWholeFile(secondCopy).value_or("?"), "second");
}

TEST_F(FilePreferenceStoreTest, HalfWrittenTemporaryBesideTheFileIsIgnoredAndRemoved) {
  {
    plat::FilePreferenceStore store(path_);
    store.SetString("name", "kept");
  }
  // Has the form of a temporary that an interrupted save leaves behind: the file's own path, then
  // ".tmp-" and a suffix. Opening a store clears such files.
  const std::string temp = path_ + ".tmp-Ab12Cd";
  ASSERT_TRUE(plat::WriteFileAtomic(temp, "{\"version\":1,\"values\":{\"name\":{\"str").Ok());
  plat::FilePreferenceStore store(path_);
  EXPECT_EQ(store.GetString("name"), "kept");
  // A leftover temporary is a normal result of a killed process, so it is neither reported nor
  // kept as a damaged copy.
  EXPECT_TRUE(warnings_.empty());
  EXPECT_FALSE(plat::FileExists(temp));
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"prefs.json"});
}

TEST_F(FilePreferenceStoreTest, ProcessKilledWhileSavingLeavesAReadableFile) {
  {
    // The player's other data, which the writer below never touches.
    plat::FilePreferenceStore store(path_);
    store.SetInt("coins", 250);
    store.SetString("name", "Quinn");
    store.Flush();
  }
  // The counter found by the latest check. Each following check must find a higher one.
  int last = 0;
  kill_loop::Options o;
  o.maxDelay = std::chrono::microseconds(30000);
  const int kills = kill_loop::Run(
      o,
      [&](const std::function<void()>& ready) {
        plat::FilePreferenceStore store(path_);
        // Ends the writer after five seconds even if nothing kills it.
        const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Goes on from the number on disk, so the counter keeps rising from one writer to the
        // next.
        for (int i = store.GetInt("counter") + 1; std::chrono::steady_clock::now() < stop; ++i) {
          // Two keys that must always match each other on disk.
          store.SetInt("counter", i);
          // The letter follows from the counter: 27 gives 27 % 26 = 1, so 'b'. A file mixing two
          // saves would show a letter that does not fit its counter.
          store.SetString("payload", std::string(4000, static_cast<char>('a' + i % 26)));
          store.Flush();
          // Called only after a complete flush, so by then this writer has put at least last + 1
          // on disk.
          ready();
        }
      },
      [&](int) {
        plat::FilePreferenceStore store(path_);
        EXPECT_TRUE(store.DamagedCopy().empty());
        const int counter = store.GetInt("counter");
        // The last complete flush or a later one; never an older file.
        EXPECT_GE(counter, last + 1);
        last = counter;
        EXPECT_EQ(store.GetString("payload"), std::string(4000, static_cast<char>('a' + counter % 26)));
        EXPECT_EQ(store.GetInt("coins"), 250);
        EXPECT_EQ(store.GetString("name"), "Quinn");
        // Opening the store above has already removed any temporary the killed writer left.
        EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"prefs.json"});
      });
  // Guards against a run that passes because hardly any writer was really killed.
  EXPECT_GE(kills, 20);
}

// Readable entries survive bad neighbours: the player keeps every setting that can be read,
// the file as found is kept beside it, and the bad keys are named in one report.
TEST_F(FilePreferenceStoreTest, BadEntriesAreLeftOutAndTheRestIsKept) {
  // One byte over the limit, so "huge" is refused for its length alone although its JSON is valid.
  const std::string longText(plat::FilePreferenceStore::kMaxValueBytes + 1, 'x');
  // Two good entries among three bad ones: "lots" has text where an int belongs, "huge" is too
  // long and "odd" has an unknown kind.
  const std::string original = "{\"version\":1,\"values\":{\"coins\":{\"int\":250},\"lots\":{\"int\":\"lots\"},"
                               "\"name\":{\"string\":\"Quinn\"},\"huge\":{\"string\":\"" + longText + "\"},"
                               "\"odd\":{\"bool\":true}}}";
  ASSERT_TRUE(plat::CreateDirectories(fs::path(path_).parent_path().string()).Ok());
  ASSERT_TRUE(plat::WriteFileAtomic(path_, original).Ok());
  {
    plat::FilePreferenceStore store(path_);
    EXPECT_EQ(store.GetInt("coins"), 250);
    EXPECT_EQ(store.GetString("name"), "Quinn");
    for (const char* gone : {"lots", "huge", "odd"}) EXPECT_FALSE(store.HasKey(gone)) << gone;
    ASSERT_EQ(warnings_.size(), 1u);
    for (const char* named : {"\"lots\"", "\"huge\"", "\"odd\""})
      EXPECT_NE(warnings_[0].find(named), std::string::npos) << warnings_[0];
    ASSERT_FALSE(store.DamagedCopy().empty());
    EXPECT_NE(warnings_[0].find(store.DamagedCopy()), std::string::npos);
    // The copy holds the whole file as found, so the entries that were left out can still be
    // recovered by hand.
    EXPECT_EQ(plat::ReadWholeFile(store.DamagedCopy()).value_or("?"), original);
  }
  // Written back clean: the next start reads it without a report and makes no new copy.
  warnings_.clear();
  // No setter was called on the first store, so leaving out bad entries must by itself cause the
  // file to be rewritten.
  plat::FilePreferenceStore reopened(path_);
  EXPECT_EQ(reopened.GetInt("coins"), 250);
  EXPECT_EQ(reopened.GetString("name"), "Quinn");
  EXPECT_TRUE(reopened.DamagedCopy().empty());
  EXPECT_TRUE(warnings_.empty());
  EXPECT_EQ(FilesInFolder().size(), 2u);
}

TEST_F(FilePreferenceStoreTest, TextsAndFilesHaveASizeLimit) {
  {
    plat::FilePreferenceStore store(path_);
    store.SetString("kept", "short");
    // A refused text leaves the earlier value in place instead of clearing or shortening it.
    store.SetString("kept", std::string(plat::FilePreferenceStore::kMaxValueBytes + 1, 'y'));
    EXPECT_EQ(store.GetString("kept"), "short") << "a text over the limit is refused";
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("\"kept\""), std::string::npos) << warnings_[0];
    // The limit itself is still allowed; only one byte more is refused.
    store.SetString("edge", std::string(plat::FilePreferenceStore::kMaxValueBytes, 'z'));
    EXPECT_EQ(store.GetString("edge").size(), plat::FilePreferenceStore::kMaxValueBytes);
  }
  // A file beyond the file limit is not read at all, but kept.
  {
    std::string big(plat::FilePreferenceStore::kMaxFileBytes + 1, ' ');
    ASSERT_TRUE(plat::WriteFileAtomic(path_, big).Ok());
  }
  warnings_.clear();
  plat::FilePreferenceStore store(path_);
  EXPECT_TRUE(store.Values().empty());
  ASSERT_FALSE(store.DamagedCopy().empty());
  EXPECT_TRUE(plat::FileExists(store.DamagedCopy()));
  ASSERT_EQ(warnings_.size(), 1u);
  // A file of nothing but spaces would also fail to parse. The word "larger" shows that it was
  // turned away for its size.
  EXPECT_NE(warnings_[0].find("larger"), std::string::npos) << warnings_[0];
}

// A data folder that cannot be searched must not stop the game, and must not lose the
// file that may be in it.
TEST_F(FilePreferenceStoreTest, UnreachableFolderStartsWithDefaultsAndWritesNothing) {
  ASSERT_TRUE(plat::CreateDirectories(dir_).Ok());
  // A loop of links fails the search for every user, the super-user included.
  const std::string loop = dir_ + "/loop";
  fs::create_symlink(loop, loop);
  {
    // Held by pointer so that construction can sit inside the no-throw check while the store lives
    // on after it.
    std::unique_ptr<plat::FilePreferenceStore> store;
    ASSERT_NO_THROW(store = std::make_unique<plat::FilePreferenceStore>(loop + "/prefs.json"));
    EXPECT_TRUE(store->Values().empty());
    EXPECT_FALSE(warnings_.empty());
    store->SetInt("coins", 5);
    ASSERT_NO_THROW(store->Flush());
  }
  if (::geteuid() == 0) return;  // a folder of mode 000 stops only other users
  {
    plat::FilePreferenceStore store(path_);
    store.SetInt("coins", 250);
  }
  // Read before the folder is closed, as the file cannot be reached afterwards.
  const std::string before = plat::ReadWholeFile(path_).value_or("?");
  const std::string folder = fs::path(path_).parent_path().string();
  // Without search permission the store cannot open the file, and it must not take that for a
  // missing file.
  ASSERT_EQ(::chmod(folder.c_str(), 0), 0);
  warnings_.clear();
  {
    std::unique_ptr<plat::FilePreferenceStore> store;
    ASSERT_NO_THROW(store = std::make_unique<plat::FilePreferenceStore>(path_));
    EXPECT_TRUE(store->Values().empty());
    EXPECT_FALSE(warnings_.empty());
    // Leaves an unsaved change, so the destructor tries to save while the folder is closed. An
    // exception there would end the process.
    store->SetInt("coins", 1);
  }
  // Opened again so that the file can be read here and TearDown can remove the folder.
  ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
  // The fallback differs from the "?" used above, so two failed reads cannot pass as equal.
  EXPECT_EQ(plat::ReadWholeFile(path_).value_or("!"), before);
}

// Saving fails for good (the folder went away) and the process ends with the store still
// installed: its last flush at exit runs after main and must find what it uses alive.
TEST_F(FilePreferenceStoreTest, AStoreThatCannotSaveEndsCleanlyAtExit) {
  // The exit is run in a child, so a crash in its static destructors shows up as a status instead
  // of ending the test run. Code 3 means the setup failed, 4 that a failed save was taken for a
  // success, and 0 a clean end.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child never reaches TearDown, so it drops the fixture's sink and fake clock itself.
    plat::SetLogSink(nullptr);
    plat::SetClock(nullptr);
    auto store = std::make_shared<plat::FilePreferenceStore>(path_);
    std::error_code ec;
    fs::remove_all(fs::path(path_).parent_path(), ec);
    // A plain file now stands where the folder was, so the store cannot simply create the folder
    // again. _exit skips the static destructors and reports the code directly.
    if (!plat::WriteFileAtomic(fs::path(path_).parent_path().string(), "not a folder").Ok()) ::_exit(3);
    store->SetInt("coins", 7);
    store->Flush();
    // A failed flush must keep the change marked as unsaved, or there would be nothing left to try
    // at exit.
    if (!store->Dirty()) ::_exit(4);
    // Hands over the child's only reference, so the store lives until the statics are destroyed.
    plat::SetPreferenceStore(std::move(store));
    std::exit(0);  // statics go, the store among them
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Must come before reading the exit code, which has a meaning only if the child was not ended by
  // a signal.
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
