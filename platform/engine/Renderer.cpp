// Builds the frame's draw list from every active drawable component.
#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/DrawChanges.h"
#include "platform/engine/Drawable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Mask.h"

namespace eng {

namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default", "default", "background", "game", "bonus"};
  return layers;
}
// How the points of the object last asked about reach the window while a frame is
// collected: a renderer asks for all its vertices in a row, and nothing moves meanwhile,
// so the canvas and camera above it are looked up once per object instead of per vertex.
struct FrameMapping {
  bool collecting = false;  // only inside Engine::Render; elsewhere every call looks afresh
  const Transform* transform = nullptr;
  bool throughCamera = false;
  // Camera::WorldToScreenPoint's terms, read once.
  Rect pixels;
  Vector3 position;
  float halfWidth = 1, halfHeight = 1;
  bool mainKnown = false;
  Camera* main = nullptr;
};
FrameMapping& Mapping() {
  static FrameMapping mapping;
  return mapping;
}

// The same decision as Canvas::ScreenPoint: as it is under an overlay canvas, else through
// the canvas's camera, else through the main camera (found once per frame).
void MapFor(FrameMapping& m, const Transform* t) {
  m.transform = t;
  m.throughCamera = false;
  Canvas* root = Canvas::RootOf(t);
  if (root && root->isOverlay()) return;
  Camera* cam = nullptr;
  if (root && root->renderMode != Canvas::RenderMode::WorldSpace) {
    cam = Canvas::CameraFor(t);
  } else {
    if (!m.mainKnown) {
      m.main = Camera::main();
      m.mainKnown = true;
    }
    cam = m.main;
  }
  if (!cam) return;
  m.throughCamera = true;
  m.pixels = cam->pixelRect();
  m.position = cam->transform()->position();
  m.halfHeight = cam->orthographicSize > 0 ? cam->orthographicSize : 1e-6f;
  m.halfWidth = m.halfHeight * cam->aspect();
}

}  // namespace

const std::vector<std::string>& SortingLayers() { return Layers(); }
void SetSortingLayers(std::vector<std::string> names) { DrawChanges::Set(Layers(), std::move(names)); }
int SortingLayerIndex(const std::string& name) {
  const auto& l = Layers();
  const auto it = std::find(l.begin(), l.end(), name);
  return it == l.end() ? 0 : static_cast<int>(it - l.begin());
}

Vector2 DrawContext::ToWindow(const Transform* t, Vector3 world) const {
  FrameMapping& m = Mapping();
  if (!m.collecting) {
    const Vector2 s = Canvas::ScreenPoint(t, world);
    return {s.x, static_cast<float>(screenHeight_) - s.y};
  }
  if (t != m.transform || !t) MapFor(m, t);
  Vector2 s{world.x, world.y};
  if (m.throughCamera) {
    // As Camera::WorldToScreenPoint computes it, term for term.
    s = {m.pixels.x + (world.x - m.position.x + m.halfWidth) / (2 * m.halfWidth) * m.pixels.width,
         m.pixels.y + (world.y - m.position.y + m.halfHeight) / (2 * m.halfHeight) * m.pixels.height};
  }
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

void HashSprite(FrameHasher& h, const Sprite* sprite) {
  h.Pointer(sprite);
  if (!sprite) return;
  h.Value(sprite->rect);
  h.Value(sprite->pivot);
  h.Value(sprite->pixelsPerUnit);
  HashTexture(h, sprite->texture.get());
}

void HashTexture(FrameHasher& h, const Texture* texture) {
  h.Pointer(texture);
  if (texture) h.Word(texture->version());
}

std::uint64_t Engine::DrawInputsHash() const {
  FrameHasher h;
  for (const Component* c : walk_.drawables) {
    h.Pointer(c);
    const bool shown = c->enabled_ && !c->destroyed_;
    h.Word(shown ? 1 : 0);
    if (shown) c->asDrawable_->HashDrawInputs(h);
  }
  for (const Camera* c : walk_.cameras) {
    h.Pointer(c);
    h.Word((c->enabled_ ? 1u : 0u) | (c->destroyed_ ? 2u : 0u) | (c->orthographic ? 4u : 0u));
    h.Value(c->orthographicSize);
    h.Value(c->rect);
    h.Value(c->depth);
    h.Value(c->backgroundColor);
  }
  for (const Canvas* c : walk_.canvases) {
    h.Pointer(c);
    h.Word(static_cast<std::uint64_t>(c->renderMode) | (c->destroyed_ ? 0x100u : 0u));
    h.Pointer(c->worldCamera);
    h.Value(c->planeDistance);
    h.Value(c->sortingOrder);
    h.Text(c->sortingLayerName);
  }
  for (const Mask* m : walk_.masks) {
    h.Pointer(m);
    h.Word((m->enabled_ ? 1u : 0u) | (m->destroyed_ ? 2u : 0u));
  }
  return h.result();
}

void Engine::Render() {
  RefreshWalk();
  // Nothing the draw list is built from changed: the last one stands, and so its hash.
  const std::uint64_t inputs = DrawInputsHash();
  if (built_.valid && built_.structure == structure_ && built_.changes == DrawChanges::count() &&
      built_.screenWidth == screen_.width && built_.screenHeight == screen_.height &&
      built_.inputs == inputs) {
    lastFrame_.frame = frameCount_;
    ++reusedFrames_;
  } else {
    CollectFrame();
    built_ = Built{true, structure_, DrawChanges::count(), screen_.width, screen_.height, inputs,
                   PictureHash(lastFrame_)};
  }
  // An unchanged picture is not drawn again: the window still shows it.
  const std::uint64_t hash = built_.pictureHash;
  if (!presentDue_ && hash == presentedHash_) {
    ++skippedPresents_;
    return;
  }
  if (!backend_) return;
  backend_->Present(lastFrame_);
  presentedHash_ = hash;
  presentDue_ = false;
}

void Engine::CollectFrame() {
  DrawList list;
  list.frame = frameCount_;
  list.screenWidth = screen_.width;
  list.screenHeight = screen_.height;

  std::vector<Camera*> cameras;
  for (Camera* c : walk_.cameras)
    if (c->enabled() && !c->destroyed()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* c : cameras) {
    const Rect p = c->pixelRect();
    list.cameras.push_back({c->name(), {p.x, screen_.height - p.yMax(), p.width, p.height},
                            c->backgroundColor, c->depth});
  }

  DrawContext ctx(screen_.height);
  {
    // Nothing moves while the draw list is collected (the drawables are const), which is
    // what lets the mapping and the world matrices be kept for the frame.
    struct Collecting {
      Collecting() {
        Mapping() = FrameMapping{};
        Mapping().collecting = true;
        Transform::BeginFrozenFrame();
      }
      ~Collecting() {
        Transform::EndFrozenFrame();
        Mapping() = FrameMapping{};
      }
    } collecting;
    for (const Component* c : walk_.drawables)
      if (c->enabled() && !c->destroyed()) c->asDrawable_->CollectDraw(ctx);
  }
  // Sorted as small keys, then each item is moved once into place: the items themselves
  // are too big to shuffle around in a sort.
  auto& entries = ctx.entries();
  std::vector<std::uint32_t> order(entries.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&entries](std::uint32_t ia, std::uint32_t ib) {
    const DrawContext::Entry& a = entries[ia];
    const DrawContext::Entry& b = entries[ib];
    if (a.group != b.group) return a.group < b.group;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
  });
  list.items.reserve(entries.size());
  for (std::uint32_t i : order) list.items.push_back(std::move(entries[i].item));
  lastFrame_ = std::move(list);
}

}  // namespace eng
