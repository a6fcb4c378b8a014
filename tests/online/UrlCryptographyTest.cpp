/*
 * Checks passphrase encryption of link texts by round trips, by exchange with the openssl command
 * line tool, and by feeding damaged input. The encrypted form is Base64 over an eight byte header,
 * an eight byte salt and the AES blocks, and the tests cut or replace those parts by position.
 * Failures are observed through a recording analytics service that the fixture installs for each
 * test and that Errors reads back. The tool exchanges its text through files in a temporary
 * folder, so the two tests that use it need openssl on the path.
 */
#include "online/UrlCryptography.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/core/Crypto.h"
#include "platform/services/Analytics.h"

namespace {

using GlompSpace::UrlCryptography;
namespace fs = std::filesystem;

class UrlCryptographyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetAnalytics hands back the service in use before, which TearDown puts in place again so
    // that later tests don't report into this recorder.
    previous_ = plat::SetAnalytics(rec_);
    // The random suffix keeps test processes running side by side from sharing the in and out
    // files.
    dir_ = fs::path(::testing::TempDir()) / ("cipher-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    plat::SetAnalytics(previous_);
    std::error_code ec;
    // The error code overload doesn't throw, so a failed removal can't break the teardown.
    fs::remove_all(dir_, ec);
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    // Each text parameter gives one entry, so an expected count of one means one report carrying a
    // single text.
    for (const auto& r : rec_->Events("error_detected"))
      for (const auto& p : r.params)
        if (const auto* s = std::get_if<std::string>(&p.second)) out.push_back(*s);
    return out;
  }
  // The openssl command line tool on one text, given as an argument vector (no shell).
  std::optional<std::string> OpenSsl(const std::vector<std::string>& args, const std::string& input) {
    // The stream in the inner block is closed, and so flushed, before the fork; otherwise the tool
    // could read an incomplete file.
    const fs::path in = dir_ / "in", out = dir_ / "out";
    { std::ofstream(in, std::ios::binary) << input; }
    // The digest is named because the tool's default differs between releases, and another digest
    // would derive another key. With -a and -A the Base64 stands on one line without a line break.
    std::vector<std::string> argv = {"openssl", "enc", "-aes-256-cbc", "-md", "md5", "-a", "-A"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.end(), {"-in", in.string(), "-out", out.string()});
    // These pointers refer into the strings of argv, which must not change from here on; execvp
    // needs the closing null.
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    const pid_t pid = ::fork();
    // If the tool can't be started, _exit ends the child at once, without flushing output buffers
    // copied from the parent or running the test's exit handlers.
    if (pid == 0) {
      ::execvp("openssl", cargv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A missing tool, a failed command and a tool ended by a signal all come back as no value.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    std::ifstream f(out, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  std::shared_ptr<plat::RecordingAnalytics> rec_ = std::make_shared<plat::RecordingAnalytics>();
  std::shared_ptr<plat::AnalyticsService> previous_;
  fs::path dir_;
};

const std::string kPass = "q7Rm2vX!k9";

TEST_F(UrlCryptographyTest, RoundTripsAndFreshSalts) {
  for (const std::string& text : std::vector<std::string>{"url_type=grantiap&pid=gold_1&uid=abc", "ü€𝄞 ünïcödé", "x",
                                                         std::string(1000, 'a')}) {
    const auto a = UrlCryptography::OpenSSLEncrypt(text, kPass);
    const auto b = UrlCryptography::OpenSSLEncrypt(text, kPass);
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b) << "each encryption takes a fresh salt";
    EXPECT_EQ(UrlCryptography::OpenSSLDecrypt(*a, kPass), text);
    EXPECT_EQ(UrlCryptography::OpenSSLDecrypt(*b, kPass), text);
    const auto raw = plat::Base64Decode(*a);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->substr(0, 8), "Salted__");
    EXPECT_EQ(raw->substr(8, 8).find('\0'), std::string::npos) << "salt bytes are non-zero";
  }
  EXPECT_TRUE(Errors().empty());
  std::string error;
  // An empty text is refused rather than encrypted, and the error names the argument at fault.
  EXPECT_FALSE(UrlCryptography::OpenSSLEncrypt("", kPass, &error));
  EXPECT_EQ(error, "plainText");
}

TEST_F(UrlCryptographyTest, TheOpenSslCommandReadsOursAndWeReadItsOwn) {
  // The umlaut and the sharp s take two bytes each in UTF-8, so the exchange also covers text
  // beyond ASCII.
  const std::string text = "url_type=select_game&game=42&diff=3&msg=Grüße";
  const auto ours = UrlCryptography::OpenSSLEncrypt(text, kPass);
  ASSERT_TRUE(ours);
  EXPECT_EQ(OpenSsl({"-d", "-pass", "pass:" + kPass}, *ours), text);

  const auto theirs = OpenSsl({"-salt", "-pass", "pass:" + kPass}, text);
  ASSERT_TRUE(theirs);
  EXPECT_EQ(UrlCryptography::OpenSSLDecrypt(*theirs, kPass), text);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(UrlCryptographyTest, KeyDerivationMatchesTheTool) {
  // With the salt fixed (the tool then writes the cipher text alone, without its header),
  // the tool's cipher text is exactly ours for the key and iv we derive.
  const std::string salt = "ABCDEFGH", text = "url_type=loadgame&game_Score=150";
  std::string key, iv;
  UrlCryptography::DeriveKeyAndIV(kPass, salt, key, iv);
  // AES-256 takes a 32 byte key, and CBC an iv of one 16 byte block.
  ASSERT_EQ(key.size(), 32u);
  ASSERT_EQ(iv.size(), 16u);
  const auto cipher = UrlCryptography::EncryptStringToBytesAes(text, key, iv);
  ASSERT_TRUE(cipher);
  // The tool expects the salt in hex: ABCDEFGH is passed as 4142434445464748.
  const auto tool = OpenSsl({"-S", plat::ToHex(salt), "-pass", "pass:" + kPass}, text);
  ASSERT_TRUE(tool);
  EXPECT_EQ(plat::Base64Decode(*tool), cipher);
}

TEST_F(UrlCryptographyTest, FailuresGiveAnEmptyTextAndOneReport) {
  const auto good = *UrlCryptography::OpenSSLEncrypt("url_type=bonuspack&gold=5", kPass);
  auto raw = *plat::Base64Decode(good);
  std::string notSalted = raw;
  notSalted.replace(0, 8, "XXXXXXXX");
  EXPECT_EQ(UrlCryptography::OpenSSLDecrypt(plat::Base64Encode(notSalted), kPass), "url_type=bonuspack&gold=5")
      << "the first eight bytes are not checked";
  EXPECT_TRUE(Errors().empty());

  // Sixteen bytes hold just the header and salt. Twenty leave four bytes of cipher text, less than
  // one 16 byte block.
  struct Case {
    std::string text, pass, what;
  } cases[] = {{good, "wrong pass", "another passphrase"},
               {plat::Base64Encode(raw.substr(0, 16)), kPass, "no cipher text"},
               {plat::Base64Encode(raw.substr(0, 20)), kPass, "a cut block"},
               {"not base64!", kPass, "not Base64"},
               {"", kPass, "empty"}};
  for (const Case& c : cases) {
    // Each case starts with an empty recorder, so its single report can't be confused with an
    // earlier one.
    rec_->Clear();
    const std::string plain = UrlCryptography::OpenSSLDecrypt(c.text, c.pass);
    // A wrong key may, rarely, still end in valid padding; it never gives the text back.
    if (c.what == "another passphrase" && !plain.empty()) {
      // Decryption counted as a success here, so there is no report to check and the case ends.
      EXPECT_NE(plain, "url_type=bonuspack&gold=5");
      continue;
    }
    EXPECT_EQ(plain, "") << c.what;
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_EQ(errors[0].rfind("OpenSSLDecrypt ", 0), 0u) << c.what;
    // The detail after the 15 byte prefix is limited to 50 bytes, so a report is at most 65 bytes
    // long.
    EXPECT_LE(errors[0].size(), std::string("OpenSSLDecrypt ").size() + 50) << c.what;
  }
}

}  // namespace
