// The placement helpers move the scene object's own transform, rectangle or sprite, and
// leave alone an object that lacks the component.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// Checks that the drawing helpers turn board units, glomp units and screen percentages into
// positions and sizes on real scene objects. SetUp fixes a 1920 by 1080 safe area and a 17-column
// board, computes the playfield, then makes the canvas that Ui puts its objects under. The tests
// call one helper at a time and read the object's transform, rectangle, renderer or text back.
// Most expected values follow from the glomp size in pixels or from the safe area, so changing the
// set-up moves them.
class PlacementHelpers : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    DrawingRoutines::SceneHooks().safeArea = [] { return std::make_pair(1920.0f, 1080.0f); };
    DrawingRoutines& d = DrawingRoutines::Instance();
    d.kBallColumns = 17;
    d.kBallSize = 24;
    // The safe area, column count and ball size are set first, so that they are in place when the
    // playfield is computed.
    d.SetupPlayfieldLocations();
    canvas_ = eng::GameObject::CreateUI("Canvas");
    canvas_->AddComponent<eng::Canvas>();
  }
  eng::GameObject* Ui(const char* name) { return eng::GameObject::CreateUI(name, canvas_->transform()); }
  static DrawingRoutines& D() { return DrawingRoutines::Instance(); }

  // As a member, the backend exists before SetUp makes the first scene object and outlives
  // TearDown.
  eng::HeadlessBackend app_{1920, 1080};
  eng::GameObject* canvas_ = nullptr;
};

TEST_F(PlacementHelpers, BoardPointsGoToWorldAndRectanglePositions) {
  eng::GameObject* world = eng::GameObject::Create("world");
  D().SetPositionOnBoardUsingGlompGLUnits(world, -1.85f, -0.7917f, 0.25f);
  // The expected numbers are rounded to three decimals, hence the wider tolerance. The z value is
  // passed through unconverted, so it is compared exactly.
  EXPECT_NEAR(world->transform()->position().x, -12.333f, 1e-3f);
  EXPECT_NEAR(world->transform()->position().y, 9.25f, 1e-3f);
  EXPECT_FLOAT_EQ(world->transform()->position().z, 0.25f);

  eng::GameObject* rect = Ui("rect");
  D().SetRectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeft(rect, 8.25f, 15);
  // The expected point comes from the function that only computes it. This checks that the setter
  // applies that result, not the formula itself.
  const BoardVec2 expected = D().RectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeft(8.25f, 15);
  EXPECT_FLOAT_EQ(rect->rectTransform()->anchoredPosition().x, expected.x);
  EXPECT_FLOAT_EQ(rect->rectTransform()->anchoredPosition().y, expected.y);

  // A world object has no rectangle to move; nothing else about it changes.
  const eng::Vector3 before = world->transform()->position();
  D().SetRectPositionOnBoardUsingGlompGLUnits(world, 3, 3);
  D().SetRectWidthAndHeightInGlompUnits(world, 2, 3, false);
  DrawingRoutines::SetSpriteWidthAndHeight(world, 4, 4);
  EXPECT_FLOAT_EQ(world->transform()->position().x, before.x);
  EXPECT_FLOAT_EQ(world->transform()->position().y, before.y);
  // The cast gives the null a definite pointer type for the call. There is nothing to compare: the
  // test passes if the call returns.
  D().SetRectPositionOnBoardUsingGlompGLUnits(static_cast<eng::GameObject*>(nullptr), 3, 3);
}

TEST_F(PlacementHelpers, SizesInBoardUnitsAndScales) {
  // With 50 pixels to a unit the results are easy to follow: 2 by 3 units give 100 by 150 pixels.
  D().GLOMP_SIZE_IN_PIXELS(50);
  eng::GameObject* rect = Ui("rect");
  // The rotated flag must not swap width and height for this object; both passes expect 100 by
  // 150.
  for (bool rotated : {false, true}) {
    D().SetRectWidthAndHeightInGlompUnits(rect, 2, 3, rotated);
    EXPECT_FLOAT_EQ(rect->rectTransform()->sizeDelta().x, 100);
    EXPECT_FLOAT_EQ(rect->rectTransform()->sizeDelta().y, 150);
  }
  eng::GameObject* sprite = eng::GameObject::Create("sprite");
  auto* renderer = sprite->AddComponent<eng::SpriteRenderer>();
  // The size goes to the renderer: 1.5 * 50 = 75 wide and 2 * 50 = 100 high. The transform's scale
  // is a separate helper, tested next.
  D().SetSpriteWidthAndHeighInGlompUnits(sprite, 1.5f, 2);
  EXPECT_FLOAT_EQ(renderer->size().x, 75);
  EXPECT_FLOAT_EQ(renderer->size().y, 100);
  D().SetTransformLocalScaleByGlompSize(sprite, 1, 2, 3);
  EXPECT_FLOAT_EQ(sprite->transform()->localScale().x, 50);
  EXPECT_FLOAT_EQ(sprite->transform()->localScale().y, 100);
  EXPECT_FLOAT_EQ(sprite->transform()->localScale().z, 150);
}

TEST_F(PlacementHelpers, TiledImageCoversItsBoardUnitsWithRepeats) {
  eng::GameObject* tile = Ui("tile");
  auto* image = tile->AddComponent<eng::RawImage>();
  // The area is 17.5 by 14 units with 8.75 by 7 repeats, so one repeat covers two units in each
  // direction.
  D().tileRawImage(image, -0.5f, -0.5f, 17.5f, 14, 8.75f, 7);
  const BoardVec2 at = D().RectPositionOnBoardUsingGlompGLUnits(-0.5f, -0.5f);
  EXPECT_FLOAT_EQ(tile->rectTransform()->anchoredPosition().x, at.x);
  EXPECT_FLOAT_EQ(tile->rectTransform()->anchoredPosition().y, at.y);
  const float px = D().GLOMP_SIZE_IN_PIXELS();
  // Size times scale is what the image covers on screen. Comparing the product leaves the helper
  // free to split the extent between the two.
  EXPECT_FLOAT_EQ(tile->rectTransform()->sizeDelta().x * tile->transform()->localScale().x, 17.5f * px);
  EXPECT_FLOAT_EQ(tile->rectTransform()->sizeDelta().y * tile->transform()->localScale().y, 14 * px);
  // A uv rectangle wider than 1 repeats the texture, so its size is the number of repeats.
  EXPECT_FLOAT_EQ(image->uvRect.width, 8.75f);
  EXPECT_FLOAT_EQ(image->uvRect.height, 7);
}

TEST_F(PlacementHelpers, TextsTakeTheirStringColourAndPlace) {
  auto* text = Ui("text")->AddComponent<eng::Text>();
  auto* shadow = Ui("shadow")->AddComponent<eng::Text>();
  struct {
    const char* name;
    float tx, ty;
  } cases[] = {{"plotted", 81, 91}, {"centred", 50 - 20 * 0.5f, 10}};
  // The centred text is 20 percent wide, so its left edge lies at 50 - 10 = 40 percent. Both cases
  // can then share the position checks below.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "plotted") {
      DrawingRoutines::PlotText(text, c.tx, c.ty, "Score: ", 1, 1, 0);
    } else {
      DrawingRoutines::ShadowCenterText(text, shadow, 20, c.ty, "Score: ", 1, 1, 0);
    }
    EXPECT_EQ(text->text(), "Score: ");
    EXPECT_FLOAT_EQ(text->color.a, 1);
    EXPECT_FLOAT_EQ(text->color.b, 0);
    // Positions are percentages of the safe area: 81 gives 1555.2 pixels across. The y value
    // changes sign because the text is placed downward from the top, so 91 gives -982.8.
    EXPECT_NEAR(text->rectTransform()->anchoredPosition().x, c.tx / 100 * 1920, 1e-2f);
    EXPECT_NEAR(text->rectTransform()->anchoredPosition().y, -c.ty / 100 * 1080, 1e-2f);
  }
  EXPECT_EQ(shadow->text(), "Score: ");
  EXPECT_FLOAT_EQ(shadow->color.r, 0.1f);
  // The shadow sits a little to the right of its text: 1080 * 0.3 / 100 = 3.24 percent, so 43.24
  // percent instead of 40, or about 830.2 pixels.
  EXPECT_NEAR(shadow->rectTransform()->anchoredPosition().x, (40 + 1080 * 0.3f / 100) / 100 * 1920, 1e-2f);

  // The height comes first and the width second: 4 percent of 1080 is 43.2 pixels high and 7
  // percent of 1920 is 134.4 wide.
  DrawingRoutines::TextSize(text, 4, 7);
  EXPECT_FLOAT_EQ(text->rectTransform()->sizeDelta().x, 1920 * 7 / 100.0f);
  EXPECT_FLOAT_EQ(text->rectTransform()->sizeDelta().y, 1080 * 4 / 100.0f);
}

}  // namespace
