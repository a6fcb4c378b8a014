/*
 * Prepares a screen without a window for drawing tests and turns what was drawn into values a test
 * can compare. A test calls Open first, then Frame for each picture it wants, and reads the
 * returned list through Centre, BoardToWindow and IndexOf. The singletons and static hooks cleared
 * here are shared by the whole test program, so they are reset before a new screen is built and
 * again at tear-down. Frame goes through app_, so it needs an Open before it.
 */
#pragma once
// A headless engine with the play field's scene objects, and helpers that read the frame
// the engine drew.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/DrawingRoutines.h"
#include "board/GameBoardUIElementCanvas.h"
#include "board/KaboomSprite.h"
#include "board/PlayFieldDrawObjects.h"
#include "board/Robot.h"
#include "board/Timing.h"
#include "foundation/MeshGLCoordinateStack.h"
#include "foundation/MeshPooling.h"
#include "foundation/RandomGenerator.h"
#include "platform/headless/HeadlessBackend.h"

class DrawFixture : public BoardFixture {
 protected:
  // The scene objects go while the backend they were built on still exists, then the backend, and
  // the base fixture comes last.
  void TearDown() override {
    ClearDrawing();
    app_.reset();
    BoardFixture::TearDown();
  }

  // A screen of that size with the play field built on it.
  void Open(int width, int height) {
    ClearDrawing();
    app_.reset();
    app_ = std::make_unique<eng::HeadlessBackend>(width, height);
    PlayFieldDrawObjects::Build();
    // Set after ClearDrawing, which puts the whole hook set back to its defaults and would wipe
    // these two.
    DrawingRoutines::DrawingHooks().useFastDraw = [] { return true; };
    DrawingRoutines::DrawingHooks().gameSpeed = [] { return 1.0f; };
    Timing::Instance().timefactor = 1;
  }

  static void ClearDrawing() {
    PlayFieldDrawObjects::Drop();
    MeshPooling::setAsNull();
    MeshGLCoordinateStack::setAsNull();
    GameBoardUIElementCanvas::setAsNull();
    Robot::setAsNull();
    KaboomSprite::setAsNull();
    Timing::setAsNull();
    DrawingRoutines::setAsNull();
    DrawingRoutines::DrawingHooks() = DrawingRoutines::DrawHooks{};
    GlompSprite::DrawGlompHook = nullptr;
    GlompSprite::OverlayHook = nullptr;
    Robot::DrawHook = nullptr;
    KaboomSprite::DrawHook = nullptr;
  }

  // Draws one play frame and renders it.
  const eng::DrawList& Frame() {
    DrawingRoutines::Instance().DrawGameScreen();
    app_->Step(1);
    return app_->LastFrame();
  }

  static eng::Vector2 Centre(const eng::DrawItem& item) {
    float x = 0, y = 0;
    for (const auto& v : item.vertices) {
      x += v.position.x;
      y += v.position.y;
    }
    // An item without vertices divides by 1, so its centre reads as (0, 0) and not as NaN.
    const float n = item.vertices.empty() ? 1.0f : static_cast<float>(item.vertices.size());
    return {x / n, y / n};
  }

  // Window pixel (y down) of a board point under the current layout.
  static eng::Vector2 BoardToWindow(float x, float y) {
    const DrawingRoutines& d = DrawingRoutines::Instance();
    const float px = d.GLOMP_SIZE_IN_PIXELS();
    const float rx = DrawingRoutines::SCREEN_WIDTH();
    // x is measured from the middle of the screen and y from its top: x = OrthoLeft +
    // LastCalculatedGlompsPerScreen / 2 lands on rx / 2, and y = OrthoTop lands on pixel 0.
    return {rx / 2 + px * (x - d.LastCalculatedGlompsPerScreen / 2 - d.OrthoLeft), px * (y - d.OrthoTop)};
  }

  static int IndexOf(const eng::DrawList& frame, const std::string& name) {
    // The earliest item wins when several share the name; -1 means the frame has none.
    for (std::size_t i = 0; i < frame.items.size(); ++i)
      if (frame.items[i].name == name) return static_cast<int>(i);
    return -1;
  }

  std::unique_ptr<eng::HeadlessBackend> app_;
};
