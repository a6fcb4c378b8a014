/*
 * Turns two successive draw lists into a short list of window rectangles to redraw. Compare looks
 * up each item in the sorted hash index left by its previous call and collects the boxes of the
 * unmatched; Merge and Expand then take turns until no inexact box sticks out of a region it
 * touches. Clipping to the window and the choice of a full redraw come last. What one call stores
 * is what the next compares with, and the returned plan is a member that the next call overwrites.
 */
#include "platform/sdl/SdlDamage.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace eng {
namespace {

// Few regions: each costs a pass over the items and an update of its own. Boxes closer than
// the gap are drawn as one, which spares the seam between them.
constexpr std::size_t kMaxRegions = 8;
constexpr std::size_t kManyBoxes = 64;  // more than this: one box around them all
constexpr int kGap = 8;
// Compare gives up on the seventeenth growth and redraws the whole window.
constexpr int kMaxExpansions = 16;

long Area(const SDL_Rect& r) { return r.w > 0 && r.h > 0 ? static_cast<long>(r.w) * r.h : 0; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

// The grown box must share a pixel with b, so a gap of 7 joins and a gap of 8 does not: a box over
// x 0 to 9 grows to end before 18, which meets one starting at 17 but not at 18.
bool Near(const SDL_Rect& a, const SDL_Rect& b) {
  const SDL_Rect grown{a.x - kGap, a.y - kGap, a.w + 2 * kGap, a.h + 2 * kGap};
  return SDL_HasIntersection(&grown, &b) == SDL_TRUE;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Backgrounds are painted without being items, so a change in them would mark no box; any
// difference here forces a full redraw instead.
bool SameCameras(const std::vector<CameraView>& a, const std::vector<CameraView>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i].viewport == b[i].viewport) || !(a[i].background == b[i].background)) return false;
  return true;
}

}  // namespace

void SdlDamage::Merge() {
  auto& rs = plan_.regions;
  // Near would grow an empty box to 16 by 16 pixels and let it join its neighbours.
  std::erase_if(rs, [](const SDL_Rect& r) { return Area(r) == 0; });
  if (rs.size() > kManyBoxes) {
    SDL_Rect all = rs[0];
    for (const SDL_Rect& r : rs) all = Union(all, r);
    rs.assign(1, all);
  }
  for (;;) {
    // Boxes that overlap or nearly touch become one.
    for (bool merged = true; merged;) {
      merged = false;
      // A union can reach boxes already passed over, so the search starts again from the first
      // pair after each merge.
      for (std::size_t i = 0; i < rs.size() && !merged; ++i)
        for (std::size_t j = i + 1; j < rs.size(); ++j)
          if (Near(rs[i], rs[j])) {
            rs[i] = Union(rs[i], rs[j]);
            rs.erase(rs.begin() + static_cast<std::ptrdiff_t>(j));
            merged = true;
            break;
          }
    }
    if (rs.size() <= kMaxRegions) return;
    // Still too many: join the two whose union adds the least area.
    std::size_t bi = 0, bj = 1;
    // No two boxes overlap by now, so the added area is never negative and -1 can mean no pair
    // yet.
    long best = -1;
    for (std::size_t i = 0; i < rs.size(); ++i)
      for (std::size_t j = i + 1; j < rs.size(); ++j) {
        const long extra = Area(Union(rs[i], rs[j])) - Area(rs[i]) - Area(rs[j]);
        if (best < 0 || extra < best) best = extra, bi = i, bj = j;
      }
    rs[bi] = Union(rs[bi], rs[bj]);
    rs.erase(rs.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

// One pass only: a region that grew may now touch boxes tested earlier or another region, so
// Compare merges and calls again until this returns false.
bool SdlDamage::Expand(const std::vector<Box>& boxes) {
  bool grown = false;
  for (SDL_Rect& r : plan_.regions)
    for (const Box& b : boxes)
      if (!b.exact && Area(b.rect) > 0 && SDL_HasIntersection(&r, &b.rect) && !Contains(r, b.rect)) {
        r = Union(r, b.rect);
        grown = true;
      }
  return grown;
}

const SdlDamage::Plan& SdlDamage::Compare(const DrawList& frame, const std::vector<std::uint64_t>& hashes, int width,
                                          int height, const std::function<Box(std::size_t)>& boxOf) {
  const std::size_t n = frame.items.size();
  plan_.regions.clear();
  plan_.full = false;
  plan_.pixels = 0;
  next_.resize(n);
  const bool sameView = valid_ && width == width_ && height == height_ && SameCameras(frame.cameras, cameras_);
  if (!sameView) {
    plan_.full = true;
    // Boxes are needed even for a full redraw, since the next frame's matched items take theirs
    // from here.
    for (std::size_t i = 0; i < n; ++i) next_[i] = boxOf(i);
  } else {
    // In order: each item takes the first unmatched old one of its hash after the last match.
    oldMatched_.assign(shown_.size(), 0);
    std::int64_t last = -1;
    for (std::size_t i = 0; i < n; ++i) {
      // Old A, B, A against new A, A: the first takes index 0, the second searches from (A, 1) and
      // takes 2, leaving B unmatched. Old A, B against new B, A: B takes 1, and A finds nothing
      // from 2 on, so it counts as changed.
      const auto key = std::make_pair(hashes[i], static_cast<std::uint32_t>(last + 1));
      const auto it = std::lower_bound(byHash_.begin(), byHash_.end(), key);
      if (it != byHash_.end() && it->first == hashes[i]) {
        next_[i] = shown_[it->second];
        oldMatched_[it->second] = 1;
        last = it->second;
      } else {
        next_[i] = boxOf(i);
        plan_.regions.push_back(next_[i].rect);
      }
    }
    for (std::size_t i = 0; i < shown_.size(); ++i)
      if (!oldMatched_[i]) plan_.regions.push_back(shown_[i].rect);
    Merge();
    int rounds = 0;
    while (!plan_.regions.empty() && Expand(next_)) {
      Merge();
      if (++rounds > kMaxExpansions) {
        plan_.full = true;
        break;
      }
    }
    const SDL_Rect window{0, 0, width, height};
    for (SDL_Rect& r : plan_.regions) {
      SDL_Rect inside{0, 0, 0, 0};
      SDL_IntersectRect(&r, &window, &inside);
      r = inside;
    }
    std::erase_if(plan_.regions, [](const SDL_Rect& r) { return Area(r) == 0; });
    // Merged regions share no pixel, so the sum counts none twice. A 405 by 720 window has 291600
    // pixels; more than 145800 changed makes the plan full.
    for (const SDL_Rect& r : plan_.regions) plan_.pixels += Area(r);
    // Most of the window changed: one redraw of it all costs less than the pieces.
    if (plan_.pixels * 2 > static_cast<long>(width) * height) plan_.full = true;
  }
  if (plan_.full) {
    plan_.regions.assign(1, SDL_Rect{0, 0, width, height});
    plan_.pixels = static_cast<long>(width) * height;
  }

  valid_ = true;
  width_ = width;
  height_ = height;
  cameras_ = frame.cameras;
  shown_.swap(next_);
  byHash_.resize(n);
  for (std::size_t i = 0; i < n; ++i) byHash_[i] = {hashes[i], static_cast<std::uint32_t>(i)};
  // Sorting by hash, then index, is what the binary search relies on; the indices point into
  // shown_ as just swapped in.
  std::sort(byHash_.begin(), byHash_.end());
  return plan_;
}

}  // namespace eng
