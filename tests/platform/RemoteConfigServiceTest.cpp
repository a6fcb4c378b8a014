/*
 * Checks how remote values convert, and how a config service layers fetched values over defaults
 * and reports its last fetch. A fetch never answers inside the call: its completion waits in the
 * process-wide main-thread dispatcher until a test runs the pending work. The file-backed tests
 * write their sources into a private folder and go through the fixture's helpers, while the
 * scripted service gives outcomes in the order they were queued. Since the dispatcher is shared by
 * the tests, it is emptied before use.
 */
#include "platform/services/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <chrono>

#include "platform/core/MainThreadDispatcher.h"
#include "platform/services/RemoteConfigFileService.h"
#include "platform/services/RemoteConfigScripted.h"

namespace {

namespace fs = std::filesystem;

TEST(RemoteConfigValue, ConversionsTakeOnlyValuesOfTheirKind) {
  enum Read { Str, Long, Bool, Dbl };
  struct Case {
    nlohmann::json value;
    Read read;
    bool converts;
    std::string result;  // as text
  };
  // The rows sit on the edges of each kind: the smallest 64-bit integer converts but one above the
  // largest does not, text is trimmed and parsed as a whole, and a number is not taken for a
  // boolean or for text.
  const Case cases[] = {
      {"abc", Str, true, "abc"},
      {nlohmann::json::parse(R"({"a":[1]})"), Str, true, R"({"a":[1]})"},
      {12, Str, false, ""},
      {true, Str, false, ""},
      {42, Long, true, "42"},
      {-9223372036854775807LL - 1, Long, true, "-9223372036854775808"},
      {9223372036854775808ULL, Long, false, ""},
      {" 17 ", Long, true, "17"},
      {"17x", Long, false, ""},
      {2.5, Long, false, ""},
      {false, Long, false, ""},
      {true, Bool, true, "1"},
      {"False", Bool, true, "0"},
      {"1", Bool, true, "1"},
      {"yes", Bool, false, ""},
      {1, Bool, false, ""},
      {2.5, Dbl, true, "2.5"},
      {7, Dbl, true, "7"},
      {"0.25", Dbl, true, "0.25"},
      {"quick", Dbl, false, ""},
      {nullptr, Dbl, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump() + " read " + std::to_string(c.read));
    const plat::RemoteConfigValue v(c.value, plat::RemoteConfigValueSource::Remote);
    std::string error, text;
    bool ok = false;
    switch (c.read) {
      case Str: ok = v.StringValue(text, error); break;
      case Long: {
        std::int64_t x = 0;
        ok = v.LongValue(x, error);
        // Set even when the conversion fails; the text is compared only in rows that convert.
        text = std::to_string(x);
        break;
      }
      case Bool: {
        bool x = false;
        ok = v.BooleanValue(x, error);
        text = x ? "1" : "0";
        break;
      }
      case Dbl: {
        double x = 0;
        ok = v.DoubleValue(x, error);
        // A whole double is dumped with a decimal part, so 7 comes out as "7.0" and is cut to "7",
        // while 2.5 stays as it is. The size check keeps substr from starting before the text.
        text = nlohmann::json(x).dump();
        if (text.size() > 2 && text.substr(text.size() - 2) == ".0") text.resize(text.size() - 2);
        break;
      }
    }
    EXPECT_EQ(ok, c.converts);
    // A refused conversion must also say why, since the callers have nothing but the error text to
    // show.
    if (c.converts) EXPECT_EQ(text, c.result);
    else EXPECT_FALSE(error.empty());
  }
}

class FileRemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Test name and random number together keep repeated or parallel runs out of each other's
    // files.
    dir_ = fs::path(::testing::TempDir()) /
           ("rc_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(rd()));
    fs::create_directories(dir_);
    // An answer left over from another test would otherwise run inside this one, against objects
    // that may be gone.
    plat::MainThreadDispatcher::Instance().Clear();
  }
  void TearDown() override {
    plat::MainThreadDispatcher::Instance().Clear();
    fs::remove_all(dir_);
  }
  std::string Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // path is handed out. Writing the same name again replaces the file, which is how a test
    // damages its source between fetches.
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  // Fetches and delivers the answer; returns how many times the completion ran.
  int Fetch(plat::RemoteConfigService& rc) {
    int calls = 0;
    rc.FetchAndActivateAsync([&](bool) { ++calls; });
    EXPECT_EQ(calls, 0);  // never completes inside the call
    // Several rounds give work that was queued by earlier work its turn, and would also show a
    // completion that runs twice.
    for (int i = 0; i < 5; ++i) plat::MainThreadDispatcher::Instance().RunPending();
    return calls;
  }
  // Folds a failure into the returned text as "<reason>", so a plain comparison with the wanted
  // value fails with the reason in the message.
  static std::string Text(const plat::RemoteConfigService& rc, const std::string& key) {
    std::string error, out;
    const auto v = rc.GetValue(key, error);
    if (!v || !v->StringValue(out, error)) return "<" + error + ">";
    return out;
  }

  fs::path dir_;
};

TEST_F(FileRemoteConfigTest, AFileOverridesDefaultsAndAFailedFetchKeepsThem) {
  const std::string path = Write("remote.json", R"({"GlompSetName":"spring","Other":5})");
  plat::FileRemoteConfig rc(path);
  rc.SetDefaultsAsync({{"GlompSetName", std::string("none")}, {"Kept", std::string("built-in")}}, nullptr);
  // Setting defaults is not a fetch: there is no fetch information yet, but the defaults can
  // already be read.
  EXPECT_FALSE(rc.Info().has_value());
  EXPECT_EQ(Text(rc, "GlompSetName"), "none");

  EXPECT_EQ(Fetch(rc), 1);
  EXPECT_EQ(rc.Info()->lastFetchStatus, plat::LastFetchStatus::Success);
  EXPECT_EQ(Text(rc, "GlompSetName"), "spring");
  EXPECT_EQ(Text(rc, "Kept"), "built-in");

  // A damaged file: the failure is an error and the active values stay.
  Write("remote.json", R"({"GlompSetName": "summ)");
  // The failed fetch still completes once. It replaces the status and the reason, but not the
  // values that the earlier success made active.
  EXPECT_EQ(Fetch(rc), 1);
  EXPECT_EQ(rc.Info()->lastFetchStatus, plat::LastFetchStatus::Failure);
  EXPECT_EQ(rc.Info()->lastFetchFailureReason, plat::FetchFailureReason::Error);
  EXPECT_NE(rc.LastFetchError().find("not a JSON object"), std::string::npos);
  EXPECT_EQ(Text(rc, "GlompSetName"), "spring");

  // The next run, without a source, reads the default again.
  plat::FileRemoteConfig nextRun("");
  nextRun.SetDefaultsAsync({{"GlompSetName", std::string("none")}}, nullptr);
  // An empty source is a fetch that succeeds and brings nothing, so the default shows through. The
  // "spring" of the other service was not carried over.
  EXPECT_EQ(Fetch(nextRun), 1);
  EXPECT_EQ(nextRun.Info()->lastFetchStatus, plat::LastFetchStatus::Success);
  EXPECT_EQ(Text(nextRun, "GlompSetName"), "none");
}

TEST_F(FileRemoteConfigTest, SourcesThatCannotBeUsedFailWithAReason) {
  Write("array.json", "[1,2,3]");
  struct Case {
    std::string source;
    std::string baseDir;
    std::string reasonPart;
  };
  // One row for each way to fail: a file that is not there, valid JSON that is not an object, and
  // a scheme that is not supported.
  const Case cases[] = {
      {(dir_ / "missing.json").string(), "", "cannot read"},
      {"array.json", dir_.string(), "not a JSON object"},
      {"ftp://example.invalid/remote.json", "", "file or an http(s) address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    plat::FileRemoteConfig rc(c.source, c.baseDir);
    EXPECT_EQ(Fetch(rc), 1);
    ASSERT_TRUE(rc.Info().has_value());
    EXPECT_EQ(rc.Info()->lastFetchStatus, plat::LastFetchStatus::Failure);
    EXPECT_EQ(rc.Info()->lastFetchFailureReason, plat::FetchFailureReason::Error);
    EXPECT_NE(rc.LastFetchError().find(c.reasonPart), std::string::npos) << rc.LastFetchError();
  }
  // A relative path is taken from the deployment folder.
  Write("rel.json", R"({"k":"v"})");
  plat::FileRemoteConfig rel("rel.json", dir_.string());
  Fetch(rel);
  EXPECT_EQ(Text(rel, "k"), "v");
  plat::FileRemoteConfig url("file://" + (dir_ / "rel.json").string());
  Fetch(url);
  EXPECT_EQ(Text(url, "k"), "v");
}

TEST_F(FileRemoteConfigTest, AServiceDestroyedBeforeItsAnswerIsNotCalledBack) {
  const std::string path = Write("remote.json", "{}");
  int calls = 0;
  {
    plat::FileRemoteConfig rc(path);
    // The answer is queued while the service lives, and the block ends before it is delivered. The
    // dispatcher then holds work for a service that no longer exists.
    rc.FetchAndActivateAsync([&](bool) { ++calls; });
  }
  plat::MainThreadDispatcher::Instance().RunPending();
  EXPECT_EQ(calls, 0);
}

TEST_F(FileRemoteConfigTest, AWebSourceAnswersThroughTheMainThread) {
  // Nothing listens on port 1 of this machine: the request fails at once, off the main thread.
  plat::FileRemoteConfig rc("http://127.0.0.1:1/remote.json");
  int calls = 0;
  rc.FetchAndActivateAsync([&](bool) { ++calls; });
  // The status is set by the call itself, before any answer can have been delivered.
  EXPECT_EQ(rc.Info()->lastFetchStatus, plat::LastFetchStatus::Pending);
  // The request runs on another thread, so the loop polls: at most 2000 rounds of 10 ms, about 20
  // seconds, and it stops as soon as the completion has run.
  for (int i = 0; i < 2000 && calls == 0; ++i) {
    plat::MainThreadDispatcher::Instance().RunPending();
    if (calls == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(rc.Info()->lastFetchStatus, plat::LastFetchStatus::Failure);
  EXPECT_EQ(rc.Info()->lastFetchFailureReason, plat::FetchFailureReason::Error);
  EXPECT_FALSE(rc.LastFetchError().empty());
}

TEST(ScriptedRemoteConfig, ScriptedOutcomesShowInTheLastFetchInformation) {
  plat::MainThreadDispatcher::Instance().Clear();
  using Outcome = plat::ScriptedRemoteConfig::Outcome;
  plat::ScriptedRemoteConfig rc;
  // The last argument comes back as the throttled end time in the fetch information.
  rc.Script(Outcome::Throttled, nlohmann::json::object(), 12345);
  rc.Script(Outcome::Success, {{"k", "remote"}});
  rc.Script(Outcome::NeverAnswer);
  int calls = 0;
  auto done = [&](bool) { ++calls; };

  rc.FetchAndActivateAsync(done);
  plat::MainThreadDispatcher::Instance().RunPending();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(rc.Info()->lastFetchFailureReason, plat::FetchFailureReason::Throttled);
  EXPECT_EQ(rc.Info()->throttledEndTime, 12345);

  rc.FetchAndActivateAsync(done);
  plat::MainThreadDispatcher::Instance().RunPending();
  std::string error, text;
  ASSERT_TRUE(rc.GetValue("k", error).has_value());
  rc.GetValue("k", error)->StringValue(text, error);
  EXPECT_EQ(text, "remote");

  rc.FetchAndActivateAsync(done);
  plat::MainThreadDispatcher::Instance().RunPending();
  // Still two: the third fetch stays pending however often the dispatcher runs, until its held
  // answer is let go.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(rc.Info()->lastFetchStatus, plat::LastFetchStatus::Pending);
  rc.AnswerHeld();
  plat::MainThreadDispatcher::Instance().RunPending();
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(rc.GetValue("absent", error).has_value());
}

}  // namespace
