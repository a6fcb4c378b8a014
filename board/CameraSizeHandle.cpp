#include "board/CameraSizeHandle.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

void CameraSizeHandle::Start() { ResizeCamera(GetComponent<eng::Camera>()); }

eng::Rect CameraSizeHandle::GetSafeArea() { return eng::Screen::safeArea(); }

void CameraSizeHandle::ResizeCamera(eng::Camera* camera) {
  if (camera) {
    const eng::Rect safe = GetSafeArea();
    const float w = static_cast<float>(std::max(1, eng::Screen::width()));
    const float h = static_cast<float>(std::max(1, eng::Screen::height()));
    camera->rect = {safe.x / w, safe.y / h, safe.width / w, safe.height / h};
  }
  if (FullScreenCamera) {
    if (eng::Camera* background = FullScreenCamera()) background->enabled(true);
  }
}
