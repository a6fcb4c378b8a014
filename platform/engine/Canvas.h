#pragma once
// The root of an interface: on a screen-overlay canvas one unit is one screen pixel
// divided by the scale factor (which a CanvasScaler sets); a camera canvas fills its
// camera's viewport in the world the same way.
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/DrawChanges.h"

namespace eng {

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Camera* worldCamera = nullptr;
  float planeDistance = 100;
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";

  float scaleFactor() const { return scaleFactor_; }
  void scaleFactor(float f) { DrawChanges::SetShared(scaleFactor_, f > 0 ? f : 1); }

  // No canvas above it.
  bool isRootCanvas() const;
  // Drawn straight onto the screen rather than seen through a camera.
  bool isOverlay() const;
  // The size of a root canvas's rectangle in canvas units.
  Vector2 RootSize() const;
  // The root canvas's placement: screen pixels for an overlay, world units otherwise.
  Matrix RootMatrix() const;
  // The screen pixels (bottom-left origin) that the canvas covers.
  Rect PixelRect() const;

  // The outermost canvas above (or at) t, or null.
  static Canvas* RootOf(const Transform* t);
  // Where a world point of the object t shows on screen (pixels, bottom-left origin):
  // as it is under an overlay canvas, else through the canvas's or the main camera.
  static Vector2 ScreenPoint(const Transform* t, Vector3 world);
  // The camera that shows t, or null for overlay objects.
  static Camera* CameraFor(const Transform* t);

 private:
  Camera* EffectiveCamera() const;
  float scaleFactor_ = 1;
};

}  // namespace eng
