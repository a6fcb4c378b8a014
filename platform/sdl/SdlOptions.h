#pragma once
// How the SDL window is set up. The window stands in for a phone: portrait by default,
// F2 swaps width and height to try landscape, and the safe area can be inset as a notch
// or a home bar would inset it.
#include <string>

namespace eng {

// Insets of the safe area in window pixels, as seen in portrait; in landscape the top
// inset moves to the left edge and the bottom inset to the right edge, as on a phone
// turned counter-clockwise.
struct SafeAreaInsets {
  int top = 0, bottom = 0, left = 0, right = 0;
};

struct SdlOptions {
  int width = 405;   // portrait width in window pixels
  int height = 720;  // portrait height
  bool landscape = false;
  SafeAreaInsets insets;
  std::string title = "Glomp";
  // Folder of the DejaVu fonts; empty: GLOMP_FONT_DIR, else the Debian fonts-dejavu-core folder.
  std::string fontDirectory;
  bool hidden = false;         // no visible window (window tests)
  bool audio = true;           // false: stay silent without trying a device
  bool keepLastFrame = false;  // keep each frame's pixels for LastFrame()
  // Draw with SDL's own software renderer and no GPU driver at all (window tests, and
  // machines whose GL driver misbehaves). Without it the window still draws in software
  // where the only OpenGL is a CPU one (see SdlBackend::Create).
  bool softwareRenderer = false;
  // With the software renderer, redraw and update only the parts of the window a frame
  // changes (false: every frame redraws the whole window).
  bool redrawChangedAreas = true;
};

}  // namespace eng
