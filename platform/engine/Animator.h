#pragma once
// Named animation states, each with a length and what it does to the scene over its
// normalized time (0 to 1). Play starts a state; every state played is recorded.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace eng {

class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  struct State {
    float length = 1;  // seconds
    bool loop = false;
    std::function<void(float normalizedTime)> apply;
  };

  static int StringToHash(const std::string& name);

  void AddState(const std::string& name, State state);
  // Starts a state (normalizedTime from 0 to 1); an unknown name is logged and recorded.
  void Play(const std::string& name, int layer = -1, float normalizedTime = 0);
  void Play(int stateHash, int layer = -1, float normalizedTime = 0);

  const std::string& currentState() const { return current_; }
  float normalizedTime() const { return time_; }
  bool IsPlaying(const std::string& name) const;
  bool HasState(const std::string& name) const { return states_.count(name) != 0; }
  const std::vector<std::string>& played() const { return played_; }

  UpdateMode updateMode = UpdateMode::Normal;
  float speed = 1;

  void Update() override;

 private:
  void Apply();
  std::map<std::string, State> states_;
  std::string current_;
  float time_ = 0;
  std::vector<std::string> played_;
};

}  // namespace eng
