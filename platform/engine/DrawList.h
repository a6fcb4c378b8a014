#pragma once
// What one frame shows, built by the engine after the frame's logic and handed to the
// back end. Vertices are already in window pixels (origin top-left, y down), in paint
// order: a back end draws the items front to back of the list without sorting again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"

namespace eng {

enum class DrawKind { Mesh, Sprite, Image, Text };

struct DrawVertex {
  Vector2 position;  // window pixels, y down
  Color color;
  Vector2 uv;        // texture coordinates, v = 0 at the top of the texture
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// One stretch of text with its own look, cut out of rich-text tags.
struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  int size = 14;  // font size in window pixels
  Color color;
  bool underline = false;
  std::string link;  // the link id of a <link="..."> span, empty outside one
  bool operator==(const TextRun&) const = default;
};

// A drop shadow or outline drawn behind a text or image.
struct DrawEffect {
  Color color{0, 0, 0, 0.5f};
  Vector2 distance{1, -1};  // window pixels, x right, y up as the designer gives it
  bool outline = false;     // outline: drawn at the four diagonal offsets
};

struct DrawItem {
  DrawKind kind = DrawKind::Mesh;
  std::string name;          // the scene object's name
  Vector3 worldPosition;     // the object's origin in its own space (world units; canvas
                             // pixels for an overlay canvas)
  bool overlay = false;      // on a screen-overlay canvas rather than seen by the camera
  std::string sortingLayer;
  int sortingOrder = 0;
  Color color;               // tint of the item (meshes carry theirs per vertex)

  // Meshes, sprites and images: triangles.
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  std::shared_ptr<const Texture> texture;  // none: plain colour
  bool repeatTexture = false;              // uv outside 0..1 repeats the texture

  // Text: the laid-out rectangle (window pixels, y down) and the runs inside it.
  std::string text;          // the plain text without tags
  std::vector<TextRun> runs;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Rect rect;
  float rotationDegrees = 0; // counter-clockwise on screen
  bool wrap = true;
  std::vector<DrawEffect> effects;

  // When set, nothing outside this window rectangle is shown (scroll views).
  bool clipped = false;
  Rect clipRect;
};

struct CameraView {
  std::string name;
  Rect viewport;  // window pixels, y down
  Color background = Color::Black();
  int depth = 0;
};

struct DrawList {
  std::int64_t frame = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<CameraView> cameras;  // in drawing order (lowest depth first)
  std::vector<DrawItem> items;

  // The first item drawn for the object of that name, or null.
  const DrawItem* Find(const std::string& name) const;
  std::vector<const DrawItem*> OfKind(DrawKind kind) const;
};

// A hash of everything in the list that shows on screen: the screen size, the cameras and
// every item's geometry, colours, texture (by identity and version), text, clip and effects.
// The frame number and what only names an item (object name, world position, sorting keys)
// are left out, so two frames that look the same hash the same.
std::uint64_t PictureHash(const DrawList& list);
// The same from each item's own hash, itemHashes[i] being ItemHash(list.items[i]).
std::uint64_t PictureHash(const DrawList& list, const std::uint64_t* itemHashes);
std::uint64_t ItemHash(const DrawItem& item);

}  // namespace eng
