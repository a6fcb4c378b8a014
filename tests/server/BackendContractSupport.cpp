/*
 * Builds what the contract suite needs around each of its two backends. One environment opens a
 * LocalBackend directly over a folder; the other runs a BackendServer in this process and opens
 * RemoteBackend clients that reach it over HTTP. Each keeps its folder until it is destroyed, so a
 * service opened again finds the earlier state.
 */
#include "BackendContractSupport.h"

#include <httplib.h>

#include "platform/core/Json.h"
#include "platform/services/LocalBackend.h"
#include "platform/services/RemoteBackend.h"
#include "server/BackendServer.h"

namespace backend_test {
namespace {

class InProcessEnvironment : public BackendEnvironment {
 public:
  InProcessEnvironment() : dir_(FreshDir("local-backend")) {}
  ~InProcessEnvironment() override {
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::shared_ptr<plat::BackendService> Open() override {
    auto b = std::make_shared<plat::LocalBackend>(dir_.string());
    current_ = b;
    return b;
  }
  void SendToTopic(const std::string& topic, const std::map<std::string, std::string>& data) override {
    // With no service open, the message is dropped.
    if (auto b = current_.lock()) b->SendToTopic(topic, data);
  }

 private:
  std::filesystem::path dir_;
  // Weak, so that the environment does not keep a service alive after the test has let go of it.
  std::weak_ptr<plat::LocalBackend> current_;
};

// The server runs in this process on a free loopback port (a new one after each restart);
// each Open is a new client (a new start of the game) over the same client folder.
class ServerEnvironment : public BackendEnvironment {
 public:
  ServerEnvironment() { Restart(); }
  void Restart() override {
    // The old server must be gone before a new one opens the same data folder. The folder is
    // chosen only on the first call, so later restarts find the stored data.
    server_.reset();
    if (dir_.empty()) dir_ = FreshDir("server-backend");
    server_ = std::make_unique<glomp_server::BackendServer>(MakeOptions());
    std::string error;
    EXPECT_TRUE(server_->Start(&error)) << error;
  }
  ~ServerEnvironment() override {
    // Stops the server before its files are removed.
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::shared_ptr<plat::BackendService> Open() override {
    // The address is worked out at each Open because a restart changes the port; a client opened
    // before a restart still has the old one.
    return std::make_shared<plat::RemoteBackend>(Url(), (dir_ / "client").string());
  }
  void SendToTopic(const std::string& topic, const std::map<std::string, std::string>& data) override {
    auto r = Operator().Post("/v1/topics/" + topic + "/messages?auth=" + kOperatorToken,
                             plat::DumpJson(nlohmann::json{{"data", data}}), "application/json");
    // The result is empty when no response arrived, so it is tested before the status is read.
    EXPECT_TRUE(r && r->status == 200);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(server_->Port()); }
  httplib::Client Operator() const { return httplib::Client("127.0.0.1", server_->Port()); }

 private:
  glomp_server::ServerOptions MakeOptions() {
    glomp_server::ServerOptions o;
    o.dataDir = (dir_ / "server").string();
    o.operatorToken = kOperatorToken;
    o.logRequests = false;
    o.keepAliveSeconds = 1;
    return o;
  }
  std::filesystem::path dir_;
  std::unique_ptr<glomp_server::BackendServer> server_;
};

}  // namespace

std::unique_ptr<BackendEnvironment> MakeEnvironment(BackendKind kind) {
  switch (kind) {
    case BackendKind::InProcess:
      return std::make_unique<InProcessEnvironment>();
    case BackendKind::Server:
      return std::make_unique<ServerEnvironment>();
  }
  return nullptr;
}

// A kind left out here gets no tests. A new one also needs a case in MakeEnvironment and a name in
// KindName, which calls everything but InProcess "Server".
std::vector<BackendKind> AllBackendKinds() { return {BackendKind::InProcess, BackendKind::Server}; }

std::string KindName(BackendKind kind) { return kind == BackendKind::InProcess ? "InProcess" : "Server"; }

}  // namespace backend_test
