#pragma once
// Multicast events raised on the main thread. A handler may disconnect itself or others
// while the event runs; handlers added during a raise first run on the next raise.
// Handlers may be connected and disconnected from any thread: the handler list is kept
// under a lock, which is never held while a handler runs.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace plat {

class Connection {
 public:
  Connection() = default;
  explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  void Disconnect() {
    if (disconnect_) {
      auto d = std::move(disconnect_);
      disconnect_ = nullptr;
      d();
    }
  }
  explicit operator bool() const { return static_cast<bool>(disconnect_); }

 private:
  std::function<void()> disconnect_;
};

// Disconnects when it goes out of scope.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : c_(std::move(c)) {}  // NOLINT: implicit by design
  ScopedConnection(ScopedConnection&& o) noexcept : c_(std::move(o.c_)) { o.c_ = Connection(); }
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      c_.Disconnect();
      c_ = std::move(o.c_);
      o.c_ = Connection();
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { c_.Disconnect(); }
  void Disconnect() { c_.Disconnect(); }

 private:
  Connection c_;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Connection Connect(Handler handler) {
    std::size_t id = 0;
    {
      std::lock_guard lock(state_->mutex);
      id = ++state_->nextId;
      state_->slots.push_back({id, std::move(handler)});
    }
    std::weak_ptr<State> weak = state_;
    return Connection([weak, id] {
      if (auto s = weak.lock()) {
        Handler gone;  // destroyed after the lock is released
        std::lock_guard lock(s->mutex);
        for (auto& slot : s->slots)
          if (slot.id == id) gone = std::exchange(slot.handler, nullptr);
        s->dirty = true;
        if (s->depth == 0) s->Compact();
      }
    });
  }

  void Invoke(Args... args) {
    auto keep = state_;
    std::size_t count = 0;
    {
      std::lock_guard lock(keep->mutex);
      count = keep->slots.size();
      ++keep->depth;
    }
    // Slots are only removed while no raise runs, so the first `count` stay in place.
    for (std::size_t i = 0; i < count; ++i) {
      Handler handler;  // a copy: the handler may disconnect itself
      {
        std::lock_guard lock(keep->mutex);
        handler = keep->slots[i].handler;
      }
      if (handler) handler(args...);
    }
    std::lock_guard lock(keep->mutex);
    if (--keep->depth == 0) keep->Compact();
  }

  std::size_t HandlerCount() const {
    std::lock_guard lock(state_->mutex);
    std::size_t n = 0;
    for (auto& s : state_->slots) n += s.handler ? 1 : 0;
    return n;
  }
  void Clear() {
    std::vector<Handler> gone;  // destroyed after the lock is released
    std::lock_guard lock(state_->mutex);
    for (auto& s : state_->slots)
      if (s.handler) gone.push_back(std::exchange(s.handler, nullptr));
    state_->dirty = true;
    if (state_->depth == 0) state_->Compact();
  }

 private:
  struct Slot {
    std::size_t id;
    Handler handler;
  };
  struct State {
    std::mutex mutex;
    std::vector<Slot> slots;
    std::size_t nextId = 0;
    int depth = 0;
    bool dirty = false;
    // Drops the disconnected slots; only while no raise runs. Called under the lock.
    void Compact() {
      if (!dirty) return;
      std::erase_if(slots, [](const Slot& s) { return !s.handler; });
      dirty = false;
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace plat
