#pragma once
// The backends the contract suite runs against, each with what a test needs around it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BackendTestSupport.h"
#include "platform/services/BackendTree.h"

namespace backend_test {

enum class BackendKind { InProcess, Server };

inline constexpr const char* kOperatorToken = "operator-token-for-tests-0123456789";

class BackendEnvironment {
 public:
  virtual ~BackendEnvironment() = default;
  // A service for one installation of the game; opened again, it finds what it stored.
  virtual std::shared_ptr<plat::BackendService> Open() = 0;
  // Ends and starts again whatever runs beside the game (the server), over the same store.
  virtual void Restart() {}
  // A push message to a topic, as the operator sends it.
  virtual void SendToTopic(const std::string& topic, const std::map<std::string, std::string>& data) = 0;
};

std::unique_ptr<BackendEnvironment> MakeEnvironment(BackendKind kind);
std::vector<BackendKind> AllBackendKinds();
std::string KindName(BackendKind kind);

}  // namespace backend_test
