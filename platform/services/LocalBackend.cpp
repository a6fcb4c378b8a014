/*
 * Serves an anonymous account, the realtime tree and topic push messages inside the process, and
 * keeps them as JSON files in one folder. Asynchronous calls post a task to one worker thread,
 * which also runs the callbacks. After loading, the tree and its listeners are touched only there
 * and need no lock; the user and push state have a mutex. Database calls need a sign-in first, and
 * a tree change goes through Mutate, which stores it before listeners and the caller hear of it.
 * Inbox files are read when the worker idles or a message handler subscribes.
 */
#include "platform/services/LocalBackend.h"

#include <dirent.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/services/BackendSupport.h"
#include "platform/services/BackendTree.h"

namespace plat {

using nlohmann::json;
using backend_detail::SerialWorker;
using backend_detail::SubscriberList;

namespace {

constexpr const char* kNotSignedIn = "permission denied: not signed in";

}  // namespace

struct LocalBackend::Impl {
  // One watched path with its single callback. `last` is the value delivered most recently, which
  // lets Notify skip changes that leave it equal. Disconnecting empties the handler list, and that
  // marks the listener for removal.
  struct Listener {
    std::vector<std::string> path;
    std::optional<json> last;
    SubscriberList<const BackendSnapshot&> handler;
  };

  std::string folder;
  mutable std::mutex mutex;  // guards user and the push state, read from any thread
  std::optional<BackendUser> user;
  std::string pushToken;
  std::set<std::string> topics;
  // Worker only.
  BackendTree tree;
  std::vector<std::shared_ptr<Listener>> listeners;

  SubscriberList<> authChanged;
  SubscriberList<const std::string&> tokenHandlers;
  SubscriberList<const PushMessage&> messageHandlers;
  // Last member: joined before anything above goes.
  std::unique_ptr<SerialWorker> worker;

  std::string File(const char* name) const { return folder + "/" + name; }

  // A file that cannot be read as JSON is moved aside, never overwritten.
  std::optional<json> LoadJsonFile(const char* name) {
    const std::string path = File(name);
    // A missing file is normal on a first start and gives no warning. Callers treat a damaged one
    // the same way and start without its content.
    if (!FileExists(path)) return std::nullopt;
    std::string error;
    auto text = ReadWholeFile(path, &error);
    if (text) {
      auto parsed = ParseJson(*text);
      if (parsed && parsed->is_object()) return json(*parsed);
      error = "not a JSON object";
    }
    // The clock reading in the name keeps files set aside at different times apart.
    const std::string aside = path + ".damaged-" + std::to_string(GetClock().UtcNow());
    const auto moved = RenameFile(path, aside);
    LogWarning(std::string("backend: the stored ") + name + " could not be read (" + error + "); " +
               (moved ? "moved aside to " + aside : "left in place: " + moved.error));
    return std::nullopt;
  }

  // Runs in the constructor before the worker exists, so it fills the members without the mutex.
  // It must not hold that mutex either, because SavePush locks it.
  void Load() {
    if (auto r = CreateDirectories(folder + "/inbox", 0700); !r) LogWarning("backend: " + r.error);
    if (auto account = LoadJsonFile("account.json")) {
      auto uid = JsonGetString(*account, "uid");
      // A uid that could not be a tree key is ignored: the backend then starts signed out, and the
      // next sign-in makes a new account.
      if (uid && BackendTree::ValidKey(*uid)) user = BackendUser{*uid};
    }
    if (auto stored = LoadJsonFile("tree.json")) {
      std::string error;
      if (!tree.Load(*stored, &error)) LogWarning("backend: the stored tree was refused: " + error);
    }
    if (auto push = LoadJsonFile("push.json")) {
      pushToken = JsonGetString(*push, "token").value_or("");
      if (auto it = push->find("topics"); it != push->end() && it->is_array())
        for (const auto& t : *it)
          if (t.is_string() && BackendTopicNameValid(t.get<std::string>())) topics.insert(t.get<std::string>());
    }
    // A first start, or a push.json without a token, gets a new one here; once saved, later starts
    // read the same token back.
    if (pushToken.empty()) {
      pushToken = backend_detail::RandomId(40);
      SavePush();
    }
  }

  void ChangeTopicAsync(const std::string& topic, bool subscribe, BackendDone done);

  // Copies the token and topics under the mutex and writes after releasing it, so a reader such as
  // CurrentUser does not wait for the disk.
  FileResult SavePush() {
    json push = json::object();
    {
      std::lock_guard lock(mutex);
      push["token"] = pushToken;
      push["topics"] = json(std::vector<std::string>(topics.begin(), topics.end()));
    }
    return WriteFileAtomic(File("push.json"), DumpJson(push));
  }

  bool SignedIn() const {
    std::lock_guard lock(mutex);
    return user.has_value();
  }

  // Worker only, called after the changed tree is in place. Listeners whose handler has been
  // disconnected are dropped here, at the next change, and not at the moment of disconnecting.
  void Notify(const std::vector<std::string>& changed) {
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                   [](const auto& l) { return l->handler.Empty(); }),
                    listeners.end());
    for (auto& l : std::vector(listeners)) {
      // The overlap goes both ways: a write to a/b can change what a listener on a sees, and one
      // on a/b/c. Comparing with `last` then filters out writes that leave the value as it was.
      if (!BackendPathsOverlap(l->path, changed)) continue;
      json now = tree.Get(l->path);
      if (l->last && *l->last == now) continue;
      l->last = now;
      l->handler.Raise(BackendSnapshot{"", std::move(now)});
    }
  }

  // Applies a change to a copy, stores the copy, and only then makes it the tree.
  void Mutate(const std::string& path, const std::function<bool(BackendTree&, const std::vector<std::string>&,
                                                                std::string*)>& change,
              const BackendDone& done) {
    // An empty error text means success.
    auto reply = [&](const std::string& error) {
      if (done) done(error);
    };
    if (!SignedIn()) return reply(kNotSignedIn);
    std::string error;
    auto keys = BackendTree::SplitPath(path, &error);
    if (!keys) return reply(error);
    // A refused change or a failed write just drops this copy, so the tree in memory stays as it
    // was.
    BackendTree next = tree;
    if (!change(next, *keys, &error)) return reply(error);
    if (auto r = WriteFileAtomic(File("tree.json"), DumpJson(next.Root())); !r) return reply(r.error);
    tree = std::move(next);
    // Listeners are raised before the reply, so by the time the writer's callback runs they have
    // already been given the new value.
    Notify(*keys);
    reply("");
  }

  // Worker only. The handlers run before this returns, so a slow one holds up every task behind
  // it.
  void Deliver(const std::string& topic, const std::map<std::string, std::string>& data,
               const std::string& collapseKey) {
    PushMessage message;
    message.from = "/topics/" + topic;
    message.messageId = backend_detail::RandomId(20);
    message.collapseKey = collapseKey;
    message.data = data;
    messageHandlers.Raise(message);
  }

  bool Subscribed(const std::string& topic) const {
    std::lock_guard lock(mutex);
    return topics.count(topic) != 0;
  }

  // Worker only: every inbox file is read once and removed; a message for a topic this
  // device holds reaches the handlers, others are dropped.
  void ReadInbox() {
    // Returning before the folder is opened leaves the files in place; SubscribePushMessages posts
    // another read once it has added a handler.
    if (messageHandlers.Empty()) return;  // kept until someone listens
    const std::string dir = folder + "/inbox";
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
      while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) names.push_back(name);
      }
      ::closedir(d);
    }
    // readdir promises no order. Names made by SendToTopic begin with the clock reading, so
    // sorting puts them in order of time as long as the readings have equally many digits.
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
      const std::string path = dir + "/" + name;
      auto text = ReadWholeFile(path);
      // Deleted before it is parsed, so a malformed message does not come back with its warning at
      // every idle pass.
      DeleteFile(path);
      auto parsed = text ? ParseJson(*text) : std::nullopt;
      if (!parsed || !parsed->is_object()) {
        LogWarning("backend: an inbox message that is not a JSON object was dropped: " + name);
        continue;
      }
      const std::string topic = JsonGetString(*parsed, "topic").value_or("");
      std::map<std::string, std::string> data;
      // Values that are not texts are handed on as JSON text: {"n": 5} arrives as "5".
      if (auto it = parsed->find("data"); it != parsed->end() && it->is_object())
        for (auto m = it->begin(); m != it->end(); ++m)
          data[m.key()] = m->is_string() ? m->get<std::string>() : DumpJson(*m);
      if (Subscribed(topic)) Deliver(topic, data, JsonGetString(*parsed, "collapse_key").value_or(""));
    }
  }
};

LocalBackend::LocalBackend(std::string folder) : impl_(std::make_shared<Impl>()) {
  impl_->folder = std::move(folder);
  impl_->Load();
  // A raw pointer, because impl owns the worker: a shared_ptr held by the idle action would form a
  // cycle and keep both alive. The destructor joins the worker before it lets impl go.
  Impl* impl = impl_.get();
  impl_->worker = std::make_unique<SerialWorker>([impl] { impl->ReadInbox(); }, 1000);
}

// Tasks already posted still run, callbacks included, before this returns, and their raw impl
// pointers stay valid until then. It must not be called from a callback on the worker, since a
// thread cannot join itself.
LocalBackend::~LocalBackend() { impl_->worker.reset(); }

std::string LocalBackend::DefaultFolder() { return PersistentDataPath() + "/backend"; }

void LocalBackend::SendToTopic(const std::string& topic, const std::map<std::string, std::string>& data,
                               const std::string& collapseKey) {
  Impl* impl = impl_.get();
  impl->worker->Post([impl, topic, data, collapseKey] {
    // Checked when the task runs, so a topic subscription posted just before this message already
    // counts.
    if (!impl->Subscribed(topic)) return;
    if (!impl->messageHandlers.Empty()) return impl->Deliver(topic, data, collapseKey);
    // Nobody listens yet: the message waits in the inbox like one dropped there.
    json message = {{"topic", topic}, {"data", data}, {"collapse_key", collapseKey}};
    // The clock reading gives ReadInbox its order, and the random part keeps messages of the same
    // reading apart.
    const std::string name = std::to_string(GetClock().UtcNow()) + "-" + backend_detail::RandomId(8) + ".json";
    if (auto r = WriteFileAtomic(impl->folder + "/inbox/" + name, DumpJson(message)); !r)
      LogWarning("backend: a push message could not be kept: " + r.error);
  });
}

void LocalBackend::CheckAndFixDependenciesAsync(std::function<void(BackendDependencyStatus)> done) {
  // The answer is known at once but still goes through the worker, so `done` does not run inside
  // this call.
  impl_->worker->Post([done = std::move(done)] {
    if (done) done(BackendDependencyStatus::Available);
  });
}

std::optional<BackendUser> LocalBackend::CurrentUser() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->user;
}

Connection LocalBackend::SubscribeAuthStateChanged(std::function<void()> handler) {
  std::uint64_t id = 0;
  Connection c = impl_->authChanged.Add(std::move(handler), &id);
  Impl* impl = impl_.get();
  // Only the new handler gets this first call, which lets it read the current state. It was added
  // before the task was posted, so a sign-in in between reaches it as well, and it may hear of the
  // same state twice.
  impl->worker->Post([impl, id] { impl->authChanged.RaiseOne(id); });
  return c;
}

void LocalBackend::SignInAnonymouslyAsync(std::function<void(const SignInResult&)> done) {
  Impl* impl = impl_.get();
  impl->worker->Post([impl, done = std::move(done)] {
    SignInResult result;
    std::optional<BackendUser> current;
    {
      std::lock_guard lock(impl->mutex);
      current = impl->user;
    }
    // Signing in again gives the same user and does not raise authChanged.
    if (current) {
      result.outcome = SignInOutcome::Succeeded;
      result.user = *current;
    } else {
      BackendUser made{backend_detail::RandomId(28)};
      // Stored before it becomes current: if the write fails, nobody is signed in under an id that
      // the next start would not know.
      if (auto r = WriteFileAtomic(impl->File("account.json"), DumpJson(json{{"uid", made.uid}})); !r) {
        result.error = "the account could not be stored: " + r.error;
      } else {
        {
          std::lock_guard lock(impl->mutex);
          impl->user = made;
        }
        // Raised with the mutex released, because a handler may call CurrentUser, which locks it.
        impl->authChanged.Raise();
        result.outcome = SignInOutcome::Succeeded;
        result.user = made;
      }
    }
    if (done) done(result);
  });
}

void LocalBackend::GetValueAsync(const std::string& path, std::function<void(const BackendSnapshot&)> done) {
  Impl* impl = impl_.get();
  // Reading on the worker means the result includes every successful write posted earlier.
  impl->worker->Post([impl, path, done = std::move(done)] {
    BackendSnapshot snapshot;
    std::string error;
    if (!impl->SignedIn()) {
      snapshot.error = kNotSignedIn;
    } else if (auto keys = BackendTree::SplitPath(path, &error)) {
      snapshot.value = impl->tree.Get(*keys);
    } else {
      snapshot.error = error;
    }
    if (done) done(snapshot);
  });
}

void LocalBackend::SetValueAsync(const std::string& path, const nlohmann::json& value, BackendDone done) {
  Impl* impl = impl_.get();
  // The task holds its own copies of path and value, so the caller's objects may change or go once
  // this call returns.
  impl->worker->Post([impl, path, value, done = std::move(done)] {
    impl->Mutate(path, [&](BackendTree& t, const auto& keys, std::string* e) { return t.Set(keys, value, e); }, done);
  });
}

void LocalBackend::UpdateChildrenAsync(const std::string& path, const nlohmann::json& children, BackendDone done) {
  Impl* impl = impl_.get();
  impl->worker->Post([impl, path, children, done = std::move(done)] {
    impl->Mutate(path, [&](BackendTree& t, const auto& keys, std::string* e) { return t.Update(keys, children, e); },
                 done);
  });
}

void LocalBackend::RemoveValueAsync(const std::string& path, BackendDone done) {
  // Writing null is how the tree removes a node; removing one that is not there succeeds as well.
  SetValueAsync(path, nullptr, std::move(done));
}

void LocalBackend::CompareAndRemoveAsync(const std::string& path, const nlohmann::json& expected,
                                         std::function<void(const std::string&, bool)> done) {
  Impl* impl = impl_.get();
  impl->worker->Post([impl, path, expected, done = std::move(done)] {
    bool removed = false;
    std::string error;
    // Brought to the form Get returns, or equal content could differ: {"a": 1, "b": null} has to
    // match a stored {"a": 1}.
    auto wanted = BackendTree::Canonical(expected, &error);
    if (!wanted) {
      if (done) done(error, false);
      return;
    }
    impl->Mutate(
        path,
        [&](BackendTree& t, const auto& keys, std::string*) {
          const json now = t.Get(keys);
          // An absent node never matches, not even when null is expected, so `removed` tells that
          // something was really there.
          if (!now.is_null() && now == *wanted) {
            t.Remove(keys);
            removed = true;
          }
          // A mismatch is no error: `done` then gets an empty text and false.
          return true;
        },
        [&](const std::string& e) { error = e; });
    // Mutate replies before it returns, so both locals are settled here. `removed` is set before
    // the file is written, hence the test of the error too.
    if (done) done(error, error.empty() && removed);
  });
}

Connection LocalBackend::Listen(const std::string& path, std::function<void(const BackendSnapshot&)> onValue) {
  auto listener = std::make_shared<Impl::Listener>();
  Connection c = listener->handler.Add(std::move(onValue));
  Impl* impl = impl_.get();
  impl->worker->Post([impl, path, listener] {
    std::string error;
    auto keys = BackendTree::SplitPath(path, &error);
    // Being signed out takes precedence over a bad path.
    if (!impl->SignedIn()) error = kNotSignedIn;
    if (!keys || !error.empty()) {
      listener->handler.Raise(BackendSnapshot{error, nullptr});
      return;  // the listen ends with its error
    }
    listener->path = *keys;
    // Reading the value and joining the list happen in one task, so no write can slip between them
    // and go unreported.
    listener->last = impl->tree.Get(*keys);
    impl->listeners.push_back(listener);
    listener->handler.Raise(BackendSnapshot{"", *listener->last});
  });
  return c;
}

Connection LocalBackend::SubscribePushToken(std::function<void(const std::string&)> handler) {
  std::uint64_t id = 0;
  Connection c = impl_->tokenHandlers.Add(std::move(handler), &id);
  Impl* impl = impl_.get();
  impl->worker->Post([impl, id] {
    // Copied out so that the mutex is not held while the handler runs.
    std::string token;
    {
      std::lock_guard lock(impl->mutex);
      token = impl->pushToken;
    }
    impl->tokenHandlers.RaiseOne(id, token);
  });
  return c;
}

Connection LocalBackend::SubscribePushMessages(std::function<void(const PushMessage&)> handler) {
  Connection c = impl_->messageHandlers.Add(std::move(handler));
  Impl* impl = impl_.get();
  // Messages that waited for a listener are delivered by this task, without waiting for the worker
  // to fall idle.
  impl->worker->Post([impl] { impl->ReadInbox(); });
  return c;
}

// Subscribing and unsubscribing differ only in what they do to the set; both are stored
// before `done` hears of it.
void LocalBackend::Impl::ChangeTopicAsync(const std::string& topic, bool subscribe, BackendDone done) {
  Impl* impl = this;
  worker->Post([impl, topic, subscribe, done = std::move(done)] {
    std::string error;
    // Checked on the worker, so a bad name is reported through `done` in turn with the other
    // answers.
    if (!BackendTopicNameValid(topic)) {
      error = "invalid topic name";
    } else {
      {
        std::lock_guard lock(impl->mutex);
        if (subscribe)
          impl->topics.insert(topic);
        else
          impl->topics.erase(topic);
      }
      // SavePush locks the same mutex, so the block above has to end first. Subscribing twice, or
      // dropping a topic not held, leaves the set as it is and is no error.
      if (auto r = impl->SavePush(); !r) error = r.error;
    }
    if (done) done(error);
  });
}

void LocalBackend::SubscribeTopicAsync(const std::string& topic, BackendDone done) {
  impl_->ChangeTopicAsync(topic, true, std::move(done));
}

void LocalBackend::UnsubscribeTopicAsync(const std::string& topic, BackendDone done) {
  impl_->ChangeTopicAsync(topic, false, std::move(done));
}

}  // namespace plat
