/*
 * Works out where a canvas lies, in screen pixels or in the world, and which camera shows an
 * object under it. Much of this rests on EffectiveCamera: a ScreenSpaceCamera canvas whose
 * worldCamera is null or destroyed has none and is then treated as an overlay. For an object below
 * nested canvases the outermost one decides.
 */
#include "platform/engine/Canvas.h"

#include "platform/engine/Engine.h"

namespace eng {

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

Camera* Canvas::EffectiveCamera() const {
  if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
  return worldCamera && !worldCamera->destroyed() ? worldCamera : nullptr;
}

bool Canvas::isOverlay() const {
  const Canvas* root = this;
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  if (root->renderMode == RenderMode::WorldSpace) return false;
  return root->EffectiveCamera() == nullptr;
}

Rect Canvas::PixelRect() const {
  if (const Camera* cam = EffectiveCamera()) return cam->pixelRect();
  const auto& s = Engine::Get().screen();
  return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

Vector2 Canvas::RootSize() const {
  const Rect p = PixelRect();
  // The setter replaces a factor of zero or less by 1, so this division is defined.
  return {p.width / scaleFactor_, p.height / scaleFactor_};
}

Matrix Canvas::RootMatrix() const {
  const Rect p = PixelRect();
  if (const Camera* cam = EffectiveCamera()) {
    const Vector3 c = cam->transform()->position();
    // With orthographicSize 5 and a viewport 600 pixels high a pixel is 10 / 600 world units, so a
    // scale factor of 2 makes one canvas unit 1/30.
    const float unitsPerPixel = p.height > 0 ? 2 * cam->orthographicSize / p.height : 1;
    const float s = unitsPerPixel * scaleFactor_;
    return Matrix::TRS({c.x, c.y, c.z + planeDistance}, {}, {s, s, s});
  }
  return Matrix::TRS({p.x + p.width / 2, p.y + p.height / 2, 0}, {},
                     {scaleFactor_, scaleFactor_, scaleFactor_});
}

Canvas* Canvas::RootOf(const Transform* t) {
  Canvas* root = nullptr;
  for (; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

Camera* Canvas::CameraFor(const Transform* t) {
  if (Canvas* root = RootOf(t)) {
    // A null camera is passed on as it is: it means overlay, and falling through to Camera::main()
    // would place the object by a camera that does not show it.
    if (root->renderMode != RenderMode::WorldSpace) return root->EffectiveCamera();
  }
  return Camera::main();
}

Vector2 Canvas::ScreenPoint(const Transform* t, Vector3 world) {
  Canvas* root = RootOf(t);
  if (root && root->isOverlay()) return {world.x, world.y};
  if (Camera* cam = CameraFor(t)) {
    const Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  return {world.x, world.y};
}

}  // namespace eng
