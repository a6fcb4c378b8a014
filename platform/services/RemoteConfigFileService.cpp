/*
 * Loads one JSON object from a local file or a web address, or none at all, and makes its members
 * the active remote values. FetchAndActivateAsync picks the route from the source text, the two
 * static readers only fill a Result, and Finish, run through the main-thread dispatcher, parses
 * it, updates the fetch information and answers the callers. Only a web fetch uses the worker
 * thread, which shares nothing but the abort flag with the object while it runs. A non-empty
 * waiting_ is what marks a fetch as under way.
 */
#include "platform/services/RemoteConfigFileService.h"

#include <curl/curl.h>

#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"

namespace plat {

namespace {

bool IsHttp(const std::string& s) { return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0; }

bool HasScheme(const std::string& s) {
  const auto colon = s.find("://");
  if (colon == std::string::npos || colon == 0) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = s[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && (c == '+' || c == '-' || c == '.'))))
      return false;
  }
  return true;
}

struct Body {
  std::string data;
  bool tooLarge = false;
};

// Returning fewer bytes than offered makes curl give up the transfer, so the body never grows past
// kMaxBytes; exactly 1048576 bytes still pass.
size_t WriteBody(char* ptr, size_t size, size_t n, void* user) {
  auto* body = static_cast<Body*>(user);
  const size_t bytes = size * n;
  if (body->data.size() + bytes > FileRemoteConfig::kMaxBytes) {
    body->tooLarge = true;
    return 0;
  }
  body->data.append(ptr, bytes);
  return bytes;
}

// A nonzero return makes curl abandon the transfer, which is how the destructor reaches a worker
// blocked in curl_easy_perform.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

FileRemoteConfig::FileRemoteConfig(std::string source, std::string baseDir)
    : source_(std::move(source)), baseDir_(std::move(baseDir)) {
  static std::once_flag curlInit;
  if (IsHttp(source_)) std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The flag goes up before the join, so a running transfer ends early instead of holding the
// destructor until the timeout. A hand-over already queued has its own share of the flag and,
// seeing it set, never touches the destroyed object.
FileRemoteConfig::~FileRemoteConfig() {
  if (abort_) abort_->store(true);
  if (worker_.joinable()) worker_.join();
}

FileRemoteConfig::Result FileRemoteConfig::ReadFile(const std::string& path) {
  Result r;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    r.error = "cannot read " + path;
    return r;
  }
  std::ostringstream text;
  text << in.rdbuf();
  r.body = text.str();
  if (r.body.size() > kMaxBytes) {
    r.error = path + " is larger than the remote settings may be";
    r.body.clear();
    return r;
  }
  r.ok = true;
  return r;
}

FileRemoteConfig::Result FileRemoteConfig::ReadHttp(const std::string& url, const std::atomic<bool>& abort) {
  Result r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "cannot start a web request";
    return r;
  }
  Body body;
  char errbuf[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are held to the same two schemes, so a server cannot send the fetch on to a local
  // file.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  // curl calls Progress only with this switched off; otherwise the abort flag would go unnoticed.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&abort));
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t retryAfter = 0;
  curl_easy_getinfo(curl, CURLINFO_RETRY_AFTER, &retryAfter);
  curl_easy_cleanup(curl);

  // Tested before rc, because the refused write also makes curl fail and its general write error
  // would hide the real reason.
  if (body.tooLarge) {
    r.error = "the answer is larger than the remote settings may be";
  } else if (rc != CURLE_OK) {
    r.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
  } else if (status == 429) {
    r.throttled = true;
    r.retryAfterSeconds = retryAfter > 0 ? static_cast<long>(retryAfter) : kDefaultThrottleSeconds;
    r.error = "the server asks to wait before the next fetch";
  } else if (status != 200) {
    r.error = "the server answered " + std::to_string(status);
  } else {
    r.ok = true;
    r.body = std::move(body.data);
  }
  return r;
}

void FileRemoteConfig::FetchAndActivateAsync(std::function<void(bool activated)> done) {
  waiting_.push_back(std::move(done));
  if (waiting_.size() > 1) return;  // one fetch at a time; this one shares its answer

  RemoteConfigInfo info;
  info.lastFetchStatus = LastFetchStatus::Pending;
  info.fetchTime = GetClock().UtcNow();
  SetInfo(info);

  if (source_.empty()) {
    Post([this] { Finish(Result{true, false, 0, "{}", {}}); });
    return;
  }
  if (!IsHttp(source_)) {
    std::string local = source_.rfind("file://", 0) == 0 ? source_.substr(7) : source_;
    if (local.empty() || HasScheme(local)) {
      Result r;
      r.error = "remote settings are read from a file or an http(s) address only";
      Post([this, r] { Finish(r); });
      return;
    }
    const std::string path = local.front() == '/' || baseDir_.empty() ? local : baseDir_ + "/" + local;
    // The file is read here on the caller's thread; only the answer is deferred to the dispatcher.
    Post([this, r = ReadFile(path)] { Finish(r); });
    return;
  }
  // Assigning over a joinable std::thread terminates the program, so even a finished worker has to
  // be joined first.
  if (worker_.joinable()) worker_.join();  // the previous request has already answered
  abort_ = std::make_shared<std::atomic<bool>>(false);
  auto abort = abort_;
  worker_ = std::thread([this, abort, url = source_] {
    Result r = ReadHttp(url, *abort);
    if (abort->load()) return;  // the service is going away; nobody waits for the answer
    // The abort flag, not the alive token, guards this hand-over: it is shared with the
    // worker and is set before the service is destroyed.
    MainThreadDispatcher::Instance().Enqueue([this, abort, r = std::move(r)] {
      if (!abort->load()) Finish(r);
    });
  });
}

// A failed fetch or a body that is not an object leaves the earlier active values in force; only a
// parsed object replaces them.
void FileRemoteConfig::Finish(const Result& r) {
  RemoteConfigInfo info;
  // SetInfo replaces the whole record, so the start time stored when the fetch began is carried
  // over.
  info.fetchTime = Info() ? Info()->fetchTime : GetClock().UtcNow();
  bool activated = false;
  if (r.ok) {
    const auto j = nlohmann::json::parse(r.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      lastError_ = "the remote settings are not a JSON object";
      info.lastFetchStatus = LastFetchStatus::Failure;
      info.lastFetchFailureReason = FetchFailureReason::Error;
    } else {
      Activate(j);
      lastError_.clear();
      info.lastFetchStatus = LastFetchStatus::Success;
      // An empty object is a success that still reports false, although Activate has dropped the
      // former remote values.
      activated = !j.empty();
    }
  } else {
    lastError_ = r.error;
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.lastFetchFailureReason = r.throttled ? FetchFailureReason::Throttled : FetchFailureReason::Error;
    if (r.throttled) info.throttledEndTime = GetClock().UtcNow() + r.retryAfterSeconds * kTicksPerSecond;
  }
  if (!lastError_.empty()) LogWarning("remote settings: fetch failed: " + lastError_);
  SetInfo(info);
  // The list is emptied before the callbacks run, so a callback that asks for another fetch starts
  // a new one instead of joining this finished one.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& done : waiting)
    if (done) done(activated);
}

}  // namespace plat
