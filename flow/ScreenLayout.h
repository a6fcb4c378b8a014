#pragma once
// Where every screen's objects stand for the current orientation. Each screen adds one
// placer when its builder makes the objects: a function that sets anchors, sizes and
// positions for a frame (landscape or portrait, the safe area's size). The controller runs
// all placers at every re-layout (a change of safe area, orientation or board zoom) in the
// order they were added; adding one also runs it once at once, so a screen is built in the
// places of the orientation it is built in.
//
// A placer belongs to an owner object: once the owner is destroyed (a restart, a screen
// taken down) the placer is dropped and never runs on the dead objects.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"

struct LayoutFrame {
  bool landscape = false;
  float width = 0;   // the safe area in pixels
  float height = 0;
  // The safe area now, landscape when wider than high by more than 1.33; a zero area for a
  // minimised window.
  static LayoutFrame Current();
  bool empty() const { return !(width > 0) || !(height > 0); }
};

class ScreenLayout {
 public:
  using Placer = std::function<void(const LayoutFrame&)>;

  // Adds (or, under a name already present, replaces) the placer of one screen and runs it
  // for the current frame unless the window is minimised.
  void Add(const std::string& name, eng::GameObject* owner, Placer placer);
  // Runs every placer whose owner is alive, in order, and forgets those whose owner is gone.
  // A minimised window places nothing.
  void LayOut(const LayoutFrame& frame);
  bool Has(const std::string& name) const;

  // The size of the canvas the screens are drawn for, in canvas units: portrait, 1080 by
  // 1920. Landscape turns it.
  static constexpr float kDesignWidth = 1080, kDesignHeight = 1920;
  // Places a window (a panel drawn for the portrait canvas between the anchors `min` and
  // `max` of its parent) at the same shape and size in canvas units for any window: centred
  // where the portrait anchors put it, moved to stay inside the parent, and scaled down as a
  // whole where the parent is too small for it. Its texts keep the room they were drawn for.
  static void FitWindow(eng::GameObject* window, eng::Vector2 min, eng::Vector2 max);
  // Adds the placer of a window that FitWindow keeps between its portrait anchors; the
  // window is its own owner.
  void AddWindow(const std::string& name, eng::GameObject* window, eng::Vector2 min, eng::Vector2 max);
  // The anchors, within a holder spanning `holderMin` to `holderMax` of a parent, of what
  // spans `min` to `max` of that parent: for moving a screen's parts into one window.
  static std::pair<eng::Vector2, eng::Vector2> Within(eng::Vector2 holderMin, eng::Vector2 holderMax,
                                                      eng::Vector2 min, eng::Vector2 max);
  // The names of the live placers, in running order.
  std::vector<std::string> Names() const;

 private:
  struct Entry {
    std::string name;
    eng::Ref<eng::GameObject> owner;
    Placer placer;
  };
  std::vector<Entry> entries_;
};
