#pragma once
// Key numbers as the game's polled key list gives them: letters by their lower-case
// character, digits by their character, keypad digits from 257.
namespace eng {

enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Ampersand = 38,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Caret = 94,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8,
  Keypad9,
  UpArrow = 273, DownArrow, RightArrow, LeftArrow,
};

}  // namespace eng
