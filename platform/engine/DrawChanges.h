#pragma once
// Stamps of the changes made through setters to what the frame's draw list is built from.
// Placements and rectangles stamp their transform, meshes and label texts themselves;
// what reaches every drawable (names, tags, canvas scales, sorting layers, a camera,
// canvas or mask attached or a component destroyed) counts as a shared change. The engine
// keeps a drawable's items while the stamps it reads stay as they were, so a setter
// stamps only a value that differs from the one it replaces: a frame that sets everything
// again to the same values still counts as unchanged. Stamps only grow and no two changes
// share one, so the greatest stamp along a chain of transforms changes with any of them.
#include <cstdint>

namespace eng {

class DrawChanges {
 public:
  static std::uint64_t Stamp() { return ++count_; }
  static void NoteShared() {
    ++count_;
    ++shared_;
  }
  static std::uint64_t count() { return count_; }
  static std::uint64_t shared() { return shared_; }
  // Store the value (always: a zero of the other sign is kept as given) and, when it
  // differs, stamp the owner's version or count a shared change.
  template <typename T, typename U> static void Set(T& field, U&& value, std::uint64_t& version) {
    if (!(field == value)) version = Stamp();
    field = static_cast<U&&>(value);
  }
  template <typename T, typename U> static void SetShared(T& field, U&& value) {
    if (!(field == value)) NoteShared();
    field = static_cast<U&&>(value);
  }

 private:
  inline static std::uint64_t count_ = 0;
  inline static std::uint64_t shared_ = 0;
};

}  // namespace eng
