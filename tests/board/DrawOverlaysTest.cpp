/*
 * Draws the overlays that belong to a glomp sprite (aiming line, crosshair, transport box, sinking
 * trails) and checks the meshes that reach the rendered frame. A test sets fields on a sprite of
 * the fixture's board, calls one drawing routine, renders a step and looks the items up by object
 * name. Most tests then call the matching hide or remove routine, render again and expect the
 * names to be gone. The last test opens a landscape screen with a board of its own and checks the
 * canvas spacing and the switches that show or hide groups of objects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DrawTest.h"
#include "board/GlobalMembers.h"
#include "board/GlompSprite_Draw.h"

namespace {

class DrawOverlays : public DrawFixture {
 protected:
  // The screen is opened before the board is made, because selecting a difficulty lays the field
  // out for the current screen.
  void SetUp() override {
    DrawFixture::SetUp();
    Open(1080, 1920);
    board_ = std::make_unique<TestBoard>();
    board_->SelectDifficulty(DIFF_CHILD);
  }
  void Render() { app_->Step(1); }
  void TearDown() override {
    // The board goes first, while the engine the base fixture set up is still there.
    board_.reset();
    DrawFixture::TearDown();
  }
  // Items of that name in the last rendered frame.
  std::vector<const eng::DrawItem*> Named(const std::string& name) {
    std::vector<const eng::DrawItem*> out;
    for (const auto& item : app_->LastFrame().items)
      if (item.name == name) out.push_back(&item);
    return out;
  }
  // A straight path up from the gun, `points` points long.
  static void Path(GlompSprite& s, int points) {
    const DrawingRoutines& d = DrawingRoutines::Instance();
    // The last index, not the number of points: six points give maxsteps 5 and so five struts.
    s.maxsteps = points - 1;
    for (int i = 0; i < points; ++i) {
      s.targetx[i] = d.CenterX;
      // Board y grows downward, so subtracting moves each point 1.5 units further up from the gun.
      s.targety[i] = d.CenterY - 3 - 1.5 * i;
    }
  }
  std::unique_ptr<TestBoard> board_;
};

TEST_F(DrawOverlays, AimingLineRemadeWhenThePathChangesLength) {
  GlompSprite& aimer = board_->Aimer;
  Path(aimer, 6);
  GlompSpriteDrawing::DrawAimingLine(aimer); Render();
  auto struts = Named("AimerStrutsMesh");
  auto joints = Named("AimerballAtJointsMesh");
  EXPECT_EQ(struts.size(), 5u);
  EXPECT_EQ(joints.size(), 5u);
  ASSERT_FALSE(struts.empty());
  EXPECT_EQ(struts[0]->sortingOrder, 100);
  EXPECT_EQ(joints[0]->sortingOrder, 101);
  EXPECT_EQ(struts[0]->vertices.size(), 4u);
  // A strut spans its segment: 1.5 units up the screen.
  float top = 1e9f, bottom = -1e9f;
  // Window y also grows downward, so the smallest y is the top edge.
  for (const auto& v : struts[0]->vertices) {
    top = std::min(top, v.position.y);
    bottom = std::max(bottom, v.position.y);
  }
  EXPECT_NEAR(bottom - top, 1.5f * DrawingRoutines::Instance().GLOMP_SIZE_IN_PIXELS(), 1.5f);

  // The shorter path must leave three struts both in the frame and in the sprite's own list;
  // leftovers from the five-strut line would show up in either count.
  Path(aimer, 4);
  GlompSpriteDrawing::DrawAimingLine(aimer); Render();
  EXPECT_EQ(Named("AimerStrutsMesh").size(), 3u);
  EXPECT_EQ(GlompSpriteDrawing::Find(&aimer)->AimerStrutsMesh.size(), 3u);

  // Point 1 still in the gun: nothing shows.
  aimer.targety[1] = DrawingRoutines::Instance().CenterY - 1;
  // Point 1 now lies one unit above the gun's centre instead of 4.5, which is near enough to
  // suppress the whole line.
  GlompSpriteDrawing::DrawAimingLine(aimer); Render();
  EXPECT_TRUE(Named("AimerStrutsMesh").empty());
}

TEST_F(DrawOverlays, CrosshairAtTheStopCell) {
  GlompSprite& aimer = board_->Aimer;
  aimer.stopx = 3;
  aimer.stopy = 5;
  GlobalMembers::ColorMod = 0;
  GlompSpriteDrawing::DrawCrosshair(aimer); Render();
  auto bars = Named("aimerCrosshairs");
  ASSERT_EQ(bars.size(), 1u);
  // 72 vertices and 108 indices fit 18 quads, at four vertices and six indices each.
  EXPECT_EQ(bars[0]->vertices.size(), 72u);
  EXPECT_EQ(bars[0]->indices.size(), 108u);
  EXPECT_EQ(bars[0]->sortingOrder, 102);
  const eng::Vector2 centre = Centre(*bars[0]);
  // GetX takes the row as well as the column, since odd rows sit half a cell to the right.
  const eng::Vector2 cell = BoardToWindow(GlobalMembers::GetX(3, 5), GlobalMembers::GetY(5));
  EXPECT_NEAR(centre.x, cell.x, 1.5f);
  EXPECT_NEAR(centre.y, cell.y, 1.5f);
  EXPECT_EQ(Named("aimerCrosshairFrame").size(), 4u);
  GlompSpriteDrawing::RemoveAimer(aimer); Render();
  EXPECT_TRUE(Named("aimerCrosshairs").empty());
  EXPECT_TRUE(Named("aimerCrosshairFrame").empty());
}

TEST_F(DrawOverlays, TransportBoxShrinksToItsCorners) {
  GlompSprite& cell = board_->AnimGlomp[2][2];
  cell.x = 2;
  cell.y = 2;
  cell.scale = 1;
  // The box hangs from the ball's object, which the picture shows.
  DrawingRoutines::Instance().DrawGlomp(GLOMP_TOBB, 0, &cell, 2, 2, 1, 0, true);
  const float px = DrawingRoutines::Instance().GLOMP_SIZE_IN_PIXELS();
  struct Case {
    float counter, barLength;
  } cases[] = {{100, 0.5f}, {50, 0.25f}, {0, 0}};
  // The box is redrawn over itself with a falling counter, and exactly one bar of each name must
  // remain, so the meshes are reused or replaced rather than piled up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    cell.counter = c.counter;
    GlompSpriteDrawing::DrawTransportBox(cell); Render();
    auto bar = Named("boxAroundTransportingGlomp_0_0");
    ASSERT_EQ(bar.size(), 1u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : bar[0]->vertices) {
      minX = std::min(minX, v.position.x);
      maxX = std::max(maxX, v.position.x);
      minY = std::min(minY, v.position.y);
      maxY = std::max(maxY, v.position.y);
    }
    // The bar runs along one side: its length is c / 200 of the scaled box.
    EXPECT_NEAR(std::max(maxX - minX, maxY - minY), std::max(c.barLength, 0.05f) * 1.1f * px, 1.5f);
    EXPECT_EQ(Named("middleSpokes_3").size(), 1u);
  }
  GlompSpriteDrawing::HideTransportBox(cell); Render();
  EXPECT_TRUE(Named("boxAroundTransportingGlomp_1_3").empty());
  EXPECT_TRUE(Named("middleSpokes_0").empty());
}

TEST_F(DrawOverlays, SinkingTrailsBehindTheGlomp) {
  GlompSprite& cell = board_->AnimGlomp[1][1];
  cell.x = 1.5;
  cell.dy = 1;
  cell.y = 3;
  GlompSpriteDrawing::DrawSinkingTrails(cell);
  DrawingRoutines::Instance().DrawGlomp(GLOMP_TOBB, 0, &cell, 1.5f, 3, 1, 0, true); Render();
  const float px = DrawingRoutines::Instance().GLOMP_SIZE_IN_PIXELS();
  for (int i = 0; i < 5; ++i) {
    auto trail = Named("meshTrail_" + std::to_string(i));
    ASSERT_EQ(trail.size(), 1u) << i;
    EXPECT_EQ(trail[0]->sortingOrder, -2);
    // Vertex 0 is the left edge and vertex 1 the right, 0.04 glomps apart. The offset comes from
    // the sprite's own trailF entry, so the check holds whatever values were picked for it.
    const float left = trail[0]->vertices[0].position.x;
    EXPECT_NEAR(left, BoardToWindow(1.5f + cell.trailF[i], 0).x, 1.0f);
    // Vertex 2 is at the end that meets the glomp, at its current row 3.
    EXPECT_NEAR(trail[0]->vertices[2].position.y, BoardToWindow(0, 3).y, 1.0f);
    EXPECT_NEAR(trail[0]->vertices[1].position.x - left, 0.04f * px, 0.5f);
    // The further trailAbsF is from zero, the less blue the trail has.
    EXPECT_FLOAT_EQ(trail[0]->vertices[0].color.b, 1 - cell.trailAbsF[i]);
  }
  GlompSpriteDrawing::HideSinkingTrails(cell); Render();
  EXPECT_TRUE(Named("meshTrail_0").empty());
}

TEST_F(DrawOverlays, BoardCanvasSpacesAndGroups) {
  // Replaces the portrait screen from SetUp; the canvas figures below depend on the landscape
  // width.
  Open(1920, 1080);
  TestBoard board;
  board.SelectDifficulty(DIFF_MEDIUM);  // 17 columns of small balls
  const DrawingRoutines& d = DrawingRoutines::Instance();
  ASSERT_EQ(d.kBallColumns, 17);
  GameBoardUIElementCanvas& canvas = GameBoardUIElementCanvas::Instance();
  EXPECT_NEAR(canvas.glompsPerScreenWidth, 32.89f, 0.01f);
  // 4.11 is an eighth of the 32.89 glomps that span the screen.
  EXPECT_NEAR(canvas.landscapePadding, 4.11f, 0.01f);
  EXPECT_NEAR(canvas.leftBoardSpace->sizeDelta().x, 302, 1);

  bool shown = true;
  // The hook supplies an empty button list, so showing and hiding the groups needs no real
  // buttons.
  GameBoardUIElementCanvas::CanvasHooks().goodieButtons = [] { return std::vector<eng::GameObject*>{}; };
  PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current();
  DrawingRoutines::Instance().ShowAllBonusObjects(true);
  Frame();
  EXPECT_NE(app_->LastFrame().Find("BonusSign"), nullptr);
  DrawingRoutines::Instance().ShowPlayFieldObjects(false);
  // A plain step renders what the switch left active.
  app_->Step(1);
  EXPECT_EQ(app_->LastFrame().Find("FieldBackground"), nullptr);
  EXPECT_EQ(app_->LastFrame().Find("BonusSign"), nullptr);
  shown = o->GameTexts->activeSelf();
  EXPECT_FALSE(shown);
  DrawingRoutines::Instance().ShowPlayFieldObjects(true);
  app_->Step(1);
  EXPECT_NE(app_->LastFrame().Find("FieldBackground"), nullptr);
  // The hooks are shared static state, so they go back to their defaults for later tests.
  GameBoardUIElementCanvas::CanvasHooks() = GameBoardUIElementCanvas::Hooks{};
}

}  // namespace
