// The game on its own backend server: the deployment settings name the address, the game
// signs in there, writes its record under its id and takes a grant the operator left.
#include <cstdlib>
#include <httplib.h>
#include <mutex>
#include <thread>

#include "BackendContractSupport.h"
#include "PlayerOnServerTestSupport.h"
#include "flow/GameManager.h"
#include "foundation/GlompUtilities.h"
#include "online/DynamicLinkManager.h"
#include "online/GameLinks.h"
#include "online/LinkStore.h"
#include "foundation/PlayerData.h"
#include "online/FireBaseAuthenticationManager.h"
#include "online/FireBaseRealTimeDatabaseManager.h"
#include "online/FirebaseManager.h"
#include "online/OnlineWiring.h"
#include "platform/core/DeploymentConfig.h"
#include "platform/core/Json.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/LocalBackend.h"
#include "platform/services/RemoteBackend.h"
#include "server/BackendServer.h"

namespace {

using nlohmann::json;

// Runs the game's own managers against a real server. They live as long as the process, so their
// state is cleared before and after each test.
class GameOnServerTest : public backend_test::PlayerOnServerTest {
 protected:
  void SetUp() override {
    PlayerOnServerTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from there, so it has to be asked for here.
    if (HasFatalFailure()) return;
    Forget();
    online::InstallHooks();
  }
  // The game's side is taken down before the base class clears up. The default settings go back
  // in, so a later test does not inherit the server's address.
  void TearDown() override {
    Forget();
    plat::SetBackend(nullptr);
    plat::SetDeploymentConfig(plat::DeploymentConfig());
    PlayerOnServerTest::TearDown();
  }
  static void Forget() {
    FireBaseRealTimeDatabaseManager::ResetInstance();
    FireBaseAuthenticationManager::ResetInstance();
    FirebaseManager::ResetInstance();
    FireBaseRealTimeDatabaseManager::HandleDeepLink = nullptr;
    // Callbacks still queued would otherwise run in the next test.
    plat::MainThreadDispatcher::Instance().Clear();
    PlayerData::ForgetProcessState();
  }
  // Sets the address the way a deployment file would. An empty one selects the in-process
  // LocalBackend, any other a RemoteBackend.
  void UseAddress(const std::string& address) {
    plat::DeploymentConfig config;
    std::string error;
    ASSERT_TRUE(config.Overlay(plat::DumpJson(json{{"backendAddress", address}}), error)) << error;
    plat::SetDeploymentConfig(config);
    plat::SetBackend(nullptr);  // the configured service is made on next use
  }
  // Runs queued main-thread callbacks until the condition holds or 10 seconds have passed. The
  // game has no main loop here, so nothing queued runs unless a test pumps.
  bool Pump(const std::function<bool()>& until) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      plat::MainThreadDispatcher::Instance().RunPending();
      if (until()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // Asks the server directly as the operator, past the game's own client. A failed read gives the
  // text "unreadable", which is neither an object nor null, so it cannot satisfy a test that waits
  // for either.
  json OnServer(const std::string& path) {
    httplib::Client c("127.0.0.1", server_->Port());
    auto r = c.Get("/" + path + ".json?auth=" + backend_test::kOperatorToken);
    if (!r || r->status != 200) return "unreadable";
    return json(plat::ParseJson(r->body).value_or(nlohmann::ordered_json()));
  }
};

TEST_F(GameOnServerTest, TheNamedServerHoldsTheRecordAndDeliversTheOperatorsGrant) {
  // Both kinds of address are tried, to show that the setting alone decides which backend is made.
  UseAddress("");
  EXPECT_TRUE(std::dynamic_pointer_cast<plat::LocalBackend>(plat::GetBackend()));
  UseAddress(address_);
  ASSERT_TRUE(std::dynamic_pointer_cast<plat::RemoteBackend>(plat::GetBackend()));

  int grants = 0;
  // Stands in for the game's link handling: it counts the calls and accepts only a grant that
  // carries gold.
  FireBaseRealTimeDatabaseManager::HandleDeepLink = [&](const auto& params, bool, bool, bool) {
    ++grants;
    return params.count("gold") == 1;
  };
  GameManager::shellHooks.StartBackend();
  GameManager::hooks.WriteNewUser();
  ASSERT_TRUE(Pump([] { return !PlayerData::FirebaseAuthUserId().empty(); }));
  const std::string uid = PlayerData::FirebaseAuthUserId();
  // A wait of its own, since the id is known before the record has reached the server.
  ASSERT_TRUE(Pump([&] { return OnServer("users/" + uid).is_object(); }));
  EXPECT_EQ(OnServer("users/" + uid)["FirebaseAuthUserId"], uid);

  httplib::Client c("127.0.0.1", server_->Port());
  auto r = c.Put("/goodiesToGrant/" + uid + ".json?auth=" + backend_test::kOperatorToken,
                 "\"url_type=bonuspack&gold=5\"", "application/json");
  ASSERT_TRUE(r && r->status == 200);
  // grants only goes up, so a second delivery before the node is gone would fail this wait as
  // well.
  ASSERT_TRUE(Pump([&] { return grants == 1 && OnServer("goodiesToGrant/" + uid).is_null(); }));
}

TEST_F(GameOnServerTest, LinksTheServerKeepsReachTheRunningGameOnceAndItsShortLinksOpen) {
  std::mutex mutex;
  std::vector<std::string> received;
  // Returns a copy made under the lock, so the checks never read the list while the handler adds
  // to it.
  auto got = [&] {
    std::lock_guard lock(mutex);
    return received;
  };
  std::vector<std::optional<std::string>> shortened;
  const std::string appLink = "https://glomp.example/?url_type=select_game&game_number=12345&diff=3";
  // Escaped so that the app link's own & signs stay inside the link parameter.
  const std::string longLink = "https://glomp.page.link/?link=" + GlompUtilities::MyEscapeURL(appLink) + "&apn=com.glomp";

  // The in-process backend has no short links: the caller shares its fallback.
  UseAddress("");
  GameLinks::ShortenLink(longLink, [&](std::optional<std::string> s) { shortened.push_back(s); });
  ASSERT_TRUE(Pump([&] { return shortened.size() == 1; }));
  EXPECT_EQ(shortened[0], std::nullopt);

  UseAddress(address_);
  // The links below are posted under this uid, so the player must exist first.
  const std::string uid = backend_test::SignIn(*plat::GetBackend()).user.uid;
  ASSERT_FALSE(uid.empty());
  // Set before the store starts, so no link can arrive without a handler. It refers to locals of
  // this test.
  DynamicLinkManager::instance().SetHandler([&](const std::string& url) {
    std::lock_guard lock(mutex);
    received.push_back(url);
  });
  LinkStore::instance().Start();

  httplib::Client c("127.0.0.1", server_->Port());
  for (const char* link : {"glomp://x?url_type=select_game&game_number=7&diff=2", "glomp://x?puzzlekey=k"}) {
    auto r = c.Post("/links/" + uid + ".json?auth=" + backend_test::kOperatorToken, json(link).dump(), "application/json");
    ASSERT_TRUE(r && r->status == 200);
  }
  // Waits for both halves: the links have reached the handler, and the server no longer keeps
  // them.
  ASSERT_TRUE(Pump([&] { return got().size() == 2 && OnServer("links/" + uid).is_null(); }));
  EXPECT_EQ(got(), (std::vector<std::string>{"glomp://x?url_type=select_game&game_number=7&diff=2",
                                             "glomp://x?puzzlekey=k"}));

  // A short link made by the server opens as the app link inside its long link.
  GameLinks::ShortenLink(longLink, [&](std::optional<std::string> s) { shortened.push_back(s); });
  // The second entry is the server's answer; the first is the nullopt from the in-process backend.
  ASSERT_TRUE(Pump([&] { return shortened.size() == 2; }));
  ASSERT_TRUE(shortened[1].has_value());
  // Passed in as if a player had opened it. What arrives is the unescaped app link, neither the
  // short link nor the long one around it.
  DynamicLinkManager::instance().OnDynamicLink(*shortened[1]);
  ASSERT_TRUE(Pump([&] { return got().size() == 3; }));
  EXPECT_EQ(got()[2], appLink);

  // Both objects outlive the test and Forget does not touch them, so the handler must go before
  // the locals it refers to.
  LinkStore::instance().Stop();
  DynamicLinkManager::instance().SetHandler(nullptr);
}

}  // namespace
