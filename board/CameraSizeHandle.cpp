#include "board/CameraSizeHandle.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

void CameraSizeHandle::Start() { ResizeCamera(GetComponent<eng::Camera>()); }

eng::Rect CameraSizeHandle::GetSafeArea() {
  const eng::Rect safe = eng::Screen::safeArea();
  if (safe.width > 0 && safe.height > 0) return safe;
  // A platform that reports no safe area has no insets: the whole screen.
  return {0, 0, static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
}

void CameraSizeHandle::ResizeCamera(eng::Camera* camera) {
  const eng::Rect safe = GetSafeArea();
  const int w = eng::Screen::width(), h = eng::Screen::height();
  // A minimised window has no area: the camera keeps its viewport until it has one again.
  if (camera && w > 0 && h > 0 && safe.width > 0 && safe.height > 0) {
    const float sw = static_cast<float>(w), sh = static_cast<float>(h);
    camera->rect = {safe.x / sw, safe.y / sh, safe.width / sw, safe.height / sh};
  }
  if (FullScreenCamera) {
    if (eng::Camera* background = FullScreenCamera()) background->enabled(true);
  }
}
