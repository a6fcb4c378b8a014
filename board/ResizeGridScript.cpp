/*
 * Start looks up the grid and its rectangle, fixes the row and column counts and sets the first
 * cell size; a later change of size reuses those counts without counting again. Both methods do
 * nothing while either component is absent.
 */
#include "board/ResizeGridScript.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

void ResizeGridScript::Start() {
  gridLayoutGroup = GetComponent<eng::GridLayoutGroup>();
  rect = rectTransform();
  if (!gridLayoutGroup || !rect) return;
  const eng::Rect r = rect->rect();
  // Square cells as high as the rectangle are the starting value, and they remain for a Flexible
  // constraint.
  gridLayoutGroup->cellSize = {r.height, r.height};
  cellCount = static_cast<int>(gameObject()->GetComponentsInChildren<eng::RectTransform>(true).size());
  // A count of 0 has no meaning for a grid; it counts as one.
  const int n = std::max(1, gridLayoutGroup->constraintCount);
  const auto& pad = gridLayoutGroup->padding;
  const eng::Vector2 spacing = gridLayoutGroup->spacing;
  switch (gridLayoutGroup->constraint) {
    case eng::GridLayoutGroup::Constraint::FixedColumnCount:
      numOfCols = n;
      // Whole-number division: a count of 7 with 3 columns gives 2 rows. The lower limit of 1
      // keeps the division below from meeting zero.
      numOfRows = std::max(1, cellCount / n);
      // There is one gap fewer than there are columns. A width of 320 with padding 10 and 10,
      // spacing 5 and 4 columns gives (320 - 20 - 15) / 4 = 71.25.
      gridLayoutGroup->cellSize = {
          (r.width - static_cast<float>(pad.left + pad.right) - spacing.x * static_cast<float>(numOfCols - 1)) /
              static_cast<float>(numOfCols),
          (r.height - static_cast<float>(pad.top + pad.bottom) - spacing.y * static_cast<float>(numOfRows - 1)) /
              static_cast<float>(numOfRows)};
      break;
    case eng::GridLayoutGroup::Constraint::FixedRowCount:
      numOfRows = n;
      numOfCols = std::max(1, cellCount / n);
      gridLayoutGroup->cellSize = {r.width / static_cast<float>(numOfCols), r.height / static_cast<float>(numOfRows)};
      break;
    case eng::GridLayoutGroup::Constraint::Flexible:
      break;
  }
}

void ResizeGridScript::OnRectTransformDimensionsChange() {
  if (!gridLayoutGroup || !rect) return;
  const eng::Rect r = rect->rect();
  // The counts are public fields, so they are held to at least 1 before dividing.
  gridLayoutGroup->cellSize = {r.width / static_cast<float>(std::max(1, numOfCols)),
                               r.height / static_cast<float>(std::max(1, numOfRows))};
}
