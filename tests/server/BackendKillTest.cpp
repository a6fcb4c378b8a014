// The backend server killed with SIGKILL at random moments while a client writes to it: the
// next start reads a tree it accepts, with every write it acknowledged, each write whole, and
// the records no write touched unchanged.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/mman.h>

#include <filesystem>

#include "platform/core/Json.h"
#include "platform/services/BackendTree.h"
#include "server/BackendServer.h"
#include "server/BackendStore.h"
#include "tests/server/BackendContractSupport.h"
#include "tests/server/BackendTestSupport.h"
#include "tests/support/KillLoop.h"

namespace {

using nlohmann::json;

TEST(BackendServerKillTest, TheNextStartReadsEveryAcknowledgedWriteWholeAfterEachKill) {
  const auto dir = backend_test::FreshDir("server-kill-loop") / "data";
  const std::string token = backend_test::kOperatorToken;
  const json kept = {{"name", "Quinn"}, {"coins", 250}};
  {
    glomp_server::BackendStore store;
    std::string error;
    ASSERT_TRUE(store.Open(dir.string(), &error)) << error;
    json tree = {{"users", {{"someone", kept}}}};
    ASSERT_TRUE(store.Journal({{"op", "set"}, {"path", "users/someone"}, {"value", kept}}, tree, &error)) << error;
    // A journal near its length limit, so that the first rounds' writes fold it into a new
    // snapshot while the server may be killed.
    for (int k = 0; k < 480; ++k) {
      tree["filler"] = k;
      ASSERT_TRUE(store.Journal({{"op", "set"}, {"path", "filler"}, {"value", k}}, tree, &error)) << error;
    }
  }

  // The last write the server acknowledged in the current round, seen by the parent.
  auto* acknowledged = static_cast<int*>(
      ::mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(static_cast<void*>(acknowledged), MAP_FAILED);
  *acknowledged = 0;
  int last = 0;

  kill_loop::Options o;
  o.maxDelay = std::chrono::microseconds(30000);
  o.budget = std::chrono::seconds(120);
  const int kills = kill_loop::Run(
      o,
      [&](const std::function<void()>& ready) {
        // The server the glomp-backend program runs, in this child, with a client beside it.
        glomp_server::ServerOptions options;
        options.dataDir = dir.string();
        options.operatorToken = token;
        options.logRequests = false;
        glomp_server::BackendServer server(options);
        std::string error;
        if (!server.Start(&error)) ::_exit(3);
        httplib::Client client("127.0.0.1", server.Port());
        client.set_read_timeout(5);
        const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (int i = last + 1; std::chrono::steady_clock::now() < stop; ++i) {
          // One write of three members that must always be found together.
          const json value = {{"a", i}, {"b", i}, {"text", std::string(300, static_cast<char>('a' + i % 26))}};
          auto r = client.Patch("/counter.json?auth=" + token, plat::DumpJson(value), "application/json");
          if (r && r->status == 200) *acknowledged = i;
          ready();
        }
      },
      [&](int) {
        glomp_server::BackendStore store;
        std::string error;
        ASSERT_TRUE(store.Open(dir.string(), &error)) << error;
        plat::BackendTree tree;
        ASSERT_TRUE(tree.Load(store.LoadedTree(), &error)) << "the server would refuse its own tree: " << error;
        const json counter = tree.Get({"counter"});
        const int a = counter.is_object() ? plat::JsonGetInt32(counter, "a").value_or(-1) : 0;
        EXPECT_EQ(plat::JsonGetInt32(counter, "b").value_or(0), a) << "half a write";
        if (a > 0) {
          EXPECT_EQ(plat::JsonGetString(counter, "text").value_or(""), std::string(300, static_cast<char>('a' + a % 26)));
        }
        EXPECT_GE(a, *acknowledged) << "an acknowledged write was lost";
        EXPECT_GE(a, last) << "the tree went back";
        EXPECT_EQ(tree.Get({"users", "someone"}), kept);
        EXPECT_EQ(tree.Get({"filler"}), json(479));
        last = std::max(last, a);
        *acknowledged = 0;
      });
  EXPECT_GE(kills, 20);
  EXPECT_GT(last, 0) << "no write was acknowledged";
  ::munmap(acknowledged, sizeof(int));
  std::filesystem::remove_all(dir.parent_path());
}

}  // namespace
