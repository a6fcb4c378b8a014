/*
 * Checks that remote settings fall back to built-in defaults, take fetched values when these are
 * usable, and report each failure through analytics. Each test installs a recording analytics
 * service, a scripted configuration service and a fixed clock, then drives the shared
 * RemoteConfigSettings instance. A fetch completes through the main-thread dispatcher, so nothing
 * is finished until the test pumps it. The results are then read in three places: the properties,
 * the RemoteConfigIsDone flag and the recorded analytics events.
 */
#include "foundation/RemoteConfigSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <type_traits>

#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/services/Analytics.h"
#include "tests/foundation/CatalogueCheckedAnalytics.h"
#include "platform/services/RemoteConfigFileService.h"
#include "platform/services/RemoteConfigScripted.h"

namespace GlompSpace {
struct RemoteConfigSettingsTestAccess {
  static plat::RemoteConfigDefaults Defaults() { return RemoteConfigSettings::getRemoteConfigDefaultsDict(); }
};
}  // namespace GlompSpace

namespace {

using GlompSpace::RemoteConfigSettings;
using Outcome = plat::ScriptedRemoteConfig::Outcome;

class RemoteConfigSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Completions left queued by an earlier test would otherwise run against the services
    // installed here.
    plat::MainThreadDispatcher::Instance().Clear();
    previousAnalytics_ = plat::SetAnalytics(analytics_);
    previousService_ = plat::SetRemoteConfig(service_);
    previousClock_ = plat::SetClock(clock_);
  }
  void TearDown() override {
    // Dropped before the previous services return, so no completion of this test can report to
    // them.
    plat::MainThreadDispatcher::Instance().Clear();
    plat::SetAnalytics(previousAnalytics_);
    plat::SetRemoteConfig(previousService_);
    plat::SetClock(previousClock_);
  }

  RemoteConfigSettings& rc() { return RemoteConfigSettings::instance(); }

  // Delivers every completion, however many hand-overs it takes.
  void Pump() {
    // One completion may post another, so a single pass is not enough. The limit of 10 passes
    // keeps a completion that keeps posting from hanging the test; the flag checks then fail
    // instead.
    for (int i = 0; i < 10 && !plat::MainThreadDispatcher::Instance().Empty(); ++i)
      plat::MainThreadDispatcher::Instance().RunPending();
  }
  void FetchAndPump() {
    rc().FetchDataWithTimeOut();
    Pump();
  }

  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    // The first parameter must hold text: std::get throws on another kind, which fails the test.
    for (auto& e : analytics_->Events("error_detected")) out.push_back(std::get<std::string>(e.params.at(0).second));
    return out;
  }
  // Pairs the status of each report with its detail text, which is empty except for a throttled
  // fetch, where it is the time the throttling ends.
  std::vector<std::pair<std::string, std::string>> FetchReports() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& e : analytics_->Events("RC_fetch_status"))
      out.emplace_back(std::get<std::string>(e.params.at(0).second), std::get<std::string>(e.params.at(1).second));
    return out;
  }

  std::shared_ptr<plat::RecordingAnalytics> analytics_ = std::make_shared<CatalogueCheckedAnalytics>();
  std::shared_ptr<plat::ScriptedRemoteConfig> service_ = std::make_shared<plat::ScriptedRemoteConfig>();
  // The clock stands at 20:04:05 UTC with an offset of minus five hours, so local time is
  // 15:04:05. The throttled report is expected in that local time.
  std::shared_ptr<plat::FakeClock> clock_ =
      std::make_shared<plat::FakeClock>(plat::CivilToTicks({2026, 1, 2, 20, 4, 5}), -5 * plat::kTicksPerHour);
  std::shared_ptr<plat::AnalyticsService> previousAnalytics_;
  std::shared_ptr<plat::RemoteConfigService> previousService_;
  std::shared_ptr<plat::Clock> previousClock_;
};

// Property types as callers rely on them.
static_assert(std::is_same_v<decltype(std::declval<RemoteConfigSettings&>().Revive1Price()), std::int32_t>);
static_assert(std::is_same_v<decltype(std::declval<RemoteConfigSettings&>().DailyRewardNumberOfGoldOnDay5()),
                             std::int32_t>);
// The width matters to the reads: a 64-bit setting accepts a remote 4294967297, while a 32-bit one
// refuses it and keeps its default.
static_assert(std::is_same_v<decltype(std::declval<RemoteConfigSettings&>().FcmIOSOptInAfterXGames()), std::int64_t>);
static_assert(std::is_same_v<decltype(std::declval<RemoteConfigSettings&>().LeaderBoardMaxScoresToShow()),
                             std::int64_t>);
static_assert(std::is_same_v<decltype(std::declval<RemoteConfigSettings&>().MaxZoomY()), float>);
static_assert(std::is_same_v<decltype(std::declval<RemoteConfigSettings&>().TobbsFavorite()), GoldShopPack>);

TEST_F(RemoteConfigSettingsTest, SpotCheckedKeysReadTheirBuiltInDefaults) {
  // The fetch also hands the built-in defaults to the service, so the reads below are answered
  // without an error report.
  FetchAndPump();
  // The key is spelled out beside its constant so that a changed constant is noticed, since the
  // key is also the name under which a remote value arrives. Expected values are text so that one
  // table can hold every kind.
  struct Case {
    const char* constant;
    const char* key;
    std::function<std::string()> read;
    std::string expected;
  };
  auto& s = rc();
  // The two date limits are the largest and smallest 32-bit integers, which a narrower or unsigned
  // read would damage. The Android pack identifier is built from the deployment's applicationId,
  // and the last row compares only the length of the text.
  const Case cases[] = {
      {RemoteConfigSettings::FORCE_APP_UPDATE, "ForceAppUpdate", [&] { return plat::Format("{0}", s.ForceAppUpdate()); }, "False"},
      {RemoteConfigSettings::ENCRYPT_SHARE_URL_ENABLED, "EncryptShareUrlEnabled", [&] { return plat::Format("{0}", s.EncryptShareURLEnabled()); }, "False"},
      {RemoteConfigSettings::ALLOW_DECRYPT_DEEO_LINK, "AllowDecryptDeeoLink", [&] { return plat::Format("{0}", s.AllowDecryptedDeepLink()); }, "True"},
      {RemoteConfigSettings::SECONDS_TO_HOLD_FIREZONE_TO_MOVE, "secondsToHoldFirezoneToMove", [&] { return plat::Format("{0}", s.SecondsToHoldFirezoneToMove()); }, "0.3"},
      {RemoteConfigSettings::FCM_IOS_OPT_IN_AFTER_X_GAMES, "FcmIOSOptInAfterXGames", [&] { return plat::Format("{0}", s.FcmIOSOptInAfterXGames()); }, "2"},
      {RemoteConfigSettings::GLOMP_SET_EXPIRATION_DATE_ID, "GlompSetExpirationDateID", [&] { return plat::Format("{0}", s.GlompSetExpirationDateID()); }, "2147483647"},
      {RemoteConfigSettings::GLOMP_SET_ABSOLUTE_DATE_ID_REFRESH, "GlompSetAbsoluteDateIDRefresh", [&] { return plat::Format("{0}", s.GlompSetAbsoluteDateIDRefresh()); }, "-2147483648"},
      {RemoteConfigSettings::GLOMP_SET_NAME, "GlompSetName", [&] { return s.GlompSetName(); }, "halloweennewwithoutsome"},
      {RemoteConfigSettings::WILDCARD_PACK2_PRICE, "WildcardPack2Price", [&] { return plat::Format("{0}", s.WildcardPack2Price()); }, "73"},
      {RemoteConfigSettings::DR_NUM_OF_GOLD_ON_DAY5, "DRNumOfGoldOnDay5", [&] { return plat::Format("{0}", s.DailyRewardNumberOfGoldOnDay5()); }, "1"},
      {RemoteConfigSettings::DR_NUM_OF_TOKENS_ON_DAY5, "DRNumOfTokensOnDay5", [&] { return plat::Format("{0}", s.DailyRewardNumberOfTokensOnDay5()); }, "2"},
      {RemoteConfigSettings::TIME_BETWEEN_FREE_TOKENS, "TimeBetweenFreeTokens", [&] { return plat::Format("{0}", s.FreeTokensSecondsFromNowToResetConstraintsAfterTokensAreGranted()); }, "86400"},
      {RemoteConfigSettings::REWARD_VIDEO_LOAD_TIMEOUT_IN_SECONDS, "RewardVideoLoadTimeoutInSeconds", [&] { return plat::Format("{0}", s.RewardVideoLoadTimeoutInSeconds()); }, "7"},
      {RemoteConfigSettings::NUM_OF_TOKENS_TO_GIVE_WHEN_PASS_PUZZLE, "NumOfTokensToGiveWhenPassPuzzle", [&] { return plat::Format("{0}", s.NumberOfGamesToGiveWhenPassPuzzle()); }, "5"},
      {RemoteConfigSettings::PUZZLE_NOT_AVAILABLE_TITLE_TXT, "PuzzleNotAvailableTitleTxt", [&] { return s.PuzzleNotAvailableTitleTxt(); }, "Follow us on Facebook & Twitter and be the first to know when Puzzle is Available."},
      {RemoteConfigSettings::UNLOCK_PUZZL_SOCIAL_URL_ENABLED, "UnlockPuzzlSocialUrlEnabled", [&] { return plat::Format("{0}", s.UnlockPuzzleModeSocialMediaUrlEnabled()); }, "True"},
      {RemoteConfigSettings::IAP_TOBBS_FAVORITE_PACK_ANDROID, "IapTobbsFavoritePackAndroid", [&] { return s.IapTobbsFavoritePackAndroid(); }, plat::GetDeploymentConfig().Get("applicationId") + ".tobbsfavoritepack"},
      {RemoteConfigSettings::ENCRYPTION_KEY_STRING, "encryptionKey_string", [&] { return plat::Format("{0}", s.EncryptionKey().size()); }, "10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Compares the characters; a plain equality check on these two pointers would compare
    // addresses.
    EXPECT_STREQ(c.constant, c.key);
    EXPECT_EQ(c.read(), c.expected);
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(RemoteConfigSettingsTest, DefaultsTableHoldsTheSettingsInTheirKinds) {
  const auto defaults = GlompSpace::RemoteConfigSettingsTestAccess::Defaults();
  int counts[5] = {0, 0, 0, 0, 0};  // text, 32-bit, 64-bit, bool, float
  // The index is the position of the kind within the variant, so the slots of counts depend on the
  // order in which the variant lists its kinds.
  for (const auto& [key, value] : defaults) ++counts[value.index()];
  // The five counts below add up to this total: 74 + 41 + 21 + 32 + 3 = 171. A new setting changes
  // the total and one of the counts, and also the totals checked in the fetch tests.
  EXPECT_EQ(defaults.size(), 171u);
  EXPECT_EQ(counts[0], 74);
  EXPECT_EQ(counts[1], 41);
  EXPECT_EQ(counts[2], 21);
  EXPECT_EQ(counts[3], 32);
  EXPECT_EQ(counts[4], 3);
}

TEST_F(RemoteConfigSettingsTest, WithoutAServiceEveryPropertyFallsBackToItsDefault) {
  // With no service there is nobody to hold the defaults, so each property has to supply its own
  // and report the failed read.
  plat::SetRemoteConfig(nullptr);
  auto& s = rc();
  int properties = 0;
  // Every property at once: a default kept in a kind its read cannot take would show here.
#define CHECK_TEXT(C, K, P, ...) EXPECT_EQ(s.P(), std::string(RemoteConfigSettings::C##_DEFAULT)) << K; ++properties;
// Pastes _DEFAULT onto the constant's name to find the expected value, so a setting without such a
// constant does not compile.
#define CHECK_VALUE(C, K, P, D) EXPECT_EQ(s.P(), RemoteConfigSettings::C##_DEFAULT) << K; ++properties;
// A pack has no single constant to compare with, so the expected pack is built from the same
// arguments that the settings list passes in.
#define CHECK_PACK(C, K, P, N, G, T, M, S, W, R, PID) \
  EXPECT_EQ(s.P(), GoldShopPack(N, G, T, M, S, W, R, PID)) << K; ++properties;
  // The list calls one of the ten macros for each setting, chosen by kind, so a setting added to
  // the list is checked here without further work. The order of the arguments must match the order
  // of kinds that the list expects: three text kinds, six value kinds, then packs.
  GLOMP_REMOTE_SETTINGS(CHECK_TEXT, CHECK_TEXT, CHECK_TEXT, CHECK_VALUE, CHECK_VALUE, CHECK_VALUE, CHECK_VALUE,
                        CHECK_VALUE, CHECK_VALUE, CHECK_PACK)
#undef CHECK_TEXT
#undef CHECK_VALUE
#undef CHECK_PACK
  const auto errors = Errors();
  // Stops the test on a mismatch, because front on an empty vector is undefined. The first error
  // names ForceAppUpdate, as reads follow the order of the list.
  ASSERT_EQ(errors.size(), static_cast<std::size_t>(properties));  // one report per failed read
  EXPECT_EQ(errors.front(), "getValueBoolean(ForceAppUpdate) no remote-configuration service");
}

TEST_F(RemoteConfigSettingsTest, UnusableRemoteValuesFallBackWithOneReport) {
  FetchAndPump();
  struct Case {
    const char* key;
    nlohmann::json remote;
    std::function<std::string()> read;
    std::string expected;
    std::string errorStart;  // empty: no report
  };
  auto& s = rc();
  // These two reads stand for the two integer widths: the leaderboard setting is 64-bit and the
  // revive price 32-bit, though both report errors as getValueLong.
  auto leaderboard = [&] { return plat::Format("{0}", s.LeaderBoardMaxScoresToShow()); };
  auto revive = [&] { return plat::Format("{0}", s.Revive1Price()); };
  // The numbers sit at the edges. 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits;
  // 18446744073709551615 is 2^64 - 1 and would become -1 if taken as signed. 2147483648 is one too
  // many for 32 bits, while -2147483648 just fits. Text that spells a number or a bool is
  // converted, in any case for TRUE, but a number is not accepted where text or a bool is wanted.
  const Case cases[] = {
      {"leaderBoardMaxScoresToShow", "twenty", leaderboard, "20", "getValueLong(leaderBoardMaxScoresToShow) "},
      {"leaderBoardMaxScoresToShow", 1.5, leaderboard, "20", "getValueLong(leaderBoardMaxScoresToShow) "},
      {"leaderBoardMaxScoresToShow", 4294967297LL, leaderboard, "4294967297", ""},
      {"leaderBoardMaxScoresToShow", 18446744073709551615ULL, leaderboard, "20", "getValueLong(leaderBoardMaxScoresToShow) "},
      {"leaderBoardMaxScoresToShow", "35", leaderboard, "35", ""},
      {"Revive1Price", 4294967297LL, revive, "10", "getValueLong(Revive1Price) the value 4294967297 is outside"},
      {"Revive1Price", 2147483648LL, revive, "10", "getValueLong(Revive1Price) "},
      {"Revive1Price", -2147483648LL, revive, "-2147483648", ""},
      {"Revive1Price", 15, revive, "15", ""},
      {"ForceAppUpdate", 5, [&] { return plat::Format("{0}", s.ForceAppUpdate()); }, "False", "getValueBoolean(ForceAppUpdate) "},
      {"ForceAppUpdate", "TRUE", [&] { return plat::Format("{0}", s.ForceAppUpdate()); }, "True", ""},
      {"GlompSetName", 12, [&] { return s.GlompSetName(); }, "halloweennewwithoutsome", "getValueString(GlompSetName) "},
      {"MaxZoomY", "tall", [&] { return plat::Format("{0}", s.MaxZoomY()); }, "1.3", "getValueDouble(MaxZoomY) "},
      {"MaxZoomY", 2, [&] { return plat::Format("{0}", s.MaxZoomY()); }, "2", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + std::string(" = ") + c.remote.dump());
    // Forgets the reports of earlier rows, so the count below belongs to this read alone.
    analytics_->Clear();
    // The value is visible to the next read without another fetch.
    service_->SetRemoteValue(c.key, c.remote);
    EXPECT_EQ(c.read(), c.expected);
    const auto errors = Errors();
    if (c.errorStart.empty()) {
      EXPECT_TRUE(errors.empty());
    } else {
      ASSERT_EQ(errors.size(), 1u);
      // Searching backwards from position 0 can match only at the start, so this is a prefix test;
      // the rest of the message is left open.
      EXPECT_EQ(errors[0].rfind(c.errorStart, 0), 0u) << errors[0];
    }
  }
}

TEST_F(RemoteConfigSettingsTest, FetchOutcomesAreReportedAndAlwaysFinish) {
  struct Case {
    Outcome outcome;
    std::vector<std::pair<std::string, std::string>> reports;
  };
  const plat::Ticks throttleEnd = plat::CivilToTicks({2026, 1, 2, 20, 4, 5});  // 3:04:05 PM at UTC-5
  // The last two outcomes send no report, yet the fetch must still finish, or a caller waiting on
  // the flag would wait for good.
  const Case cases[] = {
      {Outcome::Success, {{"Success", ""}}},
      {Outcome::Pending, {{"Pending", ""}}},
      {Outcome::Throttled, {{"Failure_Throttled", "1/2/2026 3:04:05 PM"}}},
      {Outcome::FailureError, {{"Failure_Error", ""}}},
      {Outcome::FailureOther, {}},
      {Outcome::NoInfo, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    analytics_->Clear();
    // Sets the outcome of the next fetch, so it has to come before the fetch is started.
    service_->Script(c.outcome, nlohmann::json::object(), throttleEnd);
    rc().FetchDataWithTimeOut();
    // After the first row the flag is still up from the previous fetch, so this shows that
    // starting a fetch lowers it, and that completion waits for the dispatcher.
    EXPECT_FALSE(rc().RemoteConfigIsDone);
    Pump();
    EXPECT_TRUE(rc().RemoteConfigIsDone);
    EXPECT_EQ(FetchReports(), c.reports);
  }
  // The holder handed every built-in default to the service.
  EXPECT_EQ(service_->Defaults().size(), 171u);
  EXPECT_EQ(RemoteConfigSettings::RemoteConfigFetchTimeoutInSeconds(true), 10.0f);
  EXPECT_EQ(RemoteConfigSettings::RemoteConfigFetchTimeoutInSeconds(false), 0.0f);
}

TEST_F(RemoteConfigSettingsTest, AFetchThatNeverAnswersLeavesTheFlagDownUntilAnAnswer) {
  // One script entry is used up by each fetch, so two are needed to leave both fetches below
  // unanswered.
  service_->Script(Outcome::NeverAnswer);
  service_->Script(Outcome::NeverAnswer);
  FetchAndPump();
  EXPECT_FALSE(rc().RemoteConfigIsDone);
  FetchAndPump();  // a second fetch while the first is outstanding
  EXPECT_FALSE(rc().RemoteConfigIsDone);
  EXPECT_EQ(service_->FetchCount(), 2);
  // Reads go on answering meanwhile, from the defaults the service was given.
  EXPECT_EQ(rc().TokenPack2Amount(), 50);
  EXPECT_TRUE(Errors().empty());
  // Releases the answers held back so far; the flag rises only once the dispatcher has run them,
  // hence the pump.
  service_->AnswerHeld();
  Pump();
  EXPECT_TRUE(rc().RemoteConfigIsDone);
}

// A service swapped in while a fetch waits on the old one (which will never answer) is
// asked again, so the wait ends; the old one answering after all changes nothing.
TEST_F(RemoteConfigSettingsTest, ReplacingTheServiceDuringAFetchStillEndsTheWait) {
  service_->Script(Outcome::NeverAnswer);
  FetchAndPump();
  ASSERT_FALSE(rc().RemoteConfigIsDone);
  auto replacement = std::make_shared<plat::ScriptedRemoteConfig>();
  // Scripted before the swap, because the swap itself causes the new service to be asked.
  replacement->Script(Outcome::Success, {{"Revive2Price", 25}});
  auto old = plat::SetRemoteConfig(replacement);
  // No fetch is requested here: pumping after the swap is enough for the waiting fetch to be
  // repeated on the replacement.
  Pump();
  EXPECT_TRUE(rc().RemoteConfigIsDone);
  EXPECT_EQ(replacement->FetchCount(), 1);
  EXPECT_EQ(replacement->Defaults().size(), 171u) << "the new service has the built-in defaults";
  EXPECT_EQ(rc().Revive2Price(), 25);
  // The one report is the replacement's success; the unanswered fetch has produced none.
  EXPECT_EQ(FetchReports().size(), 1u);
  service_->AnswerHeld();
  Pump();
  EXPECT_EQ(FetchReports().size(), 1u) << "the old fetch is not reported again";
  EXPECT_TRUE(rc().RemoteConfigIsDone);

  // A swap with no fetch waiting starts none.
  plat::SetRemoteConfig(service_);
  Pump();
  // The single fetch is the one from the start of the test, so putting the service back has added
  // nothing.
  EXPECT_EQ(service_->FetchCount(), 1);
}

TEST_F(RemoteConfigSettingsTest, WithoutAServiceTheFetchStillFinishesSilently) {
  plat::SetRemoteConfig(nullptr);
  // The flag must rise even with nobody to ask, and since no fetch took place there is no status
  // to report.
  FetchAndPump();
  EXPECT_TRUE(rc().RemoteConfigIsDone);
  EXPECT_TRUE(FetchReports().empty());
}

TEST_F(RemoteConfigSettingsTest, FetchedValuesOverrideUntilTheNextRunWithoutThem) {
  // The second value is text and the first a number, so both kinds are seen to replace their
  // defaults of none and 20.
  service_->Script(Outcome::Success, {{"Revive2Price", 25}, {"GlompSetLoadingType", "LoadByName"}});
  FetchAndPump();
  EXPECT_EQ(rc().Revive2Price(), 25);
  EXPECT_EQ(rc().GlompSetLoadingType(), "LoadByName");
  // A failed fetch changes nothing that was active.
  service_->Script(Outcome::FailureError);
  FetchAndPump();
  EXPECT_EQ(rc().Revive2Price(), 25);
  // The next run starts with a fresh service.
  plat::SetRemoteConfig(std::make_shared<plat::ScriptedRemoteConfig>());
  FetchAndPump();
  // The fetched 25 lived in the old service, so with a fresh one the built-in default is back
  // although the settings instance is the same.
  EXPECT_EQ(rc().Revive2Price(), 20);
  EXPECT_EQ(rc().GlompSetLoadingType(), "none");
}

TEST_F(RemoteConfigSettingsTest, ARemoteFileOverridesAndTheNextRunWithoutItReadsTheDefault) {
  std::random_device rd;
  // The random number keeps test runs that share a temporary directory from using the same file.
  const std::string path = ::testing::TempDir() + "/remote_settings_" + std::to_string(rd()) + ".json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the service reads it. The third value is deliberately unusable.
  std::ofstream(path) << R"({"TokenRVAmount": 8, "EnableZoom": true, "StonePack1Price": "not a number"})";
  plat::SetRemoteConfig(std::make_shared<plat::FileRemoteConfig>(path));
  FetchAndPump();
  EXPECT_EQ(FetchReports(), (std::vector<std::pair<std::string, std::string>>{{"Success", ""}}));
  EXPECT_EQ(rc().TokenRVAmount(), 8);
  EXPECT_TRUE(rc().EnableZoom());
  EXPECT_EQ(rc().StonePack1Price(), 39);
  // The one error comes from StonePack1Price, whose text is no number and so gives way to the
  // default of 39; the bad entry does not spoil its neighbours.
  EXPECT_EQ(Errors().size(), 1u);
  std::remove(path.c_str());

  // An empty path stands for a run without a remote file.
  plat::SetRemoteConfig(std::make_shared<plat::FileRemoteConfig>(""));
  FetchAndPump();
  EXPECT_EQ(rc().TokenRVAmount(), 5);
  EXPECT_FALSE(rc().EnableZoom());

  // A file that is not JSON: the fetch reports an error and the defaults serve.
  std::ofstream(path) << "TokenRVAmount = 8";
  plat::SetRemoteConfig(std::make_shared<plat::FileRemoteConfig>(path));
  // Removes the success reports of the two earlier fetches, so that the next check sees this fetch
  // alone.
  analytics_->Clear();
  FetchAndPump();
  EXPECT_EQ(FetchReports(), (std::vector<std::pair<std::string, std::string>>{{"Failure_Error", ""}}));
  EXPECT_EQ(rc().TokenRVAmount(), 5);
  EXPECT_TRUE(Errors().empty());
  std::remove(path.c_str());
}

TEST_F(RemoteConfigSettingsTest, PackSettingsDecodeOrFallBackToTheBuiltInPack) {
  FetchAndPump();
  struct Case {
    nlohmann::json remote;
    // Minus one marks an amount that the pack is not expected to contain.
    int gold, token;
    std::string name;
    bool reported;
  };
  // A pack may arrive as JSON text or as a JSON object, and negative amounts are kept as they are.
  // Text that is valid JSON but not an object, such as null or a list, is refused. So is one key
  // with two values: the whole pack is replaced by the built-in one, and the name Bad is not kept.
  const Case cases[] = {
      {R"({"PackName":"Big","Amounts":{"keys":["gold","token"],"values":[-4,900]},"ProductID":"x"})", -4, 900, "Big", false},
      {nlohmann::json::parse(R"({"PackName":"Obj","Amounts":{"keys":["gold"],"values":[7]}})"), 7, -1, "Obj", false},
      {"not json", 20, 15, "Beginners Pack", true},
      {"[1,2]", 20, 15, "Beginners Pack", true},
      {"null", 20, 15, "Beginners Pack", true},
      {R"({"PackName":"Bad","Amounts":{"keys":["gold"],"values":[1,2]}})", 20, 15, "Beginners Pack", true},
      {42, 20, 15, "Beginners Pack", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remote.dump());
    analytics_->Clear();
    service_->SetRemoteValue("BeginnersPack", c.remote);
    const GoldShopPack pack = rc().BeginnersPack();
    EXPECT_EQ(pack.PackName, c.name);
    // TryGetValue leaves the variable alone when the key is missing, so the -1 set here survives,
    // as in the Obj row, which has no token.
    std::int32_t gold = -1, token = -1;
    pack.Amounts.TryGetValue("gold", gold);
    pack.Amounts.TryGetValue("token", token);
    EXPECT_EQ(gold, c.gold);
    EXPECT_EQ(token, c.token);
    EXPECT_EQ(Errors().size(), c.reported ? 1u : 0u);
  }
  // Each read is a new record.
  GoldShopPack changed = rc().OrlanthesPickPack();
  changed.PackName = "changed";
  // The change made to the first copy must not reach later reads, so callers may alter the pack
  // they receive.
  EXPECT_EQ(rc().OrlanthesPickPack().PackName, "Orlanthe's Pick");
}

TEST_F(RemoteConfigSettingsTest, ComposedDefaultsFollowTheDeploymentSettings) {
  // The deployment settings are process-wide and the fixture does not restore them, so this test
  // keeps a copy and puts it back at its end.
  const plat::DeploymentConfig saved = plat::GetDeploymentConfig();
  plat::DeploymentConfig config;
  std::string error;
  ASSERT_TRUE(config.Overlay(R"({"applicationId":"org.test.app","privacyPolicyUrl":"https://p.test/privacyPolicy",
                                "imageStorageUrl":"https://img.test/"})",
                             error));
  // Must come before the fetch, which passes the defaults composed from these settings to the
  // service.
  plat::SetDeploymentConfig(config);
  FetchAndPump();
  // Composed as the application identifier followed by .goldpack6.
  EXPECT_EQ(rc().IapGoldPack6Ios(), "org.test.app.goldpack6");
  EXPECT_EQ(rc().GlompSetBaseurl(), "https://img.test/glompsets/");
  EXPECT_EQ(rc().AndroidPrivacyPolicyUrl(), "https://p.test/privacyPolicy");
  EXPECT_NE(rc().ShortPrivacyContentText().find("<link=\"https://p.test/privacyPolicy\">Privacy Policy</link>"),
            std::string::npos);
  // The numbered placeholders are still unfilled in the setting, and {3} comes before {2}, so
  // whoever fills them must go by number and not by position.
  EXPECT_NE(rc().ReportBugURL().find("viewform?usp=pp_url&entry.1591633300={3}&entry.485428648={2}"),
            std::string::npos);
  // The setting is JSON carried as text, so it is parsed before its parts are compared.
  const auto items = nlohmann::json::parse(rc().StoreItems());
  ASSERT_EQ(items.at("ItemAttributesArray").size(), 2u);
  EXPECT_EQ(items["ItemAttributesArray"][1]["imageURL"], "https://img.test/merch/popSocket.png");
  // The order is stored as text, and a JSON comparison with the number 0 would fail.
  EXPECT_EQ(items["ItemAttributesArray"][0]["order"], "0");
  plat::SetDeploymentConfig(saved);
}

TEST_F(RemoteConfigSettingsTest, TutorialPuzzleDefaultIsOneLevelOfTheGivenCells) {
  // The ordered variant keeps members as they stand in the text; the ordinary json type sorts them
  // by name, which would defeat the order check below.
  const auto set = nlohmann::ordered_json::parse(std::string(RemoteConfigSettings::TUTORIAL_PUZZLE_DEFAULT));
  ASSERT_EQ(set.at("Map").size(), 1u);
  const auto& level = set["Map"][0];
  std::vector<std::string> members;
  for (auto it = level.begin(); it != level.end(); ++it) members.push_back(it.key());
  // Both the order and the exact spelling of the names belong to the stored format.
  EXPECT_EQ(members, (std::vector<std::string>{"MapValueOneDimention", "DangerSteps", "kBallColumns", "kBallRows",
                                               "kBallSize", "BallsAllowed", "Name"}));
  const auto cells = level["MapValueOneDimention"].get<std::vector<int>>();
  // Stops the test if cells are missing, because the unchecked reads below go as far as index 137.
  ASSERT_EQ(cells.size(), 361u);
  // The end is exclusive, so this takes the five cells from 76 to 80.
  const std::vector<int> row76(cells.begin() + 76, cells.begin() + 81);
  EXPECT_EQ(row76, (std::vector<int>{2, 1, 6, 6, 4}));
  EXPECT_EQ(cells[3], 5);
  EXPECT_EQ(cells[4], 10);
  EXPECT_EQ(cells[137], 10);
  EXPECT_EQ(level["Name"], "Getting Started");
  EXPECT_EQ(level["BallsAllowed"], 200);
}

}  // namespace
