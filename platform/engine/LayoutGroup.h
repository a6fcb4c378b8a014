#pragma once
// Layout of interface children: a LayoutElement sizes a child or takes it out of the
// layout; a GridLayoutGroup places its active children in cells, row by row from the
// top-left corner.
#include "platform/engine/Component.h"
#include "platform/engine/LayoutController.h"
#include "platform/engine/Math.h"

namespace eng {

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public Component, public LayoutController {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  RectOffset padding;
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;  // a count below 1 counts as 1

  // Columns and rows for n children in the current rectangle.
  void GridShape(int n, int& columns, int& rows) const;
  // Places the children now (the engine also does it every frame).
  void ApplyLayout() override;
  // The size the grid needs for its children.
  Vector2 PreferredSize() const;

 private:
  int LaidOutChildren() const;
};

}  // namespace eng
