#pragma once
// The left menu of the between-games screen: a panel that slides in from the left edge.
// While it is open the platform's time scale is 0, so everything on scaled time stands
// still; closing it slides it out, restarts time and hides the overlay on the menu button.
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"

class LeftMenuScript : public eng::Component {
 public:
  static constexpr const char* slideInAnimationState = "leftMenuSlideInAnimation";
  static constexpr const char* slideOutAnimationState = "leftMenuSlideOutAnimation";
  static constexpr const char* portraitSlideInAnimationState = "portraitLeftMenuSlideInAnimation";
  static constexpr const char* portraitSlideOutAnimationState = "portraitLeftMenuSlideOutAnimation";

  // Scene references.
  eng::Ref<eng::GameObject> leftMenuPanel;
  eng::Ref<eng::Image> leftMenuButtonOverlayImage;
  eng::Ref<eng::Animator> anim;

  bool isPanelOpen = false;
  // The slide-out state of the current orientation.
  std::string currentSlideOutState = slideOutAnimationState;

  bool IsPanelOpen() const { return isPanelOpen; }
  // Slides the panel out, sets the time scale back to 1, hides the button's overlay and
  // reports the panel closed and the main-menu screen of the current difficulty.
  void ClosePanel();

  void Start() override;
};
