/*
 * Runs the start-up chain with services that answer, fail or stay silent, and measures how long
 * the game stays on its title before the menu comes. A test first writes the stored player state
 * and scripts the services, then calls Build, and only then lets time run. RunUntil gives the
 * seconds taken, or a negative number when the condition was not met within the limit, so a
 * negative result stands for a chain that is still held. Tests with several cases call Fresh
 * before each one, so that no case inherits the state of the one before.
 */
#include <gtest/gtest.h>

#include "tests/flow/StartupTestSupport.h"

namespace {

class StartupChain : public ShellTest {};

TEST_F(StartupChain, RemoteSettingsAreAwaitedOnlyOnTheFirstRunOfAVersion) {
  // A null version stands for the running one, which makes the start an ordinary one; an empty or
  // different string makes it a first run.
  const struct {
    const char* storedVersion;
    bool fetchAnswers;
    double minSeconds, maxSeconds;
    const char* report;  // the first-run event, or none
  } cases[] = {
      {"", false, 10.0, 10.6, "RC_timed_out_first_run"},          // fresh install, no answer
      {"0.0.1-old", false, 10.0, 10.6, "RC_timed_out_first_run"}, // an update counts as a first run
      {"", true, 0.0, 1.0, "RC_succeeded_first_run"},             // the answer ends the wait
      {nullptr, false, 0.0, 1.0, nullptr},                         // same version: no wait, no report
  };
  for (const auto& c : cases) {
    Fresh(c, &cases[0]);
    // Accepted beforehand so that the privacy panel does not hold the chain, and the time measured
    // is the wait for the remote settings alone.
    PlayerData::AcceptedPrivacyPolicy(true);
    PlayerData::Version(c.storedVersion ? c.storedVersion : eng::Application::version());
    // The same-version case also gets a service that never answers, so leaving the title within a
    // second shows that nothing waited for it.
    remote_->Script(c.fetchAnswers ? plat::ScriptedRemoteConfig::Outcome::Success
                                   : plat::ScriptedRemoteConfig::Outcome::NeverAnswer);
    ServicesAnswer();
    Build();
    const double left = RunUntil([this] { return LeftTitle(); }, 30);
    const std::string label = c.storedVersion ? c.storedVersion : "current";
    EXPECT_GE(left, c.minSeconds) << label;
    EXPECT_LE(left, c.maxSeconds) << label;
    // The running version is stored even after a time-out, so the next start no longer counts as a
    // first run.
    EXPECT_EQ(PlayerData::Version(), eng::Application::version());
    // Both events are counted in every case: the expected one must occur once and the other not at
    // all.
    for (const char* event : {"RC_timed_out_first_run", "RC_succeeded_first_run"})
      EXPECT_EQ(Count(event), c.report && std::string(c.report) == event ? 1 : 0) << label << " " << event;
    EXPECT_GE(RunUntil([this] { return InMenu(); }, 5), 0) << label;
  }
}

TEST_F(StartupChain, PrivacyPanelHoldsTheChainUntilAccepted) {
  PlayerData::Version(eng::Application::version());
  ServicesAnswer();
  Build();
  // Two minutes go by with every other service answering, so only the panel can be holding the
  // chain.
  EXPECT_LT(RunUntil([this] { return LeftTitle(); }, 120, 1000), 0);
  ASSERT_TRUE(Shown(gm->PrivacyPolicyPanel));
  EXPECT_TRUE(Shown(gm->PrivacyShortContainer));
  EXPECT_FALSE(Shown(gm->PrivacyLongContainer));
  EXPECT_EQ(gm->ShortPrivacyTitleText->text(), "First Things First!");

  // With the short terms the play button accepts without the agreement toggle.
  const plat::Ticks before = plat::GetClock().UtcNow();
  gm->OnPrivacyPolicyPlayButtonPressed();
  EXPECT_TRUE(PlayerData::AcceptedPrivacyPolicy());
  EXPECT_GE(PlayerData::LastPrivacyPolicyAcceptedDate(), before);
  EXPECT_FALSE(Shown(gm->PrivacyPolicyPanel));
  EXPECT_GE(RunUntil([this] { return InMenu(); }, 5), 0);
}

TEST_F(StartupChain, APrivacyLinkNoBrowserCouldOpenShowsWhereThePageIs) {
  PlayerData::Version(eng::Application::version());
  ServicesAnswer();
  Build();
  EXPECT_LT(RunUntil([this] { return LeftTitle(); }, 5), 0);
  ASSERT_TRUE(Shown(gm->PrivacyPolicyPanel));
  std::string link;
  // The link is taken from the text the player sees, so the address shown later is compared with
  // the real target and not with a copy of it in the test.
  for (const eng::TextRun& r : gm->ShortPrivacyContentText->Runs())
    if (!r.link.empty()) link = r.link;
  ASSERT_FALSE(link.empty()) << gm->ShortPrivacyContentText->text();
  const eng::Ref<eng::GameObject> address = gm->PrivacyLinkAddressText->gameObject();
  EXPECT_FALSE(Shown(address));

  // What the link's click does, on a machine where no opener starts.
  backend_->SetOpenUrlResult(false);
  // The failed opening raises the urlNotOpened event, and the panel's handler for it shows the
  // address.
  EXPECT_FALSE(eng::Application::OpenURL(link));
  ASSERT_TRUE(Shown(address));
  EXPECT_NE(gm->PrivacyLinkAddressText->text().find(link), std::string::npos);

  // Once the panel has gone, a failed link elsewhere leaves it alone.
  gm->OnPrivacyPolicyPlayButtonPressed();
  // Accepting has to remove the handler, or a link failing later would still reach a panel that
  // has gone.
  EXPECT_EQ(eng::Application::urlNotOpened().HandlerCount(), 0u);
}

TEST_F(StartupChain, LongTermsNeedTheAgreementToggle) {
  PlayerData::Version(eng::Application::version());
  // This setting selects the long terms, which have the agreement toggle; with the short ones the
  // play button alone is enough.
  remote_->SetRemoteValue("ShortAcceptanceTermsOn", false);
  ServicesAnswer();
  Build();
  EXPECT_LT(RunUntil([this] { return LeftTitle(); }, 5), 0);
  ASSERT_TRUE(Shown(gm->PrivacyLongContainer));
  EXPECT_NE(gm->AcceptanceTermsText->text().find(GlompSpace::RemoteConfigSettings::instance().AndroidEulaUrl()),
            std::string::npos);

  // The toggle is still off, so the press opens the reminder and stores no acceptance.
  gm->OnPrivacyPolicyPlayButtonPressed();
  EXPECT_TRUE(Shown(gm->PopUpDidNotAgreeToTerms));
  EXPECT_FALSE(PlayerData::AcceptedPrivacyPolicy());
  gm->OnPopUpDidNotAgreeToTermsOKPressed();
  EXPECT_FALSE(Shown(gm->PopUpDidNotAgreeToTerms));
  // Closing the reminder only returns to the panel; the chain must still be waiting.
  EXPECT_LT(RunUntil([this] { return LeftTitle(); }, 5), 0);

  gm->PrivacyAgreementToggle->isOn(true);
  gm->OnPrivacyPolicyPlayButtonPressed();
  EXPECT_TRUE(PlayerData::AcceptedPrivacyPolicy());
  EXPECT_GE(RunUntil([this] { return InMenu(); }, 5), 0);
}

TEST_F(StartupChain, ThePrivacyPromptCanBeSwitchedOffRemotely) {
  PlayerData::Version(eng::Application::version());
  remote_->SetRemoteValue("PromtAcceptPrivacyPolicyEnabled", false);
  ServicesAnswer();
  Build();
  EXPECT_GE(RunUntil([this] { return InMenu(); }, 5), 0);
  // With the prompt off, acceptance is stored without a press, so nothing later in the chain waits
  // for it.
  EXPECT_TRUE(PlayerData::AcceptedPrivacyPolicy());
  EXPECT_FALSE(Shown(gm->PrivacyPolicyPanel));
}

// Which silent service holds the chain, and for how long (negative: for good).
TEST_F(StartupChain, OnlyConsentStoreAndForceUpdateHoldTheChainForGood) {
  // The last three waits follow one another, 7 seconds each: a silent video service costs 7, a
  // store that is also undecided makes it 14, and a ball skin still loading makes it 21.
  const struct {
    const char* name;
    std::function<void()> arrange;
    double seconds;
  } cases[] = {
      {"consent never answers", [this] { consentAnswers_ = false; }, -1},
      {"store never answers", [this] { storeAnswers_ = false; }, -1},
      {"force update", [this] { remote_->SetRemoteValue("ForceAppUpdate", true); }, -1},
      {"social login never ready", [this] { social_->ready = false; }, 1000},
      {"no rewarded video answer", [this] { video_->failed = false; }, 7},
      {"no video, store neither up nor failed",
       [this] {
         // Clearing the failure leaves the video service silent, neither ready nor failed, which
         // is the state that has to time out.
         video_->failed = false;
         storeDecides_ = false;
       },
       14},
      {"no video, no store, ball skin still loading",
       [this] {
         video_->failed = false;
         storeDecides_ = false;
         GameManager::shellHooks.loadNewGlompSetIfNeeded = [] {};
       },
       21},
  };
  for (const auto& c : cases) {
    Fresh(c, &cases[0]);
    ReturningPlayer();
    ServicesAnswer();
    // Runs after ServicesAnswer, so everything answers except what the case silences; the other
    // way round, the general answers could undo the case.
    c.arrange();
    Build();
    // The limit of 1100 seconds lies above the longest finite wait, 1000 for the social login, so
    // a chain still held by then counts as held for good.
    const double left = RunUntil([this] { return LeftTitle(); }, 1100, 1000);
    if (c.seconds < 0) {
      EXPECT_LT(left, 0) << c.name;
    } else {
      EXPECT_GE(left, c.seconds) << c.name;
      EXPECT_LE(left, c.seconds + 2.5) << c.name;
    }
    if (std::string(c.name) == "force update") {
      EXPECT_TRUE(Shown(gm->ForceUpdateScreen));
    }
  }
}

TEST_F(StartupChain, FirstRewardedVideoFailureOrTimeOutIsReported) {
  const bool failures[] = {true, false};
  // The loop variable is a reference, so its address is that of the array element and can be
  // compared with the first one; the address of a copy would never match.
  for (const bool& fails : failures) {
    Fresh(fails, &failures[0]);
    ReturningPlayer();
    ServicesAnswer();
    video_->failed = fails;
    Build();
    EXPECT_GE(RunUntil([this] { return InMenu(); }, 30, 500), 0);
    EXPECT_EQ(Count("failed_to_load_first_rv"), fails ? 1 : 0);
    const auto timeouts = analytics_->Events("first_rv_wait_timeout");
    ASSERT_EQ(timeouts.size(), fails ? 0u : 1u);
    if (!fails) {
      // The wait is sent as a double in the first parameter; std::get would throw if it were an
      // integer.
      EXPECT_EQ(std::get<double>(timeouts[0].params.at(0).second), 7.0);
    }
  }
}

TEST_F(StartupChain, WithoutPurchasesTheStoreIsNeverStarted) {
  ReturningPlayer();
  PlayerData::NoIaps(true);
  ServicesAnswer();
  storeAnswers_ = false;  // a store asked to start would hold the chain
  store_->startError = "must not be started";
  int inventoryActivations = 0;
  // Activating the inventory belongs to the store's part of the chain, so it must not happen
  // either when purchases are off.
  GameManager::shellHooks.ActivateGameInventory = [&] { ++inventoryActivations; };
  Build();
  EXPECT_GE(RunUntil([this] { return InMenu(); }, 30, 500), 0);
  EXPECT_EQ(inventoryActivations, 0);
}

TEST_F(StartupChain, ServicesStartInOrderAndTheMenuFollows) {
  ReturningPlayer();
  ServicesAnswer();
  storeSucceeds_ = true;
  std::vector<std::string> calls;
  auto& h = GameManager::shellHooks;
  // Each hook adds its name to one shared list, so a single comparison checks the order, and also
  // that nothing is missing or called twice.
  h.ActivateGameInventory = [&] { calls.push_back("inventory"); };
  h.UpdateGlompChallengeValues = [&] { calls.push_back("challenges"); };
  h.StartBackend = [&] { calls.push_back("backend"); };
  GameManager::hooks.WriteNewUser = [&] { calls.push_back("user"); };
  h.LeaderboardAuthenticate = [&] { calls.push_back("leaderboard"); };
  h.AddScoreToLeaderboardHighscoreIfHigher = [&](int, Difficulty d) {
    // The hook receives a difficulty with each call; noting only Child keeps the sending of the
    // best scores to one entry in the list.
    if (d == DIFF_CHILD) calls.push_back("bests");
  };
  h.initGestureTracker = [&] { calls.push_back("gestures"); };
  Build();
  EXPECT_GE(RunUntil([this] { return InMenu(); }, 30, 500), 0);
  // The leaderboard sign-in waits for the main-thread queue's next pass.
  EXPECT_EQ(calls, (std::vector<std::string>{"inventory", "challenges", "backend", "user", "bests", "gestures",
                                             "leaderboard"}));
  EXPECT_EQ(eng::Application::targetFrameRate(), 60);
  EXPECT_TRUE(social_->initCalls >= 1);
  EXPECT_TRUE(video_->started);
  EXPECT_FALSE(Shown(gm->SplashScreenCanvas));
}

}  // namespace
