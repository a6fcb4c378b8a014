#pragma once
// One read of a web (http, https) or local-file (file://) address, done on a worker thread.
// The request is returned at once; the main thread polls IsDone() once per frame or
// attaches OnDone, whose callback runs on the main thread through MainThreadDispatcher.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

struct DownloadOptions {
  // Whole request, connection included.
  long timeoutMillis = 30'000;
  // Larger answers fail with an error rather than filling memory.
  std::size_t maxBytes = 20u * 1024u * 1024u;
};

class DownloadRequest {
 public:
  explicit DownloadRequest(std::string url) : url_(std::move(url)) {}
  DownloadRequest(const DownloadRequest&) = delete;
  DownloadRequest& operator=(const DownloadRequest&) = delete;

  const std::string& Url() const { return url_; }
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  // Empty on success. Read only once IsDone() is true.
  const std::string& Error() const { return error_; }
  bool Succeeded() const { return IsDone() && error_.empty(); }
  // The received bytes, unchanged. Read only once IsDone() is true.
  const std::string& Bytes() const { return bytes_; }

  // Runs action on the main thread (the next MainThreadDispatcher::RunPending) once the
  // request is done; attached after completion, it is queued at once.
  void OnDone(std::function<void()> action);

  // Blocks the calling thread until done. For tools and tests; the game polls instead.
  void Wait() const;

  // Used by the worker: stores the outcome, marks the request done and queues callbacks.
  void Finish(std::string error, std::string bytes);

 private:
  const std::string url_;
  std::string error_;
  std::string bytes_;
  std::atomic<bool> done_{false};
  mutable std::mutex mutex_;
  mutable std::condition_variable doneSignal_;
  std::vector<std::function<void()>> callbacks_;
};

// Starts reading url. Addresses of any scheme other than http, https and file are refused:
// the request comes back already done, with an error.
std::shared_ptr<DownloadRequest> StartDownload(const std::string& url, const DownloadOptions& options = {});

}  // namespace plat
