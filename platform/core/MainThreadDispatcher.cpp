#include "platform/core/MainThreadDispatcher.h"

namespace plat {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
  // Never destroyed: a service's worker thread, stopped among the statics at exit, may still
  // hand over a late answer, which must find a queue (it is never run) rather than freed
  // memory.
  static MainThreadDispatcher* dispatcher = new MainThreadDispatcher;
  return *dispatcher;
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(action));
}

void MainThreadDispatcher::EnqueueWhileAlive(std::weak_ptr<bool> owner, std::function<void()> action) {
  Enqueue([owner = std::move(owner), action = std::move(action)] {
    if (auto alive = owner.lock(); alive && *alive) action();
  });
}

void MainThreadDispatcher::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (auto& action : batch) action();
}

bool MainThreadDispatcher::Empty() const {
  std::lock_guard lock(mutex_);
  return queue_.empty();
}

void MainThreadDispatcher::Clear() {
  std::lock_guard lock(mutex_);
  queue_.clear();
}

}  // namespace plat
