/*
 * Keeps a list of named placers and runs them against a frame measured from the safe area. Adding
 * a placer stores it and runs it at once, and a later layout drops the entries of dead owners and
 * runs the rest in list order. The window functions are plain anchor arithmetic, which AddWindow
 * wraps in a placer so that windows follow the same path.
 */
#include "flow/ScreenLayout.h"

#include <algorithm>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"

LayoutFrame LayoutFrame::Current() {
  const eng::Rect area = eng::Screen::safeArea();
  LayoutFrame frame;
  frame.width = area.width;
  frame.height = area.height;
  // The ratio is strict: 1600 by 1200 (1.333) is landscape, while 1280 by 1024 (1.25) counts as
  // portrait although it is wider than high.
  frame.landscape = !frame.empty() && area.width > area.height && area.width / area.height > 1.33f;
  return frame;
}

void ScreenLayout::Add(const std::string& name, eng::GameObject* owner, Placer placer) {
  if (!placer) return;
  auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
  Entry entry{name, owner, std::move(placer)};
  Entry* added = nullptr;
  // Replacing in place keeps the entry's position, so a screen that is built again still runs at
  // its old turn.
  if (same != entries_.end()) {
    *same = std::move(entry);
    added = &*same;
  } else {
    entries_.push_back(std::move(entry));
    added = &entries_.back();
  }
  const LayoutFrame frame = LayoutFrame::Current();
  if (!frame.empty() && added->owner) {
    const Placer run = added->placer;  // the placer may add others, moving the list
    run(frame);
  }
}

void ScreenLayout::LayOut(const LayoutFrame& frame) {
  if (frame.empty()) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.owner; }),
                 entries_.end());
  // A placer may add another while it runs; copies keep the walk valid.
  const std::vector<Entry> now = entries_;
  // The owner is tested again because an earlier placer in this walk may have destroyed it.
  // Placers added during the walk are not in the copy; Add has already run them.
  for (const Entry& e : now)
    if (e.owner) e.placer(frame);
}

// An entry whose owner is gone stays in the list until the next LayOut, so the owner is checked as
// well as the name.
bool ScreenLayout::Has(const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name && e.owner; });
}

std::vector<std::string> ScreenLayout::Names() const {
  std::vector<std::string> names;
  for (const Entry& e : entries_)
    if (e.owner) names.push_back(e.name);
  return names;
}

void ScreenLayout::FitWindow(eng::GameObject* window, eng::Vector2 min, eng::Vector2 max) {
  if (window == nullptr || window->rectTransform() == nullptr) return;
  eng::RectTransform* rt = window->rectTransform();
  const eng::Vector2 parent = rt->ParentSize();
  // Written as negated comparisons so that a NaN size is refused along with zero and negative
  // ones.
  if (!(parent.x > 0) || !(parent.y > 0)) return;
  const float w = (max.x - min.x) * kDesignWidth, h = (max.y - min.y) * kDesignHeight;
  if (!(w > 0) || !(h > 0)) return;
  // A little margin keeps the window's edges off the window frame.
  const float k = std::min({1.0f, 0.98f * parent.x / w, 0.98f * parent.y / h});
  // Anchors 0.1 to 0.9 by 0.2 to 0.8 give 864 by 1152 units. In a parent of 1920 by 1080 the
  // height limits the scale: 0.98 * 1080 / 1152 is about 0.919.
  const float halfW = 0.5f * k * w, halfH = 0.5f * k * h;
  // The scaled half size is at most 0.49 of the parent, so the lower bound stays below the upper
  // one, as std::clamp requires.
  const float cx = std::clamp(0.5f * (min.x + max.x) * parent.x, halfW, parent.x - halfW);
  const float cy = std::clamp(0.5f * (min.y + max.y) * parent.y, halfH, parent.y - halfH);
  // Both anchors meet at the centre, which makes sizeDelta the window's full size and not an
  // offset from a stretched parent.
  rt->anchorMin({cx / parent.x, cy / parent.y});
  rt->anchorMax({cx / parent.x, cy / parent.y});
  rt->pivot({0.5f, 0.5f});
  rt->anchoredPosition({0, 0});
  rt->sizeDelta({w, h});
  rt->localScale({k, k, 1});
}

void ScreenLayout::AddWindow(const std::string& name, eng::GameObject* window, eng::Vector2 min, eng::Vector2 max) {
  eng::Ref<eng::GameObject> ref(window);
  // The frame goes unused because FitWindow measures the window's own parent.
  Add(name, window, [ref, min, max](const LayoutFrame&) { FitWindow(ref.get(), min, max); });
}

std::pair<eng::Vector2, eng::Vector2> ScreenLayout::Within(eng::Vector2 holderMin, eng::Vector2 holderMax,
                                                           eng::Vector2 min, eng::Vector2 max) {
  // With a holder from 0.1 to 0.9, a part from 0.3 to 0.5 becomes 0.25 to 0.5. Parts outside the
  // holder come out below 0 or above 1, and a holder without area returns the anchors unchanged.
  const float w = holderMax.x - holderMin.x, h = holderMax.y - holderMin.y;
  if (!(w > 0) || !(h > 0)) return {min, max};
  auto in = [&](eng::Vector2 p) { return eng::Vector2{(p.x - holderMin.x) / w, (p.y - holderMin.y) / h}; };
  return {in(min), in(max)};
}
