/*
 * Presents hand-built draw lists in hidden SDL windows and checks the pixels read back from the
 * last frame, along with input, sound, fonts, saved pictures and opened addresses. Most tests get
 * their window from the fixture's Open, push SDL events or present frames, and then look at the
 * backend's state. Open asks for the software renderer, which also keeps OpenGL drivers out of the
 * process, as the probe test near the end requires. SDL's event queue and the environment belong
 * to the whole process, so tests that use them clear or restore what they touch.
 */
#include "platform/sdl/SdlBackend.h"

#include "platform/engine/TextMetrics.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

using namespace eng;

// Window tests run without a display: SDL's offscreen video and dummy audio drivers.
class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a value that is already set, so the tests can be run on another
    // driver from outside.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  // Overrides three options whatever the caller asked for; without keepLastFrame there would be no
  // pixels to read back. A failure is only recorded here and null is returned, so the caller must
  // assert on the result before using it.
  std::unique_ptr<SdlBackend> Open(SdlOptions o = {}) {
    o.hidden = true;
    o.keepLastFrame = true;
    o.softwareRenderer = true;
    std::string error;
    auto b = SdlBackend::Create(o, error);
    EXPECT_NE(b, nullptr) << error;
    return b;
  }
};

SdlOptions Sized(int w, int h) {
  SdlOptions o;
  o.width = w;
  o.height = h;
  return o;
}

// Black on the left half, white on the right: each repeat of it shows as two stripes.
std::shared_ptr<Texture> Stripes() {
  auto stripes = std::make_shared<Texture>("stripes", 16, 16);
  // Columns 0 to 7 are black and 8 to 15 white, the same in every row, so a probe's colour depends
  // on u alone.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) stripes->SetPixel(x, y, x < 8 ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1});
  return stripes;
}

// The first frame of a window of that size, seen by one camera over the whole of it.
DrawList FirstFrame(int width, int height, Color background) {
  DrawList frame;
  frame.frame = 1;
  frame.screenWidth = width;
  frame.screenHeight = height;
  frame.cameras.push_back({"Main Camera", {0, 0, static_cast<float>(width), static_cast<float>(height)}, background, 0});
  return frame;
}

// The corners run clockwise from the upper left, with y growing downwards, and v spans the picture
// once. A uMax above 1 repeats the picture across: 4 over a width of 200 gives repeats of 50
// pixels.
DrawItem Quad(Rect r, Color c, std::shared_ptr<const Texture> tex = nullptr, float uMax = 1) {
  DrawItem item;
  // Must be decided before the next line, because moving the pointer out leaves tex empty.
  item.kind = tex ? DrawKind::Sprite : DrawKind::Mesh;
  item.texture = std::move(tex);
  item.repeatTexture = uMax > 1;
  item.vertices = {{{r.x, r.y}, c, {0, 0}},
                   {{r.x + r.width, r.y}, c, {uMax, 0}},
                   {{r.x + r.width, r.y + r.height}, c, {uMax, 1}},
                   {{r.x, r.y + r.height}, c, {0, 1}}};
  item.indices = {0, 1, 2, 0, 2, 3};
  return item;
}

// The text is given twice, as the item's own and as its single run. Tests that need several runs
// pass an empty text and replace the runs afterwards.
DrawItem Label(const std::string& text, Rect r, Color c, int size) {
  DrawItem item;
  item.kind = DrawKind::Text;
  item.text = text;
  item.runs = {TextRun{text, true, false, size, c, false, {}}};
  item.rect = r;
  return item;
}

// Compares red, green and blue; alpha is left out.
bool Near(Color a, Color b, float tol = 0.04f) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

TEST_F(SdlBackendTest, DrawsMeshesSpritesTiledTexturesClipsAndText) {
  auto b = Open(Sized(200, 300));
  ASSERT_TRUE(b);
  ASSERT_TRUE(b->fontsAvailable()) << "DejaVu fonts are a package the game depends on";

  auto green = std::make_shared<Texture>("green", 16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) green->SetPixel(x, y, {0, 1, 0, 1});
  auto stripes = Stripes();

  DrawList frame = FirstFrame(200, 300, {0, 0, 0.5f, 1});
  frame.items.push_back(Quad({10, 10, 50, 50}, {1, 0, 0, 1}));
  frame.items.push_back(Quad({100, 10, 50, 50}, {1, 1, 1, 1}, green));
  frame.items.push_back(Quad({0, 80, 200, 20}, {1, 1, 1, 1}, stripes, 4));  // four repeats across
  // 2.8 repeats over 200 pixels are about 71 pixels each. The third starts near x 143, turns from
  // black to white near 179 and is cut off at 200, so the probes at 150 and 190 lie on its two
  // sides.
  frame.items.push_back(Quad({0, 150, 200, 10}, {1, 1, 1, 1}, stripes, 2.8f));  // ends inside a repeat
  DrawItem half = Quad({0, 120, 200, 20}, {1, 1, 0, 1});
  half.clipped = true;
  // Covers the left half of the bar, so the same bar must show at x 50 and be missing at x 150.
  half.clipRect = {0, 120, 100, 20};
  frame.items.push_back(half);
  frame.items.push_back(Label("HI", {10, 180, 180, 60}, {1, 1, 1, 1}, 40));
  b->Present(frame);

  const FramePixels& px = b->LastFrame();
  ASSERT_EQ(px.width, 200);
  ASSERT_EQ(px.height, 300);
  struct Probe {
    int x, y;
    Color expected;
    const char* what;
  } probes[] = {
      {35, 35, {1, 0, 0, 1}, "mesh"},
      {5, 5, {0, 0, 0.5f, 1}, "camera background"},
      {125, 35, {0, 1, 0, 1}, "sprite"},
      {70, 35, {0, 0, 0.5f, 1}, "between mesh and sprite"},
      // Each repeat is 50 pixels: black on its left half, white on its right, linearly blended between.
      {6, 90, {0, 0, 0, 1}, "tile 1 left"},
      {44, 90, {1, 1, 1, 1}, "tile 1 right"},
      {56, 90, {0, 0, 0, 1}, "tile 2 left"},
      {194, 90, {1, 1, 1, 1}, "tile 4 right"},
      {150, 155, {0, 0, 0, 1}, "partial tile left"},
      {190, 155, {1, 1, 1, 1}, "partial tile right"},
      {50, 130, {1, 1, 0, 1}, "inside the clip"},
      {150, 130, {0, 0, 0.5f, 1}, "outside the clip"},
  };
  // The wide tolerance allows for the blending between neighbouring texels near the stripe edges.
  for (const Probe& p : probes) EXPECT_TRUE(Near(px.At(p.x, p.y), p.expected, 0.1f)) << p.what;

  // The label is white on blue inside its rectangle, near its upper left, and nowhere else.
  int lit = 0, stray = 0;
  // Starts below the lowest strip, which ends at y 160 and has white parts of its own that would
  // count as stray.
  for (int y = 170; y < 300; ++y)
    for (int x = 0; x < 200; ++x) {
      // The background has no red at all, so a strong red part marks a pixel of the white letters.
      if (px.At(x, y).r <= 0.8f) continue;
      const bool inLabel = x >= 10 && x < 100 && y >= 180 && y < 240;
      ++(inLabel ? lit : stray);
    }
  EXPECT_GT(lit, 100);
  EXPECT_EQ(stray, 0);

  // Shown again, the text comes from the cache.
  const std::size_t renders = b->TextRenders();
  // The frame numbers move on while the items stay the same, so neither of the next two presents
  // may render the words again.
  frame.frame = 2;
  b->Present(frame);
  frame.frame = 3;
  b->Present(frame);
  EXPECT_EQ(b->TextRenders(), renders);
  EXPECT_TRUE(Near(b->LastFrame().At(35, 35), {1, 0, 0, 1}));
}

// A picture turned a quarter (the portrait danger bar) must keep its orientation: its
// texture corners land where the texture coordinates put them, not where an upright copy would.
// The board gives its repeating floor and walls with the corners in its own order (lower
// left first), a tint and a pattern that starts part-way into a cell; each cell shows whole,
// tinted, in its place.
TEST_F(SdlBackendTest, ARepeatedPictureInTheBoardsCornerOrderShowsEveryCellTinted) {
  auto b = Open(Sized(200, 100));
  ASSERT_TRUE(b);
  auto stripes = Stripes();
  DrawList frame = FirstFrame(200, 100, {0, 0, 0.5f, 1});
  // 200 pixels across four repeats, 80 down over two (v from -0.5 to 1.5): cells of 50 x 40.
  DrawItem floor;
  floor.kind = DrawKind::Sprite;
  floor.texture = stripes;
  floor.repeatTexture = true;
  const Color tint{1, 0, 0, 1};
  floor.color = tint;
  // From y 90 to y 10 v falls from 1.5 to -0.5, so 80 pixels hold two units and a cell is 40 high.
  // The cell borders, v 1 and v 0, fall at y 70 and y 30, which leaves half a cell at the bottom
  // and at the top.
  floor.vertices = {{{0, 90}, tint, {0, 1.5f}}, {{0, 10}, tint, {0, -0.5f}},
                    {{200, 10}, tint, {4, -0.5f}}, {{200, 90}, tint, {4, 1.5f}}};
  floor.indices = {0, 1, 2, 0, 2, 3};
  frame.items.push_back(floor);
  b->Present(frame);
  const FramePixels& px = b->LastFrame();
  // The probes at y 20 and y 85 sit in the two half cells, where a pattern that started at a whole
  // cell would go wrong. The tint multiplies: white stripes turn red, black ones stay black.
  struct Probe {
    int x, y;
    Color expected;
    const char* what;
  } probes[] = {
      {6, 50, {0, 0, 0, 1}, "cell 1 left"},      {44, 50, {1, 0, 0, 1}, "cell 1 right, tinted"},
      {56, 20, {0, 0, 0, 1}, "top cells left"},  {194, 85, {1, 0, 0, 1}, "last cell right"},
      {100, 5, {0, 0, 0.5f, 1}, "above the floor"}, {100, 95, {0, 0, 0.5f, 1}, "below the floor"},
  };
  for (const Probe& p : probes) EXPECT_TRUE(Near(px.At(p.x, p.y), p.expected, 0.1f)) << p.what;
}

TEST_F(SdlBackendTest, DrawsQuadsWithTurnedTextureCoordinatesTurned) {
  auto b = Open(Sized(160, 80));
  ASSERT_TRUE(b);
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
  auto corners = std::make_shared<Texture>("corners", 16, 16);
  // One colour for each quarter of the picture, so a single probe tells which texture corner was
  // drawn there.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) corners->SetPixel(x, y, y < 8 ? (x < 8 ? red : green) : (x < 8 ? blue : white));
  // Index 0 is the texture's upper left, 1 its upper right, 2 its lower left and 3 its lower
  // right. The colours below use the same order, and both are looked up with the numbers in the
  // cases.
  const Vector2 uvOf[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};  // texture corner -> uv
  const Color colourOf[] = {red, green, blue, white};
  // Texture corner shown at the box's upper left, upper right, lower right, lower left.
  struct Case {
    // In the first case, 2, 0, 1, 3, the box's upper left shows the texture's lower left (blue)
    // and its upper right shows the texture's upper left (red), which is what a clockwise quarter
    // turn does.
    int corner[4];
    const char* what;
  } cases[] = {
      {{2, 0, 1, 3}, "turned clockwise"},
      {{1, 3, 2, 0}, "turned counter-clockwise"},
      {{0, 2, 3, 1}, "mirrored across the diagonal"},
      {{3, 1, 0, 2}, "mirrored across the other diagonal"},
  };
  const Rect box{40, 20, 80, 40};
  const Vector2 at[] = {{box.x, box.y}, {box.x + box.width, box.y}, {box.x + box.width, box.y + box.height},
                        {box.x, box.y + box.height}};
  // Four pixels inside each corner of the box, in the order of the box corners above, far enough
  // in to stay clear of edge blending.
  const int probe[4][2] = {{44, 24}, {115, 24}, {115, 55}, {44, 55}};
  // Every starting corner: which two triangles share the diagonal changes what SDL sees.
  for (const Case& c : cases) {
    for (int first = 0; first < 4; ++first) {
      DrawItem quad;
      quad.kind = DrawKind::Image;
      quad.texture = corners;
      for (int k = 0; k < 4; ++k) {
        // Starts the same outline at another corner. With first 0 the shared diagonal runs from
        // upper left to lower right; with first 1 it runs from upper right to lower left. The
        // picture must come out the same.
        const int i = (first + k) % 4;
        // Position and texture corner are both looked up by i, so they stay paired however the
        // list is rotated.
        quad.vertices.push_back({at[i], white, uvOf[c.corner[i]]});
      }
      quad.indices = {0, 1, 2, 0, 2, 3};
      DrawList frame;
      frame.cameras.push_back({"Main Camera", {0, 0, 160, 80}, Color::Black(), 0});
      frame.items.push_back(quad);
      b->Present(frame);
      const FramePixels& px = b->LastFrame();
      for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(px.At(probe[i][0], probe[i][1]), colourOf[c.corner[i]], 0.1f))
            << c.what << ", first vertex " << first << ", corner " << i;
      // Ten pixels left of the box and, below, five to its right: a turned copy must be fitted to
      // the box and not stick out of it.
      EXPECT_TRUE(Near(px.At(30, 40), Color::Black())) << c.what << ": nothing outside the box";
      EXPECT_TRUE(Near(px.At(125, 40), Color::Black())) << c.what << ": nothing outside the box";
    }
  }

  // The vertex colour still tints the turned picture, and the next frame's upright one is untinted.
  DrawItem tinted;
  tinted.kind = DrawKind::Image;
  tinted.texture = corners;
  // Uses the clockwise case: the box's lower left shows the white corner and its lower right the
  // green one. Tinted red, white becomes red, and green, which has no red part, becomes black.
  for (int i = 0; i < 4; ++i) tinted.vertices.push_back({at[i], {1, 0, 0, 1}, uvOf[cases[0].corner[i]]});
  tinted.indices = {0, 1, 2, 0, 2, 3};
  DrawList frame;
  frame.cameras.push_back({"Main Camera", {0, 0, 160, 80}, Color::Black(), 0});
  frame.items.push_back(tinted);
  b->Present(frame);
  EXPECT_TRUE(Near(b->LastFrame().At(44, 55), red, 0.1f)) << "white corner tinted red";
  EXPECT_TRUE(Near(b->LastFrame().At(115, 55), Color::Black(), 0.1f)) << "green corner tinted red";
  // Drawn from the same texture right after the tinted one. If the tint stayed behind on the
  // texture, the white corner would come out red.
  frame.items = {Quad(box, white, corners)};
  b->Present(frame);
  EXPECT_TRUE(Near(b->LastFrame().At(115, 55), white, 0.1f)) << "upright copy after a tinted turned one";
}

struct Box {
  // Starts inside out, so the first matching pixel sets all four sides by min and max. The bounds
  // include their last pixel, and x1 stays -1 when nothing matched.
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  bool empty() const { return x1 < 0; }
};

// Scans the whole frame and returns the smallest box around the pixels that satisfy the predicate,
// or an empty one. Callers check empty() first, since the sides of an empty box mean nothing.
template <typename Pred>
Box Bounds(const FramePixels& px, Pred pred) {
  Box b;
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x)
      if (pred(px.At(x, y))) b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
  return b;
}

TEST_F(SdlBackendTest, LaysOutRichTextRunsAlignedAndWrapped) {
  auto b = Open(Sized(200, 100));
  ASSERT_TRUE(b);
  auto frameWith = [](DrawItem label) {
    DrawList f;
    f.cameras.push_back({"Main Camera", {0, 0, 200, 100}, Color::Black(), 0});
    f.items.push_back(std::move(label));
    return f;
  };
  // The loose limits also take in most of the smoothed glyph edges, while keeping the two runs'
  // colours apart.
  auto red = [](Color c) { return c.r > 0.6f && c.b < 0.3f; };
  auto blue = [](Color c) { return c.b > 0.6f && c.r < 0.3f; };
  auto lit = [](Color c) { return c.r + c.g + c.b > 1.5f; };

  // Two runs side by side, centred as one line.
  DrawItem two = Label("", {0, 0, 200, 60}, {}, 20);
  two.runs = {TextRun{"III", false, false, 20, {1, 0, 0, 1}, false, {}}, TextRun{"WWW", true, false, 20, {0, 0, 1, 1}, false, {}}};
  two.alignment = TextAnchor::MiddleCenter;
  b->Present(frameWith(two));
  const Box r = Bounds(b->LastFrame(), red), bl = Bounds(b->LastFrame(), blue);
  ASSERT_FALSE(r.empty() || bl.empty());
  EXPECT_LT(r.x1, bl.x0) << "the runs keep their order";
  // The left margin is r.x0 and the right one 199 - bl.x1, as x 199 is the last column. Centred
  // text has equal margins; the four pixels of slack cover the space around the glyphs themselves.
  EXPECT_NEAR(r.x0, 199 - bl.x1, 4) << "centred across";
  // The rectangle is 60 high, so the middle of the drawn letters should lie near 30.
  EXPECT_NEAR((std::min(r.y0, bl.y0) + std::max(r.y1, bl.y1)) / 2.0, 30, 4) << "centred down";

  // Each row gives limits for the drawn pixels, not exact places, because the glyph shapes decide
  // the details. The heights separate the layouts: at size 18 a single line stays within 24, while
  // three wrapped lines span at least 50.
  struct Case {
    const char* text;
    Rect rect;
    TextAnchor align;
    bool wrap;
    int minX0, maxX1, minHeight, maxHeight;
  } cases[] = {
      {"WW", {0, 0, 200, 100}, TextAnchor::UpperRight, true, 150, 199, 10, 24},
      {"WW WW WW", {0, 0, 70, 100}, TextAnchor::UpperLeft, true, 0, 69, 50, 100},  // three lines
      {"WW WW WW", {0, 0, 70, 100}, TextAnchor::UpperLeft, false, 0, 199, 10, 24},  // one line, overflowing
      {"W\nW", {0, 0, 200, 100}, TextAnchor::LowerLeft, true, 0, 30, 30, 60},
  };
  for (const Case& c : cases) {
    DrawItem label = Label(c.text, c.rect, {1, 1, 1, 1}, 18);
    label.alignment = c.align;
    label.wrap = c.wrap;
    b->Present(frameWith(label));
    const Box box = Bounds(b->LastFrame(), lit);
    SCOPED_TRACE(c.text);
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.x0, c.minX0);
    EXPECT_LE(box.x1, c.maxX1);
    EXPECT_GE(box.y1 - box.y0, c.minHeight);
    EXPECT_LE(box.y1 - box.y0, c.maxHeight);
    if (c.align == TextAnchor::LowerLeft) {
      // The frame is 100 high; text placed from the top would end well above 90.
      EXPECT_GT(box.y1, 90) << "sits on the bottom";
    }
  }
}

TEST_F(SdlBackendTest, MeasuresTextWithTheFontsItDrawsSoSpansAreFoundWhereTheyShow) {
  auto b = Open(Sized(400, 100));
  ASSERT_TRUE(b);
  ASSERT_TRUE(b->fontsAvailable());
  const TextMeasurer* m = b->textMeasurer();
  ASSERT_NE(m, nullptr);
  const FontFace face{false, false, 20};
  EXPECT_GT(m->Advance(U'W', face), m->Advance(U'i', face)) << "proportional glyphs, not a fixed advance";
  // Doubling the size must double the advance, give or take one for rounding to whole pixels.
  EXPECT_NEAR(m->Advance(U'W', {false, false, 40}), 2 * m->Advance(U'W', face), 1);
  EXPECT_EQ(m->Advance(U'􏿽', face), 0) << "no glyph in the font";
  EXPECT_GE(m->LineHeight(face), 20);

  // The link run's pixels lie in the piece that the engine's layout gives on these measures.
  DrawItem label = Label("", {10, 20, 380, 60}, {}, 20);
  label.runs = {TextRun{"Read our ", false, false, 20, {1, 1, 1, 1}, false, {}},
                TextRun{"Privacy Policy", false, false, 20, {1, 0, 0, 1}, true, "https://x.example/p"},
                TextRun{" now", false, false, 20, {1, 1, 1, 1}, false, {}}};
  // Centring gives the line a left offset, so the link is found only if the layout and the drawing
  // agree on the width of the whole line, not just of the words before the link.
  label.alignment = TextAnchor::MiddleCenter;
  DrawList frame;
  frame.items.push_back(label);
  b->Present(frame);
  // The layout gets the size of the label's rectangle and not its place, so the pieces are
  // measured from the rectangle's corner. That is why 10 and 20 are added in the checks below.
  const auto pieces = LayoutText(label.runs, {380, 60}, label.alignment, true, *m);
  const auto link = std::find_if(pieces.begin(), pieces.end(), [](const TextPiece& p) { return !p.run.link.empty(); });
  ASSERT_NE(link, pieces.end());
  // The words around the link are white and have full green, so the limit on green leaves the
  // link's pixels alone.
  const Box red = Bounds(b->LastFrame(), [](Color c) { return c.r > 0.6f && c.g < 0.3f; });
  ASSERT_FALSE(red.empty());
  EXPECT_GE(red.x0, 10 + link->x - 1);
  EXPECT_LE(red.x1, 10 + link->x + link->width + 1);
  EXPECT_GE(red.y0, 20 + link->y - 1);
  EXPECT_LE(red.y1, 20 + link->y + link->height + 1);
  // The checks above would also pass with a piece much wider than the words; this one bounds it
  // from the other side.
  EXPECT_GT(red.x1 - red.x0, link->width * 3 / 4) << "the piece is as wide as the drawn words";
}

TEST_F(SdlBackendTest, ReportsInputAndApplicationEvents) {
  auto b = Open(Sized(200, 300));
  ASSERT_TRUE(b);
  InputState input;
  ScreenState screen;
  PlatformEvents events;
  // Opening a window queues events of its own. After this poll the queue is pumped and flushed, so
  // that the checks below see only what the test pushes.
  b->PollEvents(input, screen, events);  // learns the window
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

  // SDL copies the event into its queue, so one variable can be filled again for the next push.
  // The assert catches an event that was filtered out or did not fit.
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 20;
  e.button.y = 30;
  push(e);
  // SDL_Event is a union: without clearing it, the mouse fields would be read as parts of the key
  // event.
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  push(e);
  e.key.keysym.sym = SDLK_a;
  push(e);
  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(e);
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;  // already paused: no second pause
  push(e);

  // Starts a new input frame before the poll, because pressed and released are true for one frame
  // only. The event list is emptied too, so the comparison below holds this poll's events alone.
  input.BeginFrame();
  events = {};
  b->PollEvents(input, screen, events);
  EXPECT_TRUE(input.GetMouseButtonDown());
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
  // SDL counts y from the top: 30 in a window 300 high is 270 from the bottom.
  EXPECT_EQ(input.touches()[0].position, (Vector2{20, 270})) << "y measured from the bottom";
  // Focus loss and minimizing together give one pause, and the list comparison fails on a second.
  EXPECT_EQ(events.events, (std::vector<PlatformEvents::Kind>{PlatformEvents::Kind::Pause}));

  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 25;
  e.motion.y = 30;
  push(e);
  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  push(e);
  input.BeginFrame();
  events = {};
  b->PollEvents(input, screen, events);
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
  // The pointer went from x 20 to 25 at the same height. No press was pushed this time: the button
  // counts as held because of the frame before.
  EXPECT_EQ(input.touches()[0].deltaPosition, (Vector2{5, 0}));
  EXPECT_TRUE(input.GetMouseButton());
  EXPECT_EQ(events.events, (std::vector<PlatformEvents::Kind>{PlatformEvents::Kind::Resume}));

  e = {};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 25;
  e.button.y = 30;
  push(e);
  e = {};
  e.type = SDL_QUIT;
  push(e);
  input.BeginFrame();
  events = {};
  b->PollEvents(input, screen, events);
  EXPECT_TRUE(input.GetMouseButtonUp());
  ASSERT_EQ(input.touches().size(), 1u);
  // A released touch is still listed for one frame, as ended, so the game can react to it; the
  // last poll of the test finds it gone.
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(events.events, (std::vector<PlatformEvents::Kind>{PlatformEvents::Kind::Quit}));

  input.BeginFrame();
  b->PollEvents(input, screen, events);
  EXPECT_TRUE(input.touches().empty());
}

TEST_F(SdlBackendTest, SwapsToLandscapeWithTheSafeAreaTurnedAndFollowsAFixedRequest) {
  SdlOptions o = Sized(200, 300);
  o.insets = {.top = 30, .bottom = 10, .left = 0, .right = 0};
  auto b = Open(o);
  ASSERT_TRUE(b);
  InputState input;
  ScreenState screen;
  PlatformEvents events;
  b->PollEvents(input, screen, events);
  EXPECT_EQ(screen.width, 200);
  EXPECT_EQ(screen.height, 300);
  // The area is measured from the bottom: it starts above the lower inset of 10 and is 300 - 30 -
  // 10 = 260 high.
  EXPECT_EQ(screen.safeArea, (Rect{0, 10, 200, 260}));
  EXPECT_EQ(screen.orientation, ScreenOrientation::Portrait);

  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F2;
  SDL_PushEvent(&e);
  b->PollEvents(input, screen, events);
  EXPECT_EQ(screen.width, 300);
  EXPECT_EQ(screen.height, 200);
  // Turned to the left, the top inset of 30 becomes the left one and the bottom inset the right
  // one: x starts at 30 and the width is 300 - 30 - 10 = 260.
  EXPECT_EQ(screen.safeArea, (Rect{30, 0, 260, 200})) << "the notch moves to the left edge";
  EXPECT_EQ(screen.orientation, ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(input.deviceOrientation(), DeviceOrientation::LandscapeLeft);

  SdlOptions sideways = o;
  // The size stays 200 by 300 as in portrait; the option swaps it at opening, and the insets turn
  // with it.
  sideways.landscape = true;
  auto other = Open(sideways);
  ASSERT_TRUE(other);
  ScreenState otherScreen;
  other->PollEvents(input, otherScreen, events);
  EXPECT_EQ(otherScreen.width, 300) << "opened in landscape";
  EXPECT_EQ(otherScreen.safeArea, (Rect{30, 0, 260, 200}));

  // A game that asks for portrait gets it, and the swap key is then ignored.
  screen.requested = ScreenOrientation::Portrait;
  // The request is picked up by the poll, which turns the window back before the screen state is
  // read.
  b->PollEvents(input, screen, events);
  EXPECT_EQ(screen.width, 200);
  // The same key event as before; this time the poll must leave the orientation alone.
  SDL_PushEvent(&e);
  b->PollEvents(input, screen, events);
  EXPECT_EQ(screen.width, 200);
  EXPECT_EQ(screen.orientation, ScreenOrientation::Portrait);
}

TEST_F(SdlBackendTest, PlaysLoopsAndOneShotsOnTheDummyDevice) {
  auto b = Open(Sized(100, 100));
  ASSERT_TRUE(b);
  ASSERT_TRUE(b->audioAvailable());
  std::vector<std::int16_t> tone(22050);
  // 22050 samples at 22050 a second make one second of sound, long enough for the sixteen
  // one-shots below to be still playing when they are counted.
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.1));
  auto clip = std::make_shared<AudioClip>("tone", 22050, 1, tone);

  b->Sound({SoundCommand::Kind::Play, 1, clip, 0.5f, true});
  EXPECT_EQ(b->PlayingChannels(), 1);
  b->Sound({SoundCommand::Kind::Play, 1, clip, 0.5f, true});  // a source plays one clip at a time
  EXPECT_EQ(b->PlayingChannels(), 1);
  b->Sound({SoundCommand::Kind::SetVolume, 1, nullptr, 0.2f, false});
  b->Sound({SoundCommand::Kind::Stop, 1, nullptr, 1, false});
  EXPECT_EQ(b->PlayingChannels(), 0);

  // Sixteen overlapping one-shots: the fifteen channels and one more.
  for (int i = 0; i < 16; ++i) b->Sound({SoundCommand::Kind::PlayOneShot, 100 + i, clip, 0.7f, false});
  EXPECT_EQ(b->PlayingChannels(), 16);
  // Stops by source number: 103 started one of the sixteen, so the count drops by exactly one.
  b->Sound({SoundCommand::Kind::Stop, 103, nullptr, 1, false});
  EXPECT_EQ(b->PlayingChannels(), 15);
  // A clip without samples is ignored rather than played.
  b->Sound({SoundCommand::Kind::PlayOneShot, 1, std::make_shared<AudioClip>("empty", 22050, 1, std::vector<std::int16_t>{}), 1, false});
  EXPECT_EQ(b->PlayingChannels(), 15);
}

TEST_F(SdlBackendTest, NoAudioDeviceMeansSilenceNotFailure) {
  SdlOptions o = Sized(100, 100);
  o.audio = false;
  auto b = Open(o);
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->audioAvailable());
  // Playing without a device is accepted and dropped; the caller need not ask for audio first.
  b->Sound({SoundCommand::Kind::PlayOneShot, 1, AudioClip::Silent("x", 0.1f), 1, false});
  EXPECT_EQ(b->PlayingChannels(), 0);
}

TEST_F(SdlBackendTest, MissingFontsSwitchTextOffWithoutFailing) {
  SdlOptions o = Sized(100, 100);
  o.fontDirectory = ::testing::TempDir() + "/no-fonts-here";
  auto b = Open(o);
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->fontsAvailable());
  ASSERT_NE(b->textMeasurer(), nullptr);
  EXPECT_EQ(b->textMeasurer()->Width("HI", {false, false, 30}), 30) << "the fixed measure stands in";
  DrawList frame;
  frame.items.push_back(Label("HI", {0, 0, 100, 100}, {1, 1, 1, 1}, 30));
  b->Present(frame);
  // Inside the label's rectangle, yet still background: the text item was skipped and the frame
  // was presented all the same.
  EXPECT_TRUE(Near(b->LastFrame().At(10, 10), {0, 0, 0, 1}));
}

}  // namespace

namespace {

TEST_F(SdlBackendTest, SavesTheLastFrameInTheFormatItsNameSays) {
  auto b = Open(Sized(80, 96));
  ASSERT_NE(b, nullptr);
  DrawList frame;
  frame.items.push_back(Quad({0, 0, 80, 96}, {0.2f, 0.6f, 0.9f, 1}));
  b->Present(frame);
  const std::string dir = ::testing::TempDir();
  // Returns up to the first four bytes of a file, enough to tell the formats apart by their
  // signatures, or an empty text if the file cannot be opened. The refused name below relies on
  // that to show that no file was made.
  auto head = [](const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string bytes(4, '\0');
    if (f) {
      bytes.resize(std::fread(bytes.data(), 1, 4, f));
      std::fclose(f);
    }
    return f ? bytes : std::string();
  };
  std::string error;
  ASSERT_TRUE(b->SaveLastFrame(dir + "shot.png", error)) << error;
  EXPECT_EQ(head(dir + "shot.png"), "\x89PNG");
  // The upper-case ending must choose the format just as a lower-case one does.
  ASSERT_TRUE(b->SaveLastFrame(dir + "shot.BMP", error)) << error;
  EXPECT_EQ(head(dir + "shot.BMP").substr(0, 2), "BM");
  // A name promising another format is refused, and nothing is written under it.
  EXPECT_FALSE(b->SaveLastFrame(dir + "shot.jpg", error));
  EXPECT_NE(error.find("shot.jpg"), std::string::npos) << error;
  EXPECT_EQ(head(dir + "shot.jpg"), "");
  std::remove((dir + "shot.png").c_str());
  std::remove((dir + "shot.BMP").c_str());
}

}  // namespace

namespace {

TEST_F(SdlBackendTest, AnOpenerThatFailsIsReportedByALaterPoll) {
  auto b = Open();
  ASSERT_NE(b, nullptr);
  InputState input;
  ScreenState screen;
  // "false" stands for an opener that finds no browser; "true" for one that shows the page.
  ASSERT_TRUE(b->OpenUrl({"false", "https://a.example/privacy"}));
  ASSERT_TRUE(b->OpenUrl({"true", "https://a.example/shown"}));
  std::vector<std::string> failed;
  // The opener's exit is noticed by polling: up to 200 rounds of 10 ms, about two seconds, ending
  // with the first failure.
  for (int i = 0; i < 200 && failed.empty(); ++i) {
    // A fresh list each round, so an address reported once is not added again by the next round.
    PlatformEvents events;
    b->PollEvents(input, screen, events);
    failed.insert(failed.end(), events.urlsNotOpened.begin(), events.urlsNotOpened.end());
    if (failed.empty()) SDL_Delay(10);
  }
  // Polls on for about 100 ms after the first failure, so that a second report of it, or a wrong
  // one for the opener that succeeded, would still be caught.
  for (int i = 0; i < 20; ++i) {
    PlatformEvents events;
    b->PollEvents(input, screen, events);
    failed.insert(failed.end(), events.urlsNotOpened.begin(), events.urlsNotOpened.end());
    SDL_Delay(5);
  }
  EXPECT_EQ(failed, std::vector<std::string>{"https://a.example/privacy"});
  // A program that cannot be started at all is refused by the call itself, unlike one that starts
  // and then fails.
  EXPECT_FALSE(b->OpenUrl({"/no/such/opener", "https://a.example/x"}));
}

}  // namespace

namespace {

// The lines of this process's memory map that belong to an OpenGL driver.
std::vector<std::string> MappedGlDrivers() {
  std::vector<std::string> found;
  // Where the system has no such file the list stays empty, the same as when no driver is mapped.
  if (FILE* maps = std::fopen("/proc/self/maps", "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, maps)) {
      const std::string l = line;
      // Matches by parts of library names: Mesa's drivers and front ends, and the LLVM library
      // that its CPU drawing uses.
      if (l.find("_dri.so") != std::string::npos || l.find("libLLVM") != std::string::npos ||
          l.find("libGLX_mesa") != std::string::npos || l.find("libEGL_mesa") != std::string::npos)
        found.push_back(l);
    }
    std::fclose(maps);
  }
  return found;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, because the pointer from getenv need not stay
    // valid after setenv. A null value means unset for the length of the scope.
    if (const char* old = std::getenv(name)) old_ = old;
    had_ = std::getenv(name) != nullptr;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // A variable that was set to an empty text and one that was not set both leave old_ empty; the
    // flag tells them apart.
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // The pointer is kept and not the text, so the name must outlive the object, as a string literal
  // does.
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST_F(SdlBackendTest, TheOpenGlProbeRunsInAChildProcessAndLoadsNoDriverHere) {
  // Either variable, set from outside, could choose the renderer by itself and leave the probe
  // without a say.
  const ScopedEnv noForce("GLOMP_SOFTWARE_RENDERER", nullptr), noDriver("SDL_RENDER_DRIVER", nullptr);
  ASSERT_TRUE(MappedGlDrivers().empty()) << "this test needs a process that has not loaded OpenGL yet";
  // Built by hand and not with Open, which would force the software renderer and so skip the probe
  // under test.
  SdlOptions o;
  o.hidden = true;
  o.audio = false;
  // The probe starts before the window is created, and Create then chooses the renderer.
  SdlBackend::StartRendererProbe(o);
  std::string error;
  auto b = SdlBackend::Create(o, error);
  ASSERT_NE(b, nullptr) << error;
  // Where OpenGL would only be drawn on the CPU, the window draws with SDL's software
  // renderer, and the probe's driver stayed in the child. (With a GPU the default renderer
  // loads its driver here, as it should.)
  if (b->rendererName() == "software") {
    // Comparing whole lists and not just their sizes prints the mapped libraries when the check
    // fails.
    EXPECT_EQ(MappedGlDrivers(), std::vector<std::string>{});
  }
  // The window works either way.
  DrawList frame;
  frame.screenWidth = 405;
  frame.screenHeight = 720;
  b->Present(frame);
  EXPECT_EQ(b->presentedFrames(), 1);

  // Asked for the software renderer outright, no probe is started nor needed.
  b.reset();
  // The window is gone but the process is the same, so the last check covers the whole test only
  // where the first window also drew in software.
  o.softwareRenderer = true;
  SdlBackend::StartRendererProbe(o);
  b = SdlBackend::Create(o, error);
  ASSERT_NE(b, nullptr) << error;
  EXPECT_EQ(b->rendererName(), "software");
  EXPECT_EQ(MappedGlDrivers(), std::vector<std::string>{});
}

}  // namespace

namespace changed_areas {

// A picture with soft edges and see-through parts, so that blending and the exact pixels
// of each copy show in the comparison.
std::shared_ptr<Texture> Ball(const char* name, Color c) {
  auto t = std::make_shared<Texture>(name, 32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The distance from the centre is counted in units of 16 pixels. Up to 0.2 the ball is
      // opaque, at the middle of an edge (about 0.97) alpha is near 0.23, and in the corners
      // (about 1.37) it is clamped to 0.
      const float d = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f) / 16.0f;
      t->SetPixel(x, y, {c.r * (1 - d / 2), c.g, c.b + d / 3, std::clamp(1.2f - d, 0.0f, 1.0f)});
    }
  return t;
}

// Counts pixels that differ in any of their four bytes, with no tolerance. Frames of different
// sizes give -1, so they can never pass for equal.
int DifferentPixels(const FramePixels& a, const FramePixels& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) n += std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0 ? 1 : 0;
  return n;
}

}  // namespace changed_areas

// With the software renderer a frame draws again and shows only what it changed; after
// every step the window holds exactly what a full redraw of the same frame gives.
TEST_F(SdlBackendTest, RedrawingOnlyTheChangedAreasGivesTheFullRedrawsPixels) {
  using namespace changed_areas;
  // Two windows get the same frames, one redrawing only changed areas and one everything. The
  // second serves as the reference, so no expected pixels need to be written down.
  auto partial = Open(Sized(200, 300));
  SdlOptions fullOptions = Sized(200, 300);
  fullOptions.redrawChangedAreas = false;
  auto full = Open(fullOptions);
  ASSERT_TRUE(partial && full);
  ASSERT_EQ(partial->rendererName(), "software");

  auto stripes = std::make_shared<Texture>("stripes", 16, 16);
  // A gradient gives every texel its own colour, so a repeat redrawn one pixel off, or from the
  // wrong cell, shows in the comparison.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) stripes->SetPixel(x, y, {x / 15.0f, y / 15.0f, 0.5f, 1});
  auto red = Ball("red", {1, 0.2f, 0.1f, 1}), blue = Ball("blue", {0.1f, 0.3f, 1, 1});

  DrawList frame;
  frame.screenWidth = 200;
  frame.screenHeight = 300;
  frame.cameras.push_back({"Main Camera", {0, 0, 200, 300}, {0.1f, 0.1f, 0.3f, 1}, 0});
  // The steps below find items by these names, because removing and adding items shifts the
  // indices.
  auto add = [&](const std::string& name, DrawItem item) {
    item.name = name;
    frame.items.push_back(std::move(item));
  };
  add("floor", Quad({0, 200, 200, 70}, {1, 1, 1, 1}, stripes, 5.3f));  // a repeated picture
  add("panel", Quad({20, 20, 60, 40}, {0.2f, 0.8f, 0.2f, 0.7f}));
  add("bar", Quad({5.5f, 72.4f, 120.2f, 9.7f}, {0.9f, 0.9f, 0.1f, 1}));
  for (int i = 0; i < 6; ++i)  // a row of balls, each overlapping the next
    add("ball" + std::to_string(i),
        Quad({10.3f + 30.5f * static_cast<float>(i), 90.6f, 28.4f + 3, 28.4f}, {1, 1, 1, 1}, i % 2 ? blue : red));
  DrawItem label = Label("Score 120", {30, 140, 150, 30}, {1, 1, 0.5f, 1}, 18);
  label.effects = {DrawEffect{{0, 0, 0, 0.6f}, {5, -4}, false}};  // a shadow down and to the right
  add("label", label);
  DrawItem scrolled = Quad({100, 20, 90, 50}, {0.9f, 0.4f, 0.9f, 1}, red);
  scrolled.clipped = true;
  scrolled.clipRect = {110.5f, 25, 60, 30};
  add("scrolled", scrolled);
  // Drawn by SDL's own geometry: a picture in two pieces (as a sliced panel is), and one
  // turned a quarter.
  DrawItem sliced = Quad({150, 100, 20, 40}, {1, 1, 1, 1}, blue);
  // The left piece shows the left half of the picture, u from 0 to 0.5, and the right piece
  // continues from 0.5 to 1.
  for (auto& v : sliced.vertices) v.uv.x *= 0.5f;
  DrawItem right = Quad({170, 100, 20.5f, 40}, {1, 1, 1, 1}, blue);
  for (auto& v : right.vertices) v.uv.x = 0.5f + v.uv.x * 0.5f;
  // The right piece's four vertices are appended after the first four, so its indices move up by
  // 4. The result is one item with eight vertices and four triangles.
  for (int i : right.indices) sliced.indices.push_back(i + 4);
  sliced.vertices.insert(sliced.vertices.end(), right.vertices.begin(), right.vertices.end());
  add("sliced", sliced);
  DrawItem turned = Quad({10, 176, 180, 14}, {1, 0.8f, 0.8f, 1}, stripes);
  // Exchanging u and v makes u run down the strip, so it can no longer be drawn as an upright
  // copy.
  for (auto& v : turned.vertices) v.uv = {v.uv.y, v.uv.x};
  add("turned", turned);
  DrawItem tilted = Label("Tilted", {120, 240, 70, 24}, {1, 1, 1, 1}, 14);
  tilted.rotationDegrees = 30;
  add("tilted", tilted);
  add("catcher", Quad({0, 0, 200, 300}, {0, 0, 0, 0}));  // takes touches, shows nothing
  for (int i = 0; i < 24; ++i)  // dots far apart, more than the regions a present draws
    add("dot" + std::to_string(i),
        Quad({4.5f + 33 * static_cast<float>(i % 6), 8.5f + 75 * static_cast<float>(i / 6), 3, 3}, {1, 0, 1, 0.8f}));

  // Gives a reference into the item list, to be used before anything is added or removed. The name
  // has to be there, as the end of the list would be dereferenced otherwise.
  auto named = [&](const std::string& name) -> DrawItem& {
    auto it = std::find_if(frame.items.begin(), frame.items.end(), [&](const DrawItem& i) { return i.name == name; });
    EXPECT_NE(it, frame.items.end()) << name;
    return *it;
  };
  auto move = [&](const std::string& name, Vector2 by) {
    for (auto& v : named(name).vertices) v.position = v.position + by;
  };
  auto relabel = [&](const std::string& name, const std::string& text) {
    DrawItem& l = named(name);
    // Both copies of the text change together, as they do in a label built by Label.
    l.text = l.runs[0].text = text;
  };
  InputState input;
  ScreenState screens[2];
  PlatformEvents events;
  // One frame number and one list go to both windows, so any difference in the pixels comes from
  // the way they are redrawn.
  auto present = [&] {
    ++frame.frame;
    partial->Present(frame);
    full->Present(frame);
  };
  present();
  EXPECT_TRUE(partial->lastPresentedArea().full) << "the first frame draws everything";
  ASSERT_EQ(DifferentPixels(partial->LastFrame(), full->LastFrame()), 0);

  // The steps build on each other: each changes the frame that the one before left, and the next
  // comparison also covers whatever an earlier partial redraw got wrong. Moving a step changes
  // what the later ones test.
  struct Step {
    const char* what;
    std::function<void()> change;
    bool small;  // redrawn in part
  } steps[] = {
      {"a ball moved by a fraction of a pixel", [&] { move("ball1", {3.4f, 1.7f}); }, true},
      {"a mesh recoloured", [&] { for (auto& v : named("panel").vertices) v.color = {0.9f, 0.1f, 0.1f, 0.5f}; }, true},
      {"an opaque bar moved over the balls", [&] { move("bar", {10.3f, 25.2f}); }, true},
      {"an item added over others", [&] { add("added", Quad({50, 70, 40, 40}, {1, 1, 1, 0.6f}, blue)); }, true},
      {"an item removed", [&] { frame.items.erase(frame.items.begin() + 1); }, true},
      {"the label changed", [&] { relabel("label", "gj"); }, true},
      {"two overlapping balls swapped", [&] { std::swap(named("ball2"), named("ball3")); }, true},
      {"a ball moved onto the repeated floor", [&] { move("ball4", {0, 100}); }, true},
      {"the clipped picture moved inside its clip", [&] { move("scrolled", {6, 0}); }, true},
      {"a ball moved under the sliced picture", [&] { move("ball5", {-4, 22.5f}); }, true},
      {"the sliced picture moved", [&] { move("sliced", {-2.5f, 0}); }, true},
      {"the turned picture recoloured", [&] { for (auto& v : named("turned").vertices) v.color.g = 0.2f; }, true},
      {"the tilted label changed", [&] { relabel("tilted", "Tilted!"); }, true},
      {"every dot recoloured",
       [&] {
         for (DrawItem& item : frame.items)
           if (item.name.starts_with("dot"))
             for (auto& v : item.vertices) v.color = {0, 1, 1, 0.9f};
       },
       true},
      {"the window turned",
       [&] {
         // Both windows have to turn, and the list's size and camera with them; otherwise the two
         // frames would differ in size and the comparison would give -1.
         for (ScreenState& s : screens) s.requested = ScreenOrientation::LandscapeLeft;
         partial->PollEvents(input, screens[0], events);
         full->PollEvents(input, screens[1], events);
         frame.screenWidth = 300;
         frame.screenHeight = 200;
         frame.cameras[0].viewport = {0, 0, 300, 200};
       },
       false},
      {"a ball moved after the turn", [&] { move("ball1", {-5, 2}); }, true},
  };
  for (const Step& s : steps) {
    s.change();
    present();
    // Describes the present just made by the partly redrawing window; the other one is there for
    // its pixels only.
    const PresentedArea& area = partial->lastPresentedArea();
    EXPECT_EQ(DifferentPixels(partial->LastFrame(), full->LastFrame()), 0) << s.what;
    if (s.small) {
      EXPECT_FALSE(area.full) << s.what;
      EXPECT_GT(area.regions, 0) << s.what;
      // Half the window is 30000 pixels, before and after the turn. A redraw that grew to cover
      // nearly everything would give the right pixels but fail here.
      EXPECT_LT(area.pixels, 200L * 300 / 2) << s.what;
    } else {
      EXPECT_TRUE(area.full) << s.what;
    }
  }

  // The same frame again changes nothing and updates nothing.
  present();
  // A new frame number alone is no reason to draw: the items are compared, and with no difference
  // no region is left.
  EXPECT_EQ(partial->lastPresentedArea().regions, 0);
  EXPECT_EQ(partial->lastPresentedArea().pixels, 0);
  EXPECT_EQ(DifferentPixels(partial->LastFrame(), full->LastFrame()), 0);
}

// The software renderer scales a sprite's picture once to the size it is drawn at and
// keeps it while the sprite moves; what it keeps stays within its memory budget.
TEST_F(SdlBackendTest, SpritesAreScaledOnceToTheirDrawnSizeWithinABudget) {
  auto b = Open(Sized(200, 300));
  ASSERT_TRUE(b);
  auto ball = changed_areas::Ball("ball", {1, 0.2f, 0.1f, 1});
  DrawList frame;
  frame.cameras.push_back({"Main Camera", {0, 0, 200, 300}, Color::Black(), 0});
  for (int i = 0; i < 5; ++i)
    frame.items.push_back(Quad({10.25f + 37.3f * static_cast<float>(i), 40.6f, 36.4f, 36.4f}, {1, 1, 1, 1}, ball));
  b->Present(frame);
  EXPECT_EQ(b->ScaledPictures(), 1u) << "one picture at one size";
  // The first ball's centre lies at 10.25 + 18.2 = 28.45 across and 40.6 + 18.2 = 58.8 down, in
  // pixel (28, 58). The ball is opaque there, so the texture's own colour must come through.
  EXPECT_TRUE(Near(b->LastFrame().At(28, 58), ball->GetPixel(16, 16), 0.02f)) << "the middle of the first ball";
  for (int step = 1; step <= 4; ++step) {
    for (DrawItem& item : frame.items)
      for (DrawVertex& v : item.vertices) v.position = v.position + Vector2{0.3f, 1.1f};
    ++frame.frame;
    b->Present(frame);
  }
  EXPECT_EQ(b->ScaledPictures(), 1u) << "moving keeps the scaled picture";

  // Pictures drawn far larger than the window, at a new size each frame: the oldest go.
  constexpr std::size_t kBudget = 16u << 20;
  // At about 5 MB each, three of these pictures fit in the budget and a fourth does not, so from
  // the fourth round on an older one has to go.
  for (int i = 0; i < 8; ++i) {
    const float side = 1100 + 10.0f * static_cast<float>(i);  // about 5 MB each
    // From -400 to at least 700 both ways, the picture covers the whole window, so it is drawn and
    // scaled although most of it lies outside.
    frame.items = {Quad({-400, -400, side, side}, {1, 1, 1, 1}, ball)};
    ++frame.frame;
    b->Present(frame);
    EXPECT_LE(b->ScaledPictureBytes(), kBudget) << i;
    // The picture in use is kept: emptying the cache completely would also respect the budget, but
    // would mean scaling again for every frame.
    EXPECT_GT(b->ScaledPictureBytes(), 0u) << i;
  }
}
