/*
 * Moves one current state along its normalized time and hands that position to the state's
 * callback. Play sets the position and applies it at once; Update then advances it each frame
 * until a state that does not loop reaches 1.
 */
#include "platform/engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/Time.h"

namespace eng {

int Animator::StringToHash(const std::string& name) {
  // 32-bit FNV-1a: stable across runs, so stored hashes keep their meaning.
  std::uint32_t h = 2166136261u;
  // Reading bytes as unsigned gives names outside ASCII the same hash whether char is signed or
  // not.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::AddState(const std::string& name, State state) {
  // Update divides by the length, so it must stay above zero.
  if (state.length <= 0) state.length = 1e-6f;
  states_[name] = std::move(state);
}

void Animator::Play(const std::string& name, int, float normalizedTime) {
  played_.push_back(name);
  if (!HasState(name)) plat::LogWarning("Animator has no state named " + name);
  // An unknown name still becomes current; Apply and Update then find no state and do nothing.
  current_ = name;
  time_ = std::clamp(normalizedTime, 0.0f, 1.0f);
  Apply();
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  for (const auto& [name, state] : states_)
    if (StringToHash(name) == stateHash) {
      Play(name, layer, normalizedTime);
      return;
    }
  plat::LogWarning("Animator has no state with hash " + std::to_string(stateHash));
}

bool Animator::IsPlaying(const std::string& name) const {
  if (current_ != name) return false;
  const auto it = states_.find(name);
  return it != states_.end() && (it->second.loop || time_ < 1);
}

void Animator::Apply() {
  const auto it = states_.find(current_);
  if (it != states_.end() && it->second.apply) it->second.apply(time_);
}

void Animator::Update() {
  const auto it = states_.find(current_);
  if (it == states_.end()) return;
  const bool wasDone = !it->second.loop && time_ >= 1;
  if (wasDone) return;
  const float dt = updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  // With a length of 2 s, 0.5 s at speed 1 adds 0.25; a loop at 0.9 wraps to 0.15.
  time_ += dt * speed / it->second.length;
  if (it->second.loop)
    time_ = time_ - std::floor(time_);
  else
    time_ = std::min(time_, 1.0f);
  Apply();
}

}  // namespace eng
