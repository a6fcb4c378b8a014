/*
 * Checks how a resource name becomes a file under the resource root, and how that root is found
 * from the folder of the executable. Each test builds its own directory tree and points
 * GLOMP_RESOURCE_DIR at the root inside it, so the real resources are not read.
 */
#include "platform/core/Resources.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = (fs::path(::testing::TempDir()) /
            ("res-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}())))
               .string();
    // The root is one level below the test's folder, which leaves room for files that lie outside
    // it.
    root_ = dir_ + "/root";
    fs::create_directories(root_);
    ::setenv("GLOMP_RESOURCE_DIR", root_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("GLOMP_RESOURCE_DIR");
    // With an error code remove_all reports a failure instead of throwing, so cleanup cannot fail
    // a test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Put(const std::string& relative, const std::string& text) {
    // Relative to the test's folder, not to the root: "root/notes.txt" is a resource, "secret.txt"
    // is outside.
    const fs::path p = fs::path(dir_) / relative;
    fs::create_directories(p.parent_path());
    ASSERT_TRUE(plat::WriteFileAtomic(p.string(), text).Ok());
  }
  std::string dir_, root_;
};

TEST_F(ResourcesTest, NamesMapToJsonThenTxtThenTheBareFile) {
  Put("root/Puzzles/levels.json", "[levels]");
  Put("root/Puzzles/levels.txt", "not this one");
  Put("root/notes.txt", "notes");
  Put("root/plain", "plain");
  Put("root/data.json", "{}");
  Put("secret.txt", "outside");
  // A folder with a resource's name must not be read as one.
  fs::create_directories(root_ + "/folder.json");
  struct Case {
    std::string name;
    std::optional<std::string> want;
  };
  const std::vector<Case> cases = {
      {"Puzzles/levels", "[levels]"},
      {"notes", "notes"},
      {"plain", "plain"},
      {"data.json", "{}"},
      {"missing", std::nullopt},
      {"folder", std::nullopt},
      {"../secret", std::nullopt},
      {"Puzzles/../../secret", std::nullopt},
      {dir_ + "/secret", std::nullopt},
      {"", std::nullopt},
  };
  // The names that climb out with ".." or start at an absolute path would reach secret.txt if they
  // were simply joined to the root and given an extension.
  for (const auto& c : cases) EXPECT_EQ(plat::LoadTextResource(c.name), c.want) << c.name;
}

TEST_F(ResourcesTest, RootIsBesideTheExecutableInTheInstallLayoutOrFoundWalkingUpToTheSourceTree) {
  fs::create_directories(dir_ + "/build/app/resources");
  fs::create_directories(dir_ + "/install/bin");
  fs::create_directories(dir_ + "/install/share/glomp/resources");
  fs::create_directories(dir_ + "/tree/content/resources");
  fs::create_directories(dir_ + "/tree/build/debug/tests");
  fs::create_directories(dir_ + "/tree/build/debug/app/resources");
  fs::create_directories(dir_ + "/elsewhere/bin");
  // ResourceRootFrom is given the folder directly and ignores the variable set by the fixture;
  // ResourceRoot, checked last, obeys it.
  EXPECT_EQ(plat::ResourceRootFrom(dir_ + "/build/app"), dir_ + "/build/app/resources");
  EXPECT_EQ(plat::ResourceRootFrom(dir_ + "/install/bin"), dir_ + "/install/share/glomp/resources");
  EXPECT_EQ(plat::ResourceRootFrom(dir_ + "/tree/build/debug/tests"), dir_ + "/tree/content/resources");
  EXPECT_EQ(plat::ResourceRootFrom(dir_ + "/tree/build/debug/app"), dir_ + "/tree/build/debug/app/resources")
      << "the copy beside the game comes first";
  EXPECT_EQ(plat::ResourceRootFrom(dir_ + "/elsewhere/bin"), "");
  EXPECT_EQ(plat::ResourceRoot(), root_) << "the environment overrides both";
}

}  // namespace
