#include <gtest/gtest.h>

#include <cmath>

#include "DrawTest.h"

namespace {

class DrawPresent : public DrawFixture {
 protected:
  // Draws play frames until three in a row were not presented; false when the screen did
  // not come to rest within a bounded number of frames.
  bool UntilStill() {
    int still = 0;
    for (int i = 0; i < 400 && still < 3; ++i) {
      const int before = app_->presentedFrames();
      Frame();
      still = app_->presentedFrames() == before ? still + 1 : 0;
    }
    return still == 3;
  }
};

// The play screen redrawn with nothing moving is not presented again; turning the aim is,
// and the screen comes to rest again after it.
TEST_F(DrawPresent, AStillPlayScreenIsNotPresentedAgainAndAMovingAimIs) {
  Open(1080, 1920);
  TestBoard board;
  board.difficulty = DIFF_CHILD;
  RandomGenerator::PutSeed(77);
  board.SelectDifficulty(DIFF_CHILD);
  DrawingRoutines& d = DrawingRoutines::Instance();
  d.AngleX = 0;
  d.AngleY = -1;
  ASSERT_TRUE(UntilStill());  // the danger bar eases to its place first

  for (float x : {0.3f, -0.4f, 0.1f}) {
    SCOPED_TRACE(x);
    const int before = app_->presentedFrames();
    d.AngleX = x;
    d.AngleY = -std::sqrt(1 - x * x);
    Frame();
    EXPECT_EQ(app_->presentedFrames(), before + 1);
    EXPECT_TRUE(UntilStill());
  }
}

}  // namespace
