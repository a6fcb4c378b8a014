// Platform leaderboards on a scripted service: the sign-in, the queue of score loads with
// loads asked before the sign-in, the cached tables merged with the stored personal bests,
// score reports, and names and pictures of the rows.
#include <set>

#include "OnlineTestSupport.h"
#include "flow/Prefs.h"
#include "online/LeaderboardManager.h"
#include "platform/services/Analytics.h"
#include "platform/services/ScriptedLeaderboards.h"

namespace {

// Nothing here answers by itself: a request stays in the scripted service until a Complete call
// answers it, and the manager sees that answer once Drain has run the main-thread queue.
class LeaderboardManagerTest : public OnlineTest {
 protected:
  // The base goes first because it puts in the memory preference store. The scripted services are
  // in place before the manager is dropped and its hooks installed, so the next Instance() meets
  // them and no state of an earlier test.
  void SetUp() override {
    OnlineTest::SetUp();
    analytics_ = std::make_shared<plat::RecordingAnalytics>();
    previousAnalytics_ = plat::SetAnalytics(analytics_);
    service_ = std::make_shared<plat::ScriptedLeaderboards>();
    previousService_ = plat::SetLeaderboards(service_);
    LeaderboardManager::setAsNull();
    LeaderboardManager::InstallHooks();
    Prefs::Reset();
  }
  // Undoes SetUp from the inside out: the manager goes while the scripted services are still
  // installed, and the base, which puts the earlier preference store back, goes last.
  void TearDown() override {
    LeaderboardManager::setAsNull();
    Prefs::Reset();
    plat::SetLeaderboards(previousService_);
    plat::SetAnalytics(previousAnalytics_);
    OnlineTest::TearDown();
  }
  // Asks for the instance on each call, because a reference kept across setAsNull would outlive
  // the manager it points to.
  LeaderboardManager& lm() { return LeaderboardManager::Instance(); }
  void Drain() { plat::MainThreadDispatcher::Instance().RunPending(); }
  // A successful sign-in also queues a load for each of the eight boards, so tests that want an
  // idle service must answer those first.
  void SignIn() {
    lm().Authenticate();
    service_->CompleteSignIn(true);
    Drain();
  }
  // Answers the score load in flight (and the profile load it asks for).
  void Answer(std::vector<plat::LeaderboardScore> scores, std::optional<plat::LeaderboardScore> mine = std::nullopt) {
    service_->CompleteLoad(std::move(scores), std::move(mine));
    Drain();
    if (!service_->userLoads.empty()) {
      service_->CompleteUserLoad();
      Drain();
    }
  }
  // Rows are keyed by user id and hold their fields as text, which is why scores are compared as
  // strings.
  const Prefs::LeaderboardRows& Table(Difficulty d) { return *Prefs::leaderboardHighscores[d]; }

  std::shared_ptr<plat::RecordingAnalytics> analytics_;
  std::shared_ptr<plat::AnalyticsService> previousAnalytics_;
  std::shared_ptr<plat::ScriptedLeaderboards> service_;
  std::shared_ptr<plat::LeaderboardService> previousService_;
};

TEST_F(LeaderboardManagerTest, LoadsAskedBeforeTheSignInWaitAndThenRunOneAtATimeInOrder) {
  std::vector<std::string> arrived;
  auto record = [&](const LeaderboardBoard& b) { arrived.push_back(b.id); };
  // Asked before Authenticate on purpose: both requests must survive in the queue until the
  // sign-in completes.
  lm().CreateAndLoadLeaderBoard(DIFF_HARD, record);
  lm().CreateAndLoadLeaderBoard(DIFF_EVIL, record);
  lm().Authenticate();
  Drain();
  EXPECT_TRUE(service_->loads.empty()) << "nothing loads before the sign-in";

  service_->CompleteSignIn(true);
  Drain();
  EXPECT_TRUE(lm().authenticated);
  EXPECT_EQ(lm().LeaderboardUserId, "me-on-the-platform");
  EXPECT_EQ(PlayerData::SocialUserProfileId(), "me-on-the-platform");
  EXPECT_EQ(analytics_->Events("sign_up").size(), 1u);
  ASSERT_EQ(service_->loads.size(), 1u) << "one load in flight at a time";
  EXPECT_EQ(service_->loads.front().count, 20);
  // Ten rounds cover the two early requests and the eight standard boards. The bound also ends the
  // loop if a load kept being asked again.
  for (int i = 0; i < 10 && !service_->loads.empty(); ++i) Answer({});
  // Hard and Evil are each loaded twice, yet recorded once: the callback belongs to the request
  // that brought it, not to the board.
  EXPECT_EQ(arrived, (std::vector<std::string>{"glomps_hard", "glomps_evil"}));
  EXPECT_EQ(service_->loadOrder,
            (std::vector<std::string>{"glomps_hard", "glomps_evil", "glomps_child", "glomps_easy", "glomps_medium",
                                      "glomps_hard", "glomps_evil", "glomps_puzzle", "glomps_journey",
                                      "glomps_armageddon"}));
  // Every board answered without scores holds the player's own row only.
  EXPECT_EQ(Table(DIFF_JOURNEY).size(), 1u);
  EXPECT_EQ(Table(DIFF_JOURNEY).at("me-on-the-platform").at("user"), "Me");

  // The same player next time logs in rather than signing up.
  LeaderboardManager::setAsNull();
  // Dropping the manager leaves the stored player data alone, so the second sign-in finds the
  // known player and counts as a login.
  SignIn();
  EXPECT_EQ(analytics_->Events("login").size(), 1u);
}

TEST_F(LeaderboardManagerTest, AFailedSignInReportsAndKeepsTheQueueWaiting) {
  lm().Authenticate();
  service_->CompleteSignIn(false);
  Drain();
  // Asked after the refusal, and with no callback, which the manager has to accept.
  lm().CreateAndLoadLeaderBoard(DIFF_EASY, nullptr);
  EXPECT_FALSE(lm().authenticated);
  EXPECT_TRUE(service_->loads.empty());
  EXPECT_EQ(analytics_->Events("login_failed").size(), 1u);
}

TEST_F(LeaderboardManagerTest, ABoardIsMergedWithTheStoredBestInBothDirections) {
  SignIn();
  const std::string me = "me-on-the-platform";
  // The score rows carry an id without a name; this profile is what the follow-up profile load
  // turns into "Rival Ruth".
  service_->profiles["rival"] = {"rival", "Rival Ruth", nullptr};
  struct Case {
    const char* what;
    int stored;
    std::int64_t onBoard;
    std::optional<std::int64_t> platformOwn;
    int rowAfter, storedAfter;
  };
  // The highest of the values present must end up both in the row and in the store: stored 300,
  // board 500 and platform 1200 give 1200 in both places.
  const Case cases[] = {
      {"the board's row is higher", 300, 900, std::nullopt, 900, 900},
      {"the stored best is higher", 900, 300, std::nullopt, 900, 900},
      {"the platform's own score is higher than both", 300, 500, 1200, 1200, 1200},
      {"equal", 400, 400, std::nullopt, 400, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (!service_->loads.empty()) Answer({});
    // Set after the leftover loads are answered, so the answer below belongs to this case's
    // request. The last case lowers the best from 1200 to 400, so the setter must overwrite and no
    // earlier score may leak in.
    PlayerData::PersonalHighScoresSet(DIFF_MEDIUM, c.stored);
    lm().CreateAndLoadLeaderBoard(DIFF_MEDIUM, [](const LeaderboardBoard& b) { GameManager::OnLeaderboardScoresLoaded(b); });
    std::optional<plat::LeaderboardScore> own;
    // The platform's own score comes under a different id than the signed-in one, yet it must be
    // merged into the row of the signed-in id.
    if (c.platformOwn) own = plat::LeaderboardScore{"me-in-score", *c.platformOwn, 1};
    Answer({{"rival", 700, 1}, {me, c.onBoard, 2}}, own);
    EXPECT_EQ(Table(DIFF_MEDIUM).at(me).at("score"), std::to_string(c.rowAfter));
    EXPECT_EQ(Table(DIFF_MEDIUM).at(me).at("user"), "Me");
    EXPECT_EQ(Table(DIFF_MEDIUM).at("rival").at("user"), "Rival Ruth");
    EXPECT_EQ(PlayerData::PersonalHighScoresGet(DIFF_MEDIUM), c.storedAfter);
  }
  // The id the platform used for the player's own score now names the player too.
  EXPECT_EQ(lm().LeaderboardUserIdInScore, "me-in-score");
  EXPECT_EQ(lm().GetUserNameByUsrId("me-in-score"), "Local Hero");

  // A board id that is not mapped (a changed configuration) fills Child's table.
  LeaderboardBoard stray{"glomps_renamed", {}};
  stray.page.scores = {{"rival", 50, 1}};
  // Handed straight to the game's handler, since no request would produce a board with this id.
  GameManager::OnLeaderboardScoresLoaded(stray);
  EXPECT_EQ(Table(DIFF_CHILD).at("rival").at("score"), "50");

  // A remote count of 5 asks for five.
  remote_->SetRemoteValue("leaderBoardMaxScoresToShow", 5);
  while (!service_->loads.empty()) Answer({});
  lm().CreateAndLoadLeaderBoard(DIFF_EASY, nullptr);
  ASSERT_FALSE(service_->loads.empty());
  EXPECT_EQ(service_->loads.back().count, 5);
}

TEST_F(LeaderboardManagerTest, ReportsGoToThePlatformAlwaysAndAnswerWhetherTheBestWasBeaten) {
  SignIn();
  while (!service_->loads.empty()) Answer({});
  PlayerData::PersonalHighScoresSet(DIFF_HARD, 1000);
  std::vector<bool> outcomes;
  // The return value and the callback say different things: the first compares with the stored
  // best, the second passes on the platform's answer. With 1000 stored, 1000 gives false and 1500
  // gives true, and both are sent.
  EXPECT_FALSE(lm().ReportScore(1000, DIFF_HARD, [&](bool ok) { outcomes.push_back(ok); })) << "equal is no new best";
  EXPECT_TRUE(lm().ReportScore(1500, DIFF_HARD, [&](bool ok) { outcomes.push_back(ok); }));
  ASSERT_EQ(service_->reports.size(), 2u);
  EXPECT_EQ(service_->reports[0].boardId, "glomps_hard");
  // Checked before any report is completed: the stored best and the table row change at once,
  // without waiting for the platform.
  EXPECT_EQ(PlayerData::PersonalHighScoresGet(DIFF_HARD), 1500);
  EXPECT_EQ(Table(DIFF_HARD).at("me-on-the-platform").at("score"), "1500");
  service_->CompleteReport(true);
  service_->CompleteReport(false);
  Drain();
  EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
  // Two events for one accepted and one failed report, so the event does not depend on the
  // outcome.
  EXPECT_EQ(analytics_->Events("post_score").size(), 2u);
}

TEST_F(LeaderboardManagerTest, NamesAndPictures) {
  // An id without a loaded profile yields a placeholder that contains the id.
  EXPECT_EQ(lm().GetUserNameByUsrId("x1"), "**unk_x1**");
  EXPECT_FALSE(lm().IsMyUserId("")) << "no id before the sign-in";
  SignIn();
  EXPECT_TRUE(lm().IsMyUserId("me-on-the-platform"));
  EXPECT_FALSE(lm().IsMyUserId("rival"));
  // Players without a picture get one of the first fifteen characters' pictures, the same
  // one every time; the sixteenth is never chosen.
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) {
    // The multiplier spreads the numbers out, so i = 2 gives "player15838"; the largest product is
    // about 23.7 million and fits an int.
    const std::string id = "player" + std::to_string(i * 7919);
    const int index = LeaderboardManager::GlompIconIndex(id);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 15);
    ASSERT_EQ(index, LeaderboardManager::GlompIconIndex(id));
    seen.insert(index);
  }
  // With 3000 ids over 15 pictures, about 200 fall on each if spread evenly, so a missing index
  // means that the choice is skewed.
  EXPECT_EQ(seen.size(), 15u);
  // Two empty pictures would compare equal below, so first make sure that pictures were loaded.
  ASSERT_TRUE(lm().sprites[0]);
  EXPECT_EQ(lm().GetUserImageByUsrId("nobody"), lm().sprites[static_cast<std::size_t>(LeaderboardManager::GlompIconIndex("nobody"))]);
}

}  // namespace
