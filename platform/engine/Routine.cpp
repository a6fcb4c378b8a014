/*
 * Starts an awaited routine on its parent's component and parks the parent until a shared flag
 * says the child has finished; exceptions that end a routine are logged here.
 */
#include "platform/engine/Routine.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace eng {

// Returning normally leads on to final_suspend, which sets done, so a parent waiting on a failed
// routine still resumes.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    plat::LogError(std::string("A routine ended with an exception: ") + e.what());
  } catch (...) {
    plat::LogError("A routine ended with an unknown exception");
  }
}

bool Routine::Awaiter::await_suspend(Handle parent) {
  Component* owner = parent.promise().owner;
  // Fetched before the start, so the flag can be read even if the child's frame is gone when
  // StartRoutine returns.
  childDone = child.promise().done;
  Engine::Get().StartRoutine(owner, child);  // runs it up to its first wait
  if (*childDone) return false;              // finished at once: no frame spent
  auto done = childDone;
  parent.promise().resumeWhen = [done] { return *done; };
  parent.promise().suspendedFrame = detail::CurrentFrame();
  return true;
}

namespace detail {
std::int64_t CurrentFrame() { return Engine::Get().frameCount(); }
double RealtimeNow() { return Engine::Get().realtimeSinceStartup(); }
double ScaledTimeNow() { return Engine::Get().time(); }
}  // namespace detail

}  // namespace eng
