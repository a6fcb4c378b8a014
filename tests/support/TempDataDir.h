#pragma once
// A data folder of the test's own: GLOMP_DATA_DIR points at a fresh empty folder for the
// object's lifetime, then goes back to what it was and the folder is removed. A test that
// builds the game scene writes its saved game, preferences and caches there, never in the
// player's real folder, and never sees another test's files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

class TempDataDir {
 public:
  TempDataDir() {
    if (const char* old = std::getenv("GLOMP_DATA_DIR")) previous_ = old;
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "glomp-data-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "no temporary data folder under " << ::testing::TempDir();
      // Still never the real folder: a path that stays missing is safer than the default.
      pattern = (std::filesystem::path(::testing::TempDir()) / "glomp-data-missing").string();
    }
    path_ = pattern;
    ::setenv("GLOMP_DATA_DIR", path_.c_str(), 1);
  }
  ~TempDataDir() {
    if (previous_) ::setenv("GLOMP_DATA_DIR", previous_->c_str(), 1);
    else ::unsetenv("GLOMP_DATA_DIR");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::optional<std::string> previous_;
};
