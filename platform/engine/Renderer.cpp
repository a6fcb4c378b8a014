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
void SetSortingLayers(std::vector<std::string> names) { DrawChanges::SetShared(Layers(), std::move(names)); }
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

namespace {
// Empties an item for filling again without giving back what its vectors hold.
void ClearKeepingRoom(DrawItem& item) {
  std::vector<DrawVertex> vertices = std::move(item.vertices);
  std::vector<int> indices = std::move(item.indices);
  std::vector<TextRun> runs = std::move(item.runs);
  std::vector<DrawEffect> effects = std::move(item.effects);
  item = DrawItem{};  // strings keep their buffers when assigned an empty one
  vertices.clear();
  indices.clear();
  runs.clear();
  effects.clear();
  item.vertices = std::move(vertices);
  item.indices = std::move(indices);
  item.runs = std::move(runs);
  item.effects = std::move(effects);
}
}  // namespace

DrawItem& DrawContext::NewItem() {
  static DrawItem unkept;  // only outside the engine's collection
  if (!kept_) {
    ClearKeepingRoom(unkept);
    return unkept;
  }
  if (kept_->count == kept_->entries.size()) kept_->entries.emplace_back();
  DrawItem& item = kept_->entries[kept_->count].item;
  ClearKeepingRoom(item);
  return item;
}

void DrawContext::Add(DrawItem& item, const Component* source, bool interfaceGraphic) {
  if (!kept_) return;
  if (kept_->count == kept_->entries.size()) kept_->entries.emplace_back();
  Entry& e = kept_->entries[kept_->count];
  if (&e.item != &item) e.item = item;
  ++kept_->count;
  const Transform* t = source->transform();
  e.group = e.layer = e.order = 0;
  e.depth = 0;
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
  e.hash = ItemHash(e.item);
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

std::uint64_t Engine::DrawInputsHash() {
  // What reaches every drawable: shared changes, the screen, the cameras (and where they
  // stand), canvases and masks.
  FrameHasher h;
  h.Word(DrawChanges::shared());
  h.Value(screen_.width);
  h.Value(screen_.height);
  for (const Camera* c : walk_.cameras) {
    h.Pointer(c);
    h.Word(c->transform()->chainVersion());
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
  const std::uint64_t view = h.result();
  // Each drawable's own: where it and everything above it stand, and its fields.
  drawKeys_.resize(walk_.drawables.size());
  FrameHasher all;
  all.Word(view);
  for (std::size_t i = 0; i < walk_.drawables.size(); ++i) {
    const Component* c = walk_.drawables[i];
    std::uint64_t key = 0;
    if (c->enabled_ && !c->destroyed_) {
      FrameHasher d;
      d.Word(view);
      d.Word(c->transform()->chainVersion());
      c->asDrawable_->HashDrawInputs(d);
      key = d.result() | 1;  // never 0, which stands for "not shown"
    }
    drawKeys_[i] = key;
    all.Pointer(c);
    all.Word(key);
  }
  return all.result();
}

void Engine::Render() {
  RefreshWalk();
  // Nothing the draw list is built from changed: the last one stands, and so its hash.
  const std::uint64_t inputs = DrawInputsHash();
  if (built_.valid && built_.structure == structure_ && built_.screenWidth == screen_.width &&
      built_.screenHeight == screen_.height && built_.inputs == inputs) {
    lastFrame_.frame = frameCount_;
    ++reusedFrames_;
  } else {
    built_ = Built{true, structure_, screen_.width, screen_.height, inputs, CollectFrame()};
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

std::uint64_t Engine::CollectFrame() {
  DrawList& list = lastFrame_;
  list.frame = frameCount_;
  list.screenWidth = screen_.width;
  list.screenHeight = screen_.height;

  frameCameras_.clear();
  for (Camera* c : walk_.cameras)
    if (c->enabled() && !c->destroyed()) frameCameras_.push_back(c);
  std::stable_sort(frameCameras_.begin(), frameCameras_.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  list.cameras.resize(frameCameras_.size());
  for (std::size_t i = 0; i < frameCameras_.size(); ++i) {
    const Camera* c = frameCameras_[i];
    const Rect p = c->pixelRect();
    CameraView& view = list.cameras[i];
    view.name = c->name();
    view.viewport = {p.x, screen_.height - p.yMax(), p.width, p.height};
    view.background = c->backgroundColor;
    view.depth = c->depth;
  }

  frameEntries_.clear();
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
    // A drawable whose inputs are as they were keeps its items from the last frame.
    for (std::size_t i = 0; i < walk_.drawables.size(); ++i) {
      if (drawKeys_[i] == 0) continue;
      DrawContext::Kept& kept = walk_.drawables[i]->asDrawable_->kept_;
      if (!kept.valid || kept.key != drawKeys_[i]) {
        ctx.Begin(kept);
        walk_.drawables[i]->asDrawable_->CollectDraw(ctx);
        kept.key = drawKeys_[i];
        kept.valid = true;
      }
      for (std::size_t k = 0; k < kept.count; ++k)
        frameEntries_.push_back({&kept.entries[k], static_cast<std::uint32_t>(frameEntries_.size())});
    }
  }
  // Sorted as small keys (the sequence makes the order total, as a stable sort's), then
  // each item is copied into the list's place, which keeps its room from the last frame.
  std::sort(frameEntries_.begin(), frameEntries_.end(), [](const FrameEntry& fa, const FrameEntry& fb) {
    const DrawContext::Entry& a = *fa.entry;
    const DrawContext::Entry& b = *fb.entry;
    if (a.group != b.group) return a.group < b.group;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return fa.sequence < fb.sequence;
  });
  list.items.resize(frameEntries_.size());
  itemHashes_.resize(frameEntries_.size());
  for (std::size_t i = 0; i < frameEntries_.size(); ++i) {
    list.items[i] = frameEntries_[i].entry->item;
    itemHashes_[i] = frameEntries_[i].entry->hash;
  }
  return PictureHash(list, itemHashes_.data());
}

}  // namespace eng
