#pragma once
// What a back end (headless for tests, SDL for a window) does for the engine: report
// input, screen and application events, show a frame, play sounds, open URLs.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/InputState.h"
#include "platform/engine/ScreenState.h"

namespace eng {

class TextMeasurer;

// Application events seen during one poll, in the order they happened.
struct PlatformEvents {
  enum class Kind { Pause, Resume, Quit };
  std::vector<Kind> events;
  // URLs whose opener was started but then failed (for example, no browser to hand them to).
  std::vector<std::string> urlsNotOpened;
  // The window's picture was lost or may be stale (shown, exposed, resized, focus changed):
  // this frame is presented even when it looks like the last one.
  bool redraw = false;
};

struct SoundCommand {
  enum class Kind { Play, PlayOneShot, Stop, SetVolume };
  Kind kind = Kind::Play;
  int sourceId = 0;  // the AudioSource; one-shots mix on top of what it plays
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  bool loop = false;
};

struct DeviceInfo {
  std::string deviceModel = "Unknown";
  std::string deviceType = "Desktop";  // "Handheld", "Desktop", ...
  std::string operatingSystem = "Linux";
  std::string deviceUniqueIdentifier;
  bool supportsGyroscope = false;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Feeds this frame's input and screen changes, and reads screen.requested to turn the
  // screen when it can.
  virtual void PollEvents(InputState& input, ScreenState& screen, PlatformEvents& events) = 0;
  // Shows a frame. The engine calls it only when the frame's picture differs from the one
  // presented last, or when a poll asked for a redraw.
  virtual void Present(const DrawList& frame) = 0;
  virtual void Sound(const SoundCommand& command) = 0;
  // Opens a checked URL with a program given as an argument vector, never through a
  // shell; its last element is the URL. Returns false when nothing could be started; an
  // opener that fails later is reported by a later poll (PlatformEvents::urlsNotOpened).
  virtual bool OpenUrl(const std::vector<std::string>& argv) = 0;
  // Puts text on the system clipboard; false where there is none.
  virtual bool SetClipboardText(const std::string& /*text*/) { return false; }
  virtual DeviceInfo Device() const { return {}; }
  // How the back end's fonts measure text; null for the engine's fixed measure.
  virtual const TextMeasurer* textMeasurer() const { return nullptr; }
};

}  // namespace eng
