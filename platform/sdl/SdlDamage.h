#pragma once
// Works out which parts of the window a frame changes, against the frame shown last, so
// that the software renderer redraws and presents only those (the window surface keeps
// its pixels in between).
//
// Items are matched between the two frames by their hash, keeping the order of both
// lists: an item left unmatched (new, gone, moved, changed, or drawn in another order)
// marks its box on either frame as changed. Outside the changed boxes every pixel is
// covered by the same items in the same order as before, so it already shows the new
// frame. Inside them everything is drawn again, clipped to them, which gives the same
// pixels as a full redraw for items that draw the same under any clip ("exact"); a box
// that reaches a changed area but is not exact grows that area to hold all of it.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <SDL2/SDL_rect.h>

#include "platform/engine/DrawList.h"

namespace eng {

class SdlDamage {
 public:
  // Where an item may touch the window (clipped to its clip rectangle and the window),
  // and whether it draws the same pixels under any clip rectangle.
  struct Box {
    SDL_Rect rect{0, 0, 0, 0};
    bool exact = true;
  };
  // Nothing to draw when neither full nor any region.
  struct Plan {
    bool full = true;
    std::vector<SDL_Rect> regions;
    long pixels = 0;  // window pixels in the regions (all of them when full)
  };

  // The next plan redraws everything (the window's picture was lost or may be stale).
  void Invalidate() { valid_ = false; }
  // Plans `frame`, drawn into a window of width x height pixels, and takes it as the one
  // shown from now on. boxOf(i) is the box of frame.items[i]; it is asked only for items
  // that did not match one of the last frame's. hashes[i] is ItemHash(frame.items[i]).
  const Plan& Compare(const DrawList& frame, const std::vector<std::uint64_t>& hashes, int width, int height,
                      const std::function<Box(std::size_t)>& boxOf);
  // Every item's box in the frame last planned (for drawing the regions).
  const std::vector<Box>& boxes() const { return shown_; }
  const Plan& plan() const { return plan_; }

 private:
  void Merge();
  bool Expand(const std::vector<Box>& boxes);

  bool valid_ = false;
  int width_ = 0, height_ = 0;
  std::vector<CameraView> cameras_;
  std::vector<Box> shown_;  // the last frame's boxes, by item
  std::vector<std::pair<std::uint64_t, std::uint32_t>> byHash_;  // its (hash, index), sorted
  std::vector<Box> next_;
  std::vector<char> oldMatched_;
  Plan plan_;
};

}  // namespace eng
