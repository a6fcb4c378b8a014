#pragma once
// Components that show something add items to the frame's draw list through this.
#include <string>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/engine/FrameHasher.h"

namespace eng {

class Component;
class Transform;

// The project's sorting layers, back to front; a name not listed sorts as the first.
const std::vector<std::string>& SortingLayers();
void SetSortingLayers(std::vector<std::string> names);
int SortingLayerIndex(const std::string& name);

class DrawContext {
 public:
  struct Entry {
    int group = 0;  // 0: seen by a camera, 1: screen overlay
    int layer = 0;
    int order = 0;
    float depth = 0;  // farther (larger z) first
    std::uint64_t hash = 0;  // ItemHash of the item
    DrawItem item;
  };
  // What one drawable added, kept with the hash of what it was built from.
  struct Kept {
    bool valid = false;
    std::uint64_t key = 0;
    std::size_t count = 0;
    std::vector<Entry> entries;  // the first count are this frame's; the rest keep their room
  };

  explicit DrawContext(int screenHeight) : screenHeight_(screenHeight) {}
  // A world point of object t in window pixels (origin top-left, y down).
  Vector2 ToWindow(const Transform* t, Vector3 world) const;
  // A cleared item to fill and then Add: the one this drawable filled in that place last
  // time, so its vectors and strings keep their room and a steady frame allocates nothing.
  DrawItem& NewItem();
  // Adds the item from NewItem from a renderer (sorted by its layer, order and depth) or
  // an interface graphic (sorted by its canvas, then in hierarchy order).
  void Add(DrawItem& item, const Component* source, bool interfaceGraphic);
  int screenHeight() const { return screenHeight_; }

  // The engine points the context at a drawable's kept items before it collects them.
  void Begin(Kept& kept) {
    kept_ = &kept;
    kept.count = 0;
  }

 private:
  int screenHeight_;
  Kept* kept_ = nullptr;
};

class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void CollectDraw(DrawContext& context) const = 0;
  // Mixes in every field of its own that CollectDraw reads and no setter counts in
  // DrawChanges (public fields, the sprite or texture and its version): while these, the
  // counted changes and the scene's structure stay the same, the engine reuses the last
  // frame's items instead of collecting them again.
  virtual void HashDrawInputs(FrameHasher& h) const = 0;

 private:
  friend class Engine;
  mutable DrawContext::Kept kept_;
};

// A sprite as drawables read it: which one, its rectangle, pivot and scale, and its
// texture's identity and version.
void HashSprite(FrameHasher& h, const Sprite* sprite);
void HashTexture(FrameHasher& h, const Texture* texture);

}  // namespace eng
