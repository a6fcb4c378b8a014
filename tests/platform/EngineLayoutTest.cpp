/*
 * Checks the arithmetic that turns anchors, pivots, canvas scale and grid settings into screen
 * rectangles, and the callbacks that report a changed size. Each test creates its own headless
 * backend with a chosen screen size, builds a small tree under a canvas and compares the results
 * with values worked out by hand. Screen rectangles are in pixels from the bottom-left corner,
 * while sizes inside a scaled canvas are in canvas units. Size callbacks arrive while frames are
 * stepped, so those tests step before they look at the counters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using eng::Rect;
using eng::Vector2;

// Compares with a small tolerance because the rectangles come out of chains of float operations.
void ExpectRect(const Rect& a, const Rect& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.width, b.width, 1e-3f);
  EXPECT_NEAR(a.height, b.height, 1e-3f);
}

eng::Canvas* MakeCanvas() {
  auto* g = eng::GameObject::CreateUI("Canvas");
  return g->AddComponent<eng::Canvas>();
}

TEST(EngineLayoutTest, AnchorsPivotsAndOffsetsPlaceTheRectangle) {
  eng::HeadlessBackend app(400, 300);
  eng::Canvas* canvas = MakeCanvas();
  // In the first case the anchor is the screen corner (0, 300); adding (10, -20) puts the pivot,
  // the rectangle's top-left corner, at (10, 280), so a height of 40 reaches down to y 240. In the
  // stretched case sizeDelta is added to the 400 by 300 anchor area, giving 380 by 290, centred
  // with margins of 10 and 5.
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect screen;  // pixels from the bottom-left corner
  } cases[] = {
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {50, 40}, {10, 240, 50, 40}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {10, 5, 380, 290}},
      {"bottom centre", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 5}, {100, 20}, {150, 5, 100, 20}},
      {"right half", {0.5f, 0}, {1, 1}, {1, 0.5f}, {-10, 0}, {0, 0}, {190, 0, 200, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* rt = eng::GameObject::CreateUI(c.name, canvas->transform())->rectTransform();
    rt->anchorMin(c.anchorMin);
    rt->anchorMax(c.anchorMax);
    rt->pivot(c.pivot);
    rt->anchoredPosition(c.anchored);
    rt->sizeDelta(c.sizeDelta);
    ExpectRect(rt->ScreenRect(), c.screen);
  }

  // Offsets are the corners relative to the anchors.
  auto* rt = eng::GameObject::CreateUI("offsets", canvas->transform())->rectTransform();
  rt->anchorMin({0, 0});
  rt->anchorMax({1, 1});
  rt->offsetMin({10, 20});
  rt->offsetMax({-30, -40});
  // The left and bottom edges are at 10 and 20, the right edge at 400 - 30 = 370 and the top at
  // 300 - 40 = 260, which leaves 360 by 240.
  ExpectRect(rt->ScreenRect(), {10, 20, 360, 240});
  EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20}));
  // The anchors still span the 400-unit parent, so reaching a width of 100 takes a horizontal
  // sizeDelta of -300; the anchors themselves stay put.
  rt->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, 100);
  EXPECT_NEAR(rt->rect().width, 100, 1e-4f);

  // A child of a rotated parent turns about the parent's pivot.
  auto* parent = eng::GameObject::CreateUI("bar", canvas->transform())->rectTransform();
  parent->anchorMin({0, 1});
  parent->anchorMax({0, 1});
  parent->pivot({0, 1});
  parent->sizeDelta({100, 10});
  // A quarter turn clockwise about the top-left corner (0, 300) makes the bar hang down: its
  // length of 100 now covers y 200 to 300 and its thickness of 10 covers x -10 to 0. ScreenRect
  // gives the upright box around the turned shape.
  parent->localEulerAngles({0, 0, -90});
  ExpectRect(parent->ScreenRect(), {-10, 200, 10, 100});
}

TEST(EngineLayoutTest, CanvasScalerScalesWithTheScreenSize) {
  // A match of 0 uses the width ratio alone, 1080 / 300 = 3.6, and a match of 1 the height ratio,
  // 1920 / 400 = 4.8. Values between are blended on a logarithmic scale: ratios 4 and 2 at 0.5
  // give 2 to the power 1.5, about 2.83, where a plain average would give 3.
  struct Case {
    int w, h;
    Vector2 reference;
    float match;
    float factor;
  } cases[] = {
      {1080, 1920, {300, 400}, 0, 3.6f},
      {1080, 1920, {300, 400}, 1, 4.8f},
      {1920, 1080, {400, 300}, 1, 3.6f},
      {800, 600, {400, 300}, 0.5f, 2},
      {1600, 600, {400, 300}, 0.5f, std::pow(2.0f, 1.5f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " match " << c.match);
    eng::HeadlessBackend app(c.w, c.h);
    eng::Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution(c.reference);
    scaler->matchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
    // The canvas measures itself in scaled units, so 1080 pixels at factor 3.6 are 300 units, yet
    // on screen it must still cover every pixel.
    const Rect r = canvas->rectTransform()->rect();
    EXPECT_NEAR(r.width, c.w / c.factor, 1e-2f);
    EXPECT_NEAR(r.height, c.h / c.factor, 1e-2f);
    ExpectRect(canvas->rectTransform()->ScreenRect(), {0, 0, float(c.w), float(c.h)});
  }
}

TEST(EngineLayoutTest, ScaleFollowsAScreenChangeAndTellsResizedRectangles) {
  eng::HeadlessBackend app(300, 400);
  eng::Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<eng::CanvasScaler>();
  scaler->uiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->referenceResolution({300, 400});
  // Counts the size callbacks that reach its own object.
  struct Watch : eng::Component {
    int changes = 0;
    void OnRectTransformDimensionsChange() override { ++changes; }
  };
  auto* panel = eng::GameObject::CreateUI("panel", canvas->transform());
  panel->rectTransform()->anchorMin({0, 0});
  panel->rectTransform()->anchorMax({1, 1});
  panel->rectTransform()->sizeDelta({0, 0});
  auto* watch = panel->AddComponent<Watch>();
  app.Step();
  // The first frame merely records the starting size; it is not reported as a change.
  EXPECT_EQ(watch->changes, 0);
  app.SetScreenSize(600, 400);
  app.Step();
  // The width doubles from 300 to 600, so the scale becomes 2. The panel stays 300 units wide, but
  // its height drops from 400 to 200 units, and that causes the one callback.
  EXPECT_NEAR(canvas->scaleFactor(), 2, 1e-4f);
  EXPECT_NEAR(panel->rectTransform()->rect().width, 300, 1e-3f);
  EXPECT_EQ(watch->changes, 1);
}

// Quiet frames skip the look over every rectangle; each way a size can change must still
// reach the size callback, and a size that a callback changes is told the next frame.
TEST(EngineLayoutTest, EveryWayASizeChangesIsToldAfterQuietFrames) {
  eng::HeadlessBackend app(400, 300);
  auto* cameraObject = eng::GameObject::Create("camera");
  auto* camera = cameraObject->AddComponent<eng::Camera>();
  eng::Canvas* canvas = MakeCanvas();
  canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  // Besides counting, it can run an action from inside the callback, which the end of the test
  // uses to change a size while sizes are being reported.
  struct Watch : eng::Component {
    int changes = 0;
    std::function<void()> then;
    void OnRectTransformDimensionsChange() override {
      ++changes;
      if (then) then();
    }
  };
  auto* outer = eng::GameObject::CreateUI("outer", canvas->transform());
  outer->rectTransform()->anchorMin({0, 0});
  outer->rectTransform()->anchorMax({1, 1});
  outer->rectTransform()->sizeDelta({0, 0});
  auto* other = eng::GameObject::CreateUI("other", canvas->transform());
  other->rectTransform()->sizeDelta({30, 30});
  auto* inner = eng::GameObject::CreateUI("inner", outer->transform());
  inner->rectTransform()->anchorMin({0, 0});
  inner->rectTransform()->anchorMax({0.5f, 1});
  inner->rectTransform()->sizeDelta({0, 0});
  auto* watch = inner->AddComponent<Watch>();
  auto* follower = eng::GameObject::CreateUI("follower", canvas->transform())->AddComponent<Watch>();
  // Lets the starting sizes settle and quiet frames pass, so that each change below has to wake
  // the check again.
  app.Step(3);
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"its own size", [&] { inner->rectTransform()->sizeDelta({-10, 0}); }},
      {"a parent's anchors", [&] { outer->rectTransform()->anchorMax({0.8f, 1}); }},
      {"the screen", [&] { app.SetScreenSize(500, 300); }},
      {"the camera's viewport", [&] { camera->rect = {0, 0, 0.5f, 1}; }},
      {"a new parent", [&] { inner->transform()->SetParent(other->transform(), false); }},
  };
  // The changes build on one another, and each alters the width of inner: from 200 to 190, then
  // 0.8 * 400 / 2 - 10 = 150, then 190 on the wider screen, 90 with half the viewport, and 5 under
  // the 30-unit parent. A new case must also alter the size, or no callback is due.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = watch->changes;
    c.change();
    app.Step(1);
    EXPECT_EQ(watch->changes, before + 1);
    // Three more frames without a change must stay silent, so a change is reported once and not
    // repeated.
    app.Step(3);
    EXPECT_EQ(watch->changes, before + 1);
  }
  // A callback that resizes another rectangle: that one hears of it on the next frame.
  watch->then = [&] { follower->gameObject()->rectTransform()->sizeDelta({77, 10}); };
  // The first frame reports inner, whose callback resizes follower; the second reports follower. A
  // total of 1 also shows that the earlier screen and viewport changes did not touch follower,
  // whose size does not depend on its parent.
  inner->rectTransform()->sizeDelta({5, 5});
  app.Step(2);
  EXPECT_EQ(follower->changes, 1);
}

TEST(EngineLayoutTest, GridPlacesActiveChildrenInRowsFromTheTopLeft) {
  eng::HeadlessBackend app(400, 300);
  eng::Canvas* canvas = MakeCanvas();
  auto* gridObject = eng::GameObject::CreateUI("grid", canvas->transform());
  gridObject->rectTransform()->sizeDelta({230, 200});
  auto* grid = gridObject->AddComponent<eng::GridLayoutGroup>();
  grid->cellSize = {50, 40};
  grid->spacing = {10, 5};
  grid->padding = {5, 0, 10, 0};
  std::vector<eng::RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(eng::GameObject::CreateUI("c", gridObject->transform())->rectTransform());
  // Two ways of leaving the layout are covered: an inactive child and one that asks to be ignored.
  // Neither leaves a gap, so cells 3 and 4 move up into the second and third places.
  cells[1]->gameObject()->SetActive(false);
  cells[2]->gameObject()->AddComponent<eng::LayoutElement>()->ignoreLayout = true;
  grid->ApplyLayout();
  // Flexible: (230 - 5 + 10) / 60 = 3 columns; three children take part.
  int columns = 0, rows = 0;
  // The column and row counts come back through the two reference arguments.
  grid->GridShape(3, columns, rows);
  EXPECT_EQ(columns, 3);
  // Grid rect: x 85..315, y 50..250 on screen.
  ExpectRect(cells[0]->ScreenRect(), {90, 200, 50, 40});
  // The first cell starts at 85 + 5 = 90 and its top is at 250 - 10 = 240, so its bottom is at
  // 200. Each further column adds the cell width plus spacing, 60, giving 150 and 210.
  ExpectRect(cells[3]->ScreenRect(), {150, 200, 50, 40});
  ExpectRect(cells[4]->ScreenRect(), {210, 200, 50, 40});
  grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  grid->ApplyLayout();
  // With one column, each row goes down by 40 + 5 = 45, from 200 to 155 and then 110.
  ExpectRect(cells[3]->ScreenRect(), {90, 155, 50, 40});
  ExpectRect(cells[4]->ScreenRect(), {90, 110, 50, 40});
  // Top padding, three rows and the two gaps between them add up to 140; no spacing follows the
  // last row.
  EXPECT_NEAR(grid->PreferredSize().y, 10 + 40 * 3 + 5 * 2, 1e-4f);
}

}  // namespace
