/*
 * Runs the file helpers against a real temporary folder: atomic writes, folder creation, deletion,
 * time stamps and the choice of the data folder. Failures are expected as an empty optional or a
 * result that is not Ok, with no exception. The fixture creates the folder first and the tests
 * build their paths below it. The path-joining test at the end works on plain strings and needs no
 * fixture.
 */
#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/stat.h>

namespace {

// The folder has to exist before a test starts, because WriteFileAtomic does not create missing
// parents.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = (std::filesystem::path(::testing::TempDir()) /
            ("files-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}())))
               .string();
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The mask drops the file type and keeps the permission bits. If stat fails, the test is marked
  // as failed but goes on, and the zeroed struct gives mode 0.
  static mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 0777;
  }
  std::string dir_;
};

TEST_F(FilesTest, AtomicWriteReplacesContentSetsModeAndLeavesNoTemporary) {
  const std::string path = dir_ + "/data.bin";
  ASSERT_TRUE(plat::WriteFileAtomic(path, "first").Ok());
  // The length is given because the text contains a zero byte, where a plain literal would end.
  const std::string binary("a\0b\xfe", 4);
  ASSERT_TRUE(plat::WriteFileAtomic(path, binary, 0644).Ok());
  EXPECT_EQ(plat::ReadWholeFile(path).value_or("?"), binary);
  EXPECT_EQ(ModeOf(path), 0644u);
  // Without a mode argument the file gets 0600, though it was 0644 a moment ago: the mode comes
  // from the call, not from the file being replaced.
  ASSERT_TRUE(plat::WriteFileAtomic(path, "").Ok());
  EXPECT_EQ(plat::ReadWholeFile(path).value_or("?"), "");
  EXPECT_EQ(ModeOf(path), 0600u);
  // Three writes must leave one entry; a forgotten temporary would make it two or more.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, FailuresNameThePathAndDoNotThrow) {
  const std::string missing = dir_ + "/nope/file.txt";
  std::string error;
  EXPECT_FALSE(plat::ReadWholeFile(missing, &error));
  EXPECT_NE(error.find(missing), std::string::npos);
  // Emptied so that the next check cannot pass on the message left by the previous call.
  error.clear();
  EXPECT_FALSE(plat::FileLastWriteUtc(missing, &error));
  EXPECT_NE(error.find(missing), std::string::npos);
  EXPECT_FALSE(plat::WriteFileAtomic(missing, "x").Ok());
  // Opening a folder for reading can succeed on POSIX systems, so this case needs its own check.
  EXPECT_FALSE(plat::ReadWholeFile(dir_, &error)) << "a folder is not a file";
  EXPECT_FALSE(plat::FileExists(dir_));
  EXPECT_TRUE(plat::DirectoryExists(dir_));
  // Deleting twice is fine; the second time there is nothing left to delete.
  ASSERT_TRUE(plat::WriteFileAtomic(dir_ + "/gone", "x").Ok());
  EXPECT_TRUE(plat::DeleteFile(dir_ + "/gone").Ok());
  EXPECT_TRUE(plat::DeleteFile(dir_ + "/gone").Ok());
  EXPECT_FALSE(plat::FileExists(dir_ + "/gone"));
}

TEST_F(FilesTest, CreateDirectoriesMakesEveryLevelAndRefusesAFileInTheWay) {
  const std::string deep = dir_ + "/a/b/c";
  ASSERT_TRUE(plat::CreateDirectories(deep).Ok());
  EXPECT_TRUE(plat::DirectoryExists(deep));
  EXPECT_EQ(ModeOf(deep), 0700u);
  // A folder that already exists counts as success, so callers need not look first.
  EXPECT_TRUE(plat::CreateDirectories(deep).Ok());
  ASSERT_TRUE(plat::WriteFileAtomic(dir_ + "/file", "x").Ok());
  // "file" is a plain file, so no folder can be made below it.
  EXPECT_FALSE(plat::CreateDirectories(dir_ + "/file/sub").Ok());
}

TEST_F(FilesTest, LastWriteTimeIsUtcTicks) {
  const std::string path = dir_ + "/t";
  ASSERT_TRUE(plat::WriteFileAtomic(path, "x").Ok());
  // 2030-06-15 12:00:00 UTC as Unix seconds.
  const plat::Ticks want = plat::CivilToTicks({2030, 6, 15, 12});
  // Ticks are moved to the Unix epoch and then divided down to seconds. The chosen time is a whole
  // second, so the division loses nothing and the result can be compared exactly.
  const time_t unixSeconds = static_cast<time_t>((want - plat::kUnixEpochTicks) / plat::kTicksPerSecond);
  // The file clock may count from another epoch than the system clock, so the time has to be
  // converted.
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::from_sys(
                                              std::chrono::system_clock::from_time_t(unixSeconds)));
  EXPECT_EQ(plat::FileLastWriteUtc(path).value_or(0), want);
}

TEST_F(FilesTest, DataFolderFollowsTheEnvironmentAndIsCreatedPrivate) {
  // A null pointer stands for a variable that is not set, which differs from one set to an empty
  // text.
  struct Case {
    const char* dataDir;
    const char* xdg;
    const char* home;
    std::string want;
  };
  // GLOMP_DATA_DIR wins and is used as it is; XDG_DATA_HOME comes next with "glomp" added, then
  // the share folder below HOME. In the last case the first variable is empty and the second is
  // not absolute, so both are passed over.
  const std::vector<Case> cases = {
      {"D", "X", "H", dir_ + "/D"},
      {nullptr, "X", "H", dir_ + "/X/glomp"},
      {nullptr, nullptr, "H", dir_ + "/H/.local/share/glomp"},
      {"", "relative", "H", dir_ + "/H/.local/share/glomp"},
  };
  // Names such as "X" become absolute paths below the test folder. The empty text and "relative"
  // are set unchanged, since they are the values to be passed over.
  auto set = [](const char* name, const char* v, const std::string& base) {
    if (!v) {
      ::unsetenv(name);
    } else if (*v == 0 || std::string(v) == "relative") {
      ::setenv(name, v, 1);
    } else {
      ::setenv(name, (base + "/" + v).c_str(), 1);
    }
  };
  // All three variables are set or removed in each round, so no case depends on the one before.
  for (const auto& c : cases) {
    set("GLOMP_DATA_DIR", c.dataDir, dir_);
    set("XDG_DATA_HOME", c.xdg, dir_);
    set("HOME", c.home, dir_);
    EXPECT_EQ(plat::PersistentDataPath(), c.want);
    // Nothing here creates the folder, so asking for the path must have done it.
    EXPECT_TRUE(plat::DirectoryExists(c.want));
    EXPECT_EQ(ModeOf(c.want), 0700u);
  }
  ::unsetenv("GLOMP_DATA_DIR");
}

TEST(JoinInside, RefusesPathsThatLeaveTheBase) {
  struct Case {
    std::string relative;
    std::string want;  // empty: refused
  };
  // Dots matter only when ".." is a whole path part: "a..b/..c" is accepted. "a/.." is refused
  // although it would lead back to the base itself.
  const std::vector<Case> cases = {
      {"Puzzles/levels", "/base/Puzzles/levels"},
      {"a..b/..c", "/base/a..b/..c"},
      {"..", ""},
      {"../etc/passwd", ""},
      {"a/../../x", ""},
      {"a/..", ""},
      {"/etc/passwd", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string error;
    auto got = plat::JoinInside("/base", c.relative, &error);
    EXPECT_EQ(got.value_or(""), c.want) << c.relative;
    // The error text must be filled exactly when the path is refused.
    EXPECT_EQ(error.empty(), !c.want.empty()) << c.relative;
  }
}

}  // namespace
