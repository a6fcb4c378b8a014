#include "BackendContractSupport.h"

#include "platform/services/LocalBackend.h"

namespace backend_test {
namespace {

class InProcessEnvironment : public BackendEnvironment {
 public:
  InProcessEnvironment() : dir_(FreshDir("local-backend")) {}
  ~InProcessEnvironment() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::shared_ptr<plat::BackendService> Open() override {
    auto b = std::make_shared<plat::LocalBackend>(dir_.string());
    current_ = b;
    return b;
  }
  void SendToTopic(const std::string& topic, const std::map<std::string, std::string>& data) override {
    if (auto b = current_.lock()) b->SendToTopic(topic, data);
  }

 private:
  std::filesystem::path dir_;
  std::weak_ptr<plat::LocalBackend> current_;
};

}  // namespace

std::unique_ptr<BackendEnvironment> MakeEnvironment(BackendKind kind) {
  switch (kind) {
    case BackendKind::InProcess:
      return std::make_unique<InProcessEnvironment>();
    case BackendKind::Server:
      break;
  }
  return nullptr;
}

std::vector<BackendKind> AllBackendKinds() { return {BackendKind::InProcess}; }

std::string KindName(BackendKind kind) { return kind == BackendKind::InProcess ? "InProcess" : "Server"; }

}  // namespace backend_test
