/*
 * Drives the analytics component through its static operations and compares what reaches the
 * services with written-out expectations. The fixture swaps in a memory preference store, a fake
 * clock and a recording service. A test then calls an operation, reads the records back in arrival
 * order and checks kind, name and parameters by position. The catalogue tests tie senders and
 * table together in both directions, and the activity tests move the fake clock to act out days of
 * play. The last test leaves the fixture aside and writes real files from two threads. Since the
 * component, player data and platform services are process-wide, whatever a test installs has to
 * be taken out again.
 */
#include "foundation/AnalyticsComponent.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <thread>

#include "foundation/GameEnums.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/Analytics.h"

namespace {

using Kind = plat::AnalyticsRecord::Kind;
using A = AnalyticsComponent;

// Isolates each test from process-wide state. SetUp keeps the store, clock and service it
// replaces, and TearDown puts them back, so tests can run in any order and do not see each other's
// dates, ids or events.
class Analytics : public ::testing::Test {
 protected:
  // The store is swapped before the player data forgets what it holds, so values read from here on
  // come from the new empty store and not from one left by an earlier test.
  void SetUp() override {
    previousStore_ = plat::SetPreferenceStore(std::make_shared<plat::MemoryPreferenceStore>());
    PlayerData::ForgetProcessState();
    previousClock_ = plat::SetClock(clock_);
    previousAnalytics_ = plat::SetAnalytics(rec_);
    // Both hooks capture this fixture, which lives for one test only, so TearDown must clear them
    // before the object is gone. They share one list, which lets a test check the order of the
    // subscriptions as well.
    A::Hooks::SubscribeNewInstallTopic = [this] { topics_.push_back("new_install"); };
    A::Hooks::SubscribeActivityTopics = [this](plat::Ticks, double d) {
      // The day number arrives as a double and is cut to an int, so 4.0 is noted as "activity 4"
      // and not with a string of decimals.
      topics_.push_back("activity " + std::to_string(static_cast<int>(d)));
    };
    // The screen names are static members and would otherwise carry over from the test before.
    A::currentScreen.clear();
    A::lastScreen.clear();
  }
  // Undoes SetUp in reverse. The player data forgets its state while the test's store is still
  // installed, so no value of this test is held in memory once the former store is back.
  void TearDown() override {
    A::Hooks::SubscribeNewInstallTopic = nullptr;
    A::Hooks::SubscribeActivityTopics = nullptr;
    // SetUp does not touch this hook. It is cleared here because the catalogue test sets it and
    // later tests must not get its revive state.
    A::Hooks::CurrentReviveState = nullptr;
    plat::SetAnalytics(previousAnalytics_);
    plat::SetClock(previousClock_);
    PlayerData::ForgetProcessState();
    plat::SetPreferenceStore(previousStore_);
  }

  // Returns copies in arrival order, so the result stays valid when the recorder is cleared
  // afterwards.
  std::vector<plat::AnalyticsRecord> OfKind(Kind kind) const {
    std::vector<plat::AnalyticsRecord> out;
    for (auto& r : rec_->Records())
      if (r.kind == kind) out.push_back(r);
    return out;
  }
  // Looks at the primary service's events only. An operation that logs to both services therefore
  // gives its name once here, not twice.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    // The vector returned by OfKind lives until the loop ends, so the references into it are good
    // for the whole loop.
    for (auto& r : OfKind(Kind::Event)) names.push_back(r.name);
    return names;
  }
  // Expects the parameter at this position to exist and to hold a string. A short list or another
  // type throws, which googletest reports as a failure of the test, so a wrong type cannot pass as
  // an empty text.
  static std::string Text(const plat::AnalyticsRecord& r, std::size_t i) {
    return std::get<std::string>(r.params.at(i).second);
  }

  // Starts at nine in the morning, so adding whole days keeps the time of day and small shifts do
  // not cross midnight. Member initialisers run before SetUp, so the clock and the recorder exist
  // when they are installed.
  std::shared_ptr<plat::FakeClock> clock_ = std::make_shared<plat::FakeClock>(plat::CivilToTicks({2026, 5, 4, 9}));
  std::shared_ptr<plat::RecordingAnalytics> rec_ = std::make_shared<plat::RecordingAnalytics>();
  std::shared_ptr<plat::PreferenceStore> previousStore_;
  std::shared_ptr<plat::Clock> previousClock_;
  std::shared_ptr<plat::AnalyticsService> previousAnalytics_;
  std::vector<std::string> topics_;
};

TEST_F(Analytics, ListOrNoListReachBothServices) {
  // An empty list and no list at all must look alike to the services: four records without
  // parameters.
  A::LogEvent("x", std::vector<A::ParameterForAnalytics>{});
  A::LogEvent("y", std::nullopt);
  // The key "b" comes twice on purpose, with different types, to show which of the two values the
  // map keeps.
  A::LogEvent("z", std::vector<A::ParameterForAnalytics>{{"b", std::int64_t{2}}, {"a", 1.5}, {"b", "dup"}});
  const auto r = rec_->Records();
  // Three calls give six records, because each call logs to the primary service and then to the
  // custom one. Even indexes are therefore events and odd ones custom events.
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[0].kind, Kind::Event);
  EXPECT_EQ(r[1].kind, Kind::CustomEvent);
  EXPECT_TRUE(r[0].params.empty() && r[1].params.empty() && r[2].params.empty() && r[3].params.empty());
  // The primary service keeps the list as given; the map takes each key once, in list order.
  ASSERT_EQ(r[4].params.size(), 3u);
  // From b=2, a=1.5, b="dup" the map keeps b=2 and a=1.5. The first value of a key wins, and "b"
  // stays ahead of "a", so the keys are not sorted.
  ASSERT_EQ(r[5].params.size(), 2u);
  EXPECT_EQ(r[5].params[0].first, "b");
  EXPECT_EQ(std::get<std::int64_t>(r[5].params[0].second), 2);
  EXPECT_EQ(r[5].params[1].first, "a");
}

// The limit counts UTF-16 units, while the strings here are UTF-8 bytes. In the last case the
// accented letter takes two bytes but one unit, so 99 + 1 = 100 units fit although the result is
// 101 bytes long. With 98 letters the two-unit smiley fills units 99 and 100 and stays; with 99 it
// would need unit 101 and is dropped.
TEST_F(Analytics, ErrorTextIsCutTo100UnitsWithoutSplittingACharacter) {
  const std::string smiley = "\xF0\x9F\x98\x80";  // one code point, two UTF-16 units
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {std::string(150, 'x'), std::string(100, 'x')},
      {std::string(100, 'y'), std::string(100, 'y')},
      {"", ""},
      // The pair would straddle the 100th unit: it goes whole.
      {std::string(99, 'a') + smiley + "b", std::string(99, 'a')},
      {std::string(98, 'a') + smiley + "b", std::string(98, 'a') + smiley},
      {std::string(99, 'a') + "\xC3\xA9" + "zz", std::string(99, 'a') + "\xC3\xA9"},
  };
  for (const auto& c : cases) {
    // The recorder is emptied for each case, so exactly one event and the custom event at index 0
    // belong to the text under test.
    rec_->Clear();
    A::ErrorDetected(c.in);
    const auto events = rec_->Events(A::EVT_ERROR_DETECTED);
    ASSERT_EQ(events.size(), 1u);
    // The input length in bytes is printed on failure to tell the cases apart.
    EXPECT_EQ(Text(events[0], 0), c.out) << c.in.size();
    EXPECT_EQ(OfKind(Kind::CustomEvent).at(0).params.at(0).first, "error");
  }
}

// Tracking moves the current name to the last one and then sets the new name. After the two calls,
// current is "token_shop" and last is "main_menu_DIFF_EASY". Going back tracks that last screen
// like any other, so the two names change places and a third view is sent.
TEST_F(Analytics, ScreensAreRememberedAndOnlyNamedOnesSentToThePrimaryService) {
  A::TrackScreenMainMenu(DIFF_EASY);
  A::TrackScreen("token_shop");
  A::TrackScreenLastScreen();
  EXPECT_EQ(A::currentScreen, "main_menu_DIFF_EASY");
  EXPECT_EQ(A::lastScreen, "token_shop");
  // An empty name still shifts the two remembered names, but no view is sent for it. That is why
  // the list below has three entries after four calls.
  A::TrackScreen("");
  EXPECT_EQ(A::currentScreen, "");
  EXPECT_EQ(A::lastScreen, "main_menu_DIFF_EASY");
  std::vector<std::string> sent;
  for (auto& r : rec_->Records()) {
    EXPECT_EQ(r.kind, Kind::ScreenView);
    sent.push_back(r.name);
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"main_menu_DIFF_EASY", "token_shop", "main_menu_DIFF_EASY"}));
}

// Unlike most events, this one has no custom counterpart, so a single record is expected. The
// catalogue check covers names, order and types; the two positions below make sure the values are
// not swapped among neighbours of the same type.
TEST_F(Analytics, AdRevenueGoesToThePrimaryServiceOnlyInItsOrder) {
  A::AdImpression("mediation", "network", "unit", "instance", "USD", 0.25, "exact", "DE", 3.5);
  const auto r = rec_->Records();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].kind, Kind::Event);
  EXPECT_EQ(A::CheckAgainstCatalogue(r[0]), "");
  EXPECT_EQ(Text(r[0], 3), "instance");
  EXPECT_EQ(std::get<double>(r[0].params[5].second), 0.25);
}

// The length 163 is odd and no multiple of five, so both ways of cutting show their rounding.
// Halves are rounded up: 82 and 81 characters. Fifths are rounded up to 33, so four pieces take
// 132 and the last one gets the remaining 31.
TEST_F(Analytics, PushTokenIsSplitIntoHalvesAndFiveProperties) {
  std::string token;
  // Letters that run through the alphabet make a shifted or swapped piece visible; a single
  // repeated letter would hide it.
  for (int i = 0; i < 163; ++i) token += static_cast<char>('a' + i % 26);
  A::OnFCMTokenReceived("", token);
  const auto events = rec_->Events(A::EVT_NEW_FCM_TOKEN);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(Text(events[0], 0), token.substr(0, 82));
  EXPECT_EQ(Text(events[0], 1), token.substr(82));
  const auto props = OfKind(Kind::UserProperty);
  ASSERT_EQ(props.size(), 5u);
  std::string joined;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(props[i].name, "Token" + std::to_string(i));
    EXPECT_EQ(props[i].value.size(), i < 4 ? 33u : 31u);
    joined += props[i].value;
  }
  // Joining the pieces in index order must give the token back without a gap or an overlap.
  EXPECT_EQ(joined, token);

  // The same token again sets the properties but logs no event; an empty one does nothing.
  rec_->Clear();
  // The first argument is the token known before, so equal arguments mean nothing new. The
  // recorder is not cleared between the two calls, so five properties in total prove that the
  // empty token added none.
  A::OnFCMTokenReceived(token, token);
  A::OnFCMTokenReceived(token, "");
  EXPECT_TRUE(rec_->Events(A::EVT_NEW_FCM_TOKEN).empty());
  EXPECT_EQ(OfKind(Kind::UserProperty).size(), 5u);
}

TEST_F(Analytics, SplitGivesTheAskedNumberOfPieces) {
  using V = std::vector<std::string>;
  // The piece length is the text length divided by the count, rounded up: 10 / 4 gives 3, which
  // leaves one letter for the last piece.
  EXPECT_EQ(A::splitStringIntoChunks("abcdefghij", 4), (V{"abc", "def", "ghi", "j"}));
  // With fewer characters than pieces the length is still 1, and the pieces left over are empty.
  // The count asked for is kept, which callers that number the pieces can rely on.
  EXPECT_EQ(A::splitStringIntoChunks("abcd", 5), (V{"a", "b", "c", "d", ""}));
  // Zero pieces gives an empty list and no division by zero.
  EXPECT_EQ(A::splitStringIntoChunks("abc", 0), V{});
  EXPECT_EQ(A::splitStringIntoChunks("", 2), (V{"", ""}));
  // A character of two units that does not fit a piece moves on; none of the text is lost.
  EXPECT_EQ(A::splitStringIntoChunks("a\xF0\x9F\x98\x80", 3), (V{"a", "", "\xF0\x9F\x98\x80"}));
}

// With no backend id stored, the local id is used; once one is stored, SetUserID without an
// argument picks it up. The first two calls together give a single pair of records with the local
// id, so the empty id reaches neither the analytics nor the crash service.
TEST_F(Analytics, UserIdPrefersTheBackendIdAndSkipsAnEmptyOne) {
  const std::string local = PlayerData::userId();
  A::InitializeFirebaseAnalytics();
  A::SetUserID("");
  PlayerData::FirebaseAuthUserId("backend-7");
  A::SetUserID();
  std::vector<std::pair<Kind, std::string>> got;
  // The collection record carries its setting in the value, while the id records carry the id in
  // the name. Taking the filled field of each allows one comparison of the whole sequence.
  for (auto& r : rec_->Records()) got.emplace_back(r.kind, r.kind == Kind::CollectionEnabled ? r.value : r.name);
  const std::vector<std::pair<Kind, std::string>> want{{Kind::CollectionEnabled, "1"}, {Kind::UserId, local},
                                                       {Kind::CrashUserId, local},       {Kind::UserId, "backend-7"},
                                                       {Kind::CrashUserId, "backend-7"}};
  EXPECT_EQ(got, want);
}

TEST_F(Analytics, LevelNameIsTheStoredDifficultyAndLevelNumber) {
  PlayerData::difficulty(DIFF_MEDIUM);
  EXPECT_EQ(A::levelNameAsString(), "DIFF_MEDIUM_0");
  // The puzzle difficulty takes its number from this hook, so a stage of 12 gives
  // "DIFF_PUZZLE_12".
  PlayerData::Hooks::JourneyStage = [] { return 12; };
  PlayerData::difficulty(DIFF_PUZZLE);
  EXPECT_EQ(A::levelNameAsString(), "DIFF_PUZZLE_12");
  // TearDown does not clear this hook, so the test does it itself. The checks above are non-fatal,
  // so this line is reached even when one of them fails.
  PlayerData::Hooks::JourneyStage = nullptr;
}

// Each call gives three records, the user property first, so the second call starts at index 3.
// The property has to be in place before the event if the event is to be counted under it.
TEST_F(Analytics, FirstRunRemoteSettingsSetThePropertyThenTheEvent) {
  A::RemoteConfigSucceededFirstTimeFetched();
  A::RemoteConfigTimedOutFirstTimeFetched();
  const auto r = rec_->Records();
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[0].kind, Kind::UserProperty);
  EXPECT_EQ(r[0].value, "first_rc_success");
  EXPECT_EQ(r[1].name, "RC_succeeded_first_run");
  EXPECT_EQ(r[3].value, "first_rc_timed_out");
  EXPECT_EQ(r[4].name, "RC_timed_out_first_run");
}

// Every catalogue operation once: each event must match its row, and every row must be
// reached by some operation, so neither the table nor the senders can drift alone.
TEST_F(Analytics, EveryOperationSendsWhatTheCatalogueLists) {
  // The revive event reads its numbers from this hook. The 150 is looked up again among the spot
  // checks, to show that the state really gets through to the parameters.
  A::Hooks::CurrentReviveState = [] { return A::ReviveState{150, true, false, 1, true, 3}; };
  // The list runs from top to bottom against one recorder, and the checks come afterwards. A new
  // operation belongs here together with its row in the catalogue: without the row the check of
  // its event fails, and a row without an operation fails in the loop over the catalogue.
  const std::vector<std::function<void()>> operations{
      [] { A::ErrorDetected("e"); },
      [] { A::AdImpression("p", "n", "u", "i", "USD", 1.0, "exact", "US", 2.0); },
      [] { A::OnFCMTokenReceived("", "tok"); },
      [] { A::RemoteConfigSucceededFirstTimeFetched(); },
      [] { A::RemoteConfigTimedOutFirstTimeFetched(); },
      [] { A::LevelStart(42, "sid"); },
      [] { A::LevelResume(42, "sid", 12.5); },
      [] { A::LevelEnd(true, 42, "sid", 30.0); },
      [] { A::PostScore(1234, DIFF_PUZZLE); },
      [] { A::BlockPlayComingSoon(); },
      [] { A::TutorialBegin(); },
      [] { A::TutorialComplete(); },
      [] { A::UnlockedDifficulty(DIFF_PUZZLE); },
      [] { A::LevelResumeFailed("not_valid"); },
      [] { A::LevelSaveFailed("file_err"); },
      [] { A::DeleteSaveFailed(""); },
      [] { A::ResumeSavedGameImpression(); },
      [] { A::ResumeSavedGameClick(); },
      [] { A::DismissResumeSavedGame(); },
      [] { A::PauseGame(); },
      [] { A::ResumePausedGame(); },
      [] { A::RunMulligan(); },
      [] { A::EndGameClicked(); },
      [] { A::ConfirmedAbortGame(); },
      [] { A::DismissAbortGame(); },
      [] { A::SetMode("MODE_BONUS", "MODE_PAUSE", "MODE_PLAYGAME", "MODE_BONUS", "SET_OLD_MODE", true); },
      [] { A::GlompChallengeNewActive("c1", DIFF_EASY); },
      [] { A::GlompChallengeCompleted("c1", DIFF_EASY); },
      [] { A::GlompChallengeReset("", false, DIFF_EASY); },
      [] { A::OnIAPInitialized(); },
      [] { A::OnIapInitializeFailed("NoProductsAvailable"); },
      [] { A::InitiatePurchase("100_coins"); },
      [] { A::IAPFail("100_coins", "not_initialized"); },
      [] { A::IAPCanceledByUser("100_coins", "UserCancelled"); },
      [] { A::IAPSuccess("100_coins", "store.100"); },
      [] { A::UnrecognizedIapProduct("old", "store.old"); },
      [] { A::MappedIapDef("store.old", "100_coins"); },
      [] { A::IAPSuccessWithoutCallBackRegistered("100_coins", "MODE_BETWEENGAMES", false); },
      [] { A::GrantingSavedIAPAtPopupBeforeMenu("100_coins"); },
      [] { A::EarnVirtualCurrency("gold", 0); },
      [] { A::SpendVirtualCurrency("stone", "gold", 20); },
      [] { A::EarnGoodie("Stone", 1); },
      [] { A::UseGoodie("Mulligan", 1); },
      [] { A::UseGoodieClicked("WildCard"); },
      [] { A::LoadGunWithSpecialGlomp("GLOMP_STONE"); },
      [] { A::OnGoodieShopItemClicked("Gold", "Stone", 20, 5, false); },
      [] { A::SetupGoodieShop("Stone"); },
      [] { A::HideGoodiesShop(); },
      [] { A::ShowGoodieBarButtons(true); },
      [] { A::ShowGoldShop(); },
      [] { A::ShowTokenShop(3); },
      [] { A::GoodiesGrantedFromRealTimeDataBase(true); },
      [] { A::OfferWallImpression(); },
      [] { A::OfferWallClick("menu"); },
      [] { A::OfferWallRewardAwarded(); },
      [] { A::OfferWallShowFailed(); },
      [] { A::OfferWallCreditsFailed(); },
      [] { A::HandleAdLoadedReward(); },
      [] { A::HandleRewardAdUnavailable(); },
      [] { A::HandleAdOpenedReward(); },
      [] { A::HandleAdLeftApplicationReward(); },
      [] { A::HandleRewardBasedVideoRewarded(); },
      [] { A::AdRewardedEventFiredButNotSubscribedTo(); },
      [] { A::HandleAdClosedReward(); },
      [] { A::HandleAdLoadedInterstitial(); },
      [] { A::HandleAdFailedToLoadInterstital(); },
      [] { A::HandleAdOpenedInterstital(); },
      [] { A::HandleAdLeftApplicationInterstital(); },
      [] { A::HandleAdClosedInterstital(); },
      [] { A::HandleAdVideoStartedReward(); },
      [] { A::HandleAdFailedToLoadReward(); },
      [] { A::FailedToLoadFirstRewardVideo(); },
      [] { A::FirstRewardVideoWaitTimedOut(7.0); },
      [] { A::RewardedVideoForTokenImpression(); },
      [] { A::InterstitialRewardedVideoForTokenImpression(); },
      [] { A::FreeTokensInsteadOfRewardedVideoForTokenImpression(); },
      [] { A::NoFreeTokensOptionAvailableForTokenImpression(); },
      [] { A::TimerTillRewardedVideoForTokenImpression(); },
      [] { A::TokenRewardedVideoClick(); },
      [] { A::ReviveRewardedVideoClick(); },
      [] { A::TokenInterstitialInsteadOfRewardedVideoClick(); },
      [] { A::OnTokenRewardedVideoAwardedEvent(); },
      [] { A::OnReviveRewardedVideoAwardedEvent(); },
      [] { A::OnTokenRewardedVideoClosedEvent(); },
      [] { A::OnReviveRewardedVideoClosedEvent(); },
      [] { A::OnTokenInterstitialInsteadOfRewardedVideoClosedEvent(); },
      [] { A::OnFreeTokensGrantedEvent(); },
      [] { A::ShowReviveOffer(); },
      [] { A::ReviveGame("Coins"); },
      [] { A::DismissReviveOffer(); },
      [] { A::ShowDailyReward(-1, true, 1, 0); },
      [] { A::OnDailyRewardStartWatchRewardedVideoDoubleBonus(2, 1, 0); },
      [] { A::OnDailyRewardRewardedVideoAwardedDoubleBonus(2, 2, 0); },
      [] { A::ToggleSound(false); },
      [] { A::ToggleRotationLock(true); },
      [] { A::ToggleUserPushNotifications(); },
      [] { A::ToggleAimer(true); },
      [] { A::ToggleFireZone(true); },
      [] { A::ToggleGyro(false); },
      [] { A::OpenAimSensitivity(); },
      [] { A::SetAimSensitivity(1.25); },
      [] { A::ResetAimSensitivity(); },
      [] { A::SettingsEmailClicked(); },
      [] { A::OnZoomClicked(false, 720.0, 1280.0, true); },
      [] { A::OnLandscapeZoomClicked(true, 1280.0, 720.0, ZOOM2); },
      [] { A::OrientaionChanged(true, 1280.0, 720.0); },
      [] { A::ShowUnlockPuzzleScreen(false); },
      [] { A::UnlockPuzzleScreenFbClick(false); },
      [] { A::UnlockPuzzleScreenTwitterClick(false); },
      [] { A::UnlockPuzzleScreenDismissed(false); },
      [] { A::UnlockPuzzleKeyClicked(false); },
      [] { A::DifficultySignClick(); },
      [] { A::LeaderboardDifficultySignClick(); },
      [] { A::LeaderboardPlayButtonClick(); },
      [] { A::ShowLeaderboardUI(); },
      [] { A::MainMenuLeaderBoardOpened(); },
      [] { A::MainMenuLeaderBoardClosed(); },
      [] { A::GlompGearClick(); },
      [] { A::GlompGearClick("hoodie"); },
      [] { A::crossSellClicked("glomp_rezoot"); },
      [] { A::RateUsFlowImpression(); },
      [] { A::RateUsFlowEnjoyYesClicked(); },
      [] { A::RateUsFlowEnjoyNoClicked(); },
      [] { A::RateUsFlowSorryEmailClicked(); },
      [] { A::RateUsFlowThankYouRateClicked(); },
      [] { A::RateUsFlowDismiss(); },
      [this] {  // the first run, then three days later: all three retention patterns
        // The first check is the install day and sends ActiveOnDay0. The second falls on day 3 and
        // adds the days in a row and the total of active days, so the rows for these numbered
        // names are all reached.
        A::CheckActivity();
        // The fake clock advances in milliseconds; the LL suffix makes the product a 64-bit one.
        clock_->Advance(3 * 24 * 3600 * 1000LL);
        A::CheckActivity();
      },
      [] { A::OnApplicationPauseEvent(true); },
      [] { A::OnApplicationQuitEvent(); },
      [] { A::RemoteConfigFetchTaskStatus("Failure_Throttled", "2026-05-04 10:00:00"); },
      [] { A::SignUp("GameServices"); },
      [] { A::Login("GameServices"); },
      [] { A::FailedLogin("GameServices"); },
      [] { A::FacebookLoginClick(); },
      [] { A::FacebookLogoutClick(); },
      [] { A::FacebookLoginComplete(true); },
      [] { A::GotPushNotification("", false, "sender", "key", "id"); },
      [] { A::fireLoadRemoteGlompSetSuccessEvent("http://x/", "set"); },
      [] { A::fireLoadRemoteGlompSetFailEvent("http://x/", "set"); },
      [] { A::RemoteGlompSetError("exception: x"); },
      [] { A::fireLoadGlompSetByNameSuccessEvent("set"); },
      [] { A::fireLoadGlompSetByNameFailEvent("set"); },
      [] { A::fcmOptInImpression(); },
      [] { A::fcmOptInClick(); },
      [] { A::fcmOptOutClick(); },
  };
  std::set<std::string> reached;
  for (const auto& op : operations) op();
  for (const auto& r : rec_->Records()) {
    // User properties and other kinds are not events and are left out of this comparison.
    if (r.kind != Kind::Event && r.kind != Kind::CustomEvent) continue;
    EXPECT_EQ(A::CheckAgainstCatalogue(r), "");
    // Both services use the same event names, so one set serves for both.
    reached.insert(r.name);
  }
  for (const auto& row : A::Catalogue()) {
    const std::string name = row.name;
    // A row name may hold the placeholder {0} for a number or a name. Such a row never matches a
    // sent name literally, so it counts as reached when some sent name begins with the text before
    // the placeholder.
    const auto at = name.find("{0}");
    bool hit = reached.count(name) > 0;
    // The test against npos comes first, so a plain row needs an exact match and cannot be
    // satisfied by a longer name that starts the same.
    for (const auto& r : reached) hit = hit || (at != std::string::npos && r.rfind(name.substr(0, at), 0) == 0);
    EXPECT_TRUE(hit) << "no operation sends " << name;
  }
  // Spot checks of values the table cannot see.
  const auto revive = rec_->Events(A::EVT_REVIVE_GAME).at(0);
  EXPECT_EQ(std::get<std::int64_t>(revive.params[1].second), 150);
  EXPECT_EQ(Text(revive, 7), "Coins");
  EXPECT_EQ(Text(rec_->Events("unlock_achievement").at(0), 0), "DIFF_PUZZLE_unlocked");
  // A day of -1 went in above, and the event must carry 0.
  EXPECT_EQ(std::get<std::int64_t>(rec_->Events(A::EVT_SHOW_DAILY_REWARD).at(0).params[0].second), 0);
  const auto shop = rec_->Events(A::EVT_GOODIE_SHOP_ITEM_CLICKED).at(0);
  EXPECT_EQ(std::get<std::int64_t>(shop.params[2].second), 5);   // balance
  EXPECT_EQ(std::get<std::int64_t>(shop.params[3].second), 20);  // price
  // The arguments are the store id and then the product, but the event lists the product first.
  // Both are strings, so the catalogue check would not notice a swap.
  const auto mapped = rec_->Events(A::EVT_MAPPED_IAP_DEF).at(0);
  EXPECT_EQ(Text(mapped, 0), "100_coins");
  // The flag is sent as the text "False" and not as a number, so the string reader is the right
  // one here.
  EXPECT_EQ(Text(rec_->Events(A::EVT_PUSH_ACTION).at(0), 1), "False");
}

// Tests the checker itself, as the other tests trust its empty answer. Starting from one good
// record, each bad case changes a single thing where it can: the name, a missing parameter, their
// order or a type. A number placeholder needs at least one digit and nothing after it, so
// "ActiveOnDay3" passes while "ActiveOnDay" and "ActiveOnDay3x" do not. The gear click passes with
// and without its item name.
TEST_F(Analytics, CatalogueCheckCatchesWrongNamesParametersAndTypes) {
  using P = plat::AnalyticsParams;
  const P good{{"value", std::int64_t{1}}, {"level_name", std::string("DIFF_EASY_0")}};
  struct Case {
    plat::AnalyticsRecord record;
    bool ok;
  } cases[] = {
      {{Kind::Event, "toggle_sound", good, {}}, true},
      {{Kind::CustomEvent, "toggle_sound", good, {}}, true},
      {{Kind::Event, "toggle_sond", good, {}}, false},
      {{Kind::Event, "toggle_sound", {good[0]}, {}}, false},
      {{Kind::Event, "toggle_sound", {good[1], good[0]}, {}}, false},
      {{Kind::Event, "toggle_sound", {{"value", 1.0}, good[1]}, {}}, false},
      {{Kind::Event, "ActiveOnDay3", {}, {}}, true},
      {{Kind::Event, "ActiveOnDay", {}, {}}, false},
      {{Kind::Event, "ActiveOnDay3x", {}, {}}, false},
      {{Kind::CustomEvent, "ad_impression", {}, {}}, false},
      {{Kind::Event, "glomp_gear_click", {good[1]}, {}}, true},
      {{Kind::Event, "glomp_gear_click", {good[1], {"item_name", std::string("cap")}}, {}}, true},
      {{Kind::ScreenView, "play_game_DIFF_HARD", {}, {}}, true},
      {{Kind::ScreenView, "play_game_DIFF_HAR", {}, {}}, false},
      {{Kind::ScreenView, "revive_offer", {}, {}}, true},
  };
  // Success is an empty text; otherwise the text gives the reason. Only its presence is compared,
  // so the wording may change freely.
  for (const auto& c : cases)
    EXPECT_EQ(A::CheckAgainstCatalogue(c.record).empty(), c.ok) << c.record.name;
}

// The activity check over gaps between checks; the install is the first check's day.
TEST_F(Analytics, ActivityCheckOverDayGaps) {
  // One check in a running sequence. The steps build on each other: dates and counters stay in the
  // store from step to step, so inserting or moving a step changes the expected numbers after it.
  struct Step {
    int daysLater;  // since the previous check, at the same time of day
    bool result;
    std::vector<std::string> events;
    std::vector<std::string> topics;
  };
  // In days since install the checks fall on 0, 0, 1, 4, 7, 5 and 6. A gap of exactly one day
  // raises the days in a row, a longer gap sets them to 0, and the total grows with each later
  // counted day. Day 7 sends no ActiveOnDay event, yet its topic is still subscribed.
  const std::vector<Step> steps{
      {0, true, {"ActiveOnDay0"}, {"new_install", "activity 0"}},
      {0, false, {}, {}},
      {1, true, {"ActiveDaysInARow1", "TotalActiveDays_1", "ActiveOnDay1"}, {"activity 1"}},
      {3, true, {"ActiveDaysInARow0", "TotalActiveDays_2", "ActiveOnDay4"}, {"activity 4"}},
      {3, true, {"ActiveDaysInARow0", "TotalActiveDays_3"}, {"activity 7"}},
      {-2, false, {}, {}},  // a clock set back
      {1, true, {"ActiveDaysInARow1", "TotalActiveDays_4", "ActiveOnDay6"}, {"activity 6"}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Events and topics are emptied before each step, but the stored player data is kept, as it is
    // what the next step is measured against.
    rec_->Clear();
    topics_.clear();
    clock_->SetUtc(clock_->UtcNow() + steps[i].daysLater * plat::kTicksPerDay);
    EXPECT_EQ(A::CheckActivity(), steps[i].result) << "step " << i;
    EXPECT_EQ(EventNames(), steps[i].events) << "step " << i;
    EXPECT_EQ(topics_, steps[i].topics) << "step " << i;
    // The date is stored even when the check returns false. After the clock goes back from day 7
    // to day 5, the stored date is day 5, so the check on day 6 counts as the next day in a row.
    EXPECT_EQ(PlayerData::LastActiveDate(), clock_->UtcNow());
  }
}

// The limits apply to the events, not to the counters: after 31 daily checks the stored days in a
// row stand at 31, although the last such event was sent for 6.
TEST_F(Analytics, ActivityCheckStopsCountingAtItsLimits) {
  // The install day itself counts neither as a day in a row nor towards the total, so both
  // counters start at 1 on the following day.
  A::CheckActivity();
  std::vector<std::string> inARow, totals;
  for (int day = 1; day <= 31; ++day) {
    rec_->Clear();
    clock_->SetUtc(clock_->UtcNow() + plat::kTicksPerDay);
    // A check that returns false would leave both lists short for another reason, so the test
    // stops there instead of giving misleading counts.
    ASSERT_TRUE(A::CheckActivity());
    for (auto& n : EventNames()) {
      if (n.rfind("ActiveDaysInARow", 0) == 0) inARow.push_back(n);
      if (n.rfind("TotalActiveDays_", 0) == 0) totals.push_back(n);
    }
  }
  EXPECT_EQ(inARow.size(), 6u);  // 1..6; the seventh day in a row sends none
  EXPECT_EQ(inARow.back(), "ActiveDaysInARow6");
  EXPECT_EQ(totals.size(), 29u);  // 1..29; the 30th counted day sends none
  EXPECT_EQ(totals.back(), "TotalActiveDays_29");
  EXPECT_EQ(PlayerData::ActiveDaysInARow(), 31);
}

TEST_F(Analytics, ActivityCheckCountsCalendarDaysNotHours) {
  clock_->SetUtc(plat::CivilToTicks({2026, 5, 4, 23, 50}));
  A::CheckActivity();
  // Drops the events of the install day, so the list below holds those of the second check alone.
  rec_->Clear();
  clock_->SetUtc(plat::CivilToTicks({2026, 5, 5, 0, 10}));  // twenty minutes, but a new UTC day
  EXPECT_TRUE(A::CheckActivity());
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"ActiveDaysInARow1", "TotalActiveDays_1", "ActiveOnDay1"}));
}

TEST_F(Analytics, ActiveDayBeforeTheInstallDayIsNotReported) {
  // An install date three days ahead, as after a clock set back, gives -3 days. The value is
  // returned to the caller, but no event with a negative day is sent.
  PlayerData::InstallDate(clock_->UtcNow() + 3 * plat::kTicksPerDay);
  EXPECT_EQ(A::reportActiveOnDaySinceInstall(clock_->UtcNow()), -3.0);
  EXPECT_TRUE(EventNames().empty());
}

// The event is sent after the date is stored, so what it reports already belongs to this
// impression. Its second parameter is the total of active days, set to 4 here to differ from a
// fresh store's value.
TEST_F(Analytics, RateUsImpressionStoresItsDateFirst) {
  PlayerData::TotalActiveDaysSinceInstall(4);
  A::RateUsFlowImpression();
  EXPECT_EQ(PlayerData::LastRateUsFlowDate(), clock_->UtcNow());
  const auto e = rec_->Events(A::EVT_RATE_US_FLOW_IMPRESSION).at(0);
  EXPECT_EQ(std::get<std::int64_t>(e.params[1].second), 4);
}

// The text is plain ASCII, so 120 letters cut to 90 give the same count in bytes and in UTF-16
// units.
TEST_F(Analytics, RemoteBallSetUrlIsCutTo90) {
  A::fireLoadRemoteGlompSetSuccessEvent(std::string(120, 'u'), "set");
  EXPECT_EQ(Text(rec_->Events(A::EVT_GLOMP_SET_REMOTE_LOADED_SUCCESS).at(0), 0), std::string(90, 'u'));
}

TEST_F(Analytics, ModeReportsFollowTheirRemoteSwitches) {
  A::SetMode("MODE_BONUS", "MODE_PAUSE", "MODE_PLAYGAME", "MODE_BONUS", "SET_OLD_MODE", true);
  A::SetMode("MODE_BONUS", "MODE_NEXTLEVEL", "MODE_PLAYGAME", "MODE_BONUS", "SET_OLD_MODE", false);
  std::vector<std::string> names;  // remote reads before any fetch also report errors
  for (auto& n : EventNames())
    if (n.rfind("set_mode", 0) == 0) names.push_back(n);
  // The first call gives set_mode_invalid and then set_mode, the second just set_mode. The sixth
  // parameter of set_mode follows the last argument: true arrives as 1 and false as 0.
  EXPECT_EQ(names, (std::vector<std::string>{"set_mode_invalid", "set_mode", "set_mode"}));
  const auto modes = rec_->Events("set_mode");
  EXPECT_EQ(std::get<std::int64_t>(modes[0].params[5].second), 1);
  EXPECT_EQ(std::get<std::int64_t>(modes[1].params[5].second), 0);
}

// Each service is its own file of JSON lines, private to the user, and lines written
// from the ad thread while the game logs stay whole.
TEST(AnalyticsFiles, TwoPrivateFilesOfWholeLines) {
  namespace fs = std::filesystem;
  // A random number in the folder name keeps test runs side by side from writing into the same
  // files.
  const fs::path dir = fs::path(::testing::TempDir()) / ("analytics_" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  const auto primary = (dir / "primary.jsonl").string(), custom = (dir / "custom.jsonl").string();
  // This test does not use the fixture, so it has to keep the former service and put it back
  // itself.
  auto previous = plat::SetAnalytics(std::make_shared<plat::JsonLinesAnalytics>(primary, custom));
  constexpr int kEach = 200;
  // Ad impressions go to the primary file alone, while each pause goes to both. So the two threads
  // compete for the primary file, and the custom file is written by this thread only. The lambda
  // needs no capture because kEach is a compile-time constant.
  std::thread ads([] {
    for (int i = 0; i < kEach; ++i) A::AdImpression("p", "n", "u", "i", "USD", 0.5, "exact", "US", 1.0);
  });
  for (int i = 0; i < kEach; ++i) A::PauseGame();
  // Joining before the screen view makes that line the last one in the primary file, which is
  // checked at the end.
  ads.join();
  A::TrackScreen("paused");
  // The former service is back before the files are read, so nothing more is logged to them
  // meanwhile.
  plat::SetAnalytics(previous);

  for (const auto& path : {primary, custom}) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Only the permission bits are compared, without the file type: read and write for the owner,
    // nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << path;
  }
  auto lines = [](const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    // Parsing throws on a line that is not one complete JSON value, so two lines mixed together by
    // the threads fail the test here.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  };
  const auto p = lines(primary), c = lines(custom);
  // 200 impressions, 200 pauses and one screen view make 401 lines. A lost or split line changes
  // the count.
  ASSERT_EQ(p.size(), 2u * kEach + 1);
  ASSERT_EQ(c.size(), static_cast<std::size_t>(kEach));
  int impressions = 0;
  // Each comparison adds 1 or 0. The lines of the two threads may come in any order, so they are
  // counted and not compared by position.
  for (auto& j : p) impressions += j["name"] == "ad_impression";
  EXPECT_EQ(impressions, kEach);
  for (auto& j : c) EXPECT_EQ(j["kind"], "custom_event");
  EXPECT_EQ(p.back()["kind"], "screen_view");
  fs::remove_all(dir);
}

}  // namespace
