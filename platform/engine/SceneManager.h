#pragma once
// Scenes are builder functions registered by name. Loading one destroys every object not
// kept across loads and runs the builder; an asynchronous load does so next frame.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"

namespace eng {

struct SceneManager {
  static void RegisterScene(const std::string& name, std::function<void()> builder) {
    Engine::Get().RegisterScene(name, std::move(builder));
  }
  // False (and logged) for a name that is not registered.
  static bool LoadScene(const std::string& name) { return Engine::Get().LoadScene(name); }
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
    return Engine::Get().LoadSceneAsync(name);
  }
  static const std::string& ActiveSceneName() { return Engine::Get().activeSceneName(); }
};

}  // namespace eng
