/*
 * Runs the engine without a window, on a fake clock and scripted input, and records what the
 * engine sends out. The scripting calls queue actions in script_, one list per coming frame. Step
 * moves the clock and runs a frame, whose poll takes the front list, applies it to input, screen
 * and events, and then turns the screen if needed. Sounds, URLs, clipboard text and the number of
 * presented frames are kept for the test to read.
 */
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>

namespace eng {

namespace {
bool IsLandscape(ScreenOrientation o) {
  return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}
}  // namespace

HeadlessBackend::HeadlessBackend(int width, int height)
    : clock_(std::make_shared<plat::FakeClock>()) {
  // The clock is swapped before the reset, so time read from then on is the fake one. The previous
  // clock is kept for the destructor.
  previousClock_ = plat::SetClock(clock_);
  Engine::Reset();
  Engine::Get().SetBackend(this);
  Engine::Get().screen().SetSize(width, height);
  // The device is held the way the screen is, so automatic rotation keeps it.
  const bool landscape = width > height;
  Engine::Get().screen().orientation =
      landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  Engine::Get().input().SetDeviceOrientation(landscape ? DeviceOrientation::LandscapeLeft
                                                       : DeviceOrientation::Portrait);
  device_.deviceModel = "Headless";
  device_.deviceType = "Handheld";
}

HeadlessBackend::~HeadlessBackend() {
  Engine::Reset();
  // The engine must not keep a pointer to this object once it is gone, but a different back end
  // installed meanwhile is left alone.
  if (Engine::Get().backend() == this) Engine::Get().SetBackend(nullptr);
  // The real clock returns last, so the reset above still runs on the fake one.
  plat::SetClock(previousClock_);
}

void HeadlessBackend::Step(int frames, std::int64_t frameMillis) {
  for (int i = 0; i < frames; ++i) {
    // The time moves before the frame, so that frame already sees it: Step(10) covers 160 ms in
    // total.
    clock_->Advance(frameMillis);
    Engine::Get().Frame();
  }
}

void HeadlessBackend::At(int framesAhead, Action action) {
  // A negative offset means the next frame. The script is then padded with empty lists up to that
  // index: At(2) on an empty script leaves two polls with nothing to do before the action runs.
  // Actions for the same frame run in the order they were added.
  framesAhead = std::max(0, framesAhead);
  while (static_cast<int>(script_.size()) <= framesAhead) script_.emplace_back();
  script_[framesAhead].push_back(std::move(action));
}

void HeadlessBackend::KeyDown(KeyCode key, int f) {
  // The key is captured by value because the action runs after this call has returned.
  At(f, [key](InputState& in, ScreenState&, PlatformEvents&) { in.KeyEvent(key, true); });
}
void HeadlessBackend::KeyUp(KeyCode key, int f) {
  At(f, [key](InputState& in, ScreenState&, PlatformEvents&) { in.KeyEvent(key, false); });
}
void HeadlessBackend::TapKey(KeyCode key, int f) {
  // The press has to be queued first, since both actions run in the same poll in this order.
  KeyDown(key, f);
  KeyUp(key, f);
}
void HeadlessBackend::MouseDown(Vector2 p, int f) {
  At(f, [p](InputState& in, ScreenState&, PlatformEvents&) { in.MouseButtonEvent(true, p); });
}
void HeadlessBackend::MouseUp(Vector2 p, int f) {
  At(f, [p](InputState& in, ScreenState&, PlatformEvents&) { in.MouseButtonEvent(false, p); });
}
void HeadlessBackend::MouseMove(Vector2 p, int f) {
  At(f, [p](InputState& in, ScreenState&, PlatformEvents&) { in.MouseMove(p); });
}
void HeadlessBackend::Click(Vector2 p, int f) {
  MouseDown(p, f);
  // The release waits for the following frame, so a click needs two steps to complete.
  MouseUp(p, f + 1);
}

void HeadlessBackend::TouchBegin(int id, Vector2 p, int f) {
  At(f, [id, p](InputState& in, ScreenState&, PlatformEvents&) {
    auto t = in.touches();
    // An entry already listed for this finger is dropped, so the new touch replaces it instead of
    // sitting beside it.
    std::erase_if(t, [id](const Touch& x) { return x.fingerId == id; });
    t.push_back({id, p, {}, TouchPhase::Began});
    in.SetTouches(std::move(t));
  });
}

void HeadlessBackend::MoveTouch(int id, Vector2 p, int f, TouchPhase phase) {
  // The touch is looked up when the action runs, so it sees moves scripted for earlier frames. An
  // id that is not held changes no touch.
  At(f, [id, p, phase](InputState& in, ScreenState&, PlatformEvents&) {
    auto t = in.touches();
    for (auto& x : t)
      if (x.fingerId == id) {
        // The delta must be taken before the position is overwritten: going from (10, 10) to (15,
        // 12) gives (5, 2).
        x.deltaPosition = p - x.position;
        x.position = p;
        x.phase = phase;
      }
    in.SetTouches(std::move(t));
  });
}

void HeadlessBackend::TouchMove(int id, Vector2 p, int f) { MoveTouch(id, p, f, TouchPhase::Moved); }

void HeadlessBackend::TouchEnd(int id, Vector2 p, int f) { MoveTouch(id, p, f, TouchPhase::Ended); }

void HeadlessBackend::TypeText(const std::string& text, int f) {
  At(f, [text](InputState& in, ScreenState&, PlatformEvents&) { in.TypeText(text); });
}

void HeadlessBackend::SetScreenSize(int w, int h, int f) {
  At(f, [w, h](InputState&, ScreenState& s, PlatformEvents& e) {
    s.SetSize(w, h);
    // Asks for the next frame to be presented even if its draw list is the same as before.
    e.redraw = true;
  });
}

void HeadlessBackend::Expose(int f) {
  At(f, [](InputState&, ScreenState&, PlatformEvents& e) { e.redraw = true; });
}

void HeadlessBackend::SetSafeArea(Rect area, int f) {
  At(f, [area](InputState&, ScreenState& s, PlatformEvents&) { s.safeArea = area; });
}

void HeadlessBackend::SetDeviceOrientation(DeviceOrientation o, int f) {
  At(f, [o](InputState& in, ScreenState&, PlatformEvents&) { in.SetDeviceOrientation(o); });
}

// This acts at once instead of going through the script, so it takes effect ahead of actions still
// queued. Losing the gyroscope also switches it off, and making it available again does not switch
// it back on. The device description follows, though a later SetDevice replaces that too.
void HeadlessBackend::SetGyro(bool available, Vector3 rate) {
  auto& g = Engine::Get().input().gyro();
  g.available = available;
  if (!available) g.enabled = false;
  g.rotationRateUnbiased = rate;
  device_.supportsGyroscope = available;
}

void HeadlessBackend::Pause(int f) {
  At(f, [](InputState&, ScreenState&, PlatformEvents& e) {
    // Events are appended, so a pause and a resume scripted for one frame keep their order.
    e.events.push_back(PlatformEvents::Kind::Pause);
  });
}
void HeadlessBackend::Resume(int f) {
  At(f, [](InputState&, ScreenState&, PlatformEvents& e) {
    e.events.push_back(PlatformEvents::Kind::Resume);
  });
}
void HeadlessBackend::QuitFromSystem(int f) {
  At(f, [](InputState&, ScreenState&, PlatformEvents& e) {
    e.events.push_back(PlatformEvents::Kind::Quit);
  });
}

// The clipboard text, the chosen OpenUrl result and the queued script stay as they are.
void HeadlessBackend::ClearRecords() {
  sounds_.clear();
  urls_.clear();
  presented_ = 0;
}

// Turns the screen as a phone would: to a requested orientation at once, or with
// automatic rotation to the device's orientation when that one is allowed.
void HeadlessBackend::ApplyOrientation(InputState& input, ScreenState& s) {
  ScreenOrientation target = s.requested;
  if (target == ScreenOrientation::AutoRotation) {
    switch (input.deviceOrientation()) {
      case DeviceOrientation::Portrait:
        // An orientation that is not allowed falls back to the current one, which ends in the
        // early return below.
        target = s.autorotateToPortrait ? ScreenOrientation::Portrait : s.orientation;
        break;
      case DeviceOrientation::PortraitUpsideDown:
        target = s.autorotateToPortraitUpsideDown ? ScreenOrientation::PortraitUpsideDown
                                                  : s.orientation;
        break;
      case DeviceOrientation::LandscapeLeft:
        target = s.autorotateToLandscapeLeft ? ScreenOrientation::LandscapeLeft : s.orientation;
        break;
      case DeviceOrientation::LandscapeRight:
        target = s.autorotateToLandscapeRight ? ScreenOrientation::LandscapeRight : s.orientation;
        break;
      // Device orientations other than these four leave the screen as it is.
      default:
        target = s.orientation;
    }
  }
  if (target == s.orientation || target == ScreenOrientation::Unknown) return;
  // Width and height swap only between portrait and landscape: 1080x1920 becomes 1920x1080, while
  // turning upside down keeps the size.
  if (IsLandscape(target) != IsLandscape(s.orientation)) {
    const Rect a = s.safeArea;
    const int w = s.width, h = s.height;
    s.width = h;
    s.height = w;
    // The safe area swaps its axes along with the screen: {0, 100, 1080, 1720} becomes {100, 0,
    // 1720, 1080}.
    s.safeArea = {a.y, a.x, a.height, a.width};
  }
  s.orientation = target;
}

void HeadlessBackend::PollEvents(InputState& input, ScreenState& screen, PlatformEvents& events) {
  if (!script_.empty()) {
    // The list is taken off the queue before it runs, so an action that calls At(0) schedules for
    // the next frame and does not alter the list being walked.
    auto actions = std::move(script_.front());
    script_.pop_front();
    for (auto& a : actions) a(input, screen, events);
  }
  // Running after the actions lets a device turn scripted for this frame rotate the screen in the
  // same poll. It also runs when the script is empty, so a newly requested orientation is picked
  // up.
  ApplyOrientation(input, screen);
}

void HeadlessBackend::Present(const DrawList&) { ++presented_; }

bool HeadlessBackend::OpenUrl(const std::vector<std::string>& argv) {
  // The request is recorded even when the test has set the result to failure.
  urls_.push_back(argv);
  return openUrlResult_;
}

}  // namespace eng
