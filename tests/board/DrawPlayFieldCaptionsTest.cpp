// The captions on the play field: the danger bar's title and the level name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DrawTest.h"
#include "board/LoadLevs.h"
#include "platform/engine/TextMetrics.h"

namespace {

class DrawPlayFieldCaptions : public DrawFixture {};

// Tolerance in window pixels, wide enough to absorb rounding of positions to whole pixels.
constexpr float kPixel = 1.5f;

// Starts inside out, so the first vertex replaces all four edges. An item with no vertices keeps
// left greater than right.
struct Box {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};
Box BoxOf(const eng::DrawItem& item) {
  Box b;
  for (const auto& v : item.vertices) {
    b.left = std::min(b.left, v.position.x);
    b.right = std::max(b.right, v.position.x);
    b.top = std::min(b.top, v.position.y);
    b.bottom = std::max(b.bottom, v.position.y);
  }
  return b;
}
// Uses the item's layout rectangle, not its glyphs, so the box can be larger than the text drawn
// in it. Here y runs down from the top of the window.
Box TextBoxOf(const eng::DrawItem& item) {
  return {item.rect.x, item.rect.y, item.rect.x + item.rect.width, item.rect.y + item.rect.height};
}
// Strict comparisons: boxes that merely share an edge do not overlap.
bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
void ExpectInside(const Box& inner, const Box& outer, const std::string& what) {
  EXPECT_GE(inner.left, outer.left - kPixel) << what;
  EXPECT_LE(inner.right, outer.right + kPixel) << what;
  EXPECT_GE(inner.top, outer.top - kPixel) << what;
  EXPECT_LE(inner.bottom, outer.bottom + kPixel) << what;
}

// The window-pixel corner of a quad whose texture coordinates are (u, v).
eng::Vector2 CornerAt(const eng::DrawItem& item, float u, float v) {
  for (const auto& vertex : item.vertices)
    if (std::abs(vertex.uv.x - u) < 1e-4f && std::abs(vertex.uv.y - v) < 1e-4f) return vertex.position;
  // ADD_FAILURE marks the test failed but does not stop it, so the caller goes on with a zero
  // point and may report further mismatches.
  ADD_FAILURE() << "no corner at uv " << u << " " << v;
  return {};
}

// Covers both ways of mounting the bar. In landscape, or with at most four columns, the title
// stands above an upright plate; on a portrait screen with more columns the plate lies across the
// screen and the title is turned with it.
TEST_F(DrawPlayFieldCaptions, DangerTitleShowsItsPictureOnTheBarInsideTheScreen) {
  struct Case {
    int width, height, columns;
  } cases[] = {{1920, 1080, 8}, {720, 405, 8}, {1080, 1920, 8}, {405, 720, 8}, {1080, 1920, 16}, {1080, 1440, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " cols " + std::to_string(c.columns));
    Open(c.width, c.height);
    TestBoard board;
    DrawingRoutines& d = DrawingRoutines::Instance();
    // The column count and ball size are set by hand and then laid out again, because
    // SetupPlayfieldLocations derives the bar's place from them.
    d.kBallColumns = c.columns;
    d.kBallSize = 32;
    d.SetupPlayfieldLocations();
    const eng::DrawList& frame = Frame();
    const eng::DrawItem* title = frame.Find("DangerTitleRT");
    const eng::DrawItem* plate = frame.Find("DangerGrayBackRT");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(plate, nullptr);
    // 1080x1920 with 8 or 16 columns is turned, while 1080x1440 with 4 columns is not.
    const bool turned = !d.Landscape && c.columns > 4;
    ASSERT_TRUE(title->texture);
    EXPECT_EQ(title->texture->name(), turned ? "DangerTitlePortrait" : "DangerTitleLandscape");

    const Box t = BoxOf(*title), p = BoxOf(*plate);
    ExpectInside(t, {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}, "title on screen");
    if (turned) {
      // Across the free end of the turned plate, its picture read from the top down.
      ExpectInside(t, p, "title on the plate");
      // The free end is the right one: the title meets the plate's right edge and fills its full
      // height.
      EXPECT_NEAR(t.right, p.right, kPixel);
      EXPECT_NEAR(t.bottom - t.top, p.bottom - p.top, kPixel);
      // Going from u = 0 to u = 1 along the picture's v = 0 edge must lead down the window, with
      // that edge in the right half of the title. Together the two checks tell a quarter turn from
      // a mirrored or opposite one.
      const eng::Vector2 start = CornerAt(*title, 0, 0), end = CornerAt(*title, 1, 0);
      EXPECT_LT(start.y, end.y);
      EXPECT_GT(start.x, t.left + (t.right - t.left) / 2);
      // Inside the field's frame.
      const eng::DrawItem* frameBar = frame.Find("RightVertBar");
      ASSERT_NE(frameBar, nullptr);
      EXPECT_LE(t.bottom, BoxOf(*frameBar).bottom + kPixel);
    } else {
      // Centred over the plate, standing above it.
      EXPECT_NEAR((t.left + t.right) / 2, (p.left + p.right) / 2, kPixel);
      EXPECT_LE(t.bottom, p.top + kPixel);
      EXPECT_LT(t.top, t.bottom);
    }
  }
}

// Checks the label from the outside in: container against platform, label against container, then
// the measured text against the gun base and the signs.
TEST_F(DrawPlayFieldCaptions, LevelNameSitsOnTheGunPlatformClearOfTheSigns) {
  struct Case {
    int width, height;
    Difficulty difficulty;
  } cases[] = {{1080, 1920, DIFF_EASY}, {405, 720, DIFF_EASY}, {1920, 1080, DIFF_EASY}, {720, 405, DIFF_HARD},
               {1080, 1920, DIFF_HARD}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + DifficultyName(c.difficulty));
    Open(c.width, c.height);
    TestBoard board;
    board.difficulty = c.difficulty;
    board.SelectDifficulty(c.difficulty);
    board.GameNumber = 48496;
    DrawingRoutines& d = DrawingRoutines::Instance();
    // Asks for the background to be set up again, so the frame reflects this case's screen and
    // game number.
    d.NeedBkgReset = true;
    const eng::DrawList& frame = Frame();

    // The container: on the platform's top edge at the field's left, half the platform
    // wide and as high as it.
    const eng::DrawItem* platform = frame.Find("Platform");
    ASSERT_NE(platform, nullptr);
    const Box plat = BoxOf(*platform);
    const PlayFieldDrawObjects& o = *PlayFieldDrawObjects::Current();
    ASSERT_NE(o.LevelLabelContainer, nullptr);
    const eng::Rect container = o.LevelLabelContainer->ScreenRect();
    // Cell centres lie on whole numbers, so half a unit left of column 0 is the field's edge.
    const eng::Vector2 corner = BoardToWindow(-0.5f, d.CenterY + 0.5f);
    EXPECT_NEAR(container.x, corner.x, kPixel);
    // ScreenRect measures y up from the bottom, while draw items measure down from the top. The
    // container's top edge is therefore the height minus yMax, and its bottom edge the height
    // minus y.
    EXPECT_NEAR(static_cast<float>(c.height) - container.yMax(), corner.y, kPixel);
    EXPECT_NEAR(container.width, (plat.right - plat.left) / 2, kPixel);
    EXPECT_NEAR(container.height, plat.bottom - plat.top, kPixel);

    const eng::DrawItem* label = frame.Find("LevelLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->text.find("48496"), std::string::npos) << label->text;
    const Box box = TextBoxOf(*label);
    const Box containerBox{container.x, static_cast<float>(c.height) - container.yMax(), container.xMax(),
                           static_cast<float>(c.height) - container.y};
    ExpectInside(box, containerBox, "label in its container");
    // The label takes 1 / 1.3 of the container's height, about 77 percent.
    EXPECT_NEAR(box.bottom - box.top, container.height / 1.3f, kPixel);

    // Its line, as drawn, fits left of the gun base and is no taller than the label.
    int width = 0, tallest = 0;
    // The line can mix bold, italic and sizes, so each run is measured in its own style and the
    // widths are added. The layout box alone would not show text that spills out of it.
    for (const eng::TextRun& run : label->runs) {
      width += eng::CurrentTextMeasurer().Width(run.text, {run.bold, run.italic, run.size});
      tallest = std::max(tallest, run.size);
    }
    const eng::DrawItem* gun = frame.Find("GunBase");
    ASSERT_NE(gun, nullptr);
    EXPECT_LE(box.left + static_cast<float>(width), BoxOf(*gun).left + kPixel);
    EXPECT_LE(static_cast<float>(tallest), box.bottom - box.top + kPixel);
    // Fitting the line must not shrink it below a size of 6.
    EXPECT_GE(tallest, 6);

    for (const char* sign : {"ScoreSign", "GlompsUsedSign"}) {
      const eng::DrawItem* s = frame.Find(sign);
      ASSERT_NE(s, nullptr) << sign;
      EXPECT_FALSE(Overlap(box, TextBoxOf(*s))) << sign;
    }
  }
}

}  // namespace
