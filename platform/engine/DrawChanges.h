#pragma once
// A count of the changes made through setters to what the frame's draw list is built from
// (placements, rectangles, meshes, label texts, names, tags, canvas scales, sorting
// layers). The engine reuses the last frame's draw list while this count, the scene's
// structure and every drawable's own fields stay as they were; so a setter counts only a
// value that differs from the one it replaces, and a frame that sets everything again to
// the same values still counts as unchanged.
#include <cstdint>

namespace eng {

class DrawChanges {
 public:
  static void Note() { ++count_; }
  static std::uint64_t count() { return count_; }
  // Stores the value (always: a zero of the other sign is kept as given) and counts it
  // when it differs.
  template <typename T, typename U> static void Set(T& field, U&& value) {
    if (!(field == value)) ++count_;
    field = static_cast<U&&>(value);
  }

 private:
  inline static std::uint64_t count_ = 0;
};

}  // namespace eng
