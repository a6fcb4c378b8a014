// The static facades over the engine's time, input and screen state.
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace eng {

namespace {
Engine& E() { return Engine::Get(); }
}  // namespace

float Time::deltaTime() { return E().deltaTime(); }
float Time::unscaledDeltaTime() { return E().unscaledDeltaTime(); }
// The engine counts in double; the narrowing costs precision as the run grows. From 16384 seconds,
// about four and a half hours, neighbouring floats are roughly 2 ms apart.
float Time::time() { return static_cast<float>(E().time()); }
float Time::unscaledTime() { return static_cast<float>(E().unscaledTime()); }
float Time::realtimeSinceStartup() { return static_cast<float>(E().realtimeSinceStartup()); }
float Time::timeScale() { return E().timeScale(); }
// The engine clamps negative scales, so setting -1 reads back as 0.
void Time::timeScale(float scale) { E().timeScale(scale); }
std::int64_t Time::frameCount() { return E().frameCount(); }

bool Gyroscope::enabled() { return E().input().gyro().enabled; }
void Gyroscope::enabled(bool on) {
  auto& g = E().input().gyro();
  // Without an available gyroscope a request to enable is dropped, and enabled() goes on returning
  // false.
  g.enabled = on && g.available;
}
float Gyroscope::updateInterval() { return E().input().gyro().updateInterval; }
void Gyroscope::updateInterval(float s) { E().input().gyro().updateInterval = s; }
Vector3 Gyroscope::rotationRateUnbiased() {
  const auto& g = E().input().gyro();
  // While disabled, callers get a default vector rather than the last stored rate.
  return g.enabled ? g.rotationRateUnbiased : Vector3{};
}

bool Input::GetKey(KeyCode k) { return E().input().GetKey(k); }
bool Input::GetKeyDown(KeyCode k) { return E().input().GetKeyDown(k); }
bool Input::GetKeyUp(KeyCode k) { return E().input().GetKeyUp(k); }
// Button 0 is the one button with state behind it; any other index reads as false here and in the
// two calls below.
bool Input::GetMouseButton(int b) { return b == 0 && E().input().GetMouseButton(); }
bool Input::GetMouseButtonDown(int b) { return b == 0 && E().input().GetMouseButtonDown(); }
bool Input::GetMouseButtonUp(int b) { return b == 0 && E().input().GetMouseButtonUp(); }
Vector3 Input::mousePosition() {
  const Vector2 p = E().input().mousePosition();
  // The pointer is two-dimensional, so z is always 0.
  return {p.x, p.y, 0};
}
int Input::touchCount() { return static_cast<int>(E().input().touches().size()); }
Touch Input::GetTouch(int i) {
  const auto& t = E().input().touches();
  // An index outside the list gives a default Touch instead of reading past the end: with two
  // touches, 0 and 1 are real, while -1 and 2 give the default.
  return i >= 0 && i < static_cast<int>(t.size()) ? t[i] : Touch{};
}
// A reference to the engine's own list, not a snapshot; copy it to keep touches beyond later input
// changes.
const std::vector<Touch>& Input::touches() { return E().input().touches(); }
const std::string& Input::inputString() { return E().input().inputString(); }
DeviceOrientation Input::deviceOrientation() { return E().input().deviceOrientation(); }
bool Input::isGyroAvailable() { return E().input().gyro().available; }

int Screen::width() { return E().screen().width; }
int Screen::height() { return E().screen().height; }
Rect Screen::safeArea() { return E().screen().safeArea; }
float Screen::dpi() { return E().screen().dpi; }
ScreenOrientation Screen::orientation() { return E().screen().orientation; }
void Screen::orientation(ScreenOrientation r) {
  // Unknown is ignored, so the earlier request stands.
  if (r == ScreenOrientation::Unknown) return;
  // Writes the request, whereas orientation() reads a separate field; reading back straight after
  // setting can therefore still give the old value. requestedOrientation() shows the new one at
  // once.
  E().screen().requested = r;
}
ScreenOrientation Screen::requestedOrientation() { return E().screen().requested; }
// The four autorotation flags are stored independently: changing one alters neither the others nor
// the requested orientation.
bool Screen::autorotateToPortrait() { return E().screen().autorotateToPortrait; }
void Screen::autorotateToPortrait(bool v) { E().screen().autorotateToPortrait = v; }
bool Screen::autorotateToPortraitUpsideDown() { return E().screen().autorotateToPortraitUpsideDown; }
void Screen::autorotateToPortraitUpsideDown(bool v) { E().screen().autorotateToPortraitUpsideDown = v; }
bool Screen::autorotateToLandscapeLeft() { return E().screen().autorotateToLandscapeLeft; }
void Screen::autorotateToLandscapeLeft(bool v) { E().screen().autorotateToLandscapeLeft = v; }
bool Screen::autorotateToLandscapeRight() { return E().screen().autorotateToLandscapeRight; }
void Screen::autorotateToLandscapeRight(bool v) { E().screen().autorotateToLandscapeRight = v; }

}  // namespace eng
