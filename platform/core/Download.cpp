/*
 * Reads a web or file address on a detached worker thread and hands the outcome back through a
 * shared DownloadRequest. StartDownload checks the scheme, then the worker runs FetchWeb or
 * ReadLocalFile, and each of their paths ends in Finish. Finish stores the result, queues the
 * callbacks for the main thread and only then marks the request done. The mutex orders attaching
 * callbacks against finishing, while the atomic flag lets the main thread poll without locking.
 */
#include "platform/core/Download.h"

#include "platform/core/Files.h"
#include "platform/core/MainThreadDispatcher.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace plat {

void DownloadRequest::OnDone(std::function<void()> action) {
  if (!action) return;
  {
    // Testing done_ under the same lock as Finish means an action is either in the list before
    // Finish empties it or sees the request as done. It can be neither lost nor queued twice.
    std::lock_guard lock(mutex_);
    if (!done_.load(std::memory_order_relaxed)) {
      callbacks_.push_back(std::move(action));
      return;
    }
  }
  MainThreadDispatcher::Instance().Enqueue(std::move(action));
}

void DownloadRequest::Wait() const {
  std::unique_lock lock(mutex_);
  // The predicate covers spurious wake-ups and a request that finished before the wait began.
  // Callbacks are merely queued by then; they still need the main thread to drain its queue.
  doneSignal_.wait(lock, [this] { return done_.load(std::memory_order_relaxed); });
}

// The first outcome wins and later calls are ignored. An empty error means success, so a failure
// must always pass a text. The callbacks are queued with mutex_ held, so Enqueue must not run them
// in place: one that called OnDone would lock the mutex again.
void DownloadRequest::Finish(std::string error, std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    if (done_.load(std::memory_order_relaxed)) return;
    error_ = std::move(error);
    bytes_ = std::move(bytes);
    if (!error_.empty()) bytes_.clear();
    // Queued before the request reads as done, so whoever sees it done and then drains
    // the main-thread queue also runs the callbacks.
    for (auto& c : callbacks_) MainThreadDispatcher::Instance().Enqueue(std::move(c));
    callbacks_.clear();
    // Pairs with the acquire load in IsDone: a thread that sees true also sees the finished error_
    // and bytes_, which are not written again.
    done_.store(true, std::memory_order_release);
  }
  doneSignal_.notify_all();
}

namespace {

std::string LowerScheme(const std::string& url) {
  const auto colon = url.find("://");
  if (colon == std::string::npos) return {};
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

std::string SizeText(std::size_t bytes) { return std::to_string(bytes) + " bytes"; }

// Decodes in a single pass: "a%20b" becomes "a b", and "%2520" becomes "%20". A percent sign
// without two hex digits after it is kept as it stands.
std::string PercentDecode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// file:///abs/path or file://localhost/abs/path. Callers build these from raw paths, so the
// path is tried as written first and percent-decoded only when that file is missing.
void ReadLocalFile(const std::shared_ptr<DownloadRequest>& request, const DownloadOptions& options) {
  std::string rest = request->Url().substr(std::strlen("file://"));
  if (rest.rfind("localhost/", 0) == 0) rest.erase(0, std::strlen("localhost"));
  if (rest.empty() || rest.front() != '/') {
    request->Finish("unsupported file address (only local absolute paths): " + request->Url(), {});
    return;
  }
  std::string path = rest;
  if (!FileExists(path) && rest.find('%') != std::string::npos && FileExists(PercentDecode(rest))) {
    path = PercentDecode(rest);
  }
  struct stat st {};
  // Checking the size first avoids loading a huge file just to reject it. The size is tested again
  // after reading, since the file may have grown in between. A file of exactly maxBytes is
  // accepted.
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::uintmax_t>(st.st_size) > options.maxBytes) {
    request->Finish("file too large: " + path + " has " + SizeText(static_cast<std::size_t>(st.st_size)) +
                        ", the limit is " + SizeText(options.maxBytes),
                    {});
    return;
  }
  std::string error;
  auto data = ReadWholeFile(path, &error);
  if (!data) {
    request->Finish(error, {});
  } else if (data->size() > options.maxBytes) {
    request->Finish("file too large: " + path + " is over the limit of " + SizeText(options.maxBytes), {});
  } else {
    request->Finish({}, std::move(*data));
  }
}

struct Sink {
  std::string bytes;
  std::size_t limit = 0;
  bool overflow = false;
};

// curl calls this once per piece of the body. With a limit of 10 and 8 bytes held, a piece of 3 is
// refused whole and nothing of it is stored.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink->bytes.size() + n > sink->limit) {
    sink->overflow = true;
    return 0;  // makes curl stop with CURLE_WRITE_ERROR
  }
  sink->bytes.append(data, n);
  return n;
}

// Global initialisation has to come before the first easy handle. StartDownload calls this before
// it launches the worker, and call_once makes simultaneous callers wait for it.
void EnsureCurlReady() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void FetchWeb(const std::shared_ptr<DownloadRequest>& request, const DownloadOptions& options) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    request->Finish("cannot start a download of " + request->Url(), {});
    return;
  }
  Sink sink;
  sink.limit = options.maxBytes;
  char errbuf[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, request->Url().c_str());
  // Only the web schemes, also after a redirect.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  // Keeps curl from using signals for timeouts, which would be unsuitable on a worker thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // curl takes 0 as no time limit, so zero and negative values become 1 millisecond.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, options.timeoutMillis));
  // Turns HTTP statuses of 400 and above into errors, so an error page is not delivered as the
  // content.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  // Stops early when the server announces too large a size; OnBody enforces the limit when no size
  // is announced.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "glomp");

  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  // Tested before rc because an overflow in OnBody reaches here as a plain write error, which
  // would hide the real reason.
  if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
    request->Finish("download too large: " + request->Url() + " is over the limit of " + SizeText(options.maxBytes), {});
  } else if (rc != CURLE_OK) {
    std::string why = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    if (rc == CURLE_HTTP_RETURNED_ERROR && status > 0) why = "HTTP status " + std::to_string(status);
    request->Finish("download failed: " + request->Url() + ": " + why, {});
  } else {
    request->Finish({}, std::move(sink.bytes));
  }
}

}  // namespace

std::shared_ptr<DownloadRequest> StartDownload(const std::string& url, const DownloadOptions& options) {
  auto request = std::make_shared<DownloadRequest>(url);
  const std::string scheme = LowerScheme(url);
  const bool web = scheme == "http" || scheme == "https";
  if (!web && scheme != "file") {
    request->Finish("refused address (only http, https and file are read): " + url, {});
    return request;
  }
  if (web) EnsureCurlReady();
  try {
    // The captures are copies: the request stays alive even if the caller drops it, and the
    // options may be a temporary that is gone once this function returns.
    std::thread([request, options, web] {
      if (web) {
        FetchWeb(request, options);
      } else {
        ReadLocalFile(request, options);
      }
    }).detach();
  } catch (const std::exception& e) {
    // Finishing the request here keeps Wait from blocking forever when no worker exists to do it.
    request->Finish(std::string("cannot start a download thread: ") + e.what(), {});
  }
  return request;
}

}  // namespace plat
