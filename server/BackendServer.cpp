/*
 * Serves a JSON tree over HTTP, with token accounts, live streams of changes, push messages by
 * topic and short links. Routes lead to handlers that check the request, then work on the tree and
 * the store under one mutex. A write goes to a copy of the tree, is journaled and then replaces
 * the served tree, so a failed write changes nothing that readers see. Version counters and a
 * condition variable wake the open streams. Prepare loads the data and binds the port before
 * listening starts; Stop wakes the streams, ends the listener and joins its thread.
 */
#include "server/BackendServer.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/services/BackendSupport.h"
#include "platform/services/BackendTree.h"
#include "server/BackendStore.h"

namespace glomp_server {

using nlohmann::json;
using plat::BackendTree;

namespace {

// A stream keeps its pool thread for as long as it is open, so this number bounds streams and
// ordinary requests together.
constexpr int kStreamThreads = 64;

struct Caller {
  bool isOperator = false;
  std::string uid;
};

void Error(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  res.set_content(plat::DumpJson(json{{"error", message}}), "application/json");
}

// The tag depends on content alone: a node that is changed and then changed back has its old tag
// again. A null value has a tag too.
std::string Etag(const json& value) { return plat::Md5Hex(plat::DumpJson(value)); }

// The empty line after the data is what ends an event for the client.
std::string SseEvent(const char* name, const json& data) {
  return std::string("event: ") + name + "\ndata: " + plat::DumpJson(data) + "\n\n";
}

// The request path for the log: push tokens are credentials of a device and stay out of it.
std::string LoggedPath(const std::string& path) {
  static const std::string push = "/v1/push/";
  // The register path carries no token and is logged as it stands.
  if (path.rfind(push, 0) != 0 || path == push + "register") return path;
  const auto slash = path.find('/', push.size());
  return push + "*" + (slash == std::string::npos ? "" : path.substr(slash));
}

// Players may write only below their own id; a grant node may only be taken away.
bool CanWrite(const Caller& c, const std::vector<std::string>& k, bool removal) {
  if (c.isOperator) return true;
  if (k.size() >= 2 && (k[0] == "users" || k[0] == "localScores") && k[1] == c.uid) return true;
  // Here the player's id is the third key, below a shared one: u7 may write leaderboards/b1/u7 but
  // not leaderboards/b1.
  if (k.size() >= 3 && (k[0] == "tourney_scores" || k[0] == "leaderboards") && k[2] == c.uid) return true;
  if (k.size() >= 2 && k[0] == "leaderboard_players" && k[1] == c.uid) return true;
  // Removal covers a DELETE and also a null written by another method, as Mutate works it out.
  return removal && k.size() >= 2 && (k[0] == "goodiesToGrant" || k[0] == "links") && k[1] == c.uid;
}

// Records of players (their profile with its push token, their scores and grants) are
// private; the shared tables are open to every signed-in player.
bool CanRead(const Caller& c, const std::vector<std::string>& k) {
  if (c.isOperator) return true;
  // The root holds the private records as well, so a player cannot read it whole.
  if (k.empty()) return false;
  // The id must be part of the path: users alone is refused, since it would return the records of
  // other players too.
  if (k[0] == "users" || k[0] == "localScores" || k[0] == "goodiesToGrant" || k[0] == "links")
    return k.size() >= 2 && k[1] == c.uid;
  return true;
}

// A player's waiting links: none, or at most kMaxLinksPerPlayer texts of 1 to kMaxLinkBytes
// bytes on one line each.
bool LinksNodeValid(const json& node) {
  if (node.is_null()) return true;
  if (!node.is_object() || node.size() > BackendServer::kMaxLinksPerPlayer) return false;
  for (const auto& link : node) {
    if (!link.is_string()) return false;
    const auto& text = link.get_ref<const std::string&>();
    if (text.empty() || text.size() > BackendServer::kMaxLinkBytes) return false;
    // The cast matters where char is signed: without it the bytes of non-ASCII UTF-8 text would be
    // negative and count as control characters.
    for (const char ch : text)
      if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) return false;
  }
  return true;
}

// Every player's links node the change under `keys` (with PATCH children `children`) may touch.
bool LinksStayValid(const BackendTree& tree, const std::vector<std::string>& keys, const json& children) {
  auto players = [&](const std::vector<std::string>& path) -> std::vector<std::vector<std::string>> {
    // A change at the root or at links itself can reach many players, so the existing children of
    // links are all listed. A deeper path such as links/u7/k3 narrows to links/u7.
    if (path.empty() || (path.size() == 1 && path[0] == "links")) {
      std::vector<std::vector<std::string>> all;
      const json node = tree.Get({"links"});
      if (node.is_object())
        for (auto it = node.begin(); it != node.end(); ++it) all.push_back({"links", it.key()});
      // A links node that is not an object has no players to list; its bare path is passed on so
      // that the check below refuses it.
      if (!node.is_null() && !node.is_object()) all.push_back({"links"});
      return all;
    }
    if (path[0] != "links") return {};
    return {{"links", path[1]}};
  };
  std::vector<std::vector<std::string>> touched = players(keys);
  if (children.is_object())
    for (auto it = children.begin(); it != children.end(); ++it) {
      // The key of a PATCH child may itself be a path, such as links/u7, so it is split and joined
      // to the base before asking which players it reaches.
      std::vector<std::string> full = keys;
      if (auto child = BackendTree::SplitPath(it.key()))
        full.insert(full.end(), child->begin(), child->end());
      for (auto& p : players(full)) touched.push_back(std::move(p));
    }
  for (const auto& path : touched) {
    const json node = tree.Get(path);
    // A path of one key stands for the links node as a whole, which passes here only when it is
    // null; longer paths name one player's node.
    if (path.size() == 1 ? !node.is_null() : !LinksNodeValid(node)) return false;
  }
  return true;
}

// A push key: milliseconds since the epoch, zero-padded so that keys sort in time order, and
// a random tail so that two keys of one millisecond differ.
std::string PushKey() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
  char head[24];
  // A time of 1700000000000 becomes 001700000000000. Keys made in the same millisecond sort by
  // their random tail, not by arrival.
  std::snprintf(head, sizeof head, "%015lld", static_cast<long long>(ms));
  return std::string(head) + "-" + plat::backend_detail::RandomId(8);
}

// Accepts text without control characters. Empty text passes too, so a caller that needs content
// tests for that itself.
bool OneLineText(const std::string& text) {
  for (const char ch : text)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) return false;
  return true;
}

}  // namespace

// Gives the SHA-256 of a token in hex. Sign-up and lookup must both use it, since the store knows
// a player's token by this hash.
std::string TokenHash(const std::string& token) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(token.data(), token.size(), digest, &size, EVP_sha256(), nullptr);
  return plat::ToHex(std::string(reinterpret_cast<const char*>(digest), size));
}

// The state shared by the handlers, which run on several threads. The options and the port are set
// before listening starts and are read without the mutex.
struct BackendServer::Impl {
  ServerOptions options;
  BackendStore store;
  BackendTree tree;
  std::mutex mutex;  // the tree, the store and the versions
  std::condition_variable changed;
  // Raised with each stored change to the tree. A stream compares it with the version it last saw,
  // which is cheaper than comparing nodes on each wake-up.
  std::uint64_t treeVersion = 0;
  std::uint64_t pushVersion = 0;
  std::atomic<bool> stopping{false};
  httplib::Server http;
  std::thread thread;
  int port = 0;

  // Finds who sent the request from its auth parameter. It locks the mutex itself, and that mutex
  // is not recursive, so handlers must call it before they take the lock.
  std::optional<Caller> Authenticate(const httplib::Request& req) {
    const std::string token = req.get_param_value("auth");
    if (token.empty()) return std::nullopt;
    const std::string& op = options.operatorToken;
    // CRYPTO_memcmp takes a time that does not depend on where the bytes differ, but it needs
    // equal lengths, so the sizes are compared first. With no operator token set, nobody is the
    // operator.
    if (!op.empty() && op.size() == token.size() && CRYPTO_memcmp(op.data(), token.data(), op.size()) == 0)
      return Caller{true, ""};
    std::lock_guard lock(mutex);
    if (auto uid = store.UserOfTokenHash(TokenHash(token))) return Caller{false, *uid};
    return std::nullopt;
  }

  // "/a/b.json" gives {"a", "b"}; nullopt for a path without ".json" or with a bad key.
  static std::optional<std::vector<std::string>> TreePath(const httplib::Request& req, std::string* error) {
    static const std::string suffix = ".json";
    const std::string& p = req.path;
    // The callers compare the error with this exact text to choose status 404 over 400, so both
    // sides must change together.
    if (p.size() < suffix.size() || p.compare(p.size() - suffix.size(), suffix.size(), suffix) != 0) {
      *error = "not found";
      return std::nullopt;
    }
    return BackendTree::SplitPath(std::string_view(p).substr(0, p.size() - suffix.size()), error);
  }

  void Routes() {
    // httplib takes ownership of the pool and deletes it.
    http.new_task_queue = [] { return new httplib::ThreadPool(kStreamThreads); };
    http.set_payload_max_length(options.maxRequestBytes);
    // An idle connection also holds a pool thread, so it is dropped after one second to free the
    // thread for others.
    http.set_keep_alive_timeout(1);
    http.set_read_timeout(10);
    http.set_write_timeout(10);
    if (options.logRequests)
      http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::printf("%s %s %d\n", req.method.c_str(), LoggedPath(req.path).c_str(), res.status);
        // Flushed per request so that the log is current even when stdout is a file or a pipe.
        std::fflush(stdout);
      });

    http.Post(R"(/v1/accounts:signUp)", [this](const httplib::Request&, httplib::Response& res) { SignUp(res); });
    http.Post(R"(/v1/push/register)", [this](const httplib::Request&, httplib::Response& res) { Register(res); });
    http.Post(R"(/v1/push/([A-Za-z0-9]+)/topics/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
      Topic(req, res, true);
    });
    http.Delete(R"(/v1/push/([A-Za-z0-9]+)/topics/([^/]+))",
                [this](const httplib::Request& req, httplib::Response& res) { Topic(req, res, false); });
    http.Get(R"(/v1/push/([A-Za-z0-9]+)/stream)",
             [this](const httplib::Request& req, httplib::Response& res) { PushStream(req, res); });
    http.Post(R"(/v1/topics/([^/]+)/messages)",
              [this](const httplib::Request& req, httplib::Response& res) { SendMessage(req, res); });

    http.Post(R"(/v1/shortLinks)", [this](const httplib::Request& req, httplib::Response& res) { Shorten(req, res); });
    http.Get(R"(/l/([A-Za-z0-9]{1,64}))", [this](const httplib::Request& req, httplib::Response& res) {
      OpenShortLink(req, res);
    });

    // httplib tries the routes of a method in the order they were added, so these catch-all
    // patterns for the tree must stay after the specific ones.
    http.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { Read(req, res); });
    http.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { Mutate(req, res, "POST"); });
    http.Put(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { Mutate(req, res, "PUT"); });
    http.Patch(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { Mutate(req, res, "PATCH"); });
    http.Delete(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { Mutate(req, res, "DELETE"); });
  }

  void SignUp(httplib::Response& res) {
    const std::string uid = plat::backend_detail::RandomId(28);
    const std::string token = plat::backend_detail::RandomId(48);
    std::string error;
    {
      std::lock_guard lock(mutex);
      if (!store.AddUser(uid, TokenHash(token), &error)) return Error(res, 500, "the account could not be stored");
    }
    // The plain token leaves in this reply while the store receives its hash, so the store cannot
    // supply it again to a client that loses it.
    res.set_content(plat::DumpJson(json{{"kind", "identitytoolkit#SignupNewUserResponse"},
                                        {"localId", uid},
                                        {"idToken", token}}),
                    "application/json");
  }

  void Read(const httplib::Request& req, httplib::Response& res) {
    std::string error;
    auto keys = TreePath(req, &error);
    if (!keys) return Error(res, error == "not found" ? 404 : 400, error);
    auto caller = Authenticate(req);
    if (!caller) return Error(res, 401, "Unauthorized request.");
    if (!CanRead(*caller, *keys)) return Error(res, 403, "Permission denied");
    // Listen makes no permission check of its own and relies on the one just above.
    if (req.get_header_value("Accept").find("text/event-stream") != std::string::npos) return Listen(*keys, res);
    // Filled under the lock and used after it, so hashing and serializing a large node does not
    // hold up other requests.
    json value;
    {
      std::lock_guard lock(mutex);
      value = tree.Get(*keys);
    }
    if (req.get_header_value("X-Firebase-ETag") == "true") res.set_header("ETag", Etag(value));
    res.set_content(plat::DumpJson(value), "application/json");
  }

  void Listen(const std::vector<std::string>& keys, httplib::Response& res) {
    // httplib calls the provider again and again after Listen has returned, so what must last
    // between calls lives in this shared state.
    struct State {
      bool started = false;
      std::uint64_t seen = 0;
      json last;
      std::chrono::steady_clock::time_point lastWrite;
    };
    auto state = std::make_shared<State>();
    res.set_header("Cache-Control", "no-cache");
    res.set_chunked_content_provider(
        "text/event-stream", [this, keys, state](std::size_t, httplib::DataSink& sink) {
          std::unique_lock lock(mutex);
          std::string event;
          if (!state->started) {
            state->started = true;
            // The version and the first snapshot are taken under the same lock, so no change can
            // slip in between them unseen.
            state->seen = treeVersion;
            state->last = tree.Get(keys);
            event = SseEvent("put", json{{"path", "/"}, {"data", state->last}});
          } else {
            // The wait releases the mutex. Its limit of one second lets a quiet stream come round
            // to the keep-alive test below.
            changed.wait_for(lock, std::chrono::seconds(1),
                             [&] { return stopping.load() || treeVersion != state->seen; });
            if (stopping) {
              lock.unlock();
              sink.done();
              return true;
            }
            if (treeVersion != state->seen) {
              state->seen = treeVersion;
              json now = tree.Get(keys);
              // The version counts changes anywhere in the tree, so the node itself is compared: a
              // write under users wakes a stream on leaderboards but sends it nothing.
              if (now != state->last) {
                state->last = now;
                // The path is relative to the node listened to, and the whole node is sent even if
                // a single child changed.
                event = SseEvent("put", json{{"path", "/"}, {"data", std::move(now)}});
              }
            }
            if (event.empty() &&
                std::chrono::steady_clock::now() - state->lastWrite >= std::chrono::seconds(options.keepAliveSeconds))
              event = SseEvent("keep-alive", nullptr);
          }
          // Writing can block on a slow client, so the mutex is released first.
          lock.unlock();
          // Returning true without writing keeps the stream open, and httplib calls the provider
          // again.
          if (event.empty()) return true;
          state->lastWrite = std::chrono::steady_clock::now();
          return sink.write(event.data(), event.size());
        });
  }

  void Mutate(const httplib::Request& req, httplib::Response& res, const std::string& method) {
    std::string error;
    auto keys = TreePath(req, &error);
    if (!keys) return Error(res, error == "not found" ? 404 : 400, error);
    // A POST writes a new child under a key of its own, as a PUT of that child.
    std::string pushed;
    if (method == "POST") {
      pushed = PushKey();
      // Added before the permission check, so the rules see the path really written: a POST to
      // users/u7 is judged as users/u7 plus the new key.
      keys->push_back(pushed);
    }
    auto caller = Authenticate(req);
    if (!caller) return Error(res, 401, "Unauthorized request.");
    // Stays null for a DELETE, which then takes the same route through Set as a PUT.
    json value;
    if (method != "DELETE") {
      auto parsed = plat::ParseJson(req.body);
      if (!parsed) return Error(res, 400, "Invalid data; couldn't parse JSON object, array, or value.");
      value = json(*parsed);
    }
    if (method == "PATCH") {
      if (!value.is_object()) return Error(res, 400, "Invalid data; an update needs an object.");
      // Children are judged by their full paths, before anything changes, so one refused child
      // refuses the whole update. A null child counts as a removal.
      for (auto it = value.begin(); it != value.end(); ++it) {
        auto child = BackendTree::SplitPath(it.key(), &error);
        if (!child) return Error(res, 400, error);
        std::vector<std::string> full = *keys;
        full.insert(full.end(), child->begin(), child->end());
        if (!CanWrite(*caller, full, it->is_null())) return Error(res, 403, "Permission denied");
      }
    } else if (!CanWrite(*caller, *keys, method == "DELETE" || value.is_null())) {
      return Error(res, 403, "Permission denied");
    }

    // Held from the tag comparison to the swap, so the value that if-match was tested against
    // cannot change before the write.
    std::lock_guard lock(mutex);
    const std::string ifMatch = req.get_header_value("if-match");
    if (!ifMatch.empty()) {
      const json current = tree.Get(*keys);
      if (Etag(current) != ifMatch) {
        res.status = 412;
        res.set_header("ETag", Etag(current));
        // The 412 reply carries the current value and its tag, so the client can redo its change
        // and try again without another read.
        res.set_content(plat::DumpJson(current), "application/json");
        return;
      }
    }
    // Work on a copy: when a later step fails, the copy is dropped and the served tree is
    // untouched.
    BackendTree next = tree;
    const bool ok = method == "PATCH" ? next.Update(*keys, value, &error) : next.Set(*keys, value, &error);
    if (!ok) return Error(res, 400, error);
    // The result is checked rather than the request, because one more link can be valid in itself
    // and still take a player over the limit.
    if (!LinksStayValid(next, *keys, method == "PATCH" ? value : json()))
      return Error(res, 400, "links are texts of one line up to 8 KiB, at most 64 for a player");
    json change = {{"op", method == "PATCH" ? "update" : "set"}, {"path", plat::JoinBackendPath(*keys)},
                   {"value", value}};
    const json root = next.Root();
    // Journaled before the swap, so a change that could not be stored is neither served nor
    // announced to the streams. An emptied tree is passed as an empty object instead of null.
    if (!store.Journal(change, root.is_null() ? json::object() : root, &error))
      return Error(res, 500, "the change could not be stored");
    tree = std::move(next);
    ++treeVersion;
    changed.notify_all();
    if (method == "DELETE") return res.set_content("null", "application/json");
    if (method == "POST") return res.set_content(plat::DumpJson(json{{"name", pushed}}), "application/json");
    // After a PATCH this is the set of children that were sent, not the merged node.
    res.set_content(plat::DumpJson(BackendTree::Canonical(value).value_or(json())), "application/json");
  }

  std::string PublicAddress() const {
    if (!options.publicAddress.empty()) return options.publicAddress;
    const std::string host = options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host;
    return "http://" + host + ":" + std::to_string(port);
  }

  // A short link for a signed-in player (or the operator): an unguessable code that stands
  // for the long link from now on.
  void Shorten(const httplib::Request& req, httplib::Response& res) {
    auto caller = Authenticate(req);
    if (!caller) return Error(res, 401, "Unauthorized request.");
    auto parsed = plat::ParseJson(req.body);
    const auto link = parsed && parsed->is_object() ? plat::JsonGetString(*parsed, "longDynamicLink") : std::nullopt;
    // OpenShortLink puts this text in a Location header, where a line break must not occur.
    if (!link || link->empty() || link->size() > BackendServer::kMaxLinkBytes || !OneLineText(*link))
      return Error(res, 400, "longDynamicLink is a link of one line up to 8 KiB");
    const std::string owner = caller->isOperator ? "" : caller->uid;
    std::string error;
    std::string code;
    {
      std::lock_guard lock(mutex);
      // The count and the insertion share one lock, so two requests at once cannot both take a
      // player's last free place. The operator has no limit.
      if (!caller->isOperator && store.ShortLinkCount(owner) >= BackendServer::kMaxShortLinksPerPlayer)
        return Error(res, 429, "too many short links");
      code = plat::backend_detail::RandomId(22);
      if (!store.AddShortLink(code, *link, owner, &error)) return Error(res, 500, "the short link could not be stored");
    }
    res.set_content(plat::DumpJson(json{{"shortLink", PublicAddress() + "/l/" + code}}), "application/json");
  }

  void OpenShortLink(const httplib::Request& req, httplib::Response& res) {
    std::optional<std::string> link;
    {
      std::lock_guard lock(mutex);
      link = store.ShortLink(req.matches[1]);
    }
    if (!link) return Error(res, 404, "no such link");
    // A temporary redirect marked no-store, so a browser asks here again at the next opening
    // instead of reusing this answer.
    res.status = 302;
    res.set_header("Location", *link);
    res.set_header("Cache-Control", "no-store");
    res.set_content(*link, "text/plain");
  }

  void Register(httplib::Response& res) {
    // This token names the device in the topic and stream paths, which is why LoggedPath masks it.
    const std::string token = plat::backend_detail::RandomId(40);
    std::string error;
    std::lock_guard lock(mutex);
    if (!store.AddDevice(token, &error)) return Error(res, 500, "the device could not be stored");
    res.set_content(plat::DumpJson(json{{"token", token}}), "application/json");
  }

  void Topic(const httplib::Request& req, httplib::Response& res, bool subscribe) {
    const std::string token = req.matches[1];
    const std::string topic = req.matches[2];
    if (!plat::BackendTopicNameValid(topic)) return Error(res, 400, "invalid topic name");
    std::string error;
    std::lock_guard lock(mutex);
    // Checked under the same lock as the change, so the topic is set for a device the store knows
    // at that moment.
    if (!store.HasDevice(token)) return Error(res, 404, "unknown device");
    if (!store.SetTopic(token, topic, subscribe, &error)) return Error(res, 500, "the topic could not be stored");
    res.set_content("{}", "application/json");
  }

  void SendMessage(const httplib::Request& req, httplib::Response& res) {
    const std::string topic = req.matches[1];
    auto caller = Authenticate(req);
    if (!caller) return Error(res, 401, "Unauthorized request.");
    if (!caller->isOperator) return Error(res, 403, "Permission denied");
    if (!plat::BackendTopicNameValid(topic)) return Error(res, 400, "invalid topic name");
    auto parsed = plat::ParseJson(req.body);
    if (!parsed || !parsed->is_object()) return Error(res, 400, "the message is not a JSON object");
    json data = json::object();
    if (auto it = parsed->find("data"); it != parsed->end()) {
      if (!it->is_object()) return Error(res, 400, "the message data is not an object");
      // Data values reach the device as strings: a string stays as it is, while the number 5
      // becomes the text 5 and an object becomes its JSON text.
      for (auto m = it->begin(); m != it->end(); ++m)
        data[m.key()] = m->is_string() ? m->get<std::string>() : plat::DumpJson(json(*m));
    }
    const std::string id = plat::backend_detail::RandomId(20);
    json message = {{"from", "/topics/" + topic},
                    {"message_id", id},
                    {"collapse_key", plat::JsonGetString(*parsed, "collapse_key").value_or("")},
                    {"data", data}};
    std::string error;
    std::lock_guard lock(mutex);
    if (!store.Fanout(topic, message, &error)) return Error(res, 500, "the message could not be stored");
    // Raised after the message is stored and under the same lock, so a stream that wakes up can
    // already find it in the store.
    ++pushVersion;
    changed.notify_all();
    res.set_content(plat::DumpJson(json{{"message_id", id}}), "application/json");
  }

  void PushStream(const httplib::Request& req, httplib::Response& res) {
    const std::string token = req.matches[1];
    {
      std::lock_guard lock(mutex);
      if (!store.HasDevice(token)) return Error(res, 404, "unknown device");
    }
    struct State {
      bool started = false;
      std::uint64_t seen = ~std::uint64_t{0};
      std::chrono::steady_clock::time_point lastWrite;
    };
    auto state = std::make_shared<State>();
    res.set_header("Cache-Control", "no-cache");
    res.set_chunked_content_provider("text/event-stream", [this, token, state](std::size_t, httplib::DataSink& sink) {
      std::unique_lock lock(mutex);
      // The first call does not wait, so messages stored before the device connected go out at
      // once.
      if (state->started)
        changed.wait_for(lock, std::chrono::seconds(1), [&] { return stopping.load() || pushVersion != state->seen; });
      if (stopping) {
        lock.unlock();
        sink.done();
        return true;
      }
      std::vector<std::pair<std::int64_t, std::string>> pending;
      // The version counts messages to any topic, so a woken stream may find nothing pending for
      // its own device.
      if (!state->started || pushVersion != state->seen) {
        state->seen = pushVersion;
        pending = store.Pending(token);
      }
      const bool first = !state->started;
      state->started = true;
      // The pending messages are now copies, so the network writes below run without the lock.
      lock.unlock();
      if (first) {
        // The stream is open: tell the client at once, before any message waits.
        const std::string hello = SseEvent("keep-alive", nullptr);
        if (!sink.write(hello.data(), hello.size())) return false;
        state->lastWrite = std::chrono::steady_clock::now();
      }
      for (const auto& [seq, text] : pending) {
        const std::string event = "event: message\ndata: " + text + "\n\n";
        if (!sink.write(event.data(), event.size())) return false;
        state->lastWrite = std::chrono::steady_clock::now();
        std::lock_guard again(mutex);
        // Marked after the write has succeeded. If a write fails, the return above leaves that
        // message and the later ones unmarked. The lock is taken anew per message, so other
        // requests can run in between.
        store.Delivered(seq, nullptr);
      }
      // Messages also move lastWrite forward, so a ping goes out only after a silence of
      // keepAliveSeconds.
      if (std::chrono::steady_clock::now() - state->lastWrite >= std::chrono::seconds(options.keepAliveSeconds)) {
        const std::string ping = SseEvent("keep-alive", nullptr);
        state->lastWrite = std::chrono::steady_clock::now();
        return sink.write(ping.data(), ping.size());
      }
      return true;
    });
  }
};

BackendServer::BackendServer(ServerOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
}

BackendServer::~BackendServer() { Stop(); }

int BackendServer::Port() const { return impl_->port; }

// Gets everything ready short of accepting requests. The tree is loaded before the port is bound,
// so bad data stops the start early.
bool BackendServer::Prepare(std::string* error) {
  if (!impl_->store.Open(impl_->options.dataDir, error)) return false;
  std::string treeError;
  if (!impl_->tree.Load(impl_->store.LoadedTree(), &treeError)) {
    if (error) *error = "the stored tree is refused: " + treeError;
    return false;
  }
  impl_->Routes();
  const auto& o = impl_->options;
  // Port 0 lets the system choose a free port, which Port then reports. bind_to_port answers with
  // a bool, so its failure is turned into -1, as bind_to_any_port reports it.
  impl_->port = o.port == 0 ? impl_->http.bind_to_any_port(o.host) : (impl_->http.bind_to_port(o.host, o.port) ? o.port : -1);
  if (impl_->port <= 0) {
    if (error) *error = "cannot listen on " + o.host + ":" + std::to_string(o.port);
    return false;
  }
  return true;
}

bool BackendServer::Run(std::string* error) {
  if (!Prepare(error)) return false;
  // Blocks the calling thread until the server is stopped; Start does the same work on a thread of
  // its own.
  impl_->http.listen_after_bind();
  return true;
}

bool BackendServer::Start(std::string* error) {
  if (!Prepare(error)) return false;
  // The port is bound before the thread starts, so a failure to bind reaches the caller and Port
  // is final when Start returns.
  impl_->thread = std::thread([this] { impl_->http.listen_after_bind(); });
  return true;
}

void BackendServer::Stop() {
  if (!impl_) return;
  {
    std::lock_guard lock(impl_->mutex);
    // Set under the mutex, so a stream that has just tested its condition and is about to sleep
    // cannot miss the notification.
    impl_->stopping = true;
  }
  // The streams must wake and finish, because the listening thread waits for its pool before it
  // ends and can be joined.
  impl_->changed.notify_all();
  impl_->http.stop();
  // After Run, or at a second Stop such as the destructor's, there is no thread left to join.
  if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace glomp_server
