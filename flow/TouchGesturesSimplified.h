#pragma once
// Recognises taps from the frame's touches and the primary mouse button: a press released
// soon after it began that has hardly moved. Called once per frame by the controller's aim
// input; only the first and the last recorded position of a press count for its travel.
#include <map>
#include <vector>

#include "platform/engine/Math.h"

enum class GestureType : int {
  None = 0,
  Swipe = 1,
  DoubleSwipe = 2,
  TrippleSwipe = 4,
  Pinch = 8,
  Tap = 16,
};

struct Gesture {
  Gesture(GestureType type_, eng::Vector2 start_, eng::Vector2 direction_)
      : type(type_), start(start_), direction(direction_) {}
  GestureType type;
  eng::Vector2 start;      // where the press began, screen pixels
  eng::Vector2 direction;  // last recorded position minus start
};

class TouchGesturesSimplified {
 public:
  struct TrackedTouch {
    TrackedTouch(int id, eng::Vector2 first, float now) : fingerId(id), startTime(now), positions{first} {}
    int fingerId;
    float startTime;
    std::vector<eng::Vector2> positions;
    eng::Vector2 Start() const { return positions.front(); }
    eng::Vector2 End() const { return positions.back(); }
    eng::Vector2 Travel() const { return positions.size() >= 2 ? End() - Start() : eng::Vector2{}; }
    // Travel as fractions of the screen's width and height.
    eng::Vector2 NormalizedTravel() const;
  };

  static constexpr int kMouseButtonID = -1;
  float maxDuration = 0.25f;
  float minSwipeScreenTravel = 0.2f;
  float minPinchScreenTravel = 0.1f;
  float maxTapScreenTravel = 0.05f;
  float maxTapDuration = 0.5f;
  // Set by the controller; recognition does not depend on it.
  GestureType trackingMask = GestureType::None;
  std::map<int, TrackedTouch> trackedTouches;

  // The gestures completed in this frame: the mouse's first, then one per touch in the
  // platform's order. Call at most once per frame.
  std::vector<Gesture> RecordAndCalculateGestures();

 private:
  Gesture MouseRecord(float now);
  bool IsTap(const TrackedTouch& t) const { return t.NormalizedTravel().Magnitude() < maxTapScreenTravel; }
};
