/*
 * Talks to a backend server over HTTP with libcurl, from one worker thread that owns the
 * transfers. Asynchronous calls hand a task to the worker through Post; the task queues a Rest
 * request or adds a Stream to a list. Rest requests run one at a time, while streams stay open
 * beside them and are connected again when lost. Completions and stream events are handled on the
 * worker; the user, the auth token and the push token are shared with other threads under a mutex.
 * Account and push token are kept in a folder and loaded before the worker starts.
 */
#include "platform/services/RemoteBackend.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/services/BackendSupport.h"
#include "platform/services/BackendTree.h"

namespace plat {

using nlohmann::json;
using backend_detail::SubscriberList;
using Steady = std::chrono::steady_clock;

namespace {

constexpr const char* kNotSignedIn = "permission denied: not signed in";
// Pause before a lost stream is connected again, so that a server that is down is not asked in a
// tight loop.
constexpr auto kReconnectDelay = std::chrono::milliseconds(1000);
constexpr auto kRegisterRetry = std::chrono::seconds(5);

// Percent-encodes one path segment or query value. An empty text passes length 0, which makes
// libcurl measure the string itself and give back an empty one. The result belongs to libcurl,
// hence curl_free; if it could not be made, the outcome is an empty string.
std::string Escape(const std::string& text) {
  char* e = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  std::string out = e ? e : "";
  curl_free(e);
  return out;
}

// The reason a server gave, without anything of the request (which carries the token).
std::string Refusal(long status, const std::string& body) {
  // A 403 whose JSON body has error "no access" gives "backend server: no access (403)"; a 500
  // without a readable error text gives "backend server: refused (500)".
  std::string reason;
  if (auto parsed = ParseJson(body)) reason = JsonGetString(*parsed, "error").value_or("");
  if (reason.empty()) reason = status == 0 ? "no answer" : "refused";
  return "backend server: " + reason + " (" + std::to_string(status) + ")";
}

// One request with its answer. While a transfer runs, libcurl holds pointers to the object itself,
// its body, header list and error buffer, so it must neither move nor be freed before FinishRest
// has removed the handle.
struct Rest {
  std::string method, url, body;
  std::vector<std::string> headers;
  // Runs once. A non-empty error means there was no usable HTTP exchange; otherwise the status has
  // to be checked, since a refusal such as 403 also arrives with an empty error.
  std::function<void(long status, const std::string& body, const std::string& etag, const std::string& error)> done;
  // Worker only.
  CURL* easy = nullptr;
  curl_slist* list = nullptr;
  std::string response, etag, location;
  char error[CURL_ERROR_SIZE] = {};
};

// One long-lived event stream. It outlasts its connections: easy is null between two of them, and
// connectAt says when the next may start. Setting cancelled, from whichever thread, makes the
// worker close it and take it off the list.
struct Stream {
  std::function<std::string()> url;  // built at each connection (tokens may change)
  std::function<void(const std::string& event, const std::string& data)> onEvent;
  std::function<void(const std::string& error)> onEnd;  // refused for good
  std::atomic<bool> cancelled{false};
  // Worker only.
  CURL* easy = nullptr;
  Steady::time_point connectAt = Steady::now();
  // Parser state carried from one chunk to the next: the unfinished line, then the event name and
  // data gathered so far for the event under way.
  std::string line, event, data, refusedBody;
  long status = 0;
};

// Returning less than the number of bytes offered would make libcurl abort the transfer.
size_t WriteRest(char* p, size_t size, size_t n, void* user) {
  static_cast<Rest*>(user)->response.append(p, size * n);
  return size * n;
}

// libcurl calls this once per header line. "ETag: abc" is stored as etag "abc"; the status line
// has no colon and is passed over. If a header comes twice, the last one counts.
size_t HeaderRest(char* p, size_t size, size_t n, void* user) {
  std::string line(p, size * n);
  auto* r = static_cast<Rest*>(user);
  const auto colon = line.find(':');
  if (colon != std::string::npos) {
    std::string name = line.substr(0, colon);
    // Header names are case-insensitive, so they are compared in lower case. The cast to unsigned
    // char is needed because tolower is undefined for negative values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Splitting at the first colon keeps the later ones, which a Location value with a scheme
    // contains.
    std::string v = line.substr(colon + 1);
    while (!v.empty() && (v.front() == ' ')) v.erase(v.begin());
    while (!v.empty() && (v.back() == '\r' || v.back() == '\n' || v.back() == ' ')) v.pop_back();
    if (name == "etag") r->etag = v;
    else if (name == "location") r->location = v;
  }
  return size * n;
}

// Reads server-sent events. Chunks may end anywhere, even inside a line, so the text is gathered
// byte by byte and acted on at each newline; an empty line ends an event and hands it to onEvent.
size_t WriteStream(char* p, size_t size, size_t n, void* user) {
  auto* s = static_cast<Stream*>(user);
  // Accepting 0 bytes makes libcurl end the transfer; FinishStream then sees the flag and does not
  // reconnect.
  if (s->cancelled) return 0;
  // The status is known by the time body bytes arrive. It is kept in the stream so that each later
  // chunk can tell events from the text of a refusal.
  if (s->status == 0) curl_easy_getinfo(s->easy, CURLINFO_RESPONSE_CODE, &s->status);
  const std::string_view bytes(p, size * n);
  if (s->status != 200) {
    // A refusal's body is not an event stream; it is kept for onEnd's error text. The limit is
    // tested before appending, so the text can pass 4096 bytes by at most part of one chunk.
    if (s->refusedBody.size() < 4096) s->refusedBody.append(bytes);
    return size * n;
  }
  for (const char c : bytes) {
    if (c != '\n') {
      // Bounds the memory that one endless line could take.
      if (s->line.size() < 4 * 1024 * 1024) s->line += c;
      continue;
    }
    if (!s->line.empty() && s->line.back() == '\r') s->line.pop_back();
    if (s->line.empty()) {
      // Blank lines with nothing gathered before them raise no event. Data without an event name
      // is reported as "message", the default name of the event stream format.
      if (!s->event.empty() || !s->data.empty()) s->onEvent(s->event.empty() ? "message" : s->event, s->data);
      s->event.clear();
      s->data.clear();
    } else if (s->line.rfind("event:", 0) == 0) {
      // One space after the colon is optional and not part of the value: "event: put" is cut at 7
      // and "event:put" at 6, both giving "put".
      s->event = s->line.substr(s->line.size() > 6 && s->line[6] == ' ' ? 7 : 6);
    } else if (s->line.rfind("data:", 0) == 0) {
      // Several data lines in one event form one text, joined by newlines.
      if (!s->data.empty()) s->data += '\n';
      s->data += s->line.substr(s->line.size() > 5 && s->line[5] == ' ' ? 6 : 5);
    }
    s->line.clear();
  }
  return size * n;
}

}  // namespace

struct RemoteBackend::Impl {
  std::string base, folder;
  mutable std::mutex mutex;  // user, token, pushToken
  std::optional<BackendUser> user;
  std::string authToken;
  std::string pushToken;

  SubscriberList<> authChanged;
  SubscriberList<const std::string&> tokenHandlers;
  SubscriberList<const PushMessage&> messageHandlers;

  // Posted from any thread, run by the worker.
  std::mutex taskMutex;
  // Run in the order posted, which keeps the order of requests made from one thread.
  std::deque<std::function<void()>> tasks;
  // Guarded by taskMutex like the tasks, so the worker's exit test sees both in one consistent
  // state.
  bool stopping = false;
  // Set together with stopping, but atomic so that Register can read it without taking taskMutex.
  std::atomic<bool> closing{false};

  // Worker only.
  CURLM* multi = nullptr;
  std::deque<std::shared_ptr<Rest>> queue;
  // The request in flight, null when there is none. Holding it here keeps the buffers alive that
  // libcurl points into.
  std::shared_ptr<Rest> active;
  std::list<std::shared_ptr<Stream>> streams;
  // Callers of SignInAnonymouslyAsync who wait for the sign-up under way; its completion answers
  // them together.
  std::vector<std::function<void(const SignInResult&)>> signInWaiting;
  bool signingUp = false;
  bool registering = false;
  // Earliest time of the next registration attempt; the initial value allows one at once.
  Steady::time_point registerAt = Steady::now();
  // The same object as in streams. Non-null while a push stream exists, even between two
  // connections, which keeps StartPushStream from adding a second.
  std::shared_ptr<Stream> pushStream;
  std::thread worker;

  std::string Auth() const {
    std::lock_guard lock(mutex);
    return authToken;
  }
  bool SignedIn() const {
    std::lock_guard lock(mutex);
    return user.has_value();
  }
  std::string PushToken() const {
    std::lock_guard lock(mutex);
    return pushToken;
  }

  void Post(std::function<void()> task) {
    {
      std::lock_guard lock(taskMutex);
      tasks.push_back(std::move(task));
    }
    // A wakeup sent while the worker is not polling makes its next poll return at once, so a task
    // posted just after the worker took its batch does not wait out the poll time. After the
    // destructor's cleanup multi is null and the task is merely queued.
    if (multi) curl_multi_wakeup(multi);
  }

  std::optional<std::string> TreeUrl(const std::string& path, std::string* error) const {
    // On an invalid path, the error text comes from SplitPath and no URL is made.
    auto keys = BackendTree::SplitPath(path, error);
    if (!keys) return std::nullopt;
    std::string url = base;
    for (const auto& k : *keys) {
      url += '/';  // appended apart: GCC 12 -O2 warns falsely on "/" + string
      // Keys are escaped one by one, so the slashes between them stay separators. The keys "users"
      // and "7" give the base followed by "/users/7.json?auth=" and the token; the root gives
      // "/.json?auth=" and the token.
      url += Escape(k);
    }
    if (keys->empty()) url += "/";
    return url + ".json?auth=" + Escape(Auth());
  }

  // Runs in the constructor before the worker exists, which is why user and tokens are set without
  // the lock.
  void Load() {
    auto read = [&](const char* name) -> std::optional<json> {
      const std::string path = folder + "/" + name;
      if (!FileExists(path)) return std::nullopt;
      auto text = ReadWholeFile(path);
      auto parsed = text ? ParseJson(*text) : std::nullopt;
      if (parsed && parsed->is_object()) return json(*parsed);
      // Renaming keeps the damaged content and frees the name, so the next sign-up or registration
      // can write a new file. A file that cannot be read, is not JSON or is not an object is
      // handled the same way.
      const std::string aside = path + ".damaged-" + std::to_string(GetClock().UtcNow());
      RenameFile(path, aside);
      LogWarning(std::string("backend: the stored ") + name + " could not be read; moved aside to " + aside);
      return std::nullopt;
    };
    // Mode 0700 keeps other users of the system out of the folder, which holds the account's
    // token.
    if (auto r = CreateDirectories(folder, 0700); !r) LogWarning("backend: " + r.error);
    if (auto account = read("account.json")) {
      auto uid = JsonGetString(*account, "uid");
      auto token = JsonGetString(*account, "token");
      // Both parts must be usable: a uid without a token, or the reverse, leaves the client signed
      // out.
      if (uid && token && BackendTree::ValidKey(*uid) && !token->empty()) {
        user = BackendUser{*uid};
        authToken = *token;
      }
    }
    if (auto push = read("push.json")) pushToken = JsonGetString(*push, "token").value_or("");
  }

  // ---- requests ----
  void Enqueue(std::shared_ptr<Rest> r, bool next = false) {
    // With next set, the request goes ahead of those waiting but does not disturb the one in
    // flight.
    if (next)
      queue.push_front(std::move(r));
    else
      queue.push_back(std::move(r));
  }

  void StartNext() {
    // Called on every turn of the worker. Having one request in flight at a time makes the server
    // receive writes in queue order.
    if (active || queue.empty()) return;
    active = queue.front();
    queue.pop_front();
    Rest& r = *active;
    r.easy = curl_easy_init();
    curl_easy_setopt(r.easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(r.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which does not suit a program with
    // several threads.
    curl_easy_setopt(r.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(r.easy, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    // Limits the whole transfer, and with it how long the destructor can wait for the request
    // under way.
    curl_easy_setopt(r.easy, CURLOPT_TIMEOUT_MS, 15000L);
    curl_easy_setopt(r.easy, CURLOPT_ERRORBUFFER, r.error);
    curl_easy_setopt(r.easy, CURLOPT_WRITEFUNCTION, WriteRest);
    curl_easy_setopt(r.easy, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(r.easy, CURLOPT_HEADERFUNCTION, HeaderRest);
    curl_easy_setopt(r.easy, CURLOPT_HEADERDATA, &r);
    // An empty Expect header stops libcurl from sending "Expect: 100-continue" with larger bodies
    // and waiting for the server's reply to it.
    r.headers.push_back("Expect:");
    r.headers.push_back("Content-Type: application/json");
    for (const auto& h : r.headers) r.list = curl_slist_append(r.list, h.c_str());
    curl_easy_setopt(r.easy, CURLOPT_HTTPHEADER, r.list);
    if (r.method != "GET") {
      curl_easy_setopt(r.easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
      curl_easy_setopt(r.easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.body.size()));
      // libcurl does not copy the body here; it reads r.body during the transfer. The explicit
      // size above means it does not search for a terminating zero.
      curl_easy_setopt(r.easy, CURLOPT_POSTFIELDS, r.body.c_str());
    }
    curl_multi_add_handle(multi, r.easy);
  }

  void FinishRest(CURLcode code) {
    // The request leaves active before its completion runs, so the slot is free for whatever the
    // completion queues. The local pointer keeps the request alive until done has returned.
    auto r = std::move(active);
    active.reset();
    long status = 0;
    // The status has to be read before the handle is cleaned up. It stays 0 if no response
    // arrived.
    curl_easy_getinfo(r->easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, r->easy);
    curl_easy_cleanup(r->easy);
    curl_slist_free_all(r->list);
    r->easy = nullptr;
    std::string error;
    // The error buffer is part of the request, not of the handle, so its text is still there after
    // the cleanup. libcurl may leave it empty, and then the general text for the code is used.
    if (code != CURLE_OK) error = std::string("backend server unreachable: ") + (r->error[0] ? r->error : curl_easy_strerror(code));
    if (r->done) r->done(status, r->response, r->etag, error);
  }

  // A request of the tree; done gets the parsed answer or an error text.
  void Tree(const std::string& method, const std::string& path, const std::string& body,
            std::vector<std::string> headers,
            std::function<void(const std::string& error, long status, const json& value, const std::string& etag)> done,
            bool next = false) {
    // A missing sign-in or a bad path is answered right here, without a request.
    if (!SignedIn()) return done(kNotSignedIn, 0, nullptr, "");
    std::string error;
    auto url = TreeUrl(path, &error);
    if (!url) return done(error, 0, nullptr, "");
    auto r = std::make_shared<Rest>();
    r->method = method;
    r->url = *url;
    r->body = body;
    r->headers = std::move(headers);
    r->done = [done](long status, const std::string& text, const std::string& etag, const std::string& err) {
      if (!err.empty()) return done(err, status, nullptr, etag);
      // A 412 is let through without an error because it is an expected outcome of a conditional
      // removal; CompareAndRemoveAsync tells it from success by the status.
      if (status != 200 && status != 412) return done(Refusal(status, text), status, nullptr, etag);
      auto parsed = ParseJson(text);
      if (!parsed) return done("backend server: an answer that is not JSON", status, nullptr, etag);
      done("", status, json(*parsed), etag);
    };
    Enqueue(std::move(r), next);
  }

  // ---- streams ----
  void Connect(Stream& s) {
    s.easy = curl_easy_init();
    // Whatever the lost connection left half read is thrown away, or its last line would run into
    // the first of the new one.
    s.status = 0;
    s.line.clear();
    s.event.clear();
    s.data.clear();
    s.refusedBody.clear();
    const std::string url = s.url();
    curl_easy_setopt(s.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(s.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(s.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(s.easy, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    // The server sends a keep-alive every few seconds; a silent connection is a dead one.
    curl_easy_setopt(s.easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Less than one byte per second for 30 seconds ends the transfer, and FinishStream then plans
    // a new connection. No limit on the total time is set, as it would cut off healthy streams
    // too.
    curl_easy_setopt(s.easy, CURLOPT_LOW_SPEED_TIME, 30L);
    curl_easy_setopt(s.easy, CURLOPT_WRITEFUNCTION, WriteStream);
    curl_easy_setopt(s.easy, CURLOPT_WRITEDATA, &s);
    // libcurl does not copy header lists, so this one is shared by the streams and kept for the
    // life of the process.
    static curl_slist* accept = curl_slist_append(nullptr, "Accept: text/event-stream");
    curl_easy_setopt(s.easy, CURLOPT_HTTPHEADER, accept);
    curl_multi_add_handle(multi, s.easy);
  }

  // Does nothing for a stream between connections, so it can be called in either state.
  void Drop(Stream& s) {
    if (!s.easy) return;
    curl_multi_remove_handle(multi, s.easy);
    curl_easy_cleanup(s.easy);
    s.easy = nullptr;
  }

  void FinishStream(Stream& s) {
    long status = s.status;
    // The write callback sets the status only when a body arrives, so a response without one has
    // to be asked for. This must come before Drop, which frees the handle.
    if (status == 0) curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &status);
    Drop(s);
    if (s.cancelled) return;
    // These answers would be the same at the next attempt, so the stream ends and its owner is
    // told. Other endings, such as a 500, a broken connection or a 200 that simply closed, lead to
    // a new attempt.
    if (status == 401 || status == 403 || status == 404 || status == 400) {
      s.cancelled = true;
      if (s.onEnd) s.onEnd(Refusal(status, s.refusedBody));
      return;
    }
    s.connectAt = Steady::now() + kReconnectDelay;  // the server went away: try again
  }

  // ---- push ----
  void Register() {
    // Called on every turn of the worker, so these tests make it one registration at a time, none
    // once a token is held, and none before the retry time or during shutdown.
    if (closing || registering || !PushToken().empty() || Steady::now() < registerAt) return;
    // Without a subscriber for tokens or messages, the server is not asked for a push token.
    if (tokenHandlers.Empty() && messageHandlers.Empty()) return;
    registering = true;
    auto r = std::make_shared<Rest>();
    r->method = "POST";
    r->url = base + "/v1/push/register";
    r->body = "{}";
    r->done = [this](long status, const std::string& text, const std::string&, const std::string& err) {
      registering = false;
      auto parsed = err.empty() && status == 200 ? ParseJson(text) : std::nullopt;
      const std::string token = parsed ? JsonGetString(*parsed, "token").value_or("") : "";
      if (token.empty() || !BackendTree::ValidKey(token)) {
        // The worker's poll lasts at most one second, so the retry follows soon after this time
        // without a timer of its own.
        registerAt = Steady::now() + kRegisterRetry;
        return;
      }
      {
        std::lock_guard lock(mutex);
        pushToken = token;
      }
      // A failed write is only logged: the token works for this run, and without a stored one the
      // next run registers again.
      if (auto w = WriteFileAtomic(folder + "/push.json", DumpJson(json{{"token", token}})); !w)
        LogWarning("backend: the push token could not be kept: " + w.error);
      tokenHandlers.Raise(token);
      // Message handlers added before there was a token could not start the stream; it is started
      // for them here.
      StartPushStream();
    };
    Enqueue(std::move(r));
  }

  void StartPushStream() {
    // Called both when a message handler is added and when the token arrives; whichever comes
    // second finds all the conditions met.
    if (pushStream || messageHandlers.Empty() || PushToken().empty()) return;
    pushStream = std::make_shared<Stream>();
    pushStream->url = [this] { return base + "/v1/push/" + Escape(PushToken()) + "/stream"; };
    pushStream->onEvent = [this](const std::string& event, const std::string& data) {
      if (event != "message") return;
      auto parsed = ParseJson(data);
      if (!parsed || !parsed->is_object()) return;
      PushMessage m;
      // Missing text fields become empty strings, so a message is delivered even when it is
      // incomplete.
      m.from = JsonGetString(*parsed, "from").value_or("");
      m.messageId = JsonGetString(*parsed, "message_id").value_or("");
      m.collapseKey = JsonGetString(*parsed, "collapse_key").value_or("");
      if (auto it = parsed->find("data"); it != parsed->end() && it->is_object())
        for (auto d = it->begin(); d != it->end(); ++d)
          m.data[d.key()] = d->is_string() ? d->get<std::string>() : DumpJson(json(*d));
      messageHandlers.Raise(m);
    };
    pushStream->onEnd = [this](const std::string& error) {
      LogWarning("backend: push messages stopped: " + error);
      // The worker's list still holds the stream, so it survives this call although the callback
      // belongs to it. Clearing the pointer lets a later subscription start a new stream.
      pushStream.reset();
    };
    streams.push_back(pushStream);
  }

  void Topic(const std::string& topic, bool subscribe, BackendDone done) {
    if (!BackendTopicNameValid(topic)) {
      if (done) done("invalid topic name");
      return;
    }
    // Topics belong to a push token. A call made before registration has finished fails at once
    // and is not kept for later.
    const std::string token = PushToken();
    if (token.empty()) {
      if (done) done("no push token yet");
      return;
    }
    auto r = std::make_shared<Rest>();
    r->method = subscribe ? "POST" : "DELETE";
    r->url = base + "/v1/push/" + Escape(token) + "/topics/" + Escape(topic);
    r->body = "{}";
    r->done = [done](long status, const std::string& text, const std::string&, const std::string& err) {
      if (!done) return;
      if (!err.empty()) return done(err);
      done(status == 200 ? "" : Refusal(status, text));
    };
    Enqueue(std::move(r));
  }

  // ---- the worker ----
  void Run() {
    // Each turn runs the posted tasks, starts what is due, lets libcurl work, handles finished
    // transfers and then sleeps until there is something to do.
    for (;;) {
      std::deque<std::function<void()>> now;
      {
        std::lock_guard lock(taskMutex);
        // Taking the whole batch under the lock lets the tasks run without it, so a task may
        // itself call Post.
        now.swap(tasks);
        // The queue is tested as well as the active request because a completion can add a
        // follow-up, as the read in CompareAndRemoveAsync does with its removal.
        if (stopping && now.empty() && !active && queue.empty()) break;
      }
      for (auto& t : now) t();
      Register();
      StartNext();
      auto wait = std::chrono::milliseconds(1000);
      for (auto it = streams.begin(); it != streams.end();) {
        Stream& s = **it;
        // Tested before connecting, so a stream cancelled before its first connection never opens
        // one.
        if (s.cancelled) {
          Drop(s);
          it = streams.erase(it);
          continue;
        }
        if (!s.easy) {
          if (Steady::now() >= s.connectAt) {
            Connect(s);
          } else {
            // Sleeps no longer than the nearest reconnection. The cast rounds down, so one
            // millisecond is added: 400.7 ms left gives a wait of 401 ms, not a wake-up just
            // before the time.
            wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(s.connectAt - Steady::now()) +
                                      std::chrono::milliseconds(1));
          }
        }
        ++it;
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        if (active && msg->easy_handle == active->easy) {
          // The result is passed by value because msg is no longer valid once FinishRest has
          // removed the handle.
          FinishRest(msg->data.result);
          continue;
        }
        for (auto& s : streams)
          if (s->easy == msg->easy_handle) {
            FinishStream(*s);
            // Leaving the loop is required, since FinishStream has removed the handle and msg may
            // not be read again.
            break;
          }
      }
      // A request has just finished and another waits: go round at once to start it, rather than
      // sleep first.
      if (!active && !queue.empty()) continue;
      curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
    }
    // The worker can leave the loop before the destructor's cancelling task runs, so handles still
    // open are released here, ahead of curl_multi_cleanup.
    for (auto& s : streams) Drop(*s);
    streams.clear();
  }
};

// Trailing slashes are taken off the address because each request path is appended with its own
// leading slash.
RemoteBackend::RemoteBackend(std::string baseUrl, std::string folder) : impl_(std::make_shared<Impl>()) {
  while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
  impl_->base = std::move(baseUrl);
  impl_->folder = std::move(folder);
  impl_->Load();
  static std::once_flag curlReady;
  // libcurl's global set-up must happen before other use of it, and once per process however many
  // backends are made.
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  impl_->multi = curl_multi_init();
  // Tasks and the worker use a plain pointer: the destructor joins the worker before it gives up
  // its Impl, and a shared pointer in Impl's own task queue would keep Impl alive.
  Impl* impl = impl_.get();
  impl_->worker = std::thread([impl] { impl->Run(); });
}

// Must not run on the worker, for instance inside a completion callback, because a thread cannot
// join itself.
RemoteBackend::~RemoteBackend() {
  {
    std::lock_guard lock(impl_->taskMutex);
    impl_->stopping = true;
    impl_->closing = true;
    // Requests not yet sent are dropped; the one under way finishes (bounded by its timeout).
  }
  // Tasks posted earlier run first, so the requests they queue are also answered with the closing
  // error here. Callers thus hear of a dropped request instead of waiting for good.
  impl_->Post([impl = impl_.get()] {
    for (auto& r : impl->queue)
      if (r->done) r->done(0, "", "", "backend client closed");
    impl->queue.clear();
    for (auto& s : impl->streams) s->cancelled = true;
  });
  if (impl_->worker.joinable()) impl_->worker.join();
  curl_multi_cleanup(impl_->multi);
  impl_->multi = nullptr;
}

void RemoteBackend::CheckAndFixDependenciesAsync(std::function<void(BackendDependencyStatus)> done) {
  // There is nothing to check here; the answer goes through the worker so that it arrives
  // asynchronously like the others.
  impl_->Post([done = std::move(done)] {
    if (done) done(BackendDependencyStatus::Available);
  });
}

std::optional<BackendUser> RemoteBackend::CurrentUser() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->user;
}

Connection RemoteBackend::SubscribeAuthStateChanged(std::function<void()> handler) {
  std::uint64_t id = 0;
  Connection c = impl_->authChanged.Add(std::move(handler), &id);
  Impl* impl = impl_.get();
  // Only the new handler is told the current state. It is added before this is posted, so no
  // change is missed, but a sign-in ending in between can call it twice; the handler should read
  // CurrentUser rather than count calls.
  impl->Post([impl, id] { impl->authChanged.RaiseOne(id); });
  return c;
}

void RemoteBackend::SignInAnonymouslyAsync(std::function<void(const SignInResult&)> done) {
  Impl* impl = impl_.get();
  impl->Post([impl, done = std::move(done)] {
    {
      std::lock_guard lock(impl->mutex);
      if (impl->user) {
        SignInResult ok{SignInOutcome::Succeeded, *impl->user, ""};
        if (done) done(ok);
        return;
      }
    }
    impl->signInWaiting.push_back(done);
    if (impl->signingUp) return;  // one sign-up answers every waiting caller
    impl->signingUp = true;
    auto r = std::make_shared<Rest>();
    r->method = "POST";
    r->url = impl->base + "/v1/accounts:signUp";
    r->body = "{\"returnSecureToken\":true}";
    r->done = [impl](long status, const std::string& text, const std::string&, const std::string& err) {
      // Cleared whatever the outcome, so that a call after a failure starts a new sign-up.
      impl->signingUp = false;
      SignInResult result;
      auto parsed = err.empty() && status == 200 ? ParseJson(text) : std::nullopt;
      const std::string uid = parsed ? JsonGetString(*parsed, "localId").value_or("") : "";
      const std::string token = parsed ? JsonGetString(*parsed, "idToken").value_or("") : "";
      if (!err.empty()) {
        result.error = err;
      } else if (!BackendTree::ValidKey(uid) || token.empty()) {
        result.error = status == 200 ? "backend server: a sign-up answer without an account" : Refusal(status, text);
      } else if (auto w = WriteFileAtomic(impl->folder + "/account.json", DumpJson(json{{"uid", uid}, {"token", token}}));
                 !w) {
        result.error = "the account could not be stored: " + w.error;
      } else {
        {
          std::lock_guard lock(impl->mutex);
          impl->user = BackendUser{uid};
          impl->authToken = token;
        }
        // Raised once user and token are set, so a handler that asks for CurrentUser gets the new
        // account.
        impl->authChanged.Raise();
        result.outcome = SignInOutcome::Succeeded;
        result.user = BackendUser{uid};
      }
      auto waiting = std::move(impl->signInWaiting);
      // A moved-from vector has no guaranteed content; clearing it makes sure that no caller is
      // answered twice.
      impl->signInWaiting.clear();
      for (auto& w : waiting)
        if (w) w(result);
    };
    impl->Enqueue(std::move(r));
  });
}

void RemoteBackend::GetValueAsync(const std::string& path, std::function<void(const BackendSnapshot&)> done) {
  Impl* impl = impl_.get();
  impl->Post([impl, path, done = std::move(done)] {
    impl->Tree("GET", path, "", {}, [done](const std::string& error, long, const json& value, const std::string&) {
      if (done) done(BackendSnapshot{error, error.empty() ? value : json()});
    });
  });
}

void RemoteBackend::SetValueAsync(const std::string& path, const nlohmann::json& value, BackendDone done) {
  Impl* impl = impl_.get();
  // The value is turned into text on the caller's thread, so the caller may change or free it as
  // soon as this returns.
  impl->Post([impl, path, body = DumpJson(value), done = std::move(done)] {
    impl->Tree("PUT", path, body, {}, [done](const std::string& error, long, const json&, const std::string&) {
      if (done) done(error);
    });
  });
}

void RemoteBackend::UpdateChildrenAsync(const std::string& path, const nlohmann::json& children, BackendDone done) {
  Impl* impl = impl_.get();
  impl->Post([impl, path, body = DumpJson(children), done = std::move(done)] {
    impl->Tree("PATCH", path, body, {}, [done](const std::string& error, long, const json&, const std::string&) {
      if (done) done(error);
    });
  });
}

void RemoteBackend::RemoveValueAsync(const std::string& path, BackendDone done) {
  Impl* impl = impl_.get();
  impl->Post([impl, path, done = std::move(done)] {
    impl->Tree("DELETE", path, "", {}, [done](const std::string& error, long, const json&, const std::string&) {
      if (done) done(error);
    });
  });
}

void RemoteBackend::CompareAndRemoveAsync(const std::string& path, const nlohmann::json& expected,
                                          std::function<void(const std::string&, bool)> done) {
  Impl* impl = impl_.get();
  impl->Post([impl, path, expected, done = std::move(done)] {
    std::string error;
    // The expected value is brought into the tree's canonical form first, since it is compared
    // directly with the value the server returns.
    auto wanted = BackendTree::Canonical(expected, &error);
    if (!wanted) {
      if (done) done(error, false);
      return;
    }
    // The read gives the value with its ETag; the removal is refused (412) if the node
    // changed in between, so a newer value is never taken away.
    impl->Tree("GET", path, "", {"X-Firebase-ETag: true"},
               [impl, path, wanted = *wanted, done](const std::string& err, long, const json& value,
                                                     const std::string& etag) {
                 // A node that is absent or holds another value is no error: done gets an empty
                 // text and false. An error text is given when the read failed, or when the value
                 // matched but came without the ETag that the removal depends on.
                 if (!err.empty() || value.is_null() || value != wanted || etag.empty()) {
                   if (done) done(err.empty() && etag.empty() && !value.is_null() && value == wanted
                                      ? "backend server: no ETag in the answer"
                                      : err,
                                  false);
                   return;
                 }
                 // Goes to the front of the queue, so no other request of this client runs between
                 // read and removal. A 200 gives true; a 412 gives false with an empty error text.
                 impl->Tree(
                     "DELETE", path, "", {"if-match: " + etag},
                     [done](const std::string& e, long status, const json&, const std::string&) {
                       if (done) done(e, e.empty() && status == 200);
                     },
                     true);
               });
  });
}

Connection RemoteBackend::Listen(const std::string& path, std::function<void(const BackendSnapshot&)> onValue) {
  struct ListenState {
    SubscriberList<const BackendSnapshot&> handler;
    BackendTree cache;  // the value under "v", kept from the stream's events
    // Empty until the first report, so that a first value of null is still delivered.
    std::optional<json> last;
  };
  auto state = std::make_shared<ListenState>();
  Connection handlerConnection = state->handler.Add(std::move(onValue));
  auto stream = std::make_shared<Stream>();
  Impl* impl = impl_.get();
  // The returned Connection can outlive the backend, so it must not keep Impl alive or rely on it
  // being there.
  std::weak_ptr<Impl> weakImpl = impl_;
  impl->Post([impl, path, state, stream] {
    std::string error;
    // This URL only checks the path and the sign-in, so that a bad listen is answered with one
    // error snapshot and no connection; the stream builds its own at each connection.
    auto url = impl->SignedIn() ? impl->TreeUrl(path, &error) : std::nullopt;
    if (!impl->SignedIn()) error = kNotSignedIn;
    if (!url) {
      state->handler.Raise(BackendSnapshot{error, nullptr});
      return;
    }
    stream->url = [impl, path] {
      std::string ignored;
      return impl->TreeUrl(path, &ignored).value_or("");
    };
    // The stream calls its own handler: a plain pointer, or the two would keep each other.
    Stream* self = stream.get();
    stream->onEvent = [state, self](const std::string& event, const std::string& data) {
      if (event == "keep-alive") return;
      if (event == "cancel" || event == "auth_revoked") {
        // Ends the listen for good: the worker drops a cancelled stream instead of connecting it
        // again. The listener gets one last snapshot with the error.
        self->cancelled = true;
        state->handler.Raise(BackendSnapshot{"backend server: the listen was " +
                                                 std::string(event == "cancel" ? "refused" : "revoked"),
                                             nullptr});
        return;
      }
      if (event != "put" && event != "patch") return;
      auto parsed = ParseJson(data);
      if (!parsed || !parsed->is_object()) return;
      auto at = BackendTree::SplitPath(JsonGetString(*parsed, "path").value_or("/"));
      if (!at) return;
      // Event paths are relative to the listened node, which the cache keeps under "v": an event
      // for "/a/b" changes v, a, b, and one for "/" the whole value.
      std::vector<std::string> keys{"v"};
      keys.insert(keys.end(), at->begin(), at->end());
      const json value = parsed->contains("data") ? json((*parsed)["data"]) : json();
      if (event == "put")
        state->cache.Set(keys, value);
      else
        state->cache.Update(keys, value);
      json now = state->cache.Get({"v"});
      // A reconnection can bring the same value again; the listener hears only of real changes.
      // What it gets is the whole value, not the part that changed.
      if (state->last && *state->last == now) return;
      state->last = now;
      state->handler.Raise(BackendSnapshot{"", std::move(now)});
    };
    stream->onEnd = [state](const std::string& e) { state->handler.Raise(BackendSnapshot{e, nullptr}); };
    impl->streams.push_back(stream);
  });
  auto shared = std::make_shared<Connection>(std::move(handlerConnection));
  return Connection([shared, stream, weakImpl] {
    // The handler goes first, then the flag is set. The shared stream pointer keeps the flag valid
    // even if the worker has already let the stream go.
    shared->Disconnect();
    stream->cancelled = true;
    if (auto i = weakImpl.lock()) i->Post([] {});  // wakes the worker to close the stream
  });
}

Connection RemoteBackend::SubscribePushToken(std::function<void(const std::string&)> handler) {
  std::uint64_t id = 0;
  Connection c = impl_->tokenHandlers.Add(std::move(handler), &id);
  Impl* impl = impl_.get();
  impl->Post([impl, id] {
    const std::string token = impl->PushToken();
    // Without a token yet nothing is raised here; the new handler makes Register ask for one, and
    // its completion raises it to all token handlers.
    if (!token.empty()) impl->tokenHandlers.RaiseOne(id, token);
  });
  return c;
}

Connection RemoteBackend::SubscribePushMessages(std::function<void(const PushMessage&)> handler) {
  // Added before the task is posted, because StartPushStream does nothing while there are no
  // message handlers.
  Connection c = impl_->messageHandlers.Add(std::move(handler));
  Impl* impl = impl_.get();
  impl->Post([impl] { impl->StartPushStream(); });
  return c;
}

void RemoteBackend::ShortenLinkAsync(const std::string& longLink, LinkDone done) {
  Impl* impl = impl_.get();
  impl->Post([impl, longLink, done = std::move(done)] {
    if (!impl->SignedIn()) {
      if (done) done(kNotSignedIn, "");
      return;
    }
    auto r = std::make_shared<Rest>();
    r->method = "POST";
    r->url = impl->base + "/v1/shortLinks?auth=" + Escape(impl->Auth());
    r->body = DumpJson(json{{"longDynamicLink", longLink}});
    r->done = [done](long status, const std::string& text, const std::string&, const std::string& err) {
      if (!done) return;
      if (!err.empty()) return done(err, "");
      if (status != 200) return done(Refusal(status, text), "");
      auto parsed = ParseJson(text);
      const std::string link = parsed ? JsonGetString(*parsed, "shortLink").value_or("") : "";
      // An answer that is not an http or https address counts as a failure, even with status 200.
      if (link.rfind("http://", 0) != 0 && link.rfind("https://", 0) != 0)
        return done("backend server: an answer without a short link", "");
      done("", link);
    };
    impl->Enqueue(std::move(r));
  });
}

void RemoteBackend::ResolveLinkAsync(const std::string& link, LinkDone done) {
  Impl* impl = impl_.get();
  // Only this server's own short links are asked for: a link from outside never makes the
  // game contact an address the link names.
  const std::string prefix = impl->base + "/l/";
  // The code after the prefix must be 1 to 64 letters or digits: "/l/aB3" passes, while "/l/" and
  // "/l/aB3?x=1" do not.
  const bool ours = link.size() > prefix.size() && link.size() <= prefix.size() + 64 && link.rfind(prefix, 0) == 0 &&
                    link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                                           prefix.size()) == std::string::npos;
  // Other links come back unchanged and without an error, on the caller's thread and before this
  // returns.
  if (!ours) {
    if (done) done("", link);
    return;
  }
  impl->Post([impl, link, done = std::move(done)] {
    auto r = std::make_shared<Rest>();
    // A plain pointer, since the callback is stored in the request itself and a shared one would
    // keep it alive for good.
    Rest* request = r.get();  // alive while its completion runs
    r->method = "GET";
    r->url = link;
    r->done = [request, done](long status, const std::string& text, const std::string&, const std::string& err) {
      if (!done) return;
      if (!err.empty()) return done(err, "");
      // libcurl does not follow redirects unless told to, so the 302 itself arrives here and its
      // Location header is the long link. The target is not contacted.
      if (status != 302 || request->location.empty()) return done(Refusal(status, text), "");
      done("", request->location);
    };
    impl->Enqueue(std::move(r));
  });
}

void RemoteBackend::SubscribeTopicAsync(const std::string& topic, BackendDone done) {
  Impl* impl = impl_.get();
  impl->Post([impl, topic, done = std::move(done)] { impl->Topic(topic, true, done); });
}

void RemoteBackend::UnsubscribeTopicAsync(const std::string& topic, BackendDone done) {
  Impl* impl = impl_.get();
  impl->Post([impl, topic, done = std::move(done)] { impl->Topic(topic, false, done); });
}

}  // namespace plat
