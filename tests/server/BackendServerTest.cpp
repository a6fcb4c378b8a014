// What only the backend server does: its access rules and limits, its operator command, and
// storage that keeps every acknowledged write through a SIGKILL.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <httplib.h>
#include <thread>

#include "BackendContractSupport.h"
#include "platform/core/Json.h"
#include "platform/services/RemoteBackend.h"
#include "server/BackendServer.h"

namespace {

using nlohmann::json;

struct Account {
  std::string uid, token;
};

class BackendServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = backend_test::FreshDir("server");
    glomp_server::ServerOptions o;
    o.dataDir = (dir_ / "data").string();
    o.operatorToken = backend_test::kOperatorToken;
    o.logRequests = false;
    o.maxRequestBytes = 64 * 1024;
    server_ = std::make_unique<glomp_server::BackendServer>(o);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
  }
  void TearDown() override {
    server_.reset();
    std::filesystem::remove_all(dir_);
  }
  httplib::Client Http() { return httplib::Client("127.0.0.1", server_->Port()); }
  Account SignUp() {
    auto r = Http().Post("/v1/accounts:signUp", "{}", "application/json");
    EXPECT_TRUE(r && r->status == 200);
    auto j = plat::ParseJson(r ? r->body : "");
    return {plat::JsonGetString(*j, "localId").value_or(""), plat::JsonGetString(*j, "idToken").value_or("")};
  }
  int Status(const std::string& method, const std::string& path, const std::string& token,
             const std::string& body = "1") {
    const std::string target = path + (token.empty() ? "" : "?auth=" + token);
    auto c = Http();
    httplib::Result r = method == "GET"     ? c.Get(target)
                        : method == "PUT"   ? c.Put(target, body, "application/json")
                        : method == "PATCH" ? c.Patch(target, body, "application/json")
                        : method == "POST"  ? c.Post(target, body, "application/json")
                                            : c.Delete(target);
    return r ? r->status : -1;
  }
  std::filesystem::path dir_;
  std::unique_ptr<glomp_server::BackendServer> server_;
};

TEST_F(BackendServerTest, TwoGamesSignedInAsTwoPlayersAreEachRefusedOnTheOthersPath) {
  const std::string url = "http://127.0.0.1:" + std::to_string(server_->Port());
  plat::RemoteBackend a(url, (dir_ / "a").string()), b(url, (dir_ / "b").string());
  const std::string ua = backend_test::SignIn(a).user.uid, ub = backend_test::SignIn(b).user.uid;
  ASSERT_FALSE(ua.empty());
  ASSERT_NE(ua, ub);

  for (const char* root : {"users/", "localScores/"}) {
    SCOPED_TRACE(root);
    EXPECT_EQ(backend_test::Write(a, root + ua, json{{"GoldBalance", 1}}), "");
    EXPECT_EQ(backend_test::Write(b, root + ub, json{{"GoldBalance", 2}}), "");
    EXPECT_NE(backend_test::Write(a, root + ub, json{{"GoldBalance", 99}}), "");
    EXPECT_NE(backend_test::Write(b, root + ua + "/GoldBalance", 99), "");
    EXPECT_NE(backend_test::Remove(b, root + ua), "");
    EXPECT_FALSE(backend_test::Read(a, root + ub).Ok());
    EXPECT_FALSE(backend_test::Read(b, root).Ok());  // nobody lists the others
    EXPECT_EQ(backend_test::Read(a, root + ua).value, json({{"GoldBalance", 1}}));
    EXPECT_EQ(backend_test::Read(b, root + ub).value, json({{"GoldBalance", 2}}));
  }
  EXPECT_EQ(backend_test::Write(a, "tourney_scores/Easy/" + ua, json{{"score", "10"}}), "");
  EXPECT_NE(backend_test::Write(a, "tourney_scores/Easy/" + ub, json{{"score", "10"}}), "");
  EXPECT_EQ(backend_test::Read(b, "tourney_scores/Easy").value, json({{ua, {{"score", "10"}}}}));  // boards are shared
  // A listen on the other's grant node is refused too.
  backend_test::Inbox<plat::BackendSnapshot> seen;
  plat::ScopedConnection c = b.Listen("goodiesToGrant/" + ua, [&](const plat::BackendSnapshot& s) { seen.Put(s); });
  auto first = seen.Next();
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->Ok());
}

TEST_F(BackendServerTest, SharedTablesGrantsAndPushNeedTheOperator) {
  const Account p = SignUp();
  const std::string op = backend_test::kOperatorToken;
  const std::string grant = "/goodiesToGrant/" + p.uid + ".json";
  struct Case {
    const char* method;
    std::string path;
    std::string token;
    int status;
  };
  const Case cases[] = {
      {"PUT", grant, p.token, 403},  // a player cannot grant itself goods
      {"PATCH", "/goodiesToGrant.json", p.token, 403},
      {"PUT", "/remoteconfig/challenges.json", p.token, 403},
      {"PUT", "/tourney_seeds/Easy.json", p.token, 403},
      {"PUT", "/" + p.uid + ".json", p.token, 403},  // a top-level node named like the player
      {"POST", "/v1/topics/OptedInPush/messages", p.token, 403},
      {"PUT", "/users/" + p.uid + ".json", "", 401},
      {"PUT", "/users/" + p.uid + ".json", "not-a-token", 401},
      {"GET", "/.json", p.token, 403},
      {"PUT", "/users/" + p.uid + "/a%2Eb.json", p.token, 400},
      {"PUT", grant, op, 200},
      {"GET", grant, p.token, 200},
      {"DELETE", grant, p.token, 200},  // but it may take its own grant away
      {"PUT", "/remoteconfig/challenges.json", op, 200},
      {"GET", "/remoteconfig/challenges.json", p.token, 200},
      {"POST", "/v1/topics/OptedInPush/messages", op, 200},
      {"GET", "/.json", op, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path + (c.token == op ? " as operator" : ""));
    const std::string method = c.method;
    const char* body = method == "POST" ? R"({"data":{}})" : method == "PATCH" ? R"({"k":"x"})" : "\"x\"";
    EXPECT_EQ(Status(c.method, c.path, c.token, body), c.status);
  }
  // The request size limit: a record above it is refused whole.
  const std::string big = "\"" + std::string(70 * 1024, 'x') + "\"";
  EXPECT_EQ(Status("PUT", "/users/" + p.uid + "/big.json", p.token, big), 413);
  EXPECT_EQ(Status("PUT", "/users/" + p.uid + "/bad.json", p.token, "{not json"), 400);
}

// ---- the real program, as a child process ----

class ServerProcess {
 public:
  ServerProcess(const std::filesystem::path& data, const std::string& token) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      ::setenv("GLOMP_BACKEND_OPERATOR_TOKEN", token.c_str(), 1);
      const std::string dataDir = data.string();
      ::execl(GLOMP_BACKEND_BINARY, GLOMP_BACKEND_BINARY, "--port", "0", "--data", dataDir.c_str(), "--quiet",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    // The first line names the port: "glomp-backend: listening on http://127.0.0.1:PORT ...".
    std::string line;
    char c;
    while (line.size() < 512 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    const auto colon = line.find("127.0.0.1:");
    if (colon != std::string::npos) port_ = std::atoi(line.c_str() + colon + 10);
  }
  ~ServerProcess() { Kill(SIGTERM); }
  void Kill(int signal) {
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  int Port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

TEST(BackendServerProcessTest, EveryAcknowledgedWriteSurvivesASigkillDuringAStreamOfWrites) {
  const auto dir = backend_test::FreshDir("server-kill");
  const std::string token = backend_test::kOperatorToken;
  std::map<std::string, int> acknowledged;  // key -> value the server answered 200 for
  constexpr int kRounds = 3;
  constexpr int kMaxWritesPerRound = 3000;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);

  for (int round = 0; round < kRounds; ++round) {
    ServerProcess server(dir / "data", token);
    ASSERT_GT(server.Port(), 0);
    std::atomic<int> acked{0};
    std::mutex m;
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w) {
      writers.emplace_back([&, w] {
        httplib::Client c("127.0.0.1", server.Port());
        c.set_read_timeout(5);
        for (int i = 0; i < kMaxWritesPerRound && std::chrono::steady_clock::now() < deadline; ++i) {
          const std::string key = "r" + std::to_string(round) + "w" + std::to_string(w) + "i" + std::to_string(i);
          auto r = c.Put("/stream/" + key + ".json?auth=" + token, std::to_string(i), "application/json");
          if (!r) return;  // the server is gone
          if (r->status == 200) {
            std::lock_guard lock(m);
            acknowledged[key] = i;
            ++acked;
          }
        }
      });
    }
    // Kill while both writers are busy.
    while (acked < 40 + 150 * round && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    server.Kill(SIGKILL);
    for (auto& t : writers) t.join();
  }
  ASSERT_GT(acknowledged.size(), 100u);

  ServerProcess server(dir / "data", token);
  httplib::Client c("127.0.0.1", server.Port());
  auto r = c.Get("/stream.json?auth=" + token);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200);
  auto stored = plat::ParseJson(r->body);
  ASSERT_TRUE(stored && stored->is_object());
  std::size_t missing = 0;
  for (const auto& [key, value] : acknowledged)
    if (plat::JsonGetInt32(*stored, key) != value) ++missing;
  EXPECT_EQ(missing, 0u) << "of " << acknowledged.size() << " acknowledged writes";
  std::filesystem::remove_all(dir);
}

TEST(BackendServerProcessTest, OperatorCommandWritesAGrantTheGameFindsAtItsNextStart) {
  const auto dir = backend_test::FreshDir("server-operator");
  const std::string token = backend_test::kOperatorToken;
  ServerProcess server(dir / "data", token);
  ASSERT_GT(server.Port(), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Port());
  std::string uid;
  {
    plat::RemoteBackend game(url, (dir / "client").string());
    uid = backend_test::SignIn(game).user.uid;
  }
  auto run = [&](const std::vector<std::string>& args) {
    std::string cmd = "GLOMP_BACKEND_OPERATOR_TOKEN='" + token + "' '" GLOMP_BACKEND_BINARY "' --url " + url;
    for (const auto& a : args) cmd += " '" + a + "'";
    return std::system((cmd + " >/dev/null 2>&1").c_str());
  };
  EXPECT_EQ(run({"grant", uid, "url_type=bonuspack&gold=5"}), 0);
  EXPECT_NE(run({"grant", "../users", "url_type=bonuspack&gold=5"}), 0);  // ids stay single segments
  EXPECT_EQ(run({"seed", "Easy", "1000", "3"}), 0);
  EXPECT_NE(run({"seed", "Custom", "1000"}), 0);

  plat::RemoteBackend game(url, (dir / "client").string());
  ASSERT_TRUE(game.CurrentUser());
  EXPECT_EQ(backend_test::Read(game, "goodiesToGrant/" + uid).value, "url_type=bonuspack&gold=5");
  EXPECT_EQ(backend_test::Read(game, "tourney_seeds/Easy").value, json({{"numberOfGames", "3"}, {"seed", "1000"}}));
  std::filesystem::remove_all(dir);
}

}  // namespace
