#pragma once
// SDL key symbols to the engine's key numbers.
#include <SDL2/SDL_keycode.h>

#include "platform/engine/KeyCode.h"

namespace eng {

// KeyCode::None for keys the game does not know. The Android back key arrives as Escape.
KeyCode KeyFromSdl(SDL_Keycode key);

}  // namespace eng
