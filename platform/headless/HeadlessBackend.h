#pragma once
// The back end for tests and window-less runs. A test steps frames one by one, scripts
// input, screen size, orientation and application pauses for the next frames, and reads
// what was drawn, the sounds played, the URLs opened and whether a quit was asked.
//
//   eng::HeadlessBackend app;          // installs a fake clock and resets the engine
//   app.Click({100, 200});             // press next frame, release the one after
//   app.Step(2);
//   app.LastFrame().Find("OkButton");
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextMetrics.h"

namespace eng {

class HeadlessBackend : public Backend {
 public:
  using Action = std::function<void(InputState&, ScreenState&, PlatformEvents&)>;

  // Installs a fresh fake clock and this back end on a reset engine; the destructor
  // resets the engine again and puts the previous clock back.
  explicit HeadlessBackend(int width = 1080, int height = 1920);
  ~HeadlessBackend() override;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  plat::FakeClock& clock() { return *clock_; }

  // Runs frames; before each, the fake clock moves by frameMillis.
  void Step(int frames = 1, std::int64_t frameMillis = 16);

  // Scripting: an action runs in the poll of the frame `framesAhead` from now (0: next).
  void At(int framesAhead, Action action);
  void KeyDown(KeyCode key, int framesAhead = 0);
  void KeyUp(KeyCode key, int framesAhead = 0);
  // Pressed and released within the next frame.
  void TapKey(KeyCode key, int framesAhead = 0);
  void MouseDown(Vector2 position, int framesAhead = 0);
  void MouseUp(Vector2 position, int framesAhead = 0);
  void MouseMove(Vector2 position, int framesAhead = 0);
  // Down in one frame, up in the next.
  void Click(Vector2 position, int framesAhead = 0);
  void TouchBegin(int fingerId, Vector2 position, int framesAhead = 0);
  void TouchMove(int fingerId, Vector2 position, int framesAhead = 0);
  void TouchEnd(int fingerId, Vector2 position, int framesAhead = 0);
  void TypeText(const std::string& text, int framesAhead = 0);
  void SetScreenSize(int width, int height, int framesAhead = 0);
  // The window was uncovered: the next frame is presented even if nothing changed.
  void Expose(int framesAhead = 0);
  void SetSafeArea(Rect area, int framesAhead = 0);
  void SetDeviceOrientation(DeviceOrientation o, int framesAhead = 0);
  void SetGyro(bool available, Vector3 rotationRateUnbiased = {});
  void Pause(int framesAhead = 0);
  void Resume(int framesAhead = 0);
  void QuitFromSystem(int framesAhead = 0);
  void SetDevice(DeviceInfo info) { device_ = std::move(info); }
  void SetOpenUrlResult(bool ok) { openUrlResult_ = ok; }

  // What happened.
  const DrawList& LastFrame() const { return Engine::Get().lastFrame(); }
  // Frames handed to Present: the engine skips those that look like the last one.
  int presentedFrames() const { return presented_; }
  const std::vector<SoundCommand>& sounds() const { return sounds_; }
  const std::vector<std::vector<std::string>>& openedUrls() const { return urls_; }
  const std::string& clipboard() const { return clipboard_; }
  bool quitRequested() const { return Engine::Get().quitRequested(); }
  void ClearRecords();

  // Backend
  void PollEvents(InputState& input, ScreenState& screen, PlatformEvents& events) override;
  void Present(const DrawList& frame) override;
  void Sound(const SoundCommand& command) override { sounds_.push_back(command); }
  bool OpenUrl(const std::vector<std::string>& argv) override;
  bool SetClipboardText(const std::string& text) override {
    clipboard_ = text;
    return true;
  }
  DeviceInfo Device() const override { return device_; }
  // Text measures with the fixed advances of FixedAdvanceMeasurer.
  const TextMeasurer* textMeasurer() const override { return &measurer_; }

 private:
  // Moves a held touch to a new place and phase, a given number of frames ahead.
  void MoveTouch(int fingerId, Vector2 position, int framesAhead, TouchPhase phase);
  static void ApplyOrientation(InputState& input, ScreenState& screen);
  std::shared_ptr<plat::FakeClock> clock_;
  std::shared_ptr<plat::Clock> previousClock_;
  std::deque<std::vector<Action>> script_;
  std::vector<SoundCommand> sounds_;
  std::vector<std::vector<std::string>> urls_;
  std::string clipboard_;
  DeviceInfo device_;
  FixedAdvanceMeasurer measurer_;
  bool openUrlResult_ = true;
  int presented_ = 0;
};

}  // namespace eng
