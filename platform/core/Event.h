#pragma once
// Multicast events raised on the main thread. A handler may disconnect itself or others
// while the event runs; handlers added during a raise first run on the next raise.
#include <cstddef>
#include <functional>
#include <memory>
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
    const std::size_t id = ++state_->nextId;
    state_->slots.push_back({id, std::move(handler)});
    std::weak_ptr<State> weak = state_;
    return Connection([weak, id] {
      if (auto s = weak.lock()) {
        for (auto& slot : s->slots)
          if (slot.id == id) slot.handler = nullptr;
        s->dirty = true;
      }
    });
  }

  void Invoke(Args... args) {
    auto keep = state_;
    const std::size_t count = keep->slots.size();
    ++keep->depth;
    for (std::size_t i = 0; i < count && i < keep->slots.size(); ++i) {
      auto handler = keep->slots[i].handler;  // copy: the handler may disconnect itself
      if (handler) handler(args...);
    }
    if (--keep->depth == 0 && keep->dirty) {
      std::erase_if(keep->slots, [](const Slot& s) { return !s.handler; });
      keep->dirty = false;
    }
  }

  std::size_t HandlerCount() const {
    std::size_t n = 0;
    for (auto& s : state_->slots) n += s.handler ? 1 : 0;
    return n;
  }
  void Clear() {
    for (auto& s : state_->slots) s.handler = nullptr;
    state_->dirty = true;
    if (state_->depth == 0) {
      state_->slots.clear();
      state_->dirty = false;
    }
  }

 private:
  struct Slot {
    std::size_t id;
    Handler handler;
  };
  struct State {
    std::vector<Slot> slots;
    std::size_t nextId = 0;
    int depth = 0;
    bool dirty = false;
  };
  std::shared_ptr<State> state_;
};

}  // namespace plat
