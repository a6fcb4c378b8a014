/*
 * Places child rectangles in a grid and reports the size that grid needs. Both tasks count the
 * participating children and derive columns and rows from that count, so layout and preferred size
 * agree on the shape.
 */
#include "platform/engine/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace eng {

namespace {
bool TakesPart(const Transform* t) {
  const GameObject* g = t->gameObject();
  if (g->destroyed() || !g->activeSelf() || !g->rectTransform()) return false;
  const LayoutElement* e = g->GetComponent<LayoutElement>();
  // ignoreLayout only counts while its LayoutElement is enabled.
  return !(e && e->enabled() && e->ignoreLayout);
}
}  // namespace

int GridLayoutGroup::LaidOutChildren() const {
  int n = 0;
  for (const Transform* c : transform()->children()) n += TakesPart(c) ? 1 : 0;
  return n;
}

void GridLayoutGroup::GridShape(int n, int& columns, int& rows) const {
  const int count = std::max(1, constraintCount);
  if (n <= 0) {
    columns = rows = 0;
    return;
  }
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::min(count, n);
    // Division rounding up: 7 children in 3 columns need 3 rows.
    rows = (n + count - 1) / count;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::min(count, n);
    columns = (n + count - 1) / count;
  } else {
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0;
    // The last column has no spacing after it, so one spacing is added before dividing: width 320
    // without padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns. The 0.001 below
    // absorbs float rounding.
    const float usable = width - padding.left - padding.right + spacing.x;
    const float step = cellSize.x + spacing.x;
    columns = step > 0 ? std::max(1, static_cast<int>(std::floor(usable / step + 0.001f))) : 1;
    columns = std::min(columns, n);
    rows = (n + columns - 1) / columns;
  }
}

void GridLayoutGroup::ApplyLayout() {
  const RectTransform* self = rectTransform();
  if (!self) return;
  int columns = 0, rows = 0;
  GridShape(LaidOutChildren(), columns, rows);
  // No children means zero rows and columns, which would be divisors in the loop.
  if (columns == 0) return;
  int i = 0;
  for (Transform* c : transform()->children()) {
    if (!TakesPart(c)) continue;
    RectTransform* rt = c->gameObject()->rectTransform();
    // Fixed rows fill column by column: with 2 rows, child 3 goes to column 1, row 1.
    const int col = constraint == Constraint::FixedRowCount ? i / rows : i % columns;
    const int row = constraint == Constraint::FixedRowCount ? i % rows : i / columns;
    const float x = padding.left + col * (cellSize.x + spacing.x);
    const float y = padding.top + row * (cellSize.y + spacing.y);
    rt->anchorMin({0, 1});
    rt->anchorMax({0, 1});
    rt->sizeDelta(cellSize);
    const Vector2 pivot = rt->pivot();
    // Anchored at the parent's top-left with y up, a first cell of 100 by 50 with a centred pivot
    // and no padding lands at (50, -25).
    rt->anchoredPosition({x + pivot.x * cellSize.x, -(y + (1 - pivot.y) * cellSize.y)});
    ++i;
  }
}

Vector2 GridLayoutGroup::PreferredSize() const {
  int columns = 0, rows = 0;
  GridShape(LaidOutChildren(), columns, rows);
  // The max keeps an empty grid from subtracting a spacing, leaving just the padding.
  return {padding.left + padding.right + columns * cellSize.x + std::max(0, columns - 1) * spacing.x,
          padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

}  // namespace eng
