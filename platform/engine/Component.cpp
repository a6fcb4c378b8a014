/*
 * Ties a component to its object and passes changes of state and routines on to the engine, with
 * neutral answers while no object is attached.
 */
#include "platform/engine/Component.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace eng {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

RectTransform* Component::rectTransform() const {
  return gameObject_ ? gameObject_->rectTransform() : nullptr;
}

const std::string& Component::name() const {
  // The function returns a reference, so the empty answer needs a string that outlives the call.
  static const std::string none;
  return gameObject_ ? gameObject_->name() : none;
}

void Component::enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Engine::Get().RefreshComponent(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!routine.valid()) return {};
  if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) {
    plat::LogWarning("A routine cannot start on an inactive or destroyed object: " + name());
    return {};
  }
  // Release gives the coroutine up to the engine, which from here on destroys its frame.
  return Engine::Get().StartRoutine(this, routine.Release());
}

void Component::StopCoroutine(RoutineHandle handle) { Engine::Get().StopRoutine(handle); }

void Component::StopAllCoroutines() { Engine::Get().StopRoutinesOf(this); }

}  // namespace eng
