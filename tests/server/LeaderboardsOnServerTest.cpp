// Two players of one backend server report to its leaderboards and see each other's rows:
// one through the game's leaderboard manager, the other as a second installation.
#include <cstdlib>
#include <httplib.h>
#include <thread>

#include "BackendContractSupport.h"
#include "PlayerOnServerTestSupport.h"
#include "flow/GameManager.h"
#include "flow/Prefs.h"
#include "foundation/PlayerData.h"
#include "online/LeaderboardManager.h"
#include "online/OnlineWiring.h"
#include "platform/core/DeploymentConfig.h"
#include "platform/core/Json.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/BackendLeaderboards.h"
#include "platform/services/RemoteBackend.h"
#include "server/BackendServer.h"

namespace {

using nlohmann::json;

// Plays two accounts against the one server that the base fixture starts. SetUp points the
// process-wide configuration at that server and installs the game's hooks. Bea's side drives its
// own backend and leaderboards directly and waits on futures. Abe's side goes through the hooks,
// the leaderboard manager and the tables in Prefs, and moves on only while the test pumps the main
// thread dispatcher.
class LeaderboardsOnServerTest : public backend_test::PlayerOnServerTest {
 protected:
  void SetUp() override {
    PlayerOnServerTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this check
    // the setup would go on with no server address.
    if (HasFatalFailure()) return;
    std::string error;
    plat::MainThreadDispatcher::Instance().Clear();
    PlayerData::ForgetProcessState();
    plat::DeploymentConfig config;
    ASSERT_TRUE(config.Overlay(plat::DumpJson(json{{"backendAddress", address_}}), error)) << error;
    plat::SetDeploymentConfig(config);
    // These services outlive a single test, so whatever is set is dropped before the hooks are
    // installed.
    plat::SetBackend(nullptr);
    plat::SetLeaderboards(nullptr);
    LeaderboardManager::setAsNull();
    Prefs::Reset();
    online::InstallHooks();
  }
  // The game's state is reset while the server still runs; the base comes last because it stops
  // the server and deletes the folder.
  void TearDown() override {
    LeaderboardManager::setAsNull();
    Prefs::Reset();
    plat::SetLeaderboards(nullptr);
    plat::SetBackend(nullptr);
    plat::SetDeploymentConfig(plat::DeploymentConfig());
    plat::MainThreadDispatcher::Instance().Clear();
    PlayerData::ForgetProcessState();
    PlayerOnServerTest::TearDown();
  }
  // Runs queued main-thread work on the calling thread, then tests the condition, every 5 ms for
  // up to 10 seconds. False means the time ran out.
  bool Pump(const std::function<bool()>& until) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      plat::MainThreadDispatcher::Instance().RunPending();
      if (until()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // Blocks without running the dispatcher, so it suits only callbacks that arrive without pumping.
  // It consumes the future, hence a new promise for each request.
  template <class T>
  static T Wait(std::future<T> f) {
    EXPECT_EQ(f.wait_for(backend_test::kWait), std::future_status::ready);
    return f.get();
  }
};

TEST_F(LeaderboardsOnServerTest, TwoPlayersReportingToOneServerSeeEachOthersRows) {
  // The second player: another installation, with its own account on the same server.
  auto otherBackend = std::make_shared<plat::RemoteBackend>(address_, (dir_ / "other").string());
  plat::BackendLeaderboards other([otherBackend] { return otherBackend; }, [] { return std::string("Bea"); });
  std::promise<bool> signedIn;
  other.Authenticate([&](bool ok) { signedIn.set_value(ok); });
  ASSERT_TRUE(Wait(signedIn.get_future()));
  std::promise<bool> reported;
  other.ReportScore(4200, "glomps_easy", [&](bool ok) { reported.set_value(ok); });
  ASSERT_TRUE(Wait(reported.get_future()));
  const std::string bea = other.LocalUser()->id;

  // The game's player signs in on the configured server, reports, and loads the board.
  PlayerData::LastScoreName("Abe");
  LeaderboardManager& lm = LeaderboardManager::Instance();
  GameManager::shellHooks.LeaderboardAuthenticate();
  ASSERT_TRUE(Pump([&] { return lm.authenticated; }));
  const std::string abe = lm.LeaderboardUserId;
  // Rows are keyed by user id, so equal ids would merge the two players into one row.
  ASSERT_NE(abe, bea);
  bool done = false, ok = false;
  EXPECT_TRUE(lm.ReportScore(3100, DIFF_EASY, [&](bool success) { done = true, ok = success; }));
  ASSERT_TRUE(Pump([&] { return done; }));
  EXPECT_TRUE(ok);
  GameManager::shellHooks.CreateAndLoadLeaderBoard(DIFF_EASY);
  // Waits for an empty request queue, no request in flight and Bea's row in the table. The table
  // pointer may still be null, so it is tested before use.
  ASSERT_TRUE(Pump([&] {
    const auto& t = Prefs::leaderboardHighscores[DIFF_EASY];
    return lm._loadScoreRequests.empty() && !lm._loadScoreRequestPending && t && t->count(bea) == 1;
  }));
  const Prefs::LeaderboardRows& easy = *Prefs::leaderboardHighscores[DIFF_EASY];
  EXPECT_EQ(easy.at(bea).at("score"), "4200");
  EXPECT_EQ(easy.at(bea).at("user"), "Bea");
  EXPECT_EQ(easy.at(abe).at("score"), "3100");
  // The game shows its own row as "Me", while the other player gets the name "Abe" below.
  EXPECT_EQ(easy.at(abe).at("user"), "Me");

  // The other player sees the game's player, by name, below itself; a lower report keeps
  // the best.
  std::promise<bool> lower;
  // Reporting 10 after 4200 succeeds, yet the row read back still holds 4200.
  other.ReportScore(10, "glomps_easy", [&](bool success) { lower.set_value(success); });
  EXPECT_TRUE(Wait(lower.get_future()));
  std::promise<plat::LeaderboardPage> page;
  other.LoadScores("glomps_easy", 1, 20, [&](const plat::LeaderboardPage& p) { page.set_value(p); });
  const plat::LeaderboardPage seen = Wait(page.get_future());
  ASSERT_TRUE(seen.Ok()) << seen.error;
  // Fatal, because both entries are indexed next. 4200 comes before 3100, so Abe is at index 1
  // with rank 2.
  ASSERT_EQ(seen.scores.size(), 2u);
  EXPECT_EQ(seen.scores[0].userId, bea);
  EXPECT_EQ(seen.scores[0].value, 4200);
  EXPECT_EQ(seen.scores[1].userId, abe);
  EXPECT_EQ(seen.scores[1].rank, 2);
  ASSERT_TRUE(seen.localUserScore);
  EXPECT_EQ(seen.localUserScore->userId, bea);
  std::promise<std::vector<plat::LeaderboardUser>> users;
  // Two ids are asked for and one user comes back: an unknown id is left out, not an error.
  other.LoadUsers({abe, "nobody"}, [&](const std::vector<plat::LeaderboardUser>& u) { users.set_value(u); });
  const auto names = Wait(users.get_future());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].userName, "Abe");

  // Neither may write the other's row.
  std::promise<std::string> refused;
  // Writes to Abe's row by path with Bea's signed-in backend, going around the leaderboard calls;
  // a non-empty message is the refusal.
  otherBackend->SetValueAsync("leaderboards/glomps_easy/" + abe, json{{"score", 1}},
                              [&](const std::string& e) { refused.set_value(e); });
  EXPECT_NE(Wait(refused.get_future()), "");
}

}  // namespace
