#pragma once
// The remote-configuration stand-in: remote values are the members of one JSON object read
// from a local file or an http(s) address. With no source every fetch succeeds at once and
// the defaults stay in force. Nothing is kept between runs, so a run without the source
// reads the built-in defaults again.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/RemoteConfigService.h"

namespace plat {

class FileRemoteConfig : public InMemoryRemoteConfig {
 public:
  static constexpr std::size_t kMaxBytes = 1 << 20;
  static constexpr long kTimeoutSeconds = 30;
  // A throttled server that names no retry time is asked again after this long.
  static constexpr long kDefaultThrottleSeconds = 60;

  // source: "" (none), a file path or file:// address (relative paths resolve against
  // baseDir), or an http:// or https:// address.
  explicit FileRemoteConfig(std::string source, std::string baseDir = "");
  ~FileRemoteConfig() override;

  void FetchAndActivateAsync(std::function<void(bool activated)> done) override;

  // Why the last fetch failed; empty after a success.
  const std::string& LastFetchError() const { return lastError_; }

 private:
  struct Result {
    bool ok = false;
    bool throttled = false;
    long retryAfterSeconds = 0;
    std::string body;
    std::string error;
  };
  static Result ReadFile(const std::string& path);
  static Result ReadHttp(const std::string& url, const std::atomic<bool>& abort);
  void Finish(const Result& r);

  std::string source_;
  std::string baseDir_;
  std::string lastError_;
  // Fetches asked for while one is under way share its answer.
  std::vector<std::function<void(bool)>> waiting_;
  std::thread worker_;
  std::shared_ptr<std::atomic<bool>> abort_;
};

}  // namespace plat
