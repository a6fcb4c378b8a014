/*
 * Carries each opened link from its source to the one registered handler. Callers and the inbox
 * worker both enter through OnDynamicLink, which leads to Deliver, either directly or after the
 * backend has resolved a short link. mutex_ guards the handler, the single waiting link and the
 * stop flag, while inboxMutex_ lets one inbox read run at a time. SetHandler joins the worker, so
 * it must not be called from a handler running on that worker.
 */
#include "online/DynamicLinkManager.h"

#include <chrono>
#include <filesystem>
#include <utility>
#include <vector>

#include "foundation/GlompUtilities.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/services/BackendService.h"

DynamicLinkManager& DynamicLinkManager::instance() {
  static DynamicLinkManager manager;
  return manager;
}

// A std::thread destroyed while still joinable would terminate the program.
DynamicLinkManager::~DynamicLinkManager() { StopWorker(); }

namespace {

// A long dynamic link ("https://DOMAIN/?link=APP_LINK&apn=...") carries the app's own link
// in "link"; a link that is itself an app link stays as it is.
std::string AppLinkOf(const std::string& url) {
  const auto params = GlompUtilities::GetParams(url);
  if (params.count("url_type") || params.count("v") || params.count("puzzlekey")) return url;
  const auto it = params.find("link");
  // For example, "?link=X&apn=Y" gives X, while a missing or empty "link" leaves the whole url.
  return it == params.end() || it->second.empty() ? url : it->second;
}

}  // namespace

void DynamicLinkManager::OnDynamicLink(const std::string& url) {
  plat::LogInfo(std::string(NAME) + ": OnDynamicLink()");
  // Short links carry no query; the service knows its own.
  if (url.find('?') == std::string::npos && url.find("://") != std::string::npos) {
    plat::GetBackend()->ResolveLinkAsync(url, [](const std::string& error, const std::string& resolved) {
      if (!error.empty()) {
        plat::LogWarning(std::string(NAME) + ": a short link was not opened: " + error);
        return;
      }
      // Goes to Deliver, not back to OnDynamicLink, so a resolved address without a query is not
      // looked up again.
      instance().Deliver(resolved);
    });
    return;
  }
  Deliver(url);
}

void DynamicLinkManager::Deliver(const std::string& received) {
  const std::string url = AppLinkOf(received);
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    if (!handler_) {
      pending_ = url;
      return;
    }
    // Copied so that the call happens after the lock is released; a handler that leads back into
    // Deliver would otherwise deadlock.
    handler = handler_;
  }
  handler(url);
}

void DynamicLinkManager::SetHandler(Handler handler) {
  StopWorker();
  std::optional<std::string> waiting;
  Handler current;
  {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
    // With no receiver the worker stays stopped and a waiting link is kept.
    if (!handler_) return;
    current = handler_;
    waiting = std::exchange(pending_, std::nullopt);
    // Must be cleared before the new thread starts, or its loop would end at once.
    stop_ = false;
  }
  if (waiting) current(*waiting);
  worker_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      // ReadInbox can reach Deliver, which takes this same non-recursive mutex.
      lock.unlock();
      ReadInbox();
      lock.lock();
      wake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return stop_; });
    }
  });
}

void DynamicLinkManager::StopWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::string DynamicLinkManager::InboxPath() {
  return (std::filesystem::path(plat::PersistentDataPath()) / kInboxFileName).string();
}

std::size_t DynamicLinkManager::ReadInbox() {
  std::lock_guard inboxLock(inboxMutex_);
  const std::string path = InboxPath();
  if (!plat::FileExists(path)) return 0;
  // Taken away by a rename first, so that a link written meanwhile lands in a new file and is
  // read next time instead of being lost with this one.
  const std::string taken = path + ".reading";
  std::error_code ec;
  std::filesystem::rename(path, taken, ec);
  if (ec) return 0;
  const auto size = std::filesystem::file_size(taken, ec);
  std::optional<std::string> text;
  if (!ec && size <= kMaxInboxBytes) text = plat::ReadWholeFile(taken);
  else plat::LogWarning("link inbox: the file is too large and was dropped unread");
  std::filesystem::remove(taken, ec);
  if (!text) return 0;
  std::vector<std::string> links;
  std::size_t start = 0;
  // "a\r\n\nb" gives "a" and "b": start moves 0, 3, 4, then 6, past the end. Lines after the
  // sixteenth accepted link are dropped with the file.
  while (start < text->size() && links.size() < kMaxLinksPerRead) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.size() <= kMaxLinkBytes) links.push_back(std::move(line));
    start = end + 1;
  }
  for (const std::string& link : links) OnDynamicLink(link);
  return links.size();
}
