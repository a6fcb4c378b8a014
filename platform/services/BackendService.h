#pragma once
// The hosted backend as the game uses it: the default application and its dependency check,
// anonymous sign-in, the realtime JSON database and push messaging.
//
// Every completion and notification arrives on a worker thread of the service, as the
// hosted SDKs deliver them; the game hands them to the main thread through the
// MainThreadDispatcher before touching its state. Completions of one service arrive in the
// order their requests were made.
//
// Paths are slash-separated keys ("users/abc"); a key holds no ".", "#", "$", "[", "]" or
// control character. Database operations need a signed-in user.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Event.h"

namespace plat {

// Raised by TakeDefaultApp while the backend cannot be used yet.
class BackendInitializationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class BackendDependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

struct BackendUser {
  std::string uid;
};

enum class SignInOutcome { Succeeded, Failed, Cancelled };
struct SignInResult {
  SignInOutcome outcome = SignInOutcome::Failed;
  BackendUser user;   // for Succeeded
  std::string error;  // for Failed; never holds a token
};

// A read, or one notification of a listener: an error, or the value (null when none).
struct BackendSnapshot {
  std::string error;
  nlohmann::json value;
  bool Ok() const { return error.empty(); }
  bool Exists() const { return error.empty() && !value.is_null(); }
};

// The completion of a write: empty error on success.
using BackendDone = std::function<void(const std::string& error)>;

struct PushMessage {
  std::string from;  // "/topics/NAME" for a topic message
  std::string messageId;
  std::string collapseKey;
  std::map<std::string, std::string> data;
  bool notificationOpened = false;
};

class BackendService {
 public:
  virtual ~BackendService() = default;

  // ---- application ----
  // Takes the default application; throws BackendInitializationError while it is not ready.
  virtual void TakeDefaultApp() = 0;
  // Checks (and where it can, mends) what the backend needs; reports the outcome once.
  virtual void CheckAndFixDependenciesAsync(std::function<void(BackendDependencyStatus)> done) = 0;

  // ---- sign-in ----
  // The signed-in user, kept across runs; none before the first sign-in.
  virtual std::optional<BackendUser> CurrentUser() const = 0;
  // Raised (on the worker) when the signed-in user changes, and once soon after subscribing.
  virtual Connection SubscribeAuthStateChanged(std::function<void()> handler) = 0;
  // Signs in anonymously; an already signed-in user is kept and reported again.
  virtual void SignInAnonymouslyAsync(std::function<void(const SignInResult&)> done) = 0;

  // ---- database ----
  virtual void GetValueAsync(const std::string& path, std::function<void(const BackendSnapshot&)> done) = 0;
  // Replaces the node; a null value removes it.
  virtual void SetValueAsync(const std::string& path, const nlohmann::json& value, BackendDone done) = 0;
  // Writes each member of the object as a child of the node, all or nothing.
  virtual void UpdateChildrenAsync(const std::string& path, const nlohmann::json& children, BackendDone done) = 0;
  virtual void RemoveValueAsync(const std::string& path, BackendDone done) = 0;
  // Removes the node only while its value still equals expected; done tells whether it did.
  virtual void CompareAndRemoveAsync(const std::string& path, const nlohmann::json& expected,
                                     std::function<void(const std::string& error, bool removed)> done) = 0;
  // Notifies the current value, then every change of it, until disconnected. An error
  // (such as a refused path) is notified once and ends the listen. Once Disconnect returns,
  // no notification runs any more (unless it is called from inside one).
  virtual Connection Listen(const std::string& path, std::function<void(const BackendSnapshot&)> onValue) = 0;

  // ---- push ----
  // Raised with the device's push token when it is issued or changes, also once soon
  // after subscribing when one is known.
  virtual Connection SubscribePushToken(std::function<void(const std::string& token)> handler) = 0;
  virtual Connection SubscribePushMessages(std::function<void(const PushMessage&)> handler) = 0;
  virtual void SubscribeTopicAsync(const std::string& topic, BackendDone done) = 0;
  virtual void UnsubscribeTopicAsync(const std::string& topic, BackendDone done) = 0;

  // ---- dynamic links ----
  // A short link with an unguessable path that stands for longLink from now on; on failure
  // an error and no link. Without a link service (the default) it fails at once.
  using LinkDone = std::function<void(const std::string& error, const std::string& link)>;
  virtual void ShortenLinkAsync(const std::string& longLink, LinkDone done);
  // The long link a short link of this service stands for; any other link comes back as it
  // is (at once, by default).
  virtual void ResolveLinkAsync(const std::string& link, LinkDone done);
};

// Builds the service the deployment settings ask for: the client of the backend server at
// "backendAddress" when that is set, else the in-process backend in the data folder.
std::shared_ptr<BackendService> MakeConfiguredBackend();

// The service in use, made by MakeConfiguredBackend on first use. Thread-safe.
std::shared_ptr<BackendService> GetBackend();
// Installs a service (nullptr: the configured one is made again on next use); returns the old.
std::shared_ptr<BackendService> SetBackend(std::shared_ptr<BackendService> service);

}  // namespace plat
