/*
 * Chooses the camera that shows the scene and maps points linearly between world units and screen
 * pixels. Both directions work from the viewport in pixels and from the half extents that
 * orthographicSize and the aspect give, read afresh on each call.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Engine.h"

namespace eng {

Camera* Camera::main() {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  GameObject::ForEachObject(false, [&](GameObject* g) {
    for (Camera* c : g->GetComponents<Camera>()) {
      if (!c->enabled()) continue;
      if (!first) first = c;
      if (!tagged && g->tag() == "MainCamera") tagged = c;
    }
    return tagged == nullptr;
  });
  return tagged ? tagged : first;
}

Rect Camera::pixelRect() const {
  const auto& s = Engine::Get().screen();
  return {rect.x * s.width, rect.y * s.height, rect.width * s.width, rect.height * s.height};
}

float Camera::aspect() const {
  const Rect p = pixelRect();
  return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Rect p = pixelRect();
  const Vector3 c = transform()->position();
  // The half height is a divisor below, so a size of zero or less gives way to a tiny positive
  // one.
  const float halfH = orthographicSize > 0 ? orthographicSize : 1e-6f;
  const float halfW = halfH * aspect();
  // With size 5 on a full 800x600 viewport halfW is about 6.67, and the camera's own position
  // lands on (400, 300).
  return {p.x + (world.x - c.x + halfW) / (2 * halfW) * p.width,
          p.y + (world.y - c.y + halfH) / (2 * halfH) * p.height, world.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Rect p = pixelRect();
  const Vector3 c = transform()->position();
  const float halfH = orthographicSize;
  const float halfW = halfH * aspect();
  // A viewport without width or height answers with the camera's own position on that axis.
  const float fx = p.width > 0 ? (screen.x - p.x) / p.width : 0.5f;
  const float fy = p.height > 0 ? (screen.y - p.y) / p.height : 0.5f;
  return {c.x - halfW + fx * 2 * halfW, c.y - halfH + fy * 2 * halfH, c.z + screen.z};
}

}  // namespace eng
