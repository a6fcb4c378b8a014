/*
 * Checks how deployment settings are built in, overlaid from JSON, located on disk and loaded into
 * the process-wide configuration. An overlay works member by member: a bad member is reported and
 * keeps its built-in value while the usable ones still apply. Because loading changes global state
 * and reads an environment variable, the fixture saves both before each test and puts them back
 * afterwards.
 */
#include "platform/core/DeploymentConfig.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;
using plat::DeploymentConfig;

class DeploymentConfigTest : public ::testing::Test {
 protected:
  // The random suffix keeps parallel or repeated runs out of each other's directories. The
  // environment variable is cleared so that a value set on the developer's machine cannot decide
  // which file is found.
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::path(::testing::TempDir()) /
           ("deploy_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(rd()));
    fs::create_directories(dir_);
    saved_ = plat::GetDeploymentConfig();
    if (const char* env = std::getenv("GLOMP_CONFIG")) savedEnv_ = env;
    ::unsetenv("GLOMP_CONFIG");
  }
  void TearDown() override {
    plat::SetDeploymentConfig(saved_);
    // An unset variable and an empty one are different states, so the optional records which of
    // them to restore.
    if (savedEnv_) ::setenv("GLOMP_CONFIG", savedEnv_->c_str(), 1);
    else ::unsetenv("GLOMP_CONFIG");
    fs::remove_all(dir_);
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }

  fs::path dir_;
  DeploymentConfig saved_;
  std::optional<std::string> savedEnv_;
};

TEST_F(DeploymentConfigTest, BuiltInSecretsHaveTheirShapes) {
  const DeploymentConfig config;
  const std::string cipher = config.Get(DeploymentConfig::kEncryptionKey);
  ASSERT_EQ(cipher.size(), 10u);
  int punctuation = 0;
  for (char c : cipher) {
    // The casts matter: the cctype functions have undefined behaviour for negative values, which a
    // plain char can hold.
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || std::ispunct(static_cast<unsigned char>(c)));
    punctuation += std::ispunct(static_cast<unsigned char>(c)) ? 1 : 0;
  }
  EXPECT_EQ(punctuation, 1);
  const std::string puzzle = config.Get(DeploymentConfig::kPuzzleUnlockKey);
  ASSERT_EQ(puzzle.size(), 12u);
  int blanks = 0;
  for (char c : puzzle) {
    EXPECT_TRUE((c >= 'a' && c <= 'z') || c == ' ');
    blanks += c == ' ' ? 1 : 0;
  }
  EXPECT_EQ(blanks, 2);
  EXPECT_EQ(config.Get(DeploymentConfig::kRemoteConfigSource), "");
}

// Guards the shipped file against typing errors: each of its member names must also exist among
// the built-in values.
TEST_F(DeploymentConfigTest, TheShippedFileParsesAndNamesOnlyKnownMembers) {
  DeploymentConfig config;
  std::string error;
  const std::string path = std::string(GLOMP_SOURCE_DIR) + "/config/deployment.json";
  ASSERT_TRUE(config.LoadFile(path, error)) << error;
  std::ifstream in(path);
  // With exceptions turned off, a syntax error yields a discarded value, which the is_object check
  // below then catches.
  const auto j = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(j.is_object());
  for (auto it = j.begin(); it != j.end(); ++it)
    EXPECT_EQ(DeploymentConfig::BuiltIn().count(it.key()), 1u) << "misspelt member " << it.key();
}

TEST_F(DeploymentConfigTest, OverlayKeepsBuiltInValuesForWhatItCannotUse) {
  struct Case {
    std::string text;
    bool ok;
    std::string shareUrl;
  };
  const Case cases[] = {
      {R"({"shareUrl":"https://s.test/x"})", true, "https://s.test/x"},
      {R"({"shareUrl":7,"applicationId":"org.x"})", false, DeploymentConfig().Get("shareUrl")},
      {"not json", false, DeploymentConfig().Get("shareUrl")},
      {"[\"shareUrl\"]", false, DeploymentConfig().Get("shareUrl")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DeploymentConfig config;
    std::string error;
    EXPECT_EQ(config.Overlay(c.text, error), c.ok);
    EXPECT_EQ(config.Get("shareUrl"), c.shareUrl);
    // The error text is empty exactly when the overlay reports success, so callers may rely on
    // either.
    EXPECT_EQ(error.empty(), c.ok);
  }
  DeploymentConfig config;
  std::string error;
  // One wrong type makes the overlay report failure, yet it does not stop at that member or roll
  // back the others.
  config.Overlay(R"({"shareUrl":7,"applicationId":"org.x","adKey":"abc"})", error);
  EXPECT_EQ(config.Get("applicationId"), "org.x");  // the usable members still apply
  EXPECT_EQ(config.Get("adKey"), "abc");
  EXPECT_NE(error.find("shareUrl"), std::string::npos);
}

TEST_F(DeploymentConfigTest, TheFileIsFoundByArgumentThenEnvironment) {
  const std::string a = Write("a.json", "{}");
  const std::string b = Write("b.json", "{}");
  const char* withSpace[] = {"glomp", "--config", a.c_str()};
  const std::string eq = "--config=" + b;
  const char* withEquals[] = {"glomp", eq.c_str()};
  const char* none[] = {"glomp"};
  ::setenv("GLOMP_CONFIG", b.c_str(), 1);
  // The environment names b while the argument names a, so getting a proves that the argument
  // wins.
  EXPECT_EQ(plat::DeploymentConfigPath(3, withSpace), a);
  EXPECT_EQ(plat::DeploymentConfigPath(2, withEquals), b);
  EXPECT_EQ(plat::DeploymentConfigPath(1, none), b);
}

// Loads a file holding one secret and one member of the wrong type, so that a warning has to be
// logged. The warning must name the member but contain neither the configured secret nor the
// built-in value that stays in force.
TEST_F(DeploymentConfigTest, LoadingNeverLogsASecret) {
  const std::string secret = "Zq!9SECRET1";
  const std::string path =
      Write("d.json", R"({"encryptionKey":")" + secret + R"(","puzzleUnlockKey":42,"shareUrl":"https://s.test"})");
  std::string logged;
  // The sink captures a local string by reference, so the previous sink has to be put back before
  // this test returns.
  auto previous = plat::SetLogSink([&](plat::LogLevel, std::string_view m) { logged += std::string(m) + "\n"; });
  const char* argv[] = {"glomp", "--config", path.c_str()};
  EXPECT_FALSE(plat::LoadDeploymentConfig(3, argv));  // one member was not a text
  plat::SetLogSink(previous);
  EXPECT_EQ(plat::GetDeploymentConfig().Get(DeploymentConfig::kEncryptionKey), secret);
  // The number 42 is not text, so the built-in value survives.
  EXPECT_EQ(plat::GetDeploymentConfig().Get(DeploymentConfig::kPuzzleUnlockKey),
            DeploymentConfig::BuiltIn().at(DeploymentConfig::kPuzzleUnlockKey));
  // The base directory is the folder of the loaded file, not the working directory.
  EXPECT_EQ(plat::GetDeploymentConfig().BaseDir(), dir_.string());
  EXPECT_NE(logged.find("puzzleUnlockKey"), std::string::npos);
  EXPECT_EQ(logged.find(secret), std::string::npos);
  EXPECT_EQ(logged.find(DeploymentConfig::BuiltIn().at(DeploymentConfig::kPuzzleUnlockKey)), std::string::npos);
}

}  // namespace
