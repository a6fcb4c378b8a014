#pragma once
// A player of the game beside a real backend server on a loopback port: the player's data
// folder and preference store are the test's own, and both go when it ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BackendContractSupport.h"
#include "platform/core/PreferenceStore.h"
#include "server/BackendServer.h"

namespace backend_test {

class PlayerOnServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshDir("player-on-server");
    const char* old = std::getenv("GLOMP_DATA_DIR");
    oldDataDir_ = old ? old : "";
    ::setenv("GLOMP_DATA_DIR", (dir_ / "player").c_str(), 1);
    glomp_server::ServerOptions o;
    o.dataDir = (dir_ / "server").string();
    o.operatorToken = kOperatorToken;
    o.logRequests = false;
    server_ = std::make_unique<glomp_server::BackendServer>(o);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
    address_ = "http://127.0.0.1:" + std::to_string(server_->Port());
    previousStore_ = plat::SetPreferenceStore(std::make_shared<plat::MemoryPreferenceStore>());
  }
  void TearDown() override {
    plat::SetPreferenceStore(previousStore_);
    server_.reset();
    if (oldDataDir_.empty())
      ::unsetenv("GLOMP_DATA_DIR");
    else
      ::setenv("GLOMP_DATA_DIR", oldDataDir_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path dir_;
  std::string oldDataDir_, address_;
  std::unique_ptr<glomp_server::BackendServer> server_;
  std::shared_ptr<plat::PreferenceStore> previousStore_;
};

}  // namespace backend_test
