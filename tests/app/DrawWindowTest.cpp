// A known board drawn through the SDL back end (offscreen), read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/KaboomSprite.h"
#include "board/PlayFieldDrawObjects.h"
#include "board/Robot.h"
#include "board/Timing.h"
#include "content/PictureLibrary.h"
#include "foundation/MeshGLCoordinateStack.h"
#include "foundation/MeshPooling.h"
#include "foundation/RandomGenerator.h"
#include "platform/core/PreferenceStore.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/support/TempDataDir.h"

namespace {

// Places two glomps and a wall on a child-level board, draws one game screen into a hidden
// software-rendered window and probes single pixels of the result. The fixture swaps in a memory
// preference store and afterwards clears the singletons and hooks that the drawing code shares.
// The test creates the back end first, then the draw objects and hooks, then the board state, and
// only then draws and runs the frame whose pixels it reads. Expected glomp colours come from the
// picture library, those of the wall and danger bar from fixed values.
class ChildBoard : public GameBoard {
 protected:
  Difficulty StoredDifficulty() const override { return DIFF_CHILD; }
};

// `fx` and `fy` are fractions of the picture's size and must stay below 1, since 1 would give an
// index equal to the width or height.
eng::Color PictureColor(GlompType kind, int pose, float fx, float fy) {
  const content::Picture* p = content::FindPicture(content::GlompPictureName(kind, pose));
  const std::uint32_t c = p->At(static_cast<int>(fx * p->width), static_cast<int>(fy * p->height));
  return {content::RedOf(c) / 255.0f, content::GreenOf(c) / 255.0f, content::BlueOf(c) / 255.0f, 1};
}

// Compares channel by channel and ignores alpha; a difference of exactly `tol` already counts as
// too far.
bool Near(eng::Color a, eng::Color b, float tol) {
  return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}

class DrawWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 leaves a driver already set in the environment in place.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    previousStore_ = plat::SetPreferenceStore(std::make_shared<plat::MemoryPreferenceStore>());
  }
  void TearDown() override {
    PlayFieldDrawObjects::Drop();
    MeshPooling::setAsNull();
    MeshGLCoordinateStack::setAsNull();
    Robot::setAsNull();
    KaboomSprite::setAsNull();
    Timing::setAsNull();
    DrawingRoutines::setAsNull();
    DrawingRoutines::SceneHooks() = DrawingRoutines::Scene{};
    DrawingRoutines::DrawingHooks() = DrawingRoutines::DrawHooks{};
    GlompSprite::DrawGlompHook = nullptr;
    GlompSprite::OverlayHook = nullptr;
    Robot::DrawHook = nullptr;
    KaboomSprite::DrawHook = nullptr;
    eng::Engine::Reset();
    // The engine was given only a raw pointer to the back end, so it must let go of it before
    // `backend_` destroys the object.
    eng::Engine::Get().SetBackend(nullptr);
    backend_.reset();
    plat::SetPreferenceStore(previousStore_);
  }

  TempDataDir dataDir_;
  std::unique_ptr<eng::SdlBackend> backend_;
  std::shared_ptr<plat::PreferenceStore> previousStore_;
};

TEST_F(DrawWindow, KnownBoardShowsItsGlompsDangerBarAndWall) {
  eng::SdlOptions options;
  options.width = 360;
  options.height = 640;
  options.hidden = true;
  options.keepLastFrame = true;
  options.softwareRenderer = true;
  options.audio = false;
  std::string error;
  backend_ = eng::SdlBackend::Create(options, error);
  ASSERT_NE(backend_, nullptr) << error;
  eng::Engine::Reset();
  eng::Engine& engine = eng::Engine::Get();
  engine.SetBackend(backend_.get());
  engine.Frame();

  PlayFieldDrawObjects::Build();
  DrawingRoutines::DrawingHooks().useFastDraw = [] { return true; };
  DrawingRoutines::DrawingHooks().gameSpeed = [] { return 1.0f; };
  ChildBoard board;
  // Seeded before the difficulty is selected, so that random draws made from there on repeat from
  // run to run.
  RandomGenerator::PutSeed(5);
  board.SelectDifficulty(DIFF_CHILD);
  // Set after `SelectDifficulty`, so that nothing it does to the map can replace these cells. The
  // first index is the column, the second the row.
  board.MapValue[0][1] = GLOMP_TOBB;
  board.MapValue[4][1] = GLOMP_VUG;
  board.WallDrops = 1;
  DrawingRoutines& d = DrawingRoutines::Instance();
  d.WallY = 1;
  d.CounterInterval = 8;
  d.DangerIncrements = 8;
  d.CounterY = 7.9f;
  Timing::Instance().timefactor = 1;
  d.DrawGameScreen();
  engine.Frame();
  const eng::FramePixels& frame = backend_->LastFrame();
  ASSERT_EQ(frame.width, 360);

  const float px = d.GLOMP_SIZE_IN_PIXELS();
  // Turns board units, one ball wide, into window pixels. The 180 is half the window's 360, so an
  // x of `LastCalculatedGlompsPerScreen / 2 + OrthoLeft` lands in the middle, and a y equal to
  // `OrthoTop` lands on pixel row 0.
  auto window = [&](float x, float y) {
    return eng::Vector2{180 + px * (x - d.LastCalculatedGlompsPerScreen / 2 - d.OrthoLeft), px * (y - d.OrthoTop)};
  };
  auto pixel = [&](eng::Vector2 p) { return frame.At(static_cast<int>(p.x), static_cast<int>(p.y)); };

  // Each glomp's colour at its cell (row 1 sits half a ball right, below the dropped wall).
  struct Cell {
    int col;
    GlompType kind;
  } cells[] = {{0, GLOMP_TOBB}, {4, GLOMP_VUG}};
  for (const Cell& c : cells) {
    SCOPED_TRACE(c.col);
    const eng::Vector2 centre = window(c.col + 0.5f, 1 + 1);
    // Either pose may be on show, so both count. The fraction 0.375 is 0.125 left of the picture's
    // middle, which matches the 0.125 ball subtracted from the centre in the probe below.
    const eng::Color pose0 = PictureColor(c.kind, 0, 0.375f, 0.5f);
    const eng::Color pose1 = PictureColor(c.kind, 1, 0.375f, 0.5f);
    // The picture is scaled to the ball's size by picking texels, which may land the
    // probed one a pixel away from where the board puts it.
    bool shown = false;
    eng::Color seen;
    for (float dy : {0.0f, -1.0f, 1.0f})
      for (float dx : {0.0f, -1.0f, 1.0f}) {
        const eng::Color near = pixel({centre.x - 0.125f * px + dx, centre.y + dy});
        // Keeps the unshifted probe for the failure message; the eight shifted ones only widen the
        // search.
        if (dx == 0 && dy == 0) seen = near;
        shown = shown || Near(near, pose0, 0.12f) || Near(near, pose1, 0.12f);
      }
    EXPECT_TRUE(shown) << seen.r << "," << seen.g << "," << seen.b << " vs " << pose0.r << "," << pose0.g << ","
                       << pose0.b;
  }

  // The rim's bright middle line just above the wall's bottom edge.
  const eng::Color rim = pixel(window(d.kBallColumns / 2.0f, d.WallY - 0.6f));
  EXPECT_GT(rim.r, 0.85f);
  EXPECT_GT(rim.g, 0.85f);
  // The bricks above it: red bricks in dark mortar, nothing of the field behind.
  int bricks = 0, samples = 0;
  for (float x : {0.3f, 1.3f, 2.3f, 3.3f, 4.3f, 5.3f})
    for (float y : {-0.35f, -0.2f, 0.0f, 0.15f}) {
      const eng::Color b = pixel(window(x, y));
      ++samples;
      // A sample is brick or else must be mortar. The two reds differ by 0.34, more than the
      // tolerances 0.2 and 0.08 together, so no colour can pass as both.
      if (Near(b, {0.62f, 0.24f, 0.16f, 1}, 0.2f)) {
        ++bricks;
      } else {
        EXPECT_TRUE(Near(b, {0.28f, 0.24f, 0.22f, 1}, 0.08f)) << b.r << "," << b.g << "," << b.b;
      }
    }
  // With 6 by 4 probes there are 24 samples, so at least 13 must be brick.
  EXPECT_GT(bricks * 2, samples);

  // The danger bar, nearly full, lies below the field: its filling is bright red to yellow.
  const float barY = d.DANGER_BAR_COUNTER_FULL_Y_FOR_400_BY_300 - d.DANGER_BAR_EMPTY_BAR_WIDTH_FOR_400_BY_300 * 1.5f;
  const float barX = d.DANGER_BAR_COUNTER_FULL_X_FOR_400_BY_300 + d.DANGER_BAR_EMPTY_BAR_HEIGHT_FOR_400_BY_300 * 0.5f;
  const eng::Color fill = pixel(window(barX, barY));
  EXPECT_GT(fill.r, 0.8f) << fill.r << "," << fill.g << "," << fill.b;
  EXPECT_LT(fill.b, 0.3f);
}

}  // namespace
