#pragma once
// Routines resumed on later frames, written as C++20 coroutines:
//
//   eng::Routine Blink() {
//     co_await eng::WaitForSecondsRealtime(0.5f);
//     co_await eng::WaitUntil([this] { return ready_; });
//   }
//   StartCoroutine(Blink());
//
// A wait whose condition already holds does not suspend, so it costs no frame.
// A routine may co_await another Routine; it resumes when that one has finished.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

class Component;

class Routine {
 public:
  struct promise_type {
    // What the routine waits for; resumed once this holds in a later frame.
    std::function<bool()> resumeWhen;
    std::int64_t suspendedFrame = 0;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    Component* owner = nullptr;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      *done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool valid() const { return static_cast<bool>(h_); }
  Handle Release() {
    auto h = h_;
    h_ = nullptr;
    return h;
  }

  // Awaiting a routine starts it on the awaiting routine's component.
  struct Awaiter {
    Handle child;
    std::shared_ptr<bool> childDone;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter{Release(), nullptr}; }

 private:
  Handle h_ = nullptr;
};

// Identifies a started routine; stale handles are harmless.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
std::int64_t CurrentFrame();
double RealtimeNow();
double ScaledTimeNow();

struct ConditionWait {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) {
    h.promise().resumeWhen = condition;
    h.promise().suspendedFrame = CurrentFrame();
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame; always costs exactly one frame.
struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    h.promise().resumeWhen = [] { return true; };
    h.promise().suspendedFrame = detail::CurrentFrame();
  }
  void await_resume() const noexcept {}
};

// Real time since start-up, unaffected by the time scale.
inline detail::ConditionWait WaitForSecondsRealtime(float seconds) {
  const double until = detail::RealtimeNow() + seconds;
  return {[until] { return detail::RealtimeNow() >= until; }};
}

// Scaled game time; stands still while the time scale is 0.
inline detail::ConditionWait WaitForSeconds(float seconds) {
  const double until = detail::ScaledTimeNow() + seconds;
  return {[until] { return detail::ScaledTimeNow() >= until; }};
}

inline detail::ConditionWait WaitUntil(std::function<bool()> condition) {
  return {std::move(condition)};
}

inline detail::ConditionWait WaitWhile(std::function<bool()> condition) {
  return {[c = std::move(condition)] { return !c(); }};
}

}  // namespace eng
