// The developers' aids: the name generator's distribution, the frame-rate label, the callback
// simulator, the sample challenges, and the two test links in the running game.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "devtools/DummyCallbackSimulator.h"
#include "devtools/GameWiring.h"
#include "devtools/HUDFPS.h"
#include "devtools/NameGenerator.h"
#include "devtools/SampleChallenges.h"
#include "economy/CallbackSimulatorHook.h"
#include "flow/GameScene.h"
#include "foundation/GlompUtilities.h"
#include "online/GameLinks.h"
#include "online/UrlCryptography.h"
#include "platform/core/Clock.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/devtools/GameAtMenuTestSupport.h"
#include "tests/flow/FlowTestSupport.h"

namespace {

using GlompTestClasses::NameGenerator;

// Chi-square of the draws against each entry being equally likely.
double ChiSquare(const std::vector<std::string>& entries, const std::map<std::string, int>& counts, int draws) {
  // Counting how often each name is listed gives a repeated name its own larger expectation
  // instead of treating it as two separate outcomes.
  std::map<std::string, int> weight;
  for (const std::string& e : entries) ++weight[e];
  double chi = 0;
  for (const auto& w : weight) {
    // With 40000 draws over 200 entries, a name listed once is expected 200 times and a name
    // listed twice 400 times.
    const double expected = static_cast<double>(draws) * w.second / static_cast<double>(entries.size());
    // A name that was not drawn has no key in the counts. It is taken as seen 0 times, so it still
    // adds its whole expected value to the sum.
    const auto it = counts.find(w.first);
    const double seen = it == counts.end() ? 0 : it->second;
    chi += (seen - expected) * (seen - expected) / expected;
  }
  return chi;
}

TEST(NameGenerator, EveryEntryIsEquallyLikelySoATwiceListedNameComesUpTwiceAsOften) {
  ASSERT_EQ(NameGenerator::LastNames().size(), 100u);
  ASSERT_EQ(NameGenerator::FirstNames().size(), 200u);
  // The bounds below are statistical, so a fixed seed is set before the first draw. Both cases and
  // the later recount draw on from there without seeding again.
  NameGenerator::Seed(12345);
  struct Case {
    const char* what;
    std::string (*draw)();
    const std::vector<std::string>& entries;
    int draws;
    // The spread is the square root of twice the degrees of freedom. 100 distinct last names leave
    // 99, spread about 14, bound 183. 200 first names with one repeat are 199 distinct, which
    // leaves 198, spread about 20, bound 318. Changing a list or its repeats means working these
    // out again.
    double chiBound;  // far above the mean (the distinct names less one) and its spread
  };
  const Case cases[] = {
      {"last names", &NameGenerator::GenRandomLastName, NameGenerator::LastNames(), 20000, 99 + 6 * 14},
      {"first names", &NameGenerator::GenRandomFirstName, NameGenerator::FirstNames(), 40000, 198 + 6 * 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, int> counts;
    for (int i = 0; i < c.draws; ++i) ++counts[c.draw()];
    std::map<std::string, int> weight;
    for (const std::string& e : c.entries) ++weight[e];
    // Each name is expected at least 200 times, so a name missing from the draws points to an
    // entry that cannot be reached, not to bad luck.
    EXPECT_EQ(counts.size(), weight.size()) << "every name comes up";
    EXPECT_LT(ChiSquare(c.entries, counts, c.draws), c.chiBound);
  }
  // The one first name that stands twice.
  std::map<std::string, int> weight;
  for (const std::string& e : NameGenerator::FirstNames()) ++weight[e];
  std::map<std::string, int> counts;
  for (int i = 0; i < 40000; ++i) ++counts[NameGenerator::GenRandomFirstName()];
  for (const auto& w : weight) {
    // Only the name listed twice is judged here. Its expected count is 40000 * 2 / 200 = 400 with
    // a spread of about 20, so the limits 320 and 480 lie four spreads away and still exclude the
    // 200 of a single listing.
    if (w.second != 2) continue;
    EXPECT_GT(counts[w.first], 1.6 * 200);
    EXPECT_LT(counts[w.first], 2.4 * 200);
  }
}

TEST(FrameRateLabel, ShowsTheAverageRateEachIntervalAndSkipsFramesOfZeroLength) {
  eng::HeadlessBackend app;
  eng::GameObject* object = eng::GameObject::CreateUI("Fps");
  auto* text = object->AddComponent<eng::Text>();
  auto* label = object->AddComponent<HUDFPS>();
  // One 20 ms frame does not complete an interval, so the label has nothing to print yet.
  app.Step(1, 20);
  EXPECT_EQ(text->text(), "");
  // Frames with the time scale at 0 (an open left menu) pass no time and add no rate.
  eng::Time::timeScale(0);
  app.Step(10, 20);
  EXPECT_EQ(text->text(), "");
  eng::Time::timeScale(1);
  // 30 frames of 20 ms make 600 ms of game time, enough to complete an interval. Each frame runs
  // at 1 / 0.02 = 50 frames a second, so the average is 50 as long as the ten stopped frames were
  // left out.
  app.Step(30, 20);
  EXPECT_EQ(text->text(), "50.00 FPS");
  EXPECT_EQ(text->color, (eng::Color{0, 1, 0, 1}));
  EXPECT_EQ(HUDFPS::textObject.get(), text);
  (void)label;

  struct Case {
    double rate;
    eng::Color color;
  };
  const eng::Color yellow{1, 0.92156863f, 0.015686275f, 1};
  // The lower limit of each colour belongs to it: 10 is already yellow and 30 already green. The
  // colour follows the unrounded rate, so 29.996 stays yellow although the format check below
  // prints it as 30.00.
  const Case cases[] = {{9.99, {1, 0, 0, 1}}, {10, yellow}, {29.996, yellow}, {30, {0, 1, 0, 1}}};
  for (const Case& c : cases) EXPECT_EQ(HUDFPS::ColorFor(c.rate), c.color) << c.rate;
  EXPECT_EQ(plat::Format("{0:F2} FPS", 29.996), "30.00 FPS");

  // Without a text on its object the label switches itself off.
  eng::GameObject* bare = eng::GameObject::Create("NoText");
  auto* off = bare->AddComponent<HUDFPS>();
  app.Step(40, 20);
  EXPECT_FALSE(off->enabled());
  // The shared text reference still points at the first label's text, so an object without a text
  // must not overwrite it when it switches off.
  EXPECT_EQ(HUDFPS::textObject.get(), text);
}

TEST(CallbackSimulator, RunsOnlyTheLatestPairAndEachAtMostOnce) {
  eng::HeadlessBackend app;
  DummyCallbackSimulator* sim = DummyCallbackSimulator::Create();
  app.Step(1);
  EXPECT_FALSE(sim->Showing());
  std::vector<std::string> ran;
  sim->ShowFacebookCallbacks([&] { ran.push_back("first ok"); }, [&] { ran.push_back("first fail"); }, "t1", "a", "b");
  // The second call replaces both actions and all three captions while the screen is still open.
  // The first pair is dropped without running.
  sim->ShowFacebookCallbacks([&] { ran.push_back("second ok"); }, [&] { ran.push_back("second fail"); },
                             "invite callback simulator", "invite success", "invite Failed");
  EXPECT_TRUE(sim->Showing());
  EXPECT_EQ(sim->FacebookTitle->text(), "invite callback simulator");
  EXPECT_EQ(sim->SuccessButtonText->text(), "invite success");
  EXPECT_EQ(sim->FailedButtonText->text(), "invite Failed");
  sim->SuccessButton->Press();
  EXPECT_FALSE(sim->Showing());
  // Shown again by other means: a press runs nothing.
  sim->DummyCallbackScreen->SetActive(true);
  // The success press used up the whole pair, not just its own half, so the failure action is gone
  // too and nothing is added to the list.
  sim->FailedButton->Press();
  sim->ShowFacebookCallbacks(nullptr, [&] { ran.push_back("third fail"); }, "t3", "a", "b");
  sim->SuccessButton->Press();  // no success action: only hides
  // The press without an action also spent the pair, so "third fail" must not appear in the list.
  sim->FailedButton->Press();
  EXPECT_EQ(ran, (std::vector<std::string>{"second ok"}));
  // A missing success action does not disable the other button: the failure action of the same
  // pair still runs.
  sim->ShowFacebookCallbacks(nullptr, [&] { ran.push_back("fourth fail"); }, "t4", "a", "b");
  sim->FailedButton->Press();
  EXPECT_EQ(ran, (std::vector<std::string>{"second ok", "fourth fail"}));
}

// The simulator is not created by hand here. Installing the hooks fills the Show hook, and calling
// that hook must be enough for a simulator to be found in the scene after one frame.
TEST(CallbackSimulator, IsWhatALoginOrInviteRowOpens) {
  eng::HeadlessBackend app;
  InstallGameHooks();
  ASSERT_TRUE(CallbackSimulatorHook::Show);
  int logins = 0, failures = 0;
  CallbackSimulatorHook::Show([&] { ++logins; }, [&] { ++failures; }, "social login callback simulator",
                              "Logged in callback", "Failed Login");
  app.Step(1);
  auto* sim = eng::GameObject::FindObjectOfType<DummyCallbackSimulator>();
  ASSERT_NE(sim, nullptr);
  EXPECT_TRUE(sim->Showing());
  EXPECT_EQ(sim->SuccessButtonText->text(), "Logged in callback");
  sim->SuccessButton->Press();
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(failures, 0);
  // The hook is global and outlives this test, so it is cleared to keep later tests from opening a
  // simulator through it.
  CallbackSimulatorHook::Show = nullptr;
}

TEST(SampleChallenges, TwoRecurringTumoChallengesOnChildFromTheUtcDateWithARewardThatDeciphers) {
  // Late evening UTC, already the next day locally.
  auto clock = std::make_shared<plat::FakeClock>(plat::CivilToTicks({2026, 3, 15, 23, 30}), 3 * plat::kTicksPerHour);
  // The clock is swapped only around the call that reads it and put back before the first
  // assertion, so a failed ASSERT cannot leave the fake clock in place for other tests.
  auto previous = plat::SetClock(clock);
  // With exceptions turned off, malformed text gives a discarded value, which the object check
  // below reports as an ordinary failure.
  const auto table = nlohmann::json::parse(SampleChallenges::CreateTestJson(), nullptr, false);
  plat::SetClock(previous);
  ASSERT_TRUE(table.is_object());
  EXPECT_EQ(table.size(), 1u);
  ASSERT_TRUE(table["child"].is_array());
  ASSERT_EQ(table["child"].size(), 2u);
  for (const auto& c : table["child"]) {
    // At 23:30 UTC with a three hour offset the local date is already 16 March, so a start on the
    // 15th shows that the UTC date is used. The end is 14 days later.
    EXPECT_EQ(c["startTime"], "20260315");
    EXPECT_EQ(c["endTime"], "20260329");
    EXPECT_EQ(c["AmountToCollect"], 3);
    EXPECT_EQ(c["DurationInDaysForRecurring"], 5);
    EXPECT_EQ(c["IsRecurringChallenge"], true);
    EXPECT_EQ(c["RecurreEveryXDays"], 7);
    EXPECT_EQ(c["GlompChallengeType"], 4);
    // The reward is escaped for a query on top of being encrypted, so it is unescaped first.
    // Decrypting the escaped text would work on the wrong characters.
    const std::string plain = GlompSpace::UrlCryptography::OpenSSLDecrypt(
        GlompUtilities::UnescapeQueryPart(c["RewardsJson"].get<std::string>()),
        GlompSpace::RemoteConfigSettings::instance().EncryptionKey());
    EXPECT_EQ(GlompUtilities::KeyValueStringToDict(plain).at("url_type"), "bonuspack");
  }
}

using TestLinks = GameAtMenuTest;

TEST_F(TestLinks, TheTestResumeAsksAndYesPlaysTheLinkedJourneyGame) {
  gm_->testResumeGameFromDeepLink();
  // The link only raises the question. The press below depends on this box being open, hence the
  // fatal check, and the linked game is played after that press and two frames.
  ASSERT_TRUE(gm_->InfoContainer->activeSelf());
  EXPECT_EQ(gm_->InfoLabel->text(), "Would you like to continue your previous game from a Link?");
  gm_->OnInfoButtonClick();
  backend_->Step(2);
  EXPECT_EQ(PlayerData::difficulty(), DIFF_JOURNEY);
  EXPECT_EQ(gm_->Score, 150);
  EXPECT_EQ(gm_->LastDifficulty, DIFF_JOURNEY);
}

TEST_F(TestLinks, TheTestDynamicLinkGrantsThroughTheLinkHandler) {
  // The grant is measured against the balance found at the start, so the test does not depend on
  // what a new player is given.
  const int gold = PlayerData::CoinBalance();
  gm_->testDynamicLinkReceived();
  EXPECT_EQ(PlayerData::CoinBalance(), gold + 1);
  // The grant reports in the text-mesh box, not in the InfoContainer used by the resume question.
  // No frame is run in between, so the link is handled within the call.
  ASSERT_TRUE(gm_->InfoContainerTextMesh->activeSelf());
  EXPECT_NE(gm_->InfoLabelTextMesh->text().find("Test link works"), std::string::npos);

}

}  // namespace
