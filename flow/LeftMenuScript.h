#pragma once
// The left menu of the between-games screen: a panel that slides in from the left edge with
// two pages, the rank page (the left-menu leaderboard list) and the tournament page, opened
// by two buttons at the left edge. While it is open the platform's time scale is 0, so
// everything on scaled time stands still; closing it slides it out, restarts time and hides
// the overlay on the menu button. Its slides run on unscaled time, so they play at a time
// scale of 0.
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"

class LeftMenuScript : public eng::Component {
 public:
  static constexpr const char* slideInAnimationState = "leftMenuSlideInAnimation";
  static constexpr const char* slideOutAnimationState = "leftMenuSlideOutAnimation";
  static constexpr const char* portraitSlideInAnimationState = "portraitLeftMenuSlideInAnimation";
  static constexpr const char* portraitSlideOutAnimationState = "portraitLeftMenuSlideOutAnimation";
  static constexpr float LEADERBOARD_PORTRAIT_BUTTON_WIDTH = 60.95238f;
  static constexpr float LEADERBOARD_PORTRAIT_BUTTON_HEIGHT = 34.7619f;
  static constexpr float LEADERBOARD_LANDSCAPE_BUTTON_WIDTH = 30.47619f;
  static constexpr float LEADERBOARD_LANDSCAPE_BUTTON_HEIGHT = 17.38095f;

  // Scene references.
  eng::Ref<eng::GameObject> leftMenuPanel;
  eng::Ref<eng::RectTransform> LeftMenuBackground;
  eng::Ref<eng::Image> leftMenuButtonOverlayImage;
  eng::Ref<eng::GameObject> LeftPanelTournamentContainer;
  eng::Ref<eng::RectTransform> LeftMenuTournamentButton;
  eng::Ref<eng::Animator> anim;

  bool isPanelOpen = false;
  // The slide states of the current orientation.
  std::string currentSlideInState = slideInAnimationState;
  std::string currentSlideOutState = slideOutAnimationState;

  bool IsPanelOpen() const { return isPanelOpen; }
  void OnLeftMenuButtonPressed();
  void OnLeftMenuTournamentButtonPressed();
  // Opens on the rank page or on the tournament page, rebuilding the rank page's list.
  void OpenPanel(bool rankPage);
  // Slides the panel out, sets the time scale back to 1, hides the button's overlay and
  // reports the panel closed and the main-menu screen of the current difficulty.
  void ClosePanel();
  void ToggleTournamentAndRankPanel();
  // Sizes and places the two buttons and the background for the orientation; a closed
  // panel is moved to its closed place for it, an open one stays.
  void setOrientationPositions(bool landscape);
  // The rank button shows only when asked and while the leaderboards are in use.
  void ShowPanelButtons(bool show);

  void Start() override;

 private:
  bool TournamentPageShowing() const;
  void PlayClick();
};
