/*
 * Opens the game window, turns SDL events into the engine's input and screen state, and shows its
 * draw lists. PollEvents first settles the window's size and orientation, then drains the event
 * queue into touches_ and the input, and finally publishes the touches and the screen. Present
 * draws the whole frame or, on the software renderer with that option set, the regions that
 * changed since the last one. The two meet in damage_: an event that asks for a redraw invalidates
 * it, so the next comparison cannot rely on old pixels. Sound goes to the audio object if there is
 * one, and addresses are opened by child processes that later polls collect.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlRendererChoice.h"

extern char** environ;

namespace eng {
namespace {

// Finger keys have their sign bit cleared, so they are never negative and cannot collide with this
// one.
constexpr std::int64_t kMouseTouch = -1;

}  // namespace

Color FramePixels::At(int x, int y) const {
  // Points outside the frame, and all points of an empty one, give a clear colour instead of
  // reading past the buffer.
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // Four bytes a pixel, row by row: in a frame 10 wide, the pixel (3, 2) starts at byte (2 * 10 +
  // 3) * 4 = 92.
  const auto* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void SdlBackend::StartRendererProbe(const SdlOptions& options) { StartOpenGlProbe(options); }

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlOptions& options, std::string& error) {
  // An early return below destroys this half-built object, and the destructor releases just what
  // was set up by then.
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  b->options_ = options;
  b->options_.width = std::max(64, options.width);
  b->options_.height = std::max(64, options.height);
  // The game clock sleeps between frames itself; waiting for the display would double it.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("No display to open the game window on: ") + SDL_GetError();
    return nullptr;
  }
  b->videoInitialised_ = true;
  // The options give the size as held upright: 400 by 800 with landscape set opens a window of 800
  // by 400.
  const int w = options.landscape ? b->options_.height : b->options_.width;
  const int h = options.landscape ? b->options_.width : b->options_.height;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  b->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!b->window_) {
    error = std::string("The game window could not be opened: ") + SDL_GetError();
    return nullptr;
  }
  // Decided once the window is open, so that a probe child has had that long to answer.
  const bool software = UseSoftwareRenderer(options);
  if (software) {
    // SDL reads these hints when it creates the renderer, so they have to be set before that.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Otherwise SDL backs the software window with a GPU renderer after all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (!software)
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  // Reached by choice or because the accelerated renderer failed; the game can still run on the
  // processor alone.
  if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!b->renderer_) {
    error = std::string("No renderer for the game window: ") + SDL_GetError();
    return nullptr;
  }
  b->draw_ = std::make_unique<SdlRenderer>(b->renderer_, options.fontDirectory);
  // SDL's software renderer for a window draws into the window's surface, which keeps its
  // pixels from frame to frame: only what changed needs drawing and showing again.
  b->changedAreas_ = options.redrawChangedAreas && b->rendererName() == "software";
  if (options.audio) b->audio_ = std::make_unique<SdlAudio>();
  // SDL sends text events only while text input is on, and PollEvents takes typed characters from
  // them.
  SDL_StartTextInput();
  return b;
}

SdlBackend::~SdlBackend() {
  // Taken down in reverse order of creation: draw_ works on renderer_, and renderer_ on the
  // window, so each goes before what it uses.
  audio_.reset();
  draw_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // Collects openers that have ended without waiting for the others, so a program still showing an
  // address does not hold up the exit.
  for (const Opener& c : children_) waitpid(c.pid, nullptr, WNOHANG);
}

// audio_ is null when the options left sound out; with sound wanted but no device it exists and
// reports itself unavailable.
bool SdlBackend::audioAvailable() const { return audio_ && audio_->available(); }
bool SdlBackend::fontsAvailable() const { return draw_ && draw_->fontsAvailable(); }
int SdlBackend::PlayingChannels() const { return audio_ ? audio_->PlayingChannels() : 0; }
std::size_t SdlBackend::TextRenders() const { return draw_ ? draw_->textRenders() : 0; }
std::size_t SdlBackend::ScaledPictures() const { return draw_ ? draw_->scaledPictures() : 0; }
std::size_t SdlBackend::ScaledPictureBytes() const { return draw_ ? draw_->scaledBytes() : 0; }
const TextMeasurer* SdlBackend::textMeasurer() const { return draw_ ? draw_->textMeasurer() : nullptr; }

void SdlBackend::FillScreen(ScreenState& screen) const {
  const int w = pixelWidth_, h = pixelHeight_;
  screen.width = w;
  screen.height = h;
  // Portrait insets turned with the phone: top to the left edge, bottom to the right.
  const SafeAreaInsets& p = options_.insets;
  // The insets are in window points while the screen is in pixels.
  const float s = pointScale_;
  float top = p.top * s, bottom = p.bottom * s, left = p.left * s, right = p.right * s;
  // With insets of 40 at the top and 20 at the bottom and a scale of 2, the sideways screen loses
  // 80 pixels on the left and 40 on the right. The old values are copied first because the
  // assignments overwrite each other's sources.
  if (landscape_) {
    const float t = top, b = bottom, l = left, r = right;
    left = t;
    right = b;
    top = r;
    bottom = l;
  }
  // At least one pixel is left when the insets are larger than the window.
  const float sw = std::max(1.0f, w - left - right), sh = std::max(1.0f, h - top - bottom);
  screen.safeArea = {left, bottom, sw, sh};  // y from the bottom
  screen.orientation = landscape_ ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  float dpi = 0;
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  // When SDL cannot tell the density, the screen keeps the value it had.
  if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &dpi, nullptr, nullptr) == 0 && dpi > 0) screen.dpi = dpi;
}

void SdlBackend::ApplyWindowSize(ScreenState& screen) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  // The fallback takes one pixel per point, which makes the scale below 1. Normally a window 800
  // points wide with 1600 pixels gives 2.
  if (SDL_GetRendererOutputSize(renderer_, &pixelWidth_, &pixelHeight_) != 0) {
    pixelWidth_ = ww;
    pixelHeight_ = wh;
  }
  pointScale_ = ww > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(ww) : 1.0f;
  // A window the player drags wider than tall counts as a phone held sideways.
  landscape_ = pixelWidth_ > pixelHeight_;
  FillScreen(screen);
}

void SdlBackend::SwapOrientation(ScreenState& screen) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // A square counts as portrait, so 500 by 500 becomes 501 by 500, just wide enough to count as
  // landscape.
  if (w == h) h = w + 1;  // a square window still has to turn
  SDL_SetWindowSize(window_, h, w);
  // Measured at once, so landscape_ and the scale are right for the rest of this poll without
  // waiting for the size event.
  ApplyWindowSize(screen);
}

Vector2 SdlBackend::ToScreen(float windowX, float windowY) const {
  // Window points, y down, to screen pixels with y up.
  return {windowX * pointScale_, static_cast<float>(pixelHeight_) - windowY * pointScale_};
}

void SdlBackend::UpdateTouches(InputState& input) {
  std::vector<Touch> out;
  for (auto it = touches_.begin(); it != touches_.end();) {
    TrackedTouch& t = it->second;
    Touch touch;
    touch.fingerId = t.id;
    touch.position = t.position;
    touch.deltaPosition = t.began ? Vector2{} : t.position - t.previous;
    // The order decides what a touch with several flags reports: its beginning first, then its
    // end, then a move.
    touch.phase = t.began ? TouchPhase::Began
                  : t.ended ? TouchPhase::Ended
                  : t.moved ? TouchPhase::Moved
                            : TouchPhase::Stationary;
    out.push_back(touch);
    // A touch that began and ended within one frame reports its end on the next frame.
    if (touch.phase == TouchPhase::Ended) {
      it = touches_.erase(it);
      continue;
    }
    // ended is left set, so a quick tap still reports its end next time. Movement in the first
    // frame is not reported as a delta; it is already in the starting position.
    t.began = t.moved = false;
    t.previous = t.position;
    ++it;
  }
  // The map is ordered by SDL's finger keys, not by the small ids the engine sees.
  std::sort(out.begin(), out.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
  input.SetTouches(std::move(out));
}

void SdlBackend::PollEvents(InputState& input, ScreenState& screen, PlatformEvents& events) {
  // Done on each poll, since nothing else tells the game that an address could not be shown.
  ReapChildren(&events);
  if (audio_) audio_->Idle(plat::GetClock().SteadyMillis());
  // The size is zero until the first poll, and the orientation check below needs it.
  if (pixelWidth_ == 0) ApplyWindowSize(screen);

  // The game asks for an orientation; a phone turns when it may.
  const bool wantsPortrait = screen.requested == ScreenOrientation::Portrait ||
                             screen.requested == ScreenOrientation::PortraitUpsideDown;
  const bool wantsLandscape = screen.requested == ScreenOrientation::LandscapeLeft ||
                              screen.requested == ScreenOrientation::LandscapeRight;
  // Checked on each poll, so a window dragged to the wrong shape is turned back while the game
  // insists on an orientation.
  if ((wantsPortrait && landscape_) || (wantsLandscape && !landscape_)) {
    SwapOrientation(screen);
    events.redraw = true;
  }

  // Gives the lowest id not in use: with 0 and 2 taken it returns 1. An ended touch holds its id
  // until its end has been reported.
  auto freeId = [&] {
    int id = 0;
    for (bool taken = true; taken; ++id) {
      taken = false;
      for (const auto& [k, t] : touches_) taken = taken || t.id == id;
      if (!taken) return id;
    }
    return id;
  };
  auto pause = [&](bool p) {
    // Losing the focus and being minimised often come together; only a real change is passed on,
    // so the game gets one Pause.
    if (p == paused_) return;
    paused_ = p;
    events.events.push_back(p ? PlatformEvents::Kind::Pause : PlatformEvents::Kind::Resume);
  };

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        events.events.push_back(PlatformEvents::Kind::Quit);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        pause(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        pause(false);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            pause(true);
            events.redraw = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            pause(false);
            events.redraw = true;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            ApplyWindowSize(screen);
            events.redraw = true;
            break;
          // The window system may have thrown the picture away: show it again.
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            events.redraw = true;
            break;
          case SDL_WINDOWEVENT_CLOSE:
            events.events.push_back(PlatformEvents::Kind::Quit);
            break;
          default:
            break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        events.redraw = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        if (down && e.key.keysym.sym == SDLK_F2) {
          // Only a game that lets the screen turn may be turned by hand.
          if (!e.key.repeat && screen.requested == ScreenOrientation::AutoRotation) {
            const bool allowed = landscape_ ? screen.autorotateToPortrait
                                            : (screen.autorotateToLandscapeLeft || screen.autorotateToLandscapeRight);
            if (allowed) {
              SwapOrientation(screen);
              events.redraw = true;
            }
          }
          break;
        }
        // Held keys count once, for the key state and for the two characters typed below.
        if (e.key.repeat) break;
        const KeyCode key = KeyFromSdl(e.key.keysym.sym);
        if (key != KeyCode::None) input.KeyEvent(key, down);
        // SDL sends no text event for these two keys, so their characters are typed here.
        if (down && key == KeyCode::Backspace) input.TypeText("\b");
        if (down && key == KeyCode::Return) input.TypeText("\n");
        break;
      }
      case SDL_TEXTINPUT:
        input.TypeText(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.button != SDL_BUTTON_LEFT) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const Vector2 pos = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        input.MouseButtonEvent(down, pos);
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger is tracked as itself
        if (down) {
          TrackedTouch t;
          t.id = freeId();
          t.position = t.previous = pos;
          t.began = true;
          // The left button also acts as a finger, so code that reads touches works with a mouse.
          touches_[kMouseTouch] = t;
        } else if (auto it = touches_.find(kMouseTouch); it != touches_.end()) {
          it->second.moved = it->second.moved || !(it->second.position == pos);
          it->second.position = pos;
          it->second.ended = true;
        }
        break;
      }
      case SDL_MOUSEMOTION: {
        const Vector2 pos = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        input.MouseMove(pos);
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // Once released, the touch stays where the button came up, even if the mouse moves on
        // before the end is reported.
        if (auto it = touches_.find(kMouseTouch); it != touches_.end() && !it->second.ended) {
          it->second.position = pos;
          it->second.moved = true;
        }
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window, and ToScreen expects points. At
        // 1600 pixels and a scale of 2, 0.5 becomes 400 points, which ToScreen turns into 800
        // pixels.
        const Vector2 pos = ToScreen(e.tfinger.x * static_cast<float>(pixelWidth_) / pointScale_,
                                     e.tfinger.y * static_cast<float>(pixelHeight_) / pointScale_);
        const std::int64_t key = static_cast<std::int64_t>(e.tfinger.fingerId) & 0x7fffffffffffffffLL;
        if (e.type == SDL_FINGERDOWN) {
          TrackedTouch t;
          t.id = freeId();
          t.position = t.previous = pos;
          t.began = true;
          touches_[key] = t;
        } else if (auto it = touches_.find(key); it != touches_.end()) {
          // A finger that reports the same position again stays stationary.
          it->second.moved = it->second.moved || !(it->second.position == pos);
          it->second.position = pos;
          if (e.type == SDL_FINGERUP) it->second.ended = true;
        }
        break;
      }
      default:
        break;
    }
  }
  // Runs after the queue is empty, so all of a finger's events since the last poll become one
  // touch.
  UpdateTouches(input);
  if (events.redraw) damage_.Invalidate();
  FillScreen(screen);  // the engine's copy always matches the window
  input.SetDeviceOrientation(landscape_ ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait);
  input.gyro().available = false;
}

void SdlBackend::KeepFrame() {
  if (!options_.keepLastFrame) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  lastFrame_.width = w;
  lastFrame_.height = h;
  lastFrame_.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
  // Has to run before SDL_RenderPresent, after which the back buffer's contents are no longer
  // defined.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, lastFrame_.rgba.data(), w * 4) != 0) {
    plat::LogWarning(std::string("The frame could not be read back: ") + SDL_GetError());
    // An emptied frame makes SaveLastFrame report that there is none, instead of writing a blank
    // picture.
    lastFrame_ = {};
  }
}

void SdlBackend::PresentAll(const DrawList& frame) {
  draw_->Draw(frame);
  KeepFrame();
  SDL_RenderPresent(renderer_);
  area_ = {true, 1, static_cast<long>(pixelWidth_) * pixelHeight_};
}

void SdlBackend::PresentChanges(const DrawList& frame) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
    // Without a size there is nothing to compare regions against, so the whole frame is drawn and
    // the next comparison starts afresh.
    damage_.Invalidate();
    PresentAll(frame);
    return;
  }
  hashes_.resize(frame.items.size());
  // The hashes are worked out before the comparison, while Compare asks for an item's bounds
  // through the callback, by index.
  for (std::size_t i = 0; i < frame.items.size(); ++i) hashes_[i] = ItemHash(frame.items[i]);
  const SdlDamage::Plan& plan = damage_.Compare(frame, hashes_, w, h, [&](std::size_t i) {
    return draw_->Bounds(frame.items[i], frame.frame, w, h);
  });
  if (plan.full) {
    PresentAll(frame);
    // PresentAll has just set its own pixel count; the plan's replaces it.
    area_.pixels = plan.pixels;
    return;
  }
  area_ = {false, static_cast<int>(plan.regions.size()), plan.pixels};
  // The kept frame needs no new read either, as its pixels are the same.
  if (plan.regions.empty()) return;  // the window shows this frame already
  draw_->DrawRegions(frame, plan.regions, damage_.boxes());
  if (draw_->fellBack()) {
    // Something was drawn another way than planned, which may differ where a region cuts it.
    PresentAll(frame);
    return;
  }
  // SDL queues drawing commands. Without the flush, the surface could be read and shown before the
  // regions are drawn into it.
  SDL_RenderFlush(renderer_);
  KeepFrame();
  // Shows just these rectangles; SDL_RenderPresent would update the whole window.
  if (SDL_UpdateWindowSurfaceRects(window_, plan.regions.data(), static_cast<int>(plan.regions.size())) != 0) {
    // The surface went (the window changed under us): show all of it again.
    damage_.Invalidate();
    PresentAll(frame);
  }
}

void SdlBackend::Present(const DrawList& frame) {
  if (changedAreas_) {
    PresentChanges(frame);
  } else {
    PresentAll(frame);
  }
  // Counts a frame even when the comparison found nothing to draw.
  ++presented_;
}

bool SdlBackend::SaveLastFrame(const std::string& path, std::string& error) const {
  if (lastFrame_.rgba.empty()) {
    error = "no frame has been kept";
    return false;
  }
  // The name says the format: a picture under a name that promises another is refused.
  std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : std::string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext != ".png" && ext != ".bmp") {
    error = "only .png and .bmp pictures can be written, not " + path;
    return false;
  }
  // The surface borrows the kept pixels without copying or owning them; the cast is there because
  // SDL takes a non-const pointer, and saving only reads.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(lastFrame_.rgba.data()),
                                                      lastFrame_.width, lastFrame_.height, 32, lastFrame_.width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  const bool bmp = ext == ".bmp";
  const int rc = bmp ? SDL_SaveBMP(s, path.c_str()) : IMG_SavePNG(s, path.c_str());
  // The message is fetched before the surface is freed, and from the library that did the writing.
  if (rc != 0) error = bmp ? SDL_GetError() : IMG_GetError();
  SDL_FreeSurface(s);
  return rc == 0;
}

void SdlBackend::Sound(const SoundCommand& command) {
  if (audio_) audio_->Apply(command);
}

bool SdlBackend::SetClipboardText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

bool SdlBackend::OpenUrl(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return false;
  std::vector<char*> args;
  // These pointers lead into the caller's strings, which outlive the call; the list must end with
  // a null pointer.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // Started directly with its arguments: no shell ever sees the address.
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
    plat::LogWarning("Could not start " + argv[0] + " to open an address");
    return false;
  }
  // The last argument is taken to be the address. True means only that the program started; a
  // later failure comes out through ReapChildren.
  children_.push_back({pid, argv.back()});
  return true;
}

void SdlBackend::ReapChildren(PlatformEvents* events) {
  std::erase_if(children_, [events](const Opener& c) {
    int status = 0;
    // Returns at once, so a running opener never holds up a frame.
    const pid_t done = waitpid(c.pid, &status, WNOHANG);
    if (done == 0) return false;  // still running
    if (done < 0) return true;    // already collected elsewhere: its outcome is unknown
    // xdg-open exits non-zero when it found nothing to show the address with.
    const bool failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    if (failed && events) events->urlsNotOpened.push_back(c.url);
    return true;
  });
}

std::string SdlBackend::rendererName() const {
  SDL_RendererInfo info{};
  // Without a renderer the name is empty, which matches no driver when Create compares it.
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return {};
  return info.name;
}

DeviceInfo SdlBackend::Device() const {
  DeviceInfo d;
  d.deviceModel = "SDL window";
  d.deviceType = "Desktop";
  d.operatingSystem = SDL_GetPlatform();
  return d;
}

}  // namespace eng
