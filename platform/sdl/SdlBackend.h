#pragma once
// The real back end of the engine: an SDL2 window with batched geometry, SDL2_ttf text
// and SDL2_mixer sound. Frames are not synchronised to the display; the game clock paces
// them itself.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/sdl/SdlDamage.h"
#include "platform/sdl/SdlOptions.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class SdlAudio;
class SdlRenderer;

// A frame read back from the renderer: RGBA bytes, rows from the top.
struct FramePixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  Color At(int x, int y) const;
};

// How much of the window the last present drew again and updated.
struct PresentedArea {
  bool full = false;  // the whole window
  int regions = 0;    // rectangles updated (1 when full, 0 when nothing changed)
  long pixels = 0;
};

class SdlBackend final : public Backend {
 public:
  // Opens the window. Returns null and fills `error` when there is no display or no
  // renderer. A missing audio device or font is reported in the log and the game goes on
  // silent, respectively without text.
  static std::unique_ptr<SdlBackend> Create(const SdlOptions& options, std::string& error);
  // Where Create would have to find out whether SDL's default renderer draws with a CPU
  // OpenGL, starts finding out in a child process, whose answer Create collects: the GL
  // driver is then never loaded into this process (Mesa's llvmpipe maps all of LLVM), and
  // the probe runs while start-up goes on. Call it early, while this process has no other
  // threads and has not opened the display; without it Create probes in this process.
  static void StartRendererProbe(const SdlOptions& options);
  ~SdlBackend() override;

  void PollEvents(InputState& input, ScreenState& screen, PlatformEvents& events) override;
  void Present(const DrawList& frame) override;
  void Sound(const SoundCommand& command) override;
  bool OpenUrl(const std::vector<std::string>& argv) override;
  bool SetClipboardText(const std::string& text) override;
  DeviceInfo Device() const override;
  // The DejaVu faces' own measures (the fixed ones while text is off).
  const TextMeasurer* textMeasurer() const override;

  bool landscape() const { return landscape_; }
  // Frames drawn and shown so far (the engine skips unchanged ones).
  long presentedFrames() const { return presented_; }
  // SDL's name of the renderer in use ("software", "opengl", ...).
  std::string rendererName() const;
  bool audioAvailable() const;
  bool fontsAvailable() const;
  // Mixer channels in use now (one-shots and loops); 0 when silent.
  int PlayingChannels() const;
  const PresentedArea& lastPresentedArea() const { return area_; }
  // The last presented frame; empty unless keepLastFrame was set.
  const FramePixels& LastFrame() const { return lastFrame_; }
  // Writes the last presented frame as PNG (or BMP when the name ends in ".bmp").
  bool SaveLastFrame(const std::string& path, std::string& error) const;
  // Text pictures rendered so far; text that is shown again is drawn from the cache.
  std::size_t TextRenders() const;
  // Pictures the software renderer keeps scaled to the size they are drawn at, and their bytes.
  std::size_t ScaledPictures() const;
  std::size_t ScaledPictureBytes() const;

 private:
  SdlBackend() = default;
  void ApplyWindowSize(ScreenState& screen);
  void SwapOrientation(ScreenState& screen);
  void FillScreen(ScreenState& screen) const;
  void UpdateTouches(InputState& input);
  Vector2 ToScreen(float windowX, float windowY) const;
  void ReapChildren(PlatformEvents* events);
  void PresentAll(const DrawList& frame);
  void PresentChanges(const DrawList& frame);
  void KeepFrame();

  SdlOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> draw_;
  std::unique_ptr<SdlAudio> audio_;
  bool landscape_ = false;
  bool paused_ = false;
  bool videoInitialised_ = false;
  int pixelWidth_ = 0, pixelHeight_ = 0;  // renderer output size
  float pointScale_ = 1;                  // pixels per window point

  struct TrackedTouch {
    int id = 0;
    Vector2 position, previous;
    bool began = false, moved = false, ended = false;
  };
  std::map<std::int64_t, TrackedTouch> touches_;  // keyed by SDL finger id; the mouse is -1
  struct Opener {
    int pid;
    std::string url;
  };
  std::vector<Opener> children_;
  FramePixels lastFrame_;
  long presented_ = 0;
  bool changedAreas_ = false;  // the software renderer draws straight into the window surface
  SdlDamage damage_;
  std::vector<std::uint64_t> hashes_;
  PresentedArea area_;
};

}  // namespace eng
