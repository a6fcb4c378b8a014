#pragma once
// Components that place their children's rectangles (layout groups). The engine runs
// them once per frame, parents before children, before size-change callbacks.
namespace eng {

class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void ApplyLayout() = 0;
};

}  // namespace eng
