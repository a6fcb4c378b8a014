/*
 * Maps letters, digits and keypad 1 to 9 by their offset within a run, and other keys through a
 * switch.
 */
#include "platform/sdl/SdlKeys.h"

namespace eng {

KeyCode KeyFromSdl(SDL_Keycode key) {
  // KeyCode must list its letters in order without gaps: SDLK_c is 2 past SDLK_a and becomes A +
  // 2.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  // SDL numbers keypad 0 after keypad 9, so it falls outside this run and has its own case.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
  switch (key) {
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_AMPERSAND: return KeyCode::Ampersand;
    case SDLK_CARET: return KeyCode::Caret;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    default: return KeyCode::None;
  }
}

}  // namespace eng
