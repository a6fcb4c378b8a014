#pragma once
// Array helpers of the board code: arrays filled with newly constructed elements.
#include <concepts>
#include <memory>
#include <vector>

class Arrays {
 public:
  // Each element is its own new instance, also when the elements are shared pointers.
  template <typename T> static std::vector<T> InitializeWithDefaultInstances(int length) {
    std::vector<T> out;
    for (int i = 0; i < length; ++i) out.push_back(NewInstance<T>());
    return out;
  }
  // A rectangular length x length2 array, indexed [i][j].
  template <typename T>
  static std::vector<std::vector<T>> InitializeWithDefaultInstances(int length, int length2) {
    std::vector<std::vector<T>> out;
    for (int i = 0; i < length; ++i) out.push_back(InitializeWithDefaultInstances<T>(length2));
    return out;
  }
  // Disposes every element that is present; the array itself stays.
  template <typename P> static void DeleteArray(std::vector<P>& array) {
    for (auto& element : array) {
      if constexpr (requires { element->Dispose(); }) {
        if (element) element->Dispose();
      } else if constexpr (requires { element.Dispose(); }) {
        element.Dispose();
      }
    }
  }

 private:
  template <typename T> struct IsShared : std::false_type {};
  template <typename U> struct IsShared<std::shared_ptr<U>> : std::true_type {};
  template <typename T> static T NewInstance() {
    if constexpr (IsShared<T>::value) {
      return std::make_shared<typename T::element_type>();
    } else {
      return T();
    }
  }
};
