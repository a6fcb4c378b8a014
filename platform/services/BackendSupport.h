#pragma once
// Pieces the backend implementations share: a worker thread that runs tasks in order, and
// subscriber lists raised on it whose Disconnect waits for a notification in flight.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/Event.h"

namespace plat::backend_detail {

// One thread running posted tasks in order. With an idle action, that action runs whenever
// the queue has been empty for idleMillis (the in-process backend reads its push inbox so).
class SerialWorker {
 public:
  explicit SerialWorker(std::function<void()> idle = nullptr, int idleMillis = 1000);
  ~SerialWorker();  // runs what was posted before, then stops
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  void Post(std::function<void()> task);
  bool OnWorker() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void Run();
  std::function<void()> idle_;
  int idleMillis_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::thread thread_;
};

// Handlers raised on a worker. Disconnecting one waits until a call of it that is under way
// has returned, so nothing runs into an owner that has just unsubscribed.
template <class... Args>
class SubscriberList {
 public:
  using Handler = std::function<void(Args...)>;

  SubscriberList() : state_(std::make_shared<State>()) {}

  Connection Add(Handler handler, std::uint64_t* idOut = nullptr) {
    std::uint64_t id;
    {
      std::lock_guard lock(state_->mutex);
      id = ++state_->next;
      state_->handlers.emplace(id, std::make_shared<Handler>(std::move(handler)));
    }
    if (idOut) *idOut = id;
    std::weak_ptr<State> weak = state_;
    return Connection([weak, id] {
      auto s = weak.lock();
      if (!s) return;
      std::lock_guard deliver(s->deliver);  // recursive: a handler may disconnect itself
      std::lock_guard lock(s->mutex);
      s->handlers.erase(id);
    });
  }

  // Raises one handler by id (0: every handler).
  void Raise(Args... args) { RaiseOne(0, args...); }
  void RaiseOne(std::uint64_t only, Args... args) {
    std::lock_guard deliver(state_->deliver);
    std::map<std::uint64_t, std::shared_ptr<Handler>> now;
    {
      std::lock_guard lock(state_->mutex);
      now = state_->handlers;
    }
    for (auto& [id, handler] : now) {
      if (only && id != only) continue;
      {
        std::lock_guard lock(state_->mutex);
        if (!state_->handlers.count(id)) continue;  // disconnected by an earlier handler
      }
      (*handler)(args...);
    }
  }
  bool Empty() const {
    std::lock_guard lock(state_->mutex);
    return state_->handlers.empty();
  }

 private:
  struct State {
    mutable std::mutex mutex;
    std::recursive_mutex deliver;
    std::map<std::uint64_t, std::shared_ptr<Handler>> handlers;
    std::uint64_t next = 0;
  };
  std::shared_ptr<State> state_;
};

// A fresh random id of letters and digits (user ids, push tokens, auth tokens).
std::string RandomId(std::size_t length);

}  // namespace plat::backend_detail
