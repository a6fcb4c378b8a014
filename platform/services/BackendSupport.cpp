/*
 * Runs posted tasks one after another on a single thread, and makes random ids. Post puts a task
 * at the back of a mutex-guarded queue and wakes the thread; Run takes tasks from the front and
 * calls them with the mutex released, so a task may post another. Destruction sets a stop flag,
 * which Run obeys only once the queue is empty.
 */
#include "platform/services/BackendSupport.h"

#include "platform/core/Crypto.h"
#include "platform/core/Guid.h"

namespace plat::backend_detail {

SerialWorker::SerialWorker(std::function<void()> idle, int idleMillis)
    : idle_(std::move(idle)), idleMillis_(idleMillis), thread_([this] { Run(); }) {}

SerialWorker::~SerialWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SerialWorker::Post(std::function<void()> task) {
  if (!task) return;
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void SerialWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (tasks_.empty()) {
      if (stopping_) return;
      // False only when the wait timed out with the queue still empty and no stop asked for.
      const bool woken = wake_.wait_for(lock, std::chrono::milliseconds(idleMillis_),
                                        [this] { return stopping_ || !tasks_.empty(); });
      if (!woken && idle_) {
        lock.unlock();
        idle_();
        lock.lock();
      }
      continue;
    }
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    task();
    lock.lock();
  }
}

std::string RandomId(std::size_t length) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string bytes = SecureRandomBytes(length).value_or(std::string());
  if (bytes.size() < length) {
    // No secure generator: GUIDs still come from the system's random source.
    while (bytes.size() < length) bytes += GuidToN(NewGuid());
  }
  std::string out;
  out.reserve(length);
  // A byte of 65 gives 65 % 62 = 3, so 'D'; sizeof also counts the closing zero, hence the - 1.
  for (std::size_t i = 0; i < length; ++i)
    out += kAlphabet[static_cast<unsigned char>(bytes[i]) % (sizeof(kAlphabet) - 1)];
  return out;
}

}  // namespace plat::backend_detail
