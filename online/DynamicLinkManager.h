#pragma once
// The one receiver of opened app links. A link may come before the game listens (the link
// the game was started with): the last such link waits and goes to the first handler. The
// in-process link service is the inbox file "link_inbox.txt" in the data folder, one link a
// line, read (and taken away) by a worker while a handler listens; the handler is called on
// that worker, so it hands the link to the main thread itself.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class DynamicLinkManager {
 public:
  static constexpr const char* NAME = "DynamicLinkManager";
  static constexpr const char* kInboxFileName = "link_inbox.txt";
  // Bounds on the inbox: a larger file is taken away unread, longer lines are dropped.
  static constexpr std::size_t kMaxInboxBytes = 64 * 1024, kMaxLinkBytes = 8 * 1024, kMaxLinksPerRead = 16;

  using Handler = std::function<void(const std::string& url)>;

  static DynamicLinkManager& instance();
  ~DynamicLinkManager();

  // From any thread: a link the player opened. A short link of the backend's link service is
  // first asked for the link it stands for, and a long dynamic link (its app link in the
  // "link" parameter) is handed on as that app link.
  void OnDynamicLink(const std::string& url);
  // Sets (or, with an empty handler, removes) the receiver; a waiting link goes to it at once.
  // While a receiver is set, the inbox worker runs.
  void SetHandler(Handler handler);
  // One read of the inbox now (the worker's step); returns the number of links handed on.
  std::size_t ReadInbox();
  static std::string InboxPath();

 private:
  DynamicLinkManager() = default;
  void Deliver(const std::string& url);
  void StopWorker();

  std::mutex mutex_;
  Handler handler_;
  std::optional<std::string> pending_;
  std::mutex inboxMutex_;
  std::thread worker_;
  std::condition_variable wake_;
  bool stop_ = false;
};
