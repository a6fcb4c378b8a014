#pragma once
// Sizes the cells of a grid layout to its rectangle: at start from the number of
// rectangles in the grid's hierarchy and its constraint, and again whenever the rectangle
// changes size.
#include "platform/engine/Component.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/RectTransform.h"

class ResizeGridScript : public eng::Component {
 public:
  eng::GridLayoutGroup* gridLayoutGroup = nullptr;
  eng::RectTransform* rect = nullptr;
  int cellCount = 2;
  int numOfRows = 1;
  int numOfCols = 1;

  void Start() override;
  void OnRectTransformDimensionsChange() override;
};
