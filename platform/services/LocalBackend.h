#pragma once
// The in-process backend, the embedded default when no backend server is configured: one
// anonymous account per installation, the JSON tree and the push topics of this device,
// all kept in one folder of the data folder. Every change is on disk (temp file, fsync,
// rename) before its completion reports success, so a crash keeps every acknowledged write.
//
// Push messages reach the device through its inbox: SendToTopic, or a file "*.json"
// ({"topic": "...", "data": {...}, "collapse_key": "..."}) dropped into "<folder>/inbox/",
// which is read when the service starts and about once a second while it runs.
#include <memory>
#include <string>

#include "platform/services/BackendService.h"

namespace plat {

class LocalBackend final : public BackendService {
 public:
  // The folder is made when missing. Damaged files are moved aside and reported.
  explicit LocalBackend(std::string folder);
  ~LocalBackend() override;

  // "<data folder>/backend".
  static std::string DefaultFolder();

  // Delivers a message to this device when it subscribes to the topic; otherwise drops it.
  void SendToTopic(const std::string& topic, const std::map<std::string, std::string>& data,
                   const std::string& collapseKey = "");

  void TakeDefaultApp() override {}
  void CheckAndFixDependenciesAsync(std::function<void(BackendDependencyStatus)> done) override;

  std::optional<BackendUser> CurrentUser() const override;
  Connection SubscribeAuthStateChanged(std::function<void()> handler) override;
  void SignInAnonymouslyAsync(std::function<void(const SignInResult&)> done) override;

  void GetValueAsync(const std::string& path, std::function<void(const BackendSnapshot&)> done) override;
  void SetValueAsync(const std::string& path, const nlohmann::json& value, BackendDone done) override;
  void UpdateChildrenAsync(const std::string& path, const nlohmann::json& children, BackendDone done) override;
  void RemoveValueAsync(const std::string& path, BackendDone done) override;
  void CompareAndRemoveAsync(const std::string& path, const nlohmann::json& expected,
                             std::function<void(const std::string& error, bool removed)> done) override;
  Connection Listen(const std::string& path, std::function<void(const BackendSnapshot&)> onValue) override;

  Connection SubscribePushToken(std::function<void(const std::string& token)> handler) override;
  Connection SubscribePushMessages(std::function<void(const PushMessage&)> handler) override;
  void SubscribeTopicAsync(const std::string& topic, BackendDone done) override;
  void UnsubscribeTopicAsync(const std::string& topic, BackendDone done) override;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace plat
