#include "platform/sdl/SdlRendererChoice.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace eng {
namespace {

// What SDL's default (accelerated) renderer would draw with: the GL_RENDERER text of a
// throwaway context, or "" when there is no OpenGL at all.
std::string OpenGlRendererName() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return {};
  std::string name;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
      if (const unsigned char* text = get(kGlRenderer)) name = reinterpret_cast<const char*>(text);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return name;
}

// Mesa's CPU rasterisers: drawing the whole window through them every frame costs several
// times what SDL's own software renderer spends on the same picture.
bool IsSoftwareOpenGl(const std::string& glRenderer) {
  std::string lower = glRenderer;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (lower.find(cpu) != std::string::npos) return true;
  return false;
}

enum class RendererChoice { Software, Default, Probe };

// The software renderer is used when asked for (--software, GLOMP_SOFTWARE_RENDERER=1) or
// when the default one would only be a software OpenGL; GLOMP_SOFTWARE_RENDERER=0 keeps
// the default, and a renderer named in SDL_RENDER_DRIVER is left to SDL.
RendererChoice ChosenRenderer(const SdlOptions& options) {
  if (options.softwareRenderer) return RendererChoice::Software;
  if (const char* env = std::getenv("GLOMP_SOFTWARE_RENDERER"); env && *env)
    return std::string(env) != "0" ? RendererChoice::Software : RendererChoice::Default;
  if (const char* env = std::getenv("SDL_RENDER_DRIVER"); env && *env) return RendererChoice::Default;
  return RendererChoice::Probe;
}

// The OpenGL probe run in a child process: loading a GL driver maps tens of megabytes of
// code (Mesa's llvmpipe brings all of LLVM) that stay in a process after its context is
// gone, and the game itself never draws through OpenGL where the answer is "software".
struct ProbeChild {
  pid_t pid = -1;
  int fd = -1;  // read end of the pipe the child writes the GL renderer's name into
};
ProbeChild& TheProbe() {
  static ProbeChild probe;
  return probe;
}

// How long start-up waits for the child before going on with SDL's default renderer.
constexpr int kProbeWaitMs = 5000;

// The child's answer: true with the renderer's name ("" when there is no OpenGL), false
// when the child failed or did not answer in time (it is stopped then).
bool CollectProbe(ProbeChild& probe, std::string& name) {
  std::string text;
  const Uint64 start = SDL_GetTicks64();
  bool ended = false;
  while (!ended) {
    const auto waited = static_cast<int>(SDL_GetTicks64() - start);
    if (waited >= kProbeWaitMs) break;
    pollfd p{probe.fd, POLLIN, 0};
    const int ready = poll(&p, 1, kProbeWaitMs - waited);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buf[256];
    const ssize_t n = read(probe.fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ended = true;
    } else if (text.size() < 4096) {
      text.append(buf, static_cast<std::size_t>(n));
    }
  }
  close(probe.fd);
  int status = 0;
  if (!ended) kill(probe.pid, SIGKILL);
  const bool reaped = waitpid(probe.pid, &status, 0) == probe.pid;
  probe = ProbeChild{};
  if (!ended || !reaped || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  name = text;
  return true;
}

// True when SDL would open the window on an X server that can give OpenGL no GPU: one
// without DRI2, DRI3 or NVIDIA's own GLX (Xvfb, VNC servers, a forwarded display). Mesa
// can only draw in software there, which the server's extensions tell in a millisecond,
// without loading a GL driver.
bool XServerHasNoGpuOpenGl() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver && std::string(driver) != "x11") return false;
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return false;
  Display* display = XOpenDisplay(name);
  if (!display) return false;
  bool gpu = false;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    gpu = gpu || XQueryExtension(display, extension, &opcode, &event, &error);
  }
  XCloseDisplay(display);
  return !gpu;
}

// What StartOpenGlProbe found out about the display before any probe was needed.
enum class DisplayAnswer { NotAsked, NoGpu, ProbeStarted };
DisplayAnswer& TheDisplayAnswer() {
  static DisplayAnswer answer = DisplayAnswer::NotAsked;
  return answer;
}

}  // namespace

bool UseSoftwareRenderer(const SdlOptions& options) {
  const RendererChoice choice = ChosenRenderer(options);
  if (choice != RendererChoice::Probe) {
    // A probe started for other options is not needed.
    if (TheProbe().pid > 0) {
      kill(TheProbe().pid, SIGKILL);
      close(TheProbe().fd);
      waitpid(TheProbe().pid, nullptr, 0);
      TheProbe() = ProbeChild{};
    }
    return choice == RendererChoice::Software;
  }
  const DisplayAnswer asked = std::exchange(TheDisplayAnswer(), DisplayAnswer::NotAsked);
  if (asked == DisplayAnswer::NoGpu || (asked == DisplayAnswer::NotAsked && XServerHasNoGpuOpenGl())) {
    plat::LogInfo("the display offers OpenGL no GPU: using SDL's software renderer");
    return true;
  }
  std::string gl;
  if (TheProbe().pid > 0) {
    if (!CollectProbe(TheProbe(), gl)) {
      plat::LogWarning("the OpenGL probe gave no answer: using SDL's default renderer");
      return false;
    }
  } else {
    gl = OpenGlRendererName();
  }
  if (!IsSoftwareOpenGl(gl)) return false;
  plat::LogInfo("OpenGL draws on the CPU here (" + gl + "): using SDL's software renderer");
  return true;
}

void StartOpenGlProbe(const SdlOptions& options) {
  if (TheProbe().pid > 0 || ChosenRenderer(options) != RendererChoice::Probe) return;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return;  // a child would inherit a live display connection
  if (XServerHasNoGpuOpenGl()) {
    TheDisplayAnswer() = DisplayAnswer::NoGpu;
    return;
  }
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return;
  }
  if (pid == 0) {
    // The child: find the name, hand it over, and leave without running the parent's
    // exit handlers or flushing its buffers.
    close(fds[0]);
    std::string name;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) name = OpenGlRendererName();
    std::size_t at = 0;
    while (at < name.size()) {
      const ssize_t n = write(fds[1], name.data() + at, name.size() - at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) _exit(1);
      at += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  TheProbe() = ProbeChild{pid, fds[0]};
  TheDisplayAnswer() = DisplayAnswer::ProbeStarted;
}

}  // namespace eng
