#pragma once
// The client of glomp-backend (or of any server speaking the hosted realtime database's
// REST form): requests over libcurl on one worker thread, listens and the push messages as
// server-sent event streams that reconnect by themselves when the server goes away.
//
// The account (the id and its token) and the push token are kept in the client's folder
// (mode 0600). A token is never logged and never part of an error text.
#include <memory>
#include <string>

#include "platform/services/BackendService.h"

namespace plat {

class RemoteBackend final : public BackendService {
 public:
  // baseUrl: "http://127.0.0.1:47361" (http or https); folder: where the account is kept.
  RemoteBackend(std::string baseUrl, std::string folder);
  ~RemoteBackend() override;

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

  // Short links of the server: "BASE/l/CODE".
  void ShortenLinkAsync(const std::string& longLink, LinkDone done) override;
  void ResolveLinkAsync(const std::string& link, LinkDone done) override;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace plat
