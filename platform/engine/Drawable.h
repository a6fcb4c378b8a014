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
  explicit DrawContext(int screenHeight) : screenHeight_(screenHeight) {}
  // A world point of object t in window pixels (origin top-left, y down).
  Vector2 ToWindow(const Transform* t, Vector3 world) const;
  // Adds an item from a renderer (sorted by its layer, order and depth) or an interface
  // graphic (sorted by its canvas, then in hierarchy order).
  void Add(DrawItem item, const Component* source, bool interfaceGraphic);

  struct Entry {
    int group;  // 0: seen by a camera, 1: screen overlay
    int layer;
    int order;
    float depth;  // farther (larger z) first
    std::size_t sequence;
    DrawItem item;
  };
  std::vector<Entry>& entries() { return entries_; }
  int screenHeight() const { return screenHeight_; }

 private:
  int screenHeight_;
  std::vector<Entry> entries_;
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
};

// A sprite as drawables read it: which one, its rectangle, pivot and scale, and its
// texture's identity and version.
void HashSprite(FrameHasher& h, const Sprite* sprite);
void HashTexture(FrameHasher& h, const Texture* texture);

}  // namespace eng
