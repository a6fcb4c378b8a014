#pragma once
// Sets its canvas's scale factor: constant, or scaled with the screen size against a
// reference resolution, matching width (0), height (1) or a blend in log2 space.
#include "platform/engine/Canvas.h"
#include "platform/engine/LayoutController.h"

namespace eng {

class CanvasScaler : public Component, public LayoutController {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode() const { return mode_; }
  void uiScaleMode(ScaleMode m) { mode_ = m; Apply(); }
  Vector2 referenceResolution() const { return reference_; }
  void referenceResolution(Vector2 r) { reference_ = r; Apply(); }
  float matchWidthOrHeight() const { return match_; }
  void matchWidthOrHeight(float m) { match_ = m; Apply(); }
  float scaleFactor() const { return constant_; }
  void scaleFactor(float f) { constant_ = f; Apply(); }

  // The factor for a screen (canvas pixel) size under the current settings.
  float ScaleFactorFor(Vector2 screenSize) const;
  void Apply();

  void Awake() override { Apply(); }
  void ApplyLayout() override { Apply(); }

 private:
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  Vector2 reference_{800, 600};
  float match_ = 0;
  float constant_ = 1;
};

}  // namespace eng
