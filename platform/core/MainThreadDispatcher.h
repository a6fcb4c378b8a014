#pragma once
// Hands work from service threads to the main thread: queued from any thread,
// run in order by the frame loop's one call to RunPending.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace plat {

class MainThreadDispatcher {
 public:
  static MainThreadDispatcher& Instance();

  void Enqueue(std::function<void()> action);
  // Runs `action` on the main thread unless its owner is gone (or marked false) by then. A
  // service thread answering late must never read the owner itself, so the caller takes
  // `owner` when it makes the request, on its own thread.
  void EnqueueWhileAlive(std::weak_ptr<bool> owner, std::function<void()> action);
  // Runs what was queued before this call; actions queued while running wait a frame.
  void RunPending();
  bool Empty() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace plat
