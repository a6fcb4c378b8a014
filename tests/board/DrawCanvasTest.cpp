/*
 * Runs the grid-resizing and camera-sizing scripts on a headless engine and checks the sizes they
 * compute. Each grid case builds a grid with children, steps one frame so the script can run, then
 * compares its column and row counts and the cell size left in the layout. The camera test
 * compares the viewport with the safe area as a share of the window.
 */
#include <gtest/gtest.h>

#include "board/CameraSizeHandle.h"
#include "board/ResizeGridScript.h"
#include "platform/engine/GameObject.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

TEST(DrawCanvas, GridCellsFollowTheConstraint) {
  eng::HeadlessBackend app(1080, 1920);
  struct Case {
    eng::GridLayoutGroup::Constraint constraint;
    int count, children;
    int cols, rows;
    eng::Vector2 cell;
  } cases[] = {
      // Six children plus the grid itself: seven rectangles.
      {eng::GridLayoutGroup::Constraint::FixedColumnCount, 3, 6, 3, 2, {(300 - 20 - 2 * 5) / 3.0f, (200 - 10 - 4) / 2.0f}},
      {eng::GridLayoutGroup::Constraint::FixedRowCount, 2, 5, 3, 2, {100, 100}},
      {eng::GridLayoutGroup::Constraint::Flexible, 2, 3, 1, 1, {200, 200}},
      // More columns than rectangles still leaves one row, not a division by nothing.
      {eng::GridLayoutGroup::Constraint::FixedColumnCount, 4, 0, 4, 1, {(300 - 20 - 3 * 5) / 4.0f, 200 - 10}},
  };
  for (const Case& c : cases) {
    eng::GameObject* grid = eng::GameObject::CreateUI("grid");
    grid->rectTransform()->sizeDelta({300, 200});
    auto* layout = grid->AddComponent<eng::GridLayoutGroup>();
    layout->constraint = c.constraint;
    layout->constraintCount = c.count;
    // Padding takes 20 off the width and 10 off the height, so three columns by two rows give
    // cells of 270 / 3 = 90 by 186 / 2 = 93.
    layout->padding = {10, 10, 6, 4};
    layout->spacing = {5, 4};
    for (int i = 0; i < c.children; ++i) eng::GameObject::CreateUI("cell", grid->transform());
    auto* script = grid->AddComponent<ResizeGridScript>();
    app.Step(1);
    // Counts divide as whole numbers: seven rectangles over three columns give two rows.
    EXPECT_EQ(script->numOfCols, c.cols);
    EXPECT_EQ(script->numOfRows, c.rows);
    EXPECT_NEAR(layout->cellSize.x, c.cell.x, 1e-3f);
    EXPECT_NEAR(layout->cellSize.y, c.cell.y, 1e-3f);
    eng::Destroy(grid);
    app.Step(1);
  }
}

TEST(DrawCanvas, CameraViewportIsTheSafeArea) {
  eng::HeadlessBackend app(1000, 2000);
  app.SetSafeArea({0, 100, 1000, 1800});
  app.Step(1);
  eng::GameObject* object = eng::GameObject::Create("MainCamera");
  auto* camera = object->AddComponent<eng::Camera>();
  eng::GameObject* back = eng::GameObject::Create("IPhoneXCamera");
  auto* full = back->AddComponent<eng::Camera>();
  full->enabled(false);
  CameraSizeHandle::FullScreenCamera = [full] { return full; };
  object->AddComponent<CameraSizeHandle>();
  app.Step(1);
  // 100 of 2000 pixels is 0.05, and 1800 of 2000 is 0.9.
  EXPECT_NEAR(camera->rect.y, 0.05f, 1e-6f);
  EXPECT_NEAR(camera->rect.height, 0.9f, 1e-6f);
  EXPECT_NEAR(camera->rect.width, 1.0f, 1e-6f);
  EXPECT_TRUE(full->enabled());
  // The static hook captures a raw pointer to this test's camera, so it must not outlive the test.
  CameraSizeHandle::FullScreenCamera = nullptr;
}

}  // namespace
