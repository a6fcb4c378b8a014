#pragma once
// A backend whose readiness, dependency check, sign-in and push token a test decides. The
// tree, the listeners and the topics are an in-process backend's in a folder of the test.
// Completions the test releases run on the test's thread, like a worker's would.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/BackendSupport.h"
#include "platform/services/LocalBackend.h"

namespace plat {

class ScriptedBackend final : public BackendService {
 public:
  explicit ScriptedBackend(std::string folder) : inner_(std::move(folder)) {}

  // ---- what the test scripts ----
  bool ready = true;         // TakeDefaultApp throws while false
  bool holdSignIn = false;   // sign-ins wait for CompleteSignIn
  int signInCalls = 0;
  std::vector<std::string> topicCalls;  // "+topic" and "-topic", in call order
  std::size_t PendingDependencyChecks() const { return checks_.size(); }
  // Answers the oldest dependency check.
  void AnswerDependencyCheck(BackendDependencyStatus status) {
    if (checks_.empty()) return;
    auto done = std::move(checks_.front());
    checks_.pop_front();
    if (done) done(status);
  }
  // Ends the oldest held sign-in: a success signs in through the in-process backend.
  void CompleteSignIn(SignInOutcome outcome) {
    if (signIns_.empty()) return;
    auto done = std::move(signIns_.front());
    signIns_.pop_front();
    if (outcome == SignInOutcome::Succeeded) return inner_.SignInAnonymouslyAsync(done);
    SignInResult r;
    r.outcome = outcome;
    if (done) done(r);
  }
  std::size_t PendingSignIns() const { return signIns_.size(); }
  // A push token from the service (the first, or a refresh).
  void IssuePushToken(const std::string& token) { tokens_.Raise(token); }
  LocalBackend& Inner() { return inner_; }

  // ---- the service ----
  void TakeDefaultApp() override {
    if (!ready) throw BackendInitializationError("the backend is not ready");
  }
  void CheckAndFixDependenciesAsync(std::function<void(BackendDependencyStatus)> done) override {
    checks_.push_back(std::move(done));
  }
  std::optional<BackendUser> CurrentUser() const override { return inner_.CurrentUser(); }
  Connection SubscribeAuthStateChanged(std::function<void()> handler) override {
    return inner_.SubscribeAuthStateChanged(std::move(handler));
  }
  void SignInAnonymouslyAsync(std::function<void(const SignInResult&)> done) override {
    ++signInCalls;
    if (holdSignIn) {
      signIns_.push_back(std::move(done));
      return;
    }
    inner_.SignInAnonymouslyAsync(std::move(done));
  }
  void GetValueAsync(const std::string& path, std::function<void(const BackendSnapshot&)> done) override {
    inner_.GetValueAsync(path, std::move(done));
  }
  void SetValueAsync(const std::string& path, const nlohmann::json& value, BackendDone done) override {
    inner_.SetValueAsync(path, value, std::move(done));
  }
  void UpdateChildrenAsync(const std::string& path, const nlohmann::json& children, BackendDone done) override {
    inner_.UpdateChildrenAsync(path, children, std::move(done));
  }
  void RemoveValueAsync(const std::string& path, BackendDone done) override {
    inner_.RemoveValueAsync(path, std::move(done));
  }
  void CompareAndRemoveAsync(const std::string& path, const nlohmann::json& expected,
                             std::function<void(const std::string&, bool)> done) override {
    inner_.CompareAndRemoveAsync(path, expected, std::move(done));
  }
  Connection Listen(const std::string& path, std::function<void(const BackendSnapshot&)> onValue) override {
    return inner_.Listen(path, std::move(onValue));
  }
  Connection SubscribePushToken(std::function<void(const std::string&)> handler) override {
    return tokens_.Add(std::move(handler));
  }
  Connection SubscribePushMessages(std::function<void(const PushMessage&)> handler) override {
    return inner_.SubscribePushMessages(std::move(handler));
  }
  void SubscribeTopicAsync(const std::string& topic, BackendDone done) override {
    topicCalls.push_back("+" + topic);
    inner_.SubscribeTopicAsync(topic, std::move(done));
  }
  void UnsubscribeTopicAsync(const std::string& topic, BackendDone done) override {
    topicCalls.push_back("-" + topic);
    inner_.UnsubscribeTopicAsync(topic, std::move(done));
  }

 private:
  LocalBackend inner_;
  std::deque<std::function<void(BackendDependencyStatus)>> checks_;
  std::deque<std::function<void(const SignInResult&)>> signIns_;
  backend_detail::SubscriberList<const std::string&> tokens_;
};

}  // namespace plat
