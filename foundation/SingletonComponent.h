#pragma once
// Base of the long-lived scene components (the controller, the sound component, the
// token display): found or created on first use, and exactly one survives scene loads.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/GameObject.h"

template <typename T>
class SingletonComponent : public eng::Component {
 public:
  // The live instance: the one recorded, else an active one found in the scene, else a
  // new object named after T with a T on it.
  static T* Instance() {
    if (T* live = instance.get()) return live;
    if (T* found = eng::GameObject::FindObjectOfType<T>()) {
      instance = found;
      return found;
    }
    auto* object = eng::GameObject::Create(TypeName());
    T* made = object->AddComponent<T>();  // its Awake records it
    instance = made;
    return made;
  }

  // A later copy gives way to the live instance; the first one survives scene loads.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (T* live = instance.get(); live && live != self) {
      eng::Destroy(gameObject());
      return;
    }
    instance = self;
    eng::DontDestroyOnLoad(gameObject());
  }

 protected:
  SingletonComponent() = default;
  // Reads as none once the instance is destroyed.
  static inline eng::Ref<T> instance;

 private:
  static std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : typeid(T).name();
    const auto colon = text.rfind("::");
    return colon == std::string::npos ? text : text.substr(colon + 2);
  }
};
