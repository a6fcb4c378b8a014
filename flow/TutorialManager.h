#pragma once
// The first-game tutorial. It lasts until the player wins a Child game played in the
// tutorial flow; while it lasts a Child game is played on the tutorial board and two
// tooltips teach the controls: an aiming tip before the first shot and a matching tip
// after it. This object decides when a tip is due, shows and dismisses it, fits the tips'
// canvas to the board and answers whether the tutorial flow is in force.
#include <cstdint>
#include <memory>

class GameManager;

class TutorialManager {
 public:
  static constexpr const char* AIMING_TOOLTIP_TEXT = "1. Swipe to Aim.\n2. Tap to shoot";
  static constexpr const char* MATCHING_TOOLTIP_TEXT = "Match 3 glomps to save them";
  static constexpr const char* TOOLTIP_IN_STATE = "TutorialToolTipAnimation";
  static constexpr const char* TOOLTIP_OUT_STATE = "TutorialToolTipOutAnimation";

  static TutorialManager& Instance();
  // Forgets the object (the game scene is being restarted).
  static void setAsNull();
  // Points the level label's tutorial question and the restart scene at this object.
  static void InstallHooks();

  std::int32_t tutorialStep = 0;
  std::int32_t lastGlompsUsed = 0;
  bool TutorialShowing = false;

  bool DontUseTutorialForGame() const { return dontUseTutorialForGame_; }
  void DontUseTutorialForGame(bool value) { dontUseTutorialForGame_ = value; }

  bool IsInTutorialFlow() const;
  bool NoShotsFiredYet() const;
  bool JustFired() const;
  // Whether the next tip may show now; refreshes the shot count it compares with.
  bool CanShowNextToolTip();

  // Once per play frame.
  void ShowTutorial();
  // The tip goes; when paused, the step goes back so that the same tip comes again.
  void OnTutorialDismissed(bool paused);
  // Hides everything without changing the step or the showing flag.
  void HideTutorial();
  void Reset();
  void ResizeCanvas();
  // The end of a game: a won Child game in the tutorial flow completes the tutorial (the
  // flag is stored and reported). True when it did; the caller then goes to the menu's
  // popup queue.
  bool CompleteTutorialIfWon(bool won);

 private:
  TutorialManager() = default;
  void ShowToolTip(const char* text);
  static GameManager* Controller();
  bool dontUseTutorialForGame_ = false;
  static std::unique_ptr<TutorialManager> instance;
};
