#pragma once
// An orthographic camera looking along +z: it shows 2 x orthographicSize world units of
// height around its position, in its viewport (fractions of the screen from the
// bottom-left corner).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5;
  Rect rect{0, 0, 1, 1};
  int depth = 0;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

  // The enabled camera tagged "MainCamera", else the first enabled camera; or null.
  static Camera* main();

  // The viewport in screen pixels from the bottom-left corner.
  Rect pixelRect() const;
  float aspect() const;
  // Screen pixels (bottom-left origin) from world units, and back; z passes through.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
};

}  // namespace eng
