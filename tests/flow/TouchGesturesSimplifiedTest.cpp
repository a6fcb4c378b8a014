/*
 * Drives a TouchGesturesSimplified tracker with scripted finger and mouse input and checks on
 * which frame a tap is reported and where it started. Each script sets its input by frame on a new
 * headless backend; stepping that backend updates the probe, which asks its tracker once per frame
 * and stores every gesture with the frame number. The probe must exist before the stepping starts,
 * because its own count has to agree with the script's frames.
 */
#include "flow/TouchGesturesSimplified.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using eng::HeadlessBackend;
using eng::Vector2;

// Asks the tracker once per frame, as the aim input does, and keeps what it reports.
class GestureProbe : public eng::Component {
 public:
  TouchGesturesSimplified tracker;
  int frame = 0;
  struct Seen {
    int frame;
    Gesture gesture;
  };
  std::vector<Seen> seen;
  void Update() override {
    for (const Gesture& g : tracker.RecordAndCalculateGestures()) seen.push_back({frame, g});
    // Counting up after the reports are stored makes the first update frame 0, the numbering the
    // scripts use.
    ++frame;
  }
};

struct Case {
  std::string name;
  std::function<void(HeadlessBackend&)> script;  // input by frame, 50 ms apart
  int tapFrame;                                  // the frame that reports the one tap; -1 for none
};

// 1080 pixels across: a tap may travel up to 54 pixels sideways.
const Vector2 kAt{500, 900};

TEST(TouchGesturesSimplified, TapsAreShortAndStill) {
  // At 50 ms a frame, a release on frame 4 comes 200 ms after the press and is a tap; one on frame
  // 6 comes after 300 ms and is not.
  const std::vector<Case> cases = {
      {"finger released after 0.2 s", [](HeadlessBackend& b) { b.TouchBegin(0, kAt, 0), b.TouchEnd(0, kAt, 4); }, 4},
      {"finger still held after 0.25 s is dropped",
       [](HeadlessBackend& b) { b.TouchBegin(0, kAt, 0), b.TouchEnd(0, kAt, 6); }, -1},
      {"finger that moved away",
       [](HeadlessBackend& b) {
         b.TouchBegin(0, kAt, 0), b.TouchMove(0, {kAt.x + 60, kAt.y}, 1), b.TouchEnd(0, {kAt.x + 60, kAt.y}, 2);
       },
       -1},
      {"finger that went a quarter across and came back",
       [](HeadlessBackend& b) {
         // 270 pixels is far over the 54 allowed, but the finger is back at its start before it
         // lifts, so the tap still counts.
         b.TouchBegin(0, kAt, 0), b.TouchMove(0, {kAt.x + 270, kAt.y}, 1), b.TouchMove(0, kAt, 2), b.TouchEnd(0, kAt, 3);
       },
       3},
      {"finger that moves only as it lifts",
       [](HeadlessBackend& b) { b.TouchBegin(0, kAt, 0), b.TouchEnd(0, {kAt.x + 300, kAt.y}, 2); }, 2},
      {"finger first seen moving is never followed",
       [](HeadlessBackend& b) {
         b.At(0, [](eng::InputState& in, eng::ScreenState&, eng::PlatformEvents&) {
           // Touch 3 turns up without a Began phase, so its end on the next frame must not be
           // taken for a tap.
           in.SetTouches({{3, kAt, {}, eng::TouchPhase::Moved}});
         });
         b.TouchEnd(3, kAt, 1);
       },
       -1},
      {"finger cancelled", [](HeadlessBackend& b) {
         b.TouchBegin(0, kAt, 0);
         b.At(1, [](eng::InputState& in, eng::ScreenState&, eng::PlatformEvents&) {
           in.SetTouches({{0, kAt, {}, eng::TouchPhase::Canceled}});
         });
       }, -1},
      {"mouse click", [](HeadlessBackend& b) { b.Click(kAt, 0); }, 1},
      {"mouse pressed and released between two frames",
       [](HeadlessBackend& b) { b.MouseDown(kAt, 0), b.MouseUp(kAt, 0); }, 0},
      {"mouse held too long", [](HeadlessBackend& b) { b.MouseDown(kAt, 0), b.MouseUp(kAt, 6); }, -1},
      {"mouse dragged", [](HeadlessBackend& b) {
         b.MouseDown(kAt, 0), b.MouseMove({kAt.x, kAt.y + 120}, 1), b.MouseUp({kAt.x, kAt.y + 120}, 2);
       }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessBackend backend;
    auto* probe = eng::GameObject::Create("Probe")->AddComponent<GestureProbe>();
    c.script(backend);
    // Ten frames go past the last scripted one, frame 6, so a late or repeated report would show
    // up as well.
    backend.Step(10, 50);
    if (c.tapFrame < 0) {
      EXPECT_TRUE(probe->seen.empty());
    } else {
      ASSERT_EQ(probe->seen.size(), 1u);
      EXPECT_EQ(probe->seen[0].frame, c.tapFrame);
      EXPECT_EQ(probe->seen[0].gesture.type, GestureType::Tap);
      EXPECT_EQ(probe->seen[0].gesture.start, kAt);
    }
    // Whether the touch ended as a tap, was dropped or was cancelled, the tracker must not hold on
    // to it.
    EXPECT_TRUE(probe->tracker.trackedTouches.empty());
  }
}

TEST(TouchGesturesSimplified, MouseTapComesBeforeFingerTapsOfTheSameFrame) {
  HeadlessBackend backend;
  auto* probe = eng::GameObject::Create("Probe")->AddComponent<GestureProbe>();
  const Vector2 finger{200, 300};
  backend.TouchBegin(1, finger, 0);
  backend.TouchEnd(1, finger, 1);
  // The click is scripted last but must be reported first, so the order comes from the tracker and
  // not from the script.
  backend.Click(kAt, 0);
  backend.Step(3, 50);
  ASSERT_EQ(probe->seen.size(), 2u);
  EXPECT_EQ(probe->seen[0].frame, 1);
  EXPECT_EQ(probe->seen[0].gesture.start, kAt);
  EXPECT_EQ(probe->seen[1].frame, 1);
  EXPECT_EQ(probe->seen[1].gesture.start, finger);
}

}  // namespace
