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

// One signed-up player: uid names its nodes, as in users/<uid>, and token goes into the auth query
// of its requests.
struct Account {
  std::string uid, token;
};

// Runs a server inside the test process on a folder of its own. Tests reach it over real HTTP, and
// a test may replace server_ with a new one on the same folder to act out a restart.
class BackendServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = backend_test::FreshDir("server");
    glomp_server::ServerOptions o;
    o.dataDir = (dir_ / "data").string();
    o.operatorToken = backend_test::kOperatorToken;
    o.logRequests = false;
    // Kept small so that a test can go over it cheaply: 64 KiB is 65536 bytes, well above the
    // longest link the link tests send.
    o.maxRequestBytes = 64 * 1024;
    server_ = std::make_unique<glomp_server::BackendServer>(o);
    std::string error;
    // A fatal failure here makes googletest skip the test body, so the tests may use server_
    // without checking that it started. TearDown still runs.
    ASSERT_TRUE(server_->Start(&error)) << error;
  }
  void TearDown() override {
    // The server goes first, so that it no longer works in the folder when the folder is removed.
    server_.reset();
    std::filesystem::remove_all(dir_);
  }
  // Asks for the port at every call, so it still reaches the right server after a test has
  // replaced server_.
  httplib::Client Http() { return httplib::Client("127.0.0.1", server_->Port()); }
  // Signs up by a plain request instead of through RemoteBackend, which gives the test the raw
  // token to put on requests the game itself would not send.
  Account SignUp() {
    auto r = Http().Post("/v1/accounts:signUp", "{}", "application/json");
    EXPECT_TRUE(r && r->status == 200);
    auto j = plat::ParseJson(r ? r->body : "");
    return {plat::JsonGetString(*j, "localId").value_or(""), plat::JsonGetString(*j, "idToken").value_or("")};
  }
  // Sends one request and returns its HTTP status, or -1 when no answer came, which equals no
  // status a test expects. The path must come without a query, since the token is added as one:
  // "/users/u.json" with token "t" becomes "/users/u.json?auth=t". An empty token leaves the query
  // out altogether. The body is used for PUT, PATCH and POST, and any other method name is sent as
  // DELETE.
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

// Write and Remove return the error text, so "" means the server accepted the change and anything
// else that it did not.
TEST_F(BackendServerTest, TwoGamesSignedInAsTwoPlayersAreEachRefusedOnTheOthersPath) {
  const std::string url = "http://127.0.0.1:" + std::to_string(server_->Port());
  // The folders must differ: a client finds its player again in its folder, as the operator
  // command test below relies on, and this test needs two players.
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
    // Reading back as the owners shows that the refused writes and the refused removal changed
    // nothing: the values are still 1 and 2, not 99.
    EXPECT_EQ(backend_test::Read(a, root + ua).value, json({{"GoldBalance", 1}}));
    EXPECT_EQ(backend_test::Read(b, root + ub).value, json({{"GoldBalance", 2}}));
  }
  EXPECT_EQ(backend_test::Write(a, "tourney_scores/Easy/" + ua, json{{"score", "10"}}), "");
  EXPECT_NE(backend_test::Write(a, "tourney_scores/Easy/" + ub, json{{"score", "10"}}), "");
  // The board holds the entry of ua alone, which also shows that the write to ub's entry left no
  // trace.
  EXPECT_EQ(backend_test::Read(b, "tourney_scores/Easy").value, json({{ua, {{"score", "10"}}}}));  // boards are shared
  // A listen on the other's grant node is refused too.
  backend_test::Inbox<plat::BackendSnapshot> seen;
  // A refused listen reports a snapshot with an error instead of staying silent, so the test waits
  // for the first one. The callback refers to seen, which is declared before c and therefore
  // outlives it.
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
  // The statuses tell the reasons apart: 401 for a missing or unknown token, 403 for a known
  // player without the right, 400 for a path that cannot be a node. In the last kind, %2E is an
  // escaped dot, refused in a key even inside the player's own record.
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
  // The order of the rows matters, since they all run against one server: the operator's PUT
  // leaves the grant that the player then reads and takes away.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path + (c.token == op ? " as operator" : ""));
    const std::string method = c.method;
    // Each body is well formed for its method, an object of children for PATCH and a message
    // object for POST, so that the status comes from the access rule and not from a bad body.
    const char* body = method == "POST" ? R"({"data":{}})" : method == "PATCH" ? R"({"k":"x"})" : "\"x\"";
    EXPECT_EQ(Status(c.method, c.path, c.token, body), c.status);
  }
  // The request size limit: a record above it is refused whole.
  const std::string big = "\"" + std::string(70 * 1024, 'x') + "\"";
  // The body is 70 * 1024 characters and two quotes, 71682 bytes against the limit of 65536. The
  // player may write to this path, so size is the only ground for refusal.
  EXPECT_EQ(Status("PUT", "/users/" + p.uid + "/big.json", p.token, big), 413);
  EXPECT_EQ(Status("PUT", "/users/" + p.uid + "/bad.json", p.token, "{not json"), 400);
}

// ---- the real program, as a child process ----

class ServerProcess {
 public:
  // Starts the program on a free port and waits until it has printed its address, so the server is
  // listening once the constructor returns. On failure the port stays 0, which is why tests check
  // Port() before they go on.
  ServerProcess(const std::filesystem::path& data, const std::string& token) {
    int out[2];
    if (::pipe(out) != 0) return;
    // The child sends its standard output into the pipe, takes the token from its environment and
    // becomes the server. If the program cannot be run it leaves with _exit, which skips the exit
    // handlers and buffers copied from the test process.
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
    // The parent has closed its own write end, so a child that dies early ends the pipe and read
    // returns 0 instead of blocking forever. The 512 bytes bound a line that never ends.
    char c;
    while (line.size() < 512 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    const auto colon = line.find("127.0.0.1:");
    if (colon != std::string::npos) port_ = std::atoi(line.c_str() + colon + 10);
  }
  // Does nothing more if the test has already killed the process.
  ~ServerProcess() { Kill(SIGTERM); }
  // Sends the signal and returns only when the process has ended. The check comes first because
  // kill() gives 0 and -1 a wider meaning: the caller's process group, and every process it may
  // signal.
  void Kill(int signal) {
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    // Waiting collects the child and makes sure the old server is gone before another one is
    // started on the same folder.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Once collected, the number may be given to another process, so it must not be signalled
    // again.
    pid_ = -1;
  }
  int Port() const { return port_; }

 private:
  // -1 while there is no child to signal or wait for.
  pid_t pid_ = -1;
  int port_ = 0;
};

// Each round starts a server on the same folder, lets two threads write and kills it in the
// middle. Rounds after the first therefore also show that a store left by a SIGKILL opens again.
// The check at the end covers the writes of all rounds together.
TEST(BackendServerProcessTest, EveryAcknowledgedWriteSurvivesASigkillDuringAStreamOfWrites) {
  const auto dir = backend_test::FreshDir("server-kill");
  const std::string token = backend_test::kOperatorToken;
  std::map<std::string, int> acknowledged;  // key -> value the server answered 200 for
  constexpr int kRounds = 3;
  constexpr int kMaxWritesPerRound = 3000;
  // One limit for all the rounds, watched by the writers and by the loop that waits to kill, so a
  // slow machine ends the test instead of hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);

  for (int round = 0; round < kRounds; ++round) {
    ServerProcess server(dir / "data", token);
    ASSERT_GT(server.Port(), 0);
    // Counts this round only, while acknowledged grows over all of them.
    std::atomic<int> acked{0};
    std::mutex m;
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w) {
      // w is captured by value because the loop goes on changing it. The rest is captured by
      // reference, which holds because the threads are joined before the round ends.
      writers.emplace_back([&, w] {
        httplib::Client c("127.0.0.1", server.Port());
        c.set_read_timeout(5);
        for (int i = 0; i < kMaxWritesPerRound && std::chrono::steady_clock::now() < deadline; ++i) {
          // A key such as "r0w1i5" is used once in the whole test, so no write replaces another
          // and each answer can be checked by itself.
          const std::string key = "r" + std::to_string(round) + "w" + std::to_string(w) + "i" + std::to_string(i);
          auto r = c.Put("/stream/" + key + ".json?auth=" + token, std::to_string(i), "application/json");
          if (!r) return;  // the server is gone
          // Only an answered write is recorded. One cut off by the kill may or may not be in the
          // store, and the test asks nothing of it.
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
    // Unless the deadline came first, the round has 40, 190 or 340 answers by now, far from the
    // 6000 the two writers could send. SIGKILL cannot be caught, so the server gets no chance to
    // save anything on its way out.
    server.Kill(SIGKILL);
    // The writers end by themselves, as their next request finds no server.
    for (auto& t : writers) t.join();
  }
  // Keeps the test from passing on almost nothing: three full rounds give at least 40 + 190 + 340
  // = 570 writes, and fewer than 101 prove little.
  ASSERT_GT(acknowledged.size(), 100u);

  ServerProcess server(dir / "data", token);
  httplib::Client c("127.0.0.1", server.Port());
  auto r = c.Get("/stream.json?auth=" + token);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200);
  auto stored = plat::ParseJson(r->body);
  ASSERT_TRUE(stored && stored->is_object());
  std::size_t missing = 0;
  // Goes through the acknowledged writes and not the stored ones, because the store may rightly
  // hold a write whose answer was lost. A wrong value counts as missing too.
  for (const auto& [key, value] : acknowledged)
    if (plat::JsonGetInt32(*stored, key) != value) ++missing;
  EXPECT_EQ(missing, 0u) << "of " << acknowledged.size() << " acknowledged writes";
  std::filesystem::remove_all(dir);
}

// The same binary is both server and operator command: here it runs once as a server and then,
// with --url, as short commands that talk to it.
TEST(BackendServerProcessTest, OperatorCommandWritesAGrantTheGameFindsAtItsNextStart) {
  const auto dir = backend_test::FreshDir("server-operator");
  const std::string token = backend_test::kOperatorToken;
  ServerProcess server(dir / "data", token);
  ASSERT_GT(server.Port(), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Port());
  std::string uid;
  {
    // This client is gone at the end of the block, so the one made later on the same folder stands
    // for the game's next start.
    plat::RemoteBackend game(url, (dir / "client").string());
    uid = backend_test::SignIn(game).user.uid;
  }
  // Runs one command through the shell and returns 0 when it succeeded. The single quotes keep the
  // shell from acting on characters such as & and ?, so an argument must not contain a single
  // quote itself.
  auto run = [&](const std::vector<std::string>& args) {
    std::string cmd = "GLOMP_BACKEND_OPERATOR_TOKEN='" + token + "' '" GLOMP_BACKEND_BINARY "' --url " + url;
    for (const auto& a : args) cmd += " '" + a + "'";
    return std::system((cmd + " >/dev/null 2>&1").c_str());
  };
  EXPECT_EQ(run({"grant", uid, "url_type=bonuspack&gold=5"}), 0);
  EXPECT_NE(run({"grant", "../users", "url_type=bonuspack&gold=5"}), 0);  // ids stay single segments
  EXPECT_EQ(run({"seed", "Easy", "1000", "3"}), 0);
  EXPECT_NE(run({"seed", "Custom", "1000"}), 0);
  EXPECT_EQ(run({"link", uid, "glomp://x?url_type=select_game&game_number=7&diff=2"}), 0);
  EXPECT_NE(run({"link", "../users", "glomp://x"}), 0);

  plat::RemoteBackend game(url, (dir / "client").string());
  // No sign-in happens here: the player must come back from the client's folder, or the grant
  // under uid would not be its own.
  ASSERT_TRUE(game.CurrentUser());
  EXPECT_EQ(backend_test::Read(game, "goodiesToGrant/" + uid).value, "url_type=bonuspack&gold=5");
  // The numbers given on the command line are stored as texts.
  EXPECT_EQ(backend_test::Read(game, "tourney_seeds/Easy").value, json({{"numberOfGames", "3"}, {"seed", "1000"}}));
  // The link lies under a key the test does not know, so it checks that there is one child and
  // then looks at its value.
  const json links = backend_test::Read(game, "links/" + uid).value;
  ASSERT_TRUE(links.is_object() && links.size() == 1) << links;
  EXPECT_EQ(links.begin().value(), "glomp://x?url_type=select_game&game_number=7&diff=2");
  std::filesystem::remove_all(dir);
}

TEST_F(BackendServerTest, LinksWaitForTheirPlayerWhoMayOnlyTakeThemAway) {
  const Account a = SignUp(), b = SignUp();
  const std::string op = backend_test::kOperatorToken;
  // Returns the status with the body, because the answer to a POST names the key of the new child.
  // No answer gives -1 and an empty body.
  auto post = [&](const std::string& uid, const std::string& body, const std::string& token) {
    auto r = Http().Post("/links/" + uid + ".json?auth=" + token, body, "application/json");
    return r ? std::make_pair(r->status, r->body) : std::make_pair(-1, std::string());
  };
  // Each link the operator leaves is a child of its own, the keys in the order of sending.
  const auto first = post(a.uid, "\"glomp://x?url_type=select_game&game_number=1&diff=1\"", op);
  const auto second = post(a.uid, "\"glomp://x?puzzlekey=k\"", op);
  ASSERT_EQ(first.first, 200) << first.second;
  ASSERT_EQ(second.first, 200) << second.second;
  const std::string key1 = plat::JsonGetString(*plat::ParseJson(first.second), "name").value_or("");
  const std::string key2 = plat::JsonGetString(*plat::ParseJson(second.second), "name").value_or("");
  // Plain text order of the keys is the order of sending.
  EXPECT_LT(key1, key2);
  auto r = Http().Get("/links/" + a.uid + ".json?auth=" + a.token);
  ASSERT_TRUE(r && r->status == 200);
  // Converted to json, whose objects are sorted by key, so the order of the members in the answer
  // plays no part.
  EXPECT_EQ(json(*plat::ParseJson(r->body)),
            json({{key1, "glomp://x?url_type=select_game&game_number=1&diff=1"}, {key2, "glomp://x?puzzlekey=k"}}));

  // Only the player reads them, and a player only takes them away.
  EXPECT_EQ(Status("GET", "/links/" + a.uid + ".json", b.token), 403);
  EXPECT_EQ(Status("PUT", "/links/" + a.uid + "/mine.json", a.token, "\"glomp://x?url_type=bonuspack\""), 403);
  EXPECT_EQ(post(a.uid, "\"glomp://x\"", a.token).first, 403);
  // The other player tries first, while the link is still there to be taken.
  EXPECT_EQ(Status("DELETE", "/links/" + a.uid + "/" + key1 + ".json", b.token), 403);
  EXPECT_EQ(Status("DELETE", "/links/" + a.uid + "/" + key1 + ".json", a.token), 200);

  // What may wait is bounded: one-line texts up to 8 KiB, 64 for a player.
  const struct {
    std::string body;
    int status;
  } bodies[] = {
      {"5", 400},
      {"\"\"", 400},
      {"\"a\\nb\"", 400},
      {json(std::string(glomp_server::BackendServer::kMaxLinkBytes + 1, 'a')).dump(), 400},
      {json(std::string(glomp_server::BackendServer::kMaxLinkBytes, 'a')).dump(), 200},
  };
  for (const auto& c : bodies) EXPECT_EQ(post(b.uid, c.body, op).first, c.status) << c.body.substr(0, 20);
  // Writing above the player's node does not get round the rule for what a link may be, even for
  // the operator.
  EXPECT_EQ(Status("PATCH", "/links.json", op, json{{b.uid, json{{"x", 1}}}}.dump()), 400);
  // Starts at 1 because the longest accepted link above already waits for b. The loop adds 63 to
  // reach 64, and the next one is refused.
  for (std::size_t i = 1; i < glomp_server::BackendServer::kMaxLinksPerPlayer; ++i)
    ASSERT_EQ(post(b.uid, "\"glomp://x?n=" + std::to_string(i) + "\"", op).first, 200) << i;
  EXPECT_EQ(post(b.uid, "\"glomp://x?one=more\"", op).first, 400);
}

TEST_F(BackendServerTest, ShortLinksStandForTheirLongLinkAcrossARestart) {
  const Account a = SignUp();
  // The inner link is escaped, so its own & (%26) does not end the link parameter of the outer
  // one.
  const std::string longLink = "https://glomp.page.link/?link=https%3A%2F%2Fglomp.example%2F%3Furl_type%3Dselect_game"
                               "%26game_number%3D12345%26diff%3D3&apn=com.glomp";
  auto shorten = [&](const std::string& body, const std::string& token) {
    auto r = Http().Post("/v1/shortLinks" + (token.empty() ? "" : "?auth=" + token), body, "application/json");
    return r ? std::make_pair(r->status, r->body) : std::make_pair(-1, std::string());
  };
  const std::string body = json{{"longDynamicLink", longLink}}.dump();
  // The same long link is sent twice to show that each request gets a short link of its own.
  const auto made = shorten(body, a.token), again = shorten(body, a.token);
  ASSERT_EQ(made.first, 200) << made.second;
  const std::string link = plat::JsonGetString(*plat::ParseJson(made.second), "shortLink").value_or("");
  const std::string prefix = "http://127.0.0.1:" + std::to_string(server_->Port()) + "/l/";
  // rfind from position 0 can match only at the start, so this asks whether link begins with
  // prefix.
  ASSERT_EQ(link.rfind(prefix, 0), 0u) << link;
  const std::string code = link.substr(prefix.size());
  EXPECT_EQ(code.size(), 22u);  // unguessable
  EXPECT_NE(plat::JsonGetString(*plat::ParseJson(again.second), "shortLink").value_or(""), link);

  // The first two rows pair a good body with a bad token, the others a good token with a bad body,
  // so each status has one cause.
  const struct {
    std::string body, token;
    int status;
  } refused[] = {
      {body, "", 401},
      {body, "not-a-token", 401},
      {"{}", a.token, 400},
      {"not json", a.token, 400},
      {json{{"longDynamicLink", 5}}.dump(), a.token, 400},
      {json{{"longDynamicLink", "https://x/?a=1\nb"}}.dump(), a.token, 400},
      {json{{"longDynamicLink", std::string(glomp_server::BackendServer::kMaxLinkBytes + 1, 'a')}}.dump(), a.token, 400},
  };
  for (const auto& c : refused) EXPECT_EQ(shorten(c.body, c.token).first, c.status) << c.body.substr(0, 30);

  // The client does not follow redirects unless told to, so the 302 itself can be looked at.
  auto open = [&](const std::string& path) {
    auto r = Http().Get(path);
    // The body is the long link as stored (the client library decodes a Location it reads).
    if (r && r->status == 302) {
      EXPECT_EQ(r->get_header_value("Location").rfind("https://glomp.page.link/?link=", 0), 0u);
    }
    return r ? std::make_pair(r->status, r->body) : std::make_pair(-1, std::string());
  };
  EXPECT_EQ(open("/l/" + code), std::make_pair(302, longLink));
  // An unknown code of the right length and one with quotes and spaces both get a plain 404.
  EXPECT_EQ(open("/l/" + std::string(22, 'A')).first, 404);
  EXPECT_EQ(open("/l/x'%20OR%20'1'='1").first, 404);

  // Kept in the store: a new server on the same folder opens it the same.
  glomp_server::ServerOptions o;
  o.dataDir = (dir_ / "data").string();
  o.logRequests = false;
  // The old server is destroyed before the new one is built, so two never exist on the same
  // folder. A bare assignment would build the new one first.
  server_.reset();
  server_ = std::make_unique<glomp_server::BackendServer>(o);
  std::string error;
  ASSERT_TRUE(server_->Start(&error)) << error;
  // Opened by its path, because the new server may listen on another port than the one in the
  // short link.
  EXPECT_EQ(open("/l/" + code), std::make_pair(302, longLink));
}

}  // namespace
