/*
 * Checks the numbers the play field layout works out from a screen size, a column count and a ball
 * size: orientation, visible range, camera size, ball size in pixels, danger bar, zoom and the
 * robot's resting place. Tests go through Layout, which feeds those inputs to the shared
 * DrawingRoutines instance and runs its setup, and then read the fields it left there. As that
 * instance and the scene hooks outlive a single layout, tests that compare independent cases call
 * Reset between them. The sprite and robot tests leave the reset out, because they are about what
 * a second layout does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/Robot.h"

namespace {

// Collects the layout's error reports in errors, so a test can also require that a layout raised
// none.
class PlayfieldLayout : public BoardFixture {
 protected:
  // The hook, the columns and the ball size have to be in place before SetupPlayfieldLocations,
  // which derives the other fields from them. The result is the shared instance, not a copy, so a
  // later Layout without a reset changes what an earlier reference shows.
  DrawingRoutines& Layout(float rx, float ry, int cols, int ballSize) {
    DrawingRoutines::SceneHooks().safeArea = [rx, ry] { return std::make_pair(rx, ry); };
    DrawingRoutines::SceneHooks().reportError = [this](const std::string& e) { errors.push_back(e); };
    DrawingRoutines& d = DrawingRoutines::Instance();
    d.kBallColumns = cols;
    d.kBallSize = ballSize;
    d.SetupPlayfieldLocations();
    return d;
  }
  std::vector<std::string> errors;
};

TEST_F(PlayfieldLayout, ReferenceCases) {
  struct Case {
    float rx, ry;
    int cols, size;
    bool landscape;
    float P, orthoLeft, orthoTop, orthoBottom, camera, px, centerX, centerY;
    int rows;
  } cases[] = {
      {1920, 1080, 17, 24, true, 24.667f, -1.85f, -0.7917f, 17.708f, 9.25f, 58.38f, 8.25f, 15, 14},
      {1080, 2340, 8, 32, false, 9.4375f, -0.96875f, -1.767f, 12.669f, 10.224f, 114.44f, 3.75f, 10.75f, 10},
      {1080, 1440, 4, 32, false, 11.227f, -4.0f, -2.300f, 12.669f, 7.485f, 96.20f, 1.75f, 10.75f, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rx) + "x" + std::to_string(c.ry));
    BoardFixture::Reset();
    DrawingRoutines& d = Layout(c.rx, c.ry, c.cols, c.size);
    EXPECT_EQ(d.Landscape, c.landscape);
    EXPECT_NEAR(d.LastCalculatedGlompsPerScreen, c.P, 0.002);
    // The left edge of the four-column board is not compared, so the -4 in its row of the table
    // has no effect.
    if (c.cols > 4) {
      EXPECT_NEAR(d.OrthoLeft, c.orthoLeft, 0.001);
    }
    EXPECT_NEAR(d.OrthoTop, c.orthoTop, 0.001);
    EXPECT_NEAR(d.OrthoBottom, c.orthoBottom, 0.001);
    EXPECT_NEAR(d.CameraOrthographicSize, c.camera, 0.002);
    // In all three cases the ball size is the screen height over twice the camera size: 1080 /
    // 18.5 = 58.38 and 2340 / 20.448 = 114.44.
    EXPECT_NEAR(d.GLOMP_SIZE_IN_PIXELS(), c.px, 0.01);
    // The expected centre is (columns - 0.5) / 2, the half ball coming off once: 17 columns give
    // 8.25, 8 give 3.75 and 4 give 1.75.
    EXPECT_FLOAT_EQ(d.CenterX, c.centerX);
    EXPECT_FLOAT_EQ(d.CenterY, c.centerY);
    EXPECT_EQ(d.kBallRows, c.rows);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(PlayfieldLayout, PortraitSpaceAboveTheField) {
  // Room for the score sign: the space is 120 pixels in board units and stretching stays on.
  DrawingRoutines& tall = Layout(1080, 2340, 8, 32);
  // 120 pixels / 114.44 pixels per ball = 1.0486 board units.
  EXPECT_NEAR(tall.spaceAboveField, 1.0486f, 0.001);
  EXPECT_FALSE(tall.BoardCanvasDontStretch);
  EXPECT_EQ(tall.FieldExtraRightSpace, 0);

  // Narrow board: too little room, stretching off, no error; the danger bar stands beside.
  BoardFixture::Reset();
  DrawingRoutines& narrow = Layout(1080, 1440, 4, 32);
  EXPECT_FLOAT_EQ(narrow.spaceAboveField, 0.5f);
  EXPECT_TRUE(narrow.BoardCanvasDontStretch);
  EXPECT_EQ(narrow.FieldExtraRightSpace, 1);
  EXPECT_NEAR(narrow.DANGER_BAR_GRAY_BG_WIDTH_FOR_400_BY_300, 1.5f, 1e-5);  // E = min(0.6 S, 1.5)
  EXPECT_TRUE(errors.empty());

  // A square screen: the board is narrowed until the frame, from the sign row to the bar
  // under the danger bar, fits the height, so the sign still finds its half unit.
  BoardFixture::Reset();
  // Reset belongs to the base fixture and does not touch this list.
  errors.clear();
  DrawingRoutines& flat = Layout(1000, 1000, 8, 32);
  EXPECT_TRUE(errors.empty());
  EXPECT_FLOAT_EQ(flat.spaceAboveField, 0.5f);
  EXPECT_TRUE(flat.BoardCanvasDontStretch);
  // The bar's thickness and the frame line lie below OrthoBottom. The height from OrthoTop down to
  // there, times the ball size, is in pixels and may pass the 1000 of the screen by half a pixel
  // of rounding.
  const float frameBottom = flat.OrthoBottom + flat.DANGER_BAR_GRAY_BG_WIDTH_FOR_400_BY_300 + flat.FrameWidth;
  EXPECT_LE((frameBottom - flat.OrthoTop) * flat.GLOMP_SIZE_IN_PIXELS(), 1000.5f);
}

// Two cases sit close to the limit on either side: 1440 / 1080 = 1.333 is landscape, 1320 / 1000 =
// 1.32 is not.
TEST_F(PlayfieldLayout, LandscapeWhenTheAspectExceedsOnePointThreeThree) {
  struct Case {
    float rx, ry;
    bool landscape;
  } cases[] = {{1440, 1080, true}, {1320, 1000, false}, {1000, 1000, false}, {2340, 1080, true}};
  for (const auto& c : cases) {
    BoardFixture::Reset();
    EXPECT_EQ(Layout(c.rx, c.ry, 13, 32).Landscape, c.landscape) << c.rx << "x" << c.ry;
  }
}

TEST_F(PlayfieldLayout, ZoomedLandscape) {
  struct Case {
    LANDSCAPE_ZOOM_MODE mode;
    // P is 4/3 of twice the camera size, as in the landscape reference case: 2 * 8 * 4/3 = 21.333
    // and 2 * 7.5 * 4/3 = 20.
    float P, orthoTop, camera;
  } cases[] = {{ZOOM1, 21.33333f, -0.5f, 8.0f}, {ZOOM2, 20.0f, 0.0f, 7.5f}};
  for (const auto& c : cases) {
    BoardFixture::Reset();
    DrawingRoutines::SceneHooks().enableZoom = [] { return true; };
    // The mode is copied into the hook, so the hook keeps no reference to the case table.
    DrawingRoutines::SceneHooks().landscapeZoomMode = [m = c.mode] { return m; };
    DrawingRoutines& d = Layout(1920, 1080, 17, 24);
    EXPECT_TRUE(d.isZoomActive());
    EXPECT_NEAR(d.LastCalculatedGlompsPerScreen, c.P, 1e-4);
    EXPECT_FLOAT_EQ(d.OrthoTop, c.orthoTop);
    EXPECT_NEAR(d.CameraOrthographicSize, c.camera, 1e-4);
    EXPECT_LE(d.DANGER_BAR_TITLE_WIDTH_FOR_400_BY_300, 50.0f);
    // The bar is centred in the margin right of the field.
    EXPECT_GT(d.DANGER_BAR_GRAY_BG_X_FOR_400_BY_300, 300.0f);
  }
  // Zoom switched off remotely: whatever is stored, nothing zooms.
  BoardFixture::Reset();
  // enableZoom is left uninstalled after the reset, so the stored ZOOM2 must have no effect and
  // the width is the 24.667 of the unzoomed reference case.
  DrawingRoutines::SceneHooks().landscapeZoomMode = [] { return ZOOM2; };
  DrawingRoutines& off = Layout(1920, 1080, 17, 24);
  EXPECT_FALSE(off.isZoomActive());
  EXPECT_FALSE(off.isZoomAvailable());
  EXPECT_NEAR(off.LastCalculatedGlompsPerScreen, 24.667f, 0.002);
  // Large balls never zoom.
  BoardFixture::Reset();
  DrawingRoutines::SceneHooks().enableZoom = [] { return true; };
  // Starts as true, so the test passes only if the layout really calls the hook with false.
  bool shown = true;
  DrawingRoutines::SceneHooks().placeLandscapeZoomButton = [&shown](bool show, BoardVec2, bool) { shown = show; };
  Layout(1920, 1080, 13, 32);
  EXPECT_FALSE(shown);
}

// The setter's effect is seen in the stored mode and in the portrait flag, while the getter of the
// same name still answers false. stored starts as NONE, so ZOOM2 shows that the hook was called.
TEST_F(PlayfieldLayout, ZoomOnReadsFalseAfterBeingSet) {
  LANDSCAPE_ZOOM_MODE stored = NONE;
  DrawingRoutines::SceneHooks().storeLandscapeZoomMode = [&stored](LANDSCAPE_ZOOM_MODE m) { stored = m; };
  DrawingRoutines& d = DrawingRoutines::Instance();
  d.ZoomOn(true);
  EXPECT_FALSE(d.ZoomOn());
  EXPECT_EQ(stored, ZOOM2);
  EXPECT_TRUE(d.LandScapeZoomInGameActivatedFromPortrait);
}

// There is no reset between the two layouts: the second one, although the screen has turned, must
// ask for the sprites without creating them again.
TEST_F(PlayfieldLayout, OnlyTheFirstLayoutCreatesBallSprites) {
  std::vector<bool> calls;
  DrawingRoutines::SceneHooks().initBallSprites = [&calls](bool create) { calls.push_back(create); };
  Layout(1920, 1080, 17, 24);
  Layout(1080, 1920, 17, 24);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

// The robot goes home for the new board width at every layout, also when no scene hook
// is installed: a narrower board must not leave it walking to the old board's stop.
TEST_F(PlayfieldLayout, TheRobotGoesHomeForTheNewBoard) {
  Robot::setAsNull();
  struct Case {
    int cols, size;
    // Two less than the column count, except on the four-column board, where it is 3.
    int rightStop;
    // The CenterY of that ball size less 0.17: 10.75 for size 32 and 15 for size 24, as in the
    // reference cases.
    float y;
  } cases[] = {{16, 32, 14, 10.75f - 0.17f}, {8, 32, 6, 10.75f - 0.17f}, {4, 32, 3, 10.75f - 0.17f},
               {17, 24, 15, 15 - 0.17f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cols);
    // Puts the robot in the middle of a walk, so that the waiting state and the place checked
    // below can only come from the layout.
    Robot::Instance().action = Robot::ROBOT_LEFT;
    Robot::Instance().x = 0.5f;
    Layout(1920, 1080, c.cols, c.size);
    EXPECT_EQ(Robot::Instance().RobotRightStop, c.rightStop);
    EXPECT_FLOAT_EQ(Robot::Instance().x, static_cast<float>(c.rightStop));
    EXPECT_FLOAT_EQ(Robot::Instance().y, c.y);
    EXPECT_EQ(Robot::Instance().action, Robot::ROBOT_WAIT);
  }
  Robot::setAsNull();
}

TEST_F(PlayfieldLayout, ConversionsBetweenFrames) {
  DrawingRoutines& d = Layout(1920, 1080, 17, 24);
  struct Case {
    float bx, by, wx, wy;
  } cases[] = {{-1.85f, -0.7917f, -12.333f, 9.25f}, {8.25f, 15.0f, -2.233f, -6.542f}};
  for (const auto& c : cases) {
    // World x is bx - OrthoLeft - P / 2: 8.25 + 1.85 - 12.333 = -2.233. World y is the camera size
    // less the distance from the top: 9.25 - (15 + 0.7917) = -6.542.
    EXPECT_NEAR(d.GLXToWorldXGlompUnits(c.bx), c.wx, 0.001);
    EXPECT_NEAR(d.GLYToWorldYGlompUnits(c.by), c.wy, 0.001);
  }
  // Top-left pixels of a board point: right of the left edge, below (negative) the top.
  const BoardVec2 corner = d.RectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeft(-1.85f, d.OrthoTop);
  // The visible width of 24.667 balls is centred on the screen: 960 - 58.38 * 12.333 is about 240
  // pixels from the left edge.
  EXPECT_NEAR(corner.x, 1920 / 2.0f - d.GLOMP_SIZE_IN_PIXELS() * d.LastCalculatedGlompsPerScreen / 2, 0.05);
  EXPECT_NEAR(corner.y, 0, 0.05);

  d.GLOMP_SIZE_IN_PIXELS(50);
  // The rotated flag must not swap the sides: 2 by 3 balls of 50 pixels are 100 by 150 either way.
  for (bool rotated : {false, true}) {
    const BoardVec2 size = d.RectWidthAndHeightInGlompUnits(2, 3, rotated);
    EXPECT_FLOAT_EQ(size.x, 100);
    EXPECT_FLOAT_EQ(size.y, 150);
  }
  const BoardVec2 text = DrawingRoutines::PlotTextPosition(81, 91);
  EXPECT_NEAR(text.x, 0.81f * 1920, 1e-3);
  EXPECT_NEAR(text.y, -0.91f * 1080, 1e-3);
  EXPECT_FLOAT_EQ(DrawingRoutines::ConvertXPercentToAnchoredCenterFor400_300_Projection_NoScale(50), 0);
  d.SCREEN_HEIGHT_FACTOR = 1080 / 300.0f;
  // The 300 high frame is scaled by 1080 / 300 = 3.6 and y is negated, so 150 becomes -540.
  EXPECT_FLOAT_EQ(d.ConvertYFor400_300_Projection(150), -150 * 1080 / 300.0f);
}

}  // namespace
