/*
 * Draws the play field with a real board and checks where things land in the window, in what order
 * and with which picture. The tests set the board and the shared DrawingRoutines state, render,
 * and compare draw items found by name with board positions turned into window pixels. Others
 * follow state that moves a little with each drawing, such as the wall and the danger counter, so
 * the number of frames drawn matters. The last fixture plays the board's animations frame by frame
 * and counts glomp pictures to catch any that vanish or show twice.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DrawTest.h"
#include "board/GlompSprite_Draw.h"
#include "content/PictureLibrary.h"

namespace {

class DrawPlayField : public DrawFixture {};

// Positions are compared to within this many window pixels.
constexpr float kPixel = 1.5f;

void ExpectNear(eng::Vector2 actual, eng::Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kPixel) << what;
  EXPECT_NEAR(actual.y, expected.y, kPixel) << what;
}

// Window y grows downward, so this is the top edge. The start value is returned unchanged for an
// item without vertices.
float MinY(const eng::DrawItem& item) {
  float y = 1e9f;
  for (const auto& v : item.vertices) y = std::min(y, v.position.y);
  return y;
}
float MaxY(const eng::DrawItem& item) {
  float y = -1e9f;
  for (const auto& v : item.vertices) y = std::max(y, v.position.y);
  return y;
}
float MinX(const eng::DrawItem& item) {
  float x = 1e9f;
  for (const auto& v : item.vertices) x = std::min(x, v.position.x);
  return x;
}
float MaxX(const eng::DrawItem& item) {
  float x = -1e9f;
  for (const auto& v : item.vertices) x = std::max(x, v.position.x);
  return x;
}

TEST_F(DrawPlayField, KnownBoardInPortraitAndLandscape) {
  struct Case {
    int width, height;
    bool landscape;
  } cases[] = {{1080, 1920, false}, {1920, 1080, true}, {1080, 1440, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Open(c.width, c.height);
    TestBoard board;
    board.difficulty = DIFF_CHILD;
    // Seeding before SelectDifficulty makes the random fill of the board the same on each run.
    RandomGenerator::PutSeed(77);
    board.SelectDifficulty(DIFF_CHILD);
    DrawingRoutines& d = DrawingRoutines::Instance();
    ASSERT_EQ(d.Landscape, c.landscape) << DrawingRoutines::SCREEN_WIDTH() << " " << DrawingRoutines::SCREEN_HEIGHT() << " P " << d.LastCalculatedGlompsPerScreen << " os " << d.CameraOrthographicSize;
    // Aims straight up, as y is negative upwards; the barrel tip check below relies on it.
    d.AngleX = 0;
    d.AngleY = -1;
    const eng::DrawList& frame = Frame();

    // Still glomps at their cells, with the picture of their kind.
    for (auto [col, row] : {std::pair{0, 0}, std::pair{3, 1}, std::pair{7, 3}}) {
      const std::string name = "s_col_" + std::to_string(col) + "_row_" + std::to_string(row);
      const eng::DrawItem* item = frame.Find(name);
      ASSERT_NE(item, nullptr) << name;
      EXPECT_EQ(item->sortingLayer, "game");
      ASSERT_TRUE(item->texture);
      const GlompType kind = board.MapValue[col][row];
      const std::string picture = item->texture->name();
      // Either of the first two pictures of the kind is accepted, since which one shows is not
      // fixed here.
      EXPECT_TRUE(picture == content::GlompPictureName(kind, 0) || picture == content::GlompPictureName(kind, 1))
          << picture;
      const float x = row % 2 != 0 ? col + 0.5f : static_cast<float>(col);
      ExpectNear(Centre(*item), BoardToWindow(x, static_cast<float>(row)), name);
      EXPECT_NEAR(MaxX(*item) - MinX(*item), d.GLOMP_SIZE_IN_PIXELS(), kPixel) << name;
    }
    // An empty cell shows nothing.
    EXPECT_EQ(frame.Find("s_col_0_row_8"), nullptr);

    // Paint order: field, balls, rim.
    const int field = IndexOf(frame, "FieldBackground");
    const int ball = IndexOf(frame, "s_col_0_row_0");
    const int rim = IndexOf(frame, "wallRimMesh");
    ASSERT_GE(field, 0);
    ASSERT_GE(rim, 0);
    // Items come in paint order, so a lower index is painted earlier and lies beneath.
    EXPECT_LT(field, ball);
    EXPECT_LT(ball, rim);
    const eng::DrawItem& field_item = frame.items[field];
    EXPECT_EQ(field_item.sortingLayer, "background");
    EXPECT_TRUE(field_item.repeatTexture);
    // Half a cell out from the centre of cell (0, 0).
    ExpectNear({MinX(field_item), MinY(field_item)}, BoardToWindow(-0.5f, -0.5f), "field corner");
    // The right edge is at kBallColumns, not half a unit less, because odd rows are shifted: with
    // 8 columns their last glomp is centred at 7.5 and ends at 8.
    ExpectNear({MaxX(field_item), MaxY(field_item)},
               BoardToWindow(d.kBallColumns, static_cast<float>(d.kBallRows) - 0.5f), "field far corner");

    // Rim along the top bar before the wall has dropped; bricks hidden.
    const eng::DrawItem& rimItem = frame.items[rim];
    EXPECT_EQ(rimItem.sortingOrder, 100);
    ASSERT_EQ(rimItem.vertices.size(), 6u);
    // The rim runs from right to left, with vertex 0 on its upper edge at -0.7 and the last vertex
    // on its lower edge at -0.5, the top of row 0.
    ExpectNear(rimItem.vertices[0].position, BoardToWindow(d.kBallColumns, -0.7f), "rim start");
    ExpectNear(rimItem.vertices[5].position, BoardToWindow(-0.5f, -0.5f), "rim end");
    EXPECT_EQ(rimItem.indices.size(), 12u);
    EXPECT_EQ(frame.Find("Bricks"), nullptr);

    // The gun at its centre, the barrel tip along the aim.
    const eng::DrawItem* base = frame.Find("GunBase");
    const eng::DrawItem* tip = frame.Find("shootertip");
    ASSERT_NE(base, nullptr);
    ASSERT_NE(tip, nullptr);
    ExpectNear(Centre(*base), BoardToWindow(d.CenterX, d.CenterY), "gun base");
    // With the aim at (0, -1) the tip sits 2.35 glomps directly above the gun's centre.
    ExpectNear(Centre(*tip), BoardToWindow(d.CenterX, d.CenterY - 2.35f), "gun tip");
    EXPECT_NEAR(MaxX(*base) - MinX(*base), 2.1f * d.GLOMP_SIZE_IN_PIXELS(), kPixel);

    // The bottom frame bar shows only in portrait.
    EXPECT_EQ(frame.Find("BottomHoriBar") != nullptr, !c.landscape);
    board.WallDrops = 0;
  }
}

// The bar has three layouts, and in each the fill must grow from the right end by the same
// fraction of its length.
TEST_F(DrawPlayField, DangerBarFillsFromItsEnd) {
  struct Case {
    int width, height, columns;
  } cases[] = {{1920, 1080, 8}, {1080, 1920, 8}, {1080, 1440, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " cols " + std::to_string(c.columns));
    Open(c.width, c.height);
    TestBoard board;
    DrawingRoutines& d = DrawingRoutines::Instance();
    d.kBallColumns = c.columns;
    d.kBallSize = 32;
    d.SetupPlayfieldLocations();
    d.CounterInterval = 4;
    d.DangerIncrements = 8;
    // The counter starts at zero so that a single frame gives a known step: the gap to 4 is 4, and
    // 4 / 8 = 0.5.
    d.CounterY = 0;
    const eng::DrawList& frame = Frame();
    EXPECT_FLOAT_EQ(d.CounterY, 0.5f);  // an eighth of the gap, at most half a step
    const eng::DrawItem* full = frame.Find("DangerBarCounterFullRT");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->sortingLayer, "background");
    // Half an increment out of 8 is 0.0625 of the gauge.
    const float fraction = 0.5f / 8;
    const float px = d.GLOMP_SIZE_IN_PIXELS();
    if (d.Landscape) {
      const float sh = static_cast<float>(c.height);
      // Landscape sizes are in a 300-high reference. At 1080 high the gauge is 720 pixels long and
      // ends at 198 + 720 = 918, and the fill is 720 * 0.0625 = 45 pixels.
      const float gauge = 200 * sh / 300;
      EXPECT_NEAR(MaxY(*full), sh * 55 / 300 + gauge, kPixel);
      EXPECT_NEAR(MaxY(*full) - MinY(*full), gauge * fraction, kPixel);
    } else if (c.columns <= 4) {
      // Upright beside the field, growing upward.
      const float bottom = d.DANGER_BAR_COUNTER_FULL_Y_FOR_400_BY_300 + d.DANGER_BAR_EMPTY_BAR_HEIGHT_FOR_400_BY_300;
      EXPECT_NEAR(MaxY(*full), BoardToWindow(0, bottom).y, kPixel);
      EXPECT_NEAR(MaxY(*full) - MinY(*full), d.DANGER_BAR_EMPTY_BAR_HEIGHT_FOR_400_BY_300 * fraction * px, kPixel);
    } else {
      // Across the screen below the field, growing from its left end.
      EXPECT_NEAR(MinX(*full), BoardToWindow(d.DANGER_BAR_COUNTER_FULL_X_FOR_400_BY_300, 0).x, kPixel);
      // The bar lies on its side here, so the HEIGHT constant measures its length across the
      // screen and the WIDTH constant its thickness.
      EXPECT_NEAR(MaxX(*full) - MinX(*full), d.DANGER_BAR_EMPTY_BAR_HEIGHT_FOR_400_BY_300 * fraction * px, kPixel);
      EXPECT_NEAR(MaxY(*full) - MinY(*full), d.DANGER_BAR_EMPTY_BAR_WIDTH_FOR_400_BY_300 * px, kPixel);
    }
  }
}

TEST_F(DrawPlayField, DangerBarFollowsATurnOfTheScreen) {
  Open(1080, 1920);
  TestBoard board;
  board.SelectDifficulty(DIFF_EASY);
  DrawingRoutines& d = DrawingRoutines::Instance();
  ASSERT_FALSE(d.Landscape);
  // The layout is computed again after the new size has been stepped in; a bar still sized for
  // portrait would miss the widths below.
  app_->SetScreenSize(1920, 1080);
  app_->Step(1);
  d.SetupPlayfieldLocations();
  ASSERT_TRUE(d.Landscape);
  d.CounterY = 0;
  const eng::DrawList& frame = Frame();
  const eng::DrawItem* plate = frame.Find("DangerGrayBackRT");
  const eng::DrawItem* full = frame.Find("DangerBarCounterFullRT");
  ASSERT_NE(plate, nullptr);
  ASSERT_NE(full, nullptr);
  // In the 400-wide landscape reference the plate is 40 wide, or 192 pixels at 1920, and starts at
  // 340, or 1632 pixels.
  EXPECT_NEAR(MaxX(*plate) - MinX(*plate), 40 * 1920 / 400.0f, kPixel);
  EXPECT_NEAR(MaxX(*full) - MinX(*full), 16 * 1920 / 400.0f, kPixel);
  EXPECT_NEAR(MinX(*plate), 340 * 1920 / 400.0f, kPixel);
}

TEST_F(DrawPlayField, WallEasesDownAndRisesAfterARevive) {
  Open(1080, 1920);
  TestBoard board;
  board.SelectDifficulty(DIFF_EASY);
  DrawingRoutines& d = DrawingRoutines::Instance();
  d.WallY = 0;
  board.WallDrops = 2;
  Frame();
  // One frame adds a tenth of the gap plus 0.02: 2 / 10 + 0.02 = 0.22.
  EXPECT_NEAR(d.WallY, 0.22f, 1e-5f);
  const eng::DrawList& frame = Frame();
  // The gap has shrunk to 1.78, so this step is 0.198 and the wall stands at 0.418. The first
  // frame must be drawn for this sum to hold.
  EXPECT_NEAR(d.WallY, 0.22f + (2 - 0.22f) / 10 + 0.02f, 1e-5f);
  const eng::DrawItem* bricks = frame.Find("Bricks");
  ASSERT_NE(bricks, nullptr);
  EXPECT_NEAR(MaxY(*bricks) - MinY(*bricks), d.WallY * d.GLOMP_SIZE_IN_PIXELS(), kPixel);
  const eng::DrawItem* rim = frame.Find("wallRimMesh");
  ASSERT_NE(rim, nullptr);
  // The rim's upper edge keeps its offset of 0.7 above the wall's lower end and so moves down with
  // it.
  EXPECT_NEAR(rim->vertices[0].position.y, BoardToWindow(0, d.WallY - 0.7f).y, kPixel);
  // The fixed 0.02 keeps the wall moving when the gap is tiny, so it arrives instead of creeping,
  // yet it must not run past its target of 2.
  for (int i = 0; i < 200; ++i) d.DrawWall();
  EXPECT_LE(d.WallY, 2.0f);
  EXPECT_GT(d.WallY, 1.99f);

  // A revive: the wall rises while the sink timer runs down.
  d.WallY = 3;
  board.SinkTimer = 100;
  Frame();
  // Going up, the step is a fifth of the gap plus 0.01: from 3 towards 2 that is -0.21, leaving
  // the wall at 2.79.
  EXPECT_NEAR(d.WallY, 3 + ((2 - 3.0f) / 5 - 0.01f), 1e-5f);
  // One frame takes 20 off the timer.
  EXPECT_FLOAT_EQ(board.SinkTimer, 80);
}

// Calls DrawGlomp repeatedly on one sprite, so each check also depends on what the call before
// left behind.
TEST_F(DrawPlayField, DrawGlompPicksThePictureAndFrame) {
  Open(1080, 1920);
  TestBoard board;
  board.SelectDifficulty(DIFF_CHILD);
  DrawingRoutines& d = DrawingRoutines::Instance();
  GlompSprite& sprite = board.CurrentGlomp;
  GlompSpriteObjects* objects = GlompSpriteDrawing::Find(&sprite);
  ASSERT_NE(objects, nullptr);
  eng::GameObject* object = objects->instGlomp.get();
  ASSERT_NE(object, nullptr);
  // The picture sits on a child: the outer object carries the position and the child the rotation.
  auto* picture = object->transform()->GetChild(0)->gameObject()->GetComponent<eng::SpriteRenderer>();

  // The second argument picks the picture of the kind, here the one numbered 1. The final flag
  // says that x and y are board cells.
  d.DrawGlomp(GLOMP_STONE, 1, &sprite, 2, 3, 1, 0, true);
  EXPECT_EQ(picture->sprite->name, "Stone1");
  d.DrawGlomp(GLOMP_WILDCARD, 0, &sprite, 2, 3, 1, 0, true);
  EXPECT_EQ(picture->sprite->name, "Stone1");  // a wildcard keeps what it shows
  d.DrawGlomp(GLOMP_TOBB, 0, &sprite, 2, 3, 1, 45, true);
  EXPECT_EQ(picture->sprite->name, "Tobb");
  // The angle is negated on its way to the engine, whose positive z rotation turns the other way.
  EXPECT_FLOAT_EQ(picture->transform()->localEulerAngles().z, -45);
  const eng::Vector3 world = object->transform()->position();
  EXPECT_NEAR(world.x, d.GLXToWorldXGlompUnits(2), 1e-4f);
  EXPECT_NEAR(world.y, d.GLYToWorldYGlompUnits(3), 1e-4f);
  // Reference units in portrait.
  d.DrawGlomp(GLOMP_VUG, 0, &sprite, 150, 100, 1, 0, false);
  EXPECT_NEAR(object->transform()->localPosition().x, 0, 1e-4f);
  EXPECT_NEAR(object->transform()->localPosition().y, -100, 1e-4f);
  // An empty kind switches the object off before any move, so the position from the previous call
  // must survive.
  d.DrawGlomp(GLOMP_EMPTY, 0, &sprite, 5, 5, 1, 0, true);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_NEAR(object->transform()->localPosition().y, -100, 1e-4f);  // hidden, not moved
}

}  // namespace

namespace {

// The glomp pictures a frame shows.
int GlompPictures(const eng::DrawList& frame) {
  // Counts by draw kind, not by name, so still pictures and animated copies are counted alike.
  int n = 0;
  for (const eng::DrawItem& item : frame.items) n += item.kind == eng::DrawKind::Sprite ? 1 : 0;
  return n;
}

class DrawBoardAnimations : public DrawFixture {
 protected:
  // One play frame of the board alone: the screen with its still glomps, then every
  // animation sprite, as the play step runs them.
  const eng::DrawList& PlayFrame(TestBoard& board) {
    // The screen is drawn first, then the animation sprites are handled, and only then does the
    // step render both. Rendering between the two would give a frame with the moving glomps
    // missing.
    DrawingRoutines::Instance().DrawGameScreen(board);
    for (int c = 0; c < DrawingRoutines::Instance().kBallColumns; ++c)
      for (int r = 0; r < GameBoard::kGridSize; ++r) board.AnimGlomp[c][r].Handle();
    app_->Step(1);
    return app_->LastFrame();
  }
};

// Compares the picture count of each frame with that of the board at rest. One too few means a
// glomp flickered out, and one too many that its still picture and moving copy both showed.
TEST_F(DrawBoardAnimations, EveryGlompShowsOnceThroughAWallDropARaiseAndAFall) {
  Open(405, 720);
  TestBoard board;
  board.SelectDifficulty(DIFF_EASY);
  // Fills the first six columns of two rows with known kinds and adds one glomp below them, so at
  // least 6 * 2 + 1 = 13 pictures must show.
  for (int c = 0; c < 6; ++c) {
    board.MapValue[c][0] = GLOMP_TOBB;
    board.MapValue[c][1] = GLOMP_VUG;
  }
  board.MapValue[2][2] = GLOMP_TUMO;
  const int resting = GlompPictures(PlayFrame(board));
  ASSERT_GE(resting, 13);

  // A drop: each glomp is its still picture or its sinking copy, never both.
  board.WallDrops = 1;
  board.SetupWallDrop();
  int frames = 0;
  // The limit of 200 frames keeps a stuck animation from hanging the test; the check after the
  // loop then reports it.
  for (; frames < 200 && board.AnyGlompSinkingOrRising(); ++frames) {
    ASSERT_EQ(GlompPictures(PlayFrame(board)), resting) << "frame " << frames << " of the drop";
  }
  EXPECT_LT(frames, 200);
  EXPECT_EQ(GlompPictures(PlayFrame(board)), resting);

  // A raise by three with one drop behind it rises one row, from where the glomps stood,
  // and lands on their cells.
  board.SetupWallRaise(3);
  // Three rows were asked for but one was available, so the count stops at 0 instead of going to
  // -2.
  EXPECT_EQ(board.WallDrops, 0);
  EXPECT_DOUBLE_EQ(board.AnimGlomp[2][2].y, 2 + 1);
  for (frames = 0; frames < 200 && board.AnyGlompSinkingOrRising(); ++frames) {
    ASSERT_EQ(GlompPictures(PlayFrame(board)), resting) << "frame " << frames << " of the raise";
    // Throughout the rise the glomp stays between its start at 3 and its cell at 2, with a hair of
    // room for rounding.
    EXPECT_LE(board.AnimGlomp[2][2].y, 3.0 + 1e-9);
    EXPECT_GE(board.AnimGlomp[2][2].y, 2.0 - 1e-9);
  }
  EXPECT_DOUBLE_EQ(board.AnimGlomp[2][2].y, 2);

  // A glomp falling off the board goes at the floor under the gun and leaves no picture.
  const DrawingRoutines& d = DrawingRoutines::Instance();
  // The falling copy takes over the picture, and the cell is emptied so that the still glomp is
  // not drawn as well.
  board.AnimGlomp[2][2].SetupFalling(2, 2);
  board.MapValue[2][2] = GLOMP_EMPTY;
  for (frames = 0; frames < 400 && board.AnimGlomp[2][2].state == GLOMP_FALLING; ++frames) {
    PlayFrame(board);
    // The state is looked at again because the frame just played may have ended the fall, and the
    // bound applies to a glomp still in flight.
    if (board.AnimGlomp[2][2].state == GLOMP_FALLING) {
      EXPECT_LE(board.AnimGlomp[2][2].y, d.OrthoBottom + 0.5f);
    }
  }
  // Landing must return the sprite to its idle state; reaching the 400-frame limit while still
  // falling fails here.
  EXPECT_EQ(board.AnimGlomp[2][2].state, GLOMP_DONOTHING);
  // One picture fewer than at rest: the fallen glomp is gone and the others are untouched.
  EXPECT_EQ(GlompPictures(PlayFrame(board)), resting - 1);
}

}  // namespace
