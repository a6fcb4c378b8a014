#pragma once
// Which SDL renderer the game window draws with: SDL's own software renderer where it is
// asked for or where the default one would only be an OpenGL drawn on the CPU (Mesa's
// llvmpipe costs several times the software renderer's CPU for the same picture), SDL's
// default accelerated one on a GPU.
#include "platform/sdl/SdlOptions.h"

namespace eng {

// Where the answer needs an OpenGL probe, starts it in a child process (see
// SdlBackend::StartRendererProbe). Call while the process has no other threads.
void StartOpenGlProbe(const SdlOptions& options);

// The choice, once SDL's video is initialised: the options and GLOMP_SOFTWARE_RENDERER /
// SDL_RENDER_DRIVER first, then the display's extensions, then the probe's answer (the
// child's if one was started, else a probe in this process).
bool UseSoftwareRenderer(const SdlOptions& options);

}  // namespace eng
