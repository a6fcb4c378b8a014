// The yardstick of scripts/measure-window: an SDL window that shows nothing but clears and
// presents at a steady rate, the least any SDL game window costs. It uses the renderer the
// game would use (--software for SDL's own), and with GLOMP_LAUNCH_NS (the launch time,
// CLOCK_REALTIME nanoseconds) it reports when its first frame was presented.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Joins seconds and nanoseconds in one 64-bit count, so 2 s and 5 ns give 2000000005. The launch
// time must come from the same clock, or the difference taken in the first frame means nothing.
long long RealtimeNs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  bool software = false;
  int width = 405, height = 720, fps = 50;
  // A negative count means no limit: the loop then runs until a quit event.
  long frames = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--software") {
      software = true;
    } else if (a == "--fps" && i + 1 < argc) {
      fps = std::atoi(argv[++i]);
    } else if (a == "--frames" && i + 1 < argc) {
      // The size is parsed inside the next condition, so its branch has nothing left to do, and a
      // value without both numbers falls through to the usage text.
      frames = std::atol(argv[++i]);
    } else if (a == "--size" && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) {
    } else {
      std::fprintf(stderr, "usage: glomp_empty_window [--software] [--fps N] [--frames N] [--size WxH]\n");
      return 2;
    }
  }
  // Text that is no number also reads as 0, which would divide by zero where the period is worked
  // out.
  if (fps < 1) fps = 1;
  // With vsync off only the delay at the end of the loop sets the pace. The hints have to stand
  // before the renderer is created.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (software) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "glomp_empty_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "glomp_empty_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const char* launch = std::getenv("GLOMP_LAUNCH_NS");
  // Whole milliseconds: 50 fps gives 20, 60 gives 16, and anything above 1000 gives 0, which means
  // no delay.
  const Uint32 period = static_cast<Uint32>(1000 / fps);
  bool running = true;
  for (long frame = 0; running && (frames < 0 || frame < frames); ++frame) {
    const Uint32 start = SDL_GetTicks();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    // Taken after the present call returns, so the time includes the first clear and present.
    if (frame == 0) {
      if (launch && *launch)
        std::fprintf(stderr, "glomp-timing first-frame-ms=%.1f\n",
                     static_cast<double>(RealtimeNs() - std::atoll(launch)) / 1e6);
      std::fprintf(stderr, "glomp-timing renderer=%s\n", info.name ? info.name : "?");
    }
    const Uint32 spent = SDL_GetTicks() - start;
    // Both values are unsigned, so the comparison must come first: a frame slower than the period
    // would otherwise wrap round to an enormous delay.
    if (spent < period) SDL_Delay(period - spent);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
