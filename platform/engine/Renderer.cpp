// Builds the frame's draw list from every active drawable component.
#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Drawable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Mask.h"

namespace eng {

namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default", "default", "background", "game", "bonus"};
  return layers;
}
}  // namespace

const std::vector<std::string>& SortingLayers() { return Layers(); }
void SetSortingLayers(std::vector<std::string> names) { Layers() = std::move(names); }
int SortingLayerIndex(const std::string& name) {
  const auto& l = Layers();
  const auto it = std::find(l.begin(), l.end(), name);
  return it == l.end() ? 0 : static_cast<int>(it - l.begin());
}

Vector2 DrawContext::ToWindow(const Transform* t, Vector3 world) const {
  const Vector2 s = Canvas::ScreenPoint(t, world);
  return {s.x, static_cast<float>(screenHeight_) - s.y};
}

void DrawContext::Add(DrawItem item, const Component* source, bool interfaceGraphic) {
  const Transform* t = source->transform();
  Entry e{0, 0, 0, 0, entries_.size(), std::move(item)};
  e.item.name = source->name();
  e.item.worldPosition = t->position();
  Canvas* canvas = Canvas::RootOf(t);
  e.item.overlay = canvas && canvas->isOverlay();
  if (interfaceGraphic && canvas) {
    e.group = e.item.overlay ? 1 : 0;
    e.item.sortingLayer = canvas->sortingLayerName;
    e.item.sortingOrder = canvas->sortingOrder;
    e.depth = canvas->transform()->position().z;
  } else {
    e.group = e.item.overlay ? 1 : 0;
    e.depth = e.item.worldPosition.z;
  }
  e.layer = SortingLayerIndex(e.item.sortingLayer);
  e.order = e.item.sortingOrder;
  // Clip to the nearest masks above.
  for (const Transform* p = t; p; p = p->parent()) {
    const Mask* m = p->gameObject()->GetComponent<Mask>();
    if (!m || !m->enabled() || !p->gameObject()->rectTransform()) continue;
    const Rect r = p->gameObject()->rectTransform()->ScreenRect();
    const Rect w{r.x, static_cast<float>(screenHeight_) - r.yMax(), r.width, r.height};
    if (!e.item.clipped) {
      e.item.clipped = true;
      e.item.clipRect = w;
    } else {
      const float x0 = std::max(e.item.clipRect.x, w.x), y0 = std::max(e.item.clipRect.y, w.y);
      const float x1 = std::min(e.item.clipRect.xMax(), w.xMax());
      const float y1 = std::min(e.item.clipRect.yMax(), w.yMax());
      e.item.clipRect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
  }
  entries_.push_back(std::move(e));
}

void Engine::Render() {
  DrawList list;
  list.frame = frameCount_;
  list.screenWidth = screen_.width;
  list.screenHeight = screen_.height;

  std::vector<Camera*> cameras;
  GameObject::ForEachObject(false, [&](GameObject* g) {
    for (Camera* c : g->GetComponents<Camera>())
      if (c->enabled()) cameras.push_back(c);
    return true;
  });
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* c : cameras) {
    const Rect p = c->pixelRect();
    list.cameras.push_back({c->name(), {p.x, screen_.height - p.yMax(), p.width, p.height},
                            c->backgroundColor, c->depth});
  }

  DrawContext ctx(screen_.height);
  GameObject::ForEachObject(false, [&](GameObject* g) {
    for (const auto& c : g->components())
      if (auto* d = dynamic_cast<const Drawable*>(c.get()); d && c->enabled() && !c->destroyed())
        d->CollectDraw(ctx);
    return true;
  });
  auto& entries = ctx.entries();
  std::stable_sort(entries.begin(), entries.end(),
                   [](const DrawContext::Entry& a, const DrawContext::Entry& b) {
                     if (a.group != b.group) return a.group < b.group;
                     if (a.layer != b.layer) return a.layer < b.layer;
                     if (a.order != b.order) return a.order < b.order;
                     if (a.depth != b.depth) return a.depth > b.depth;
                     return a.sequence < b.sequence;
                   });
  list.items.reserve(entries.size());
  for (auto& e : entries) list.items.push_back(std::move(e.item));
  lastFrame_ = std::move(list);
  // An unchanged picture is not drawn again: the window still shows it.
  const std::uint64_t hash = PictureHash(lastFrame_);
  if (!presentDue_ && hash == presentedHash_) {
    ++skippedPresents_;
    return;
  }
  if (!backend_) return;
  backend_->Present(lastFrame_);
  presentedHash_ = hash;
  presentDue_ = false;
}

}  // namespace eng
