#pragma once
// The canvas around the board: sizes the four interface spaces left of, right of, above
// and below the field and the container of the in-game buttons at every layout, and shows
// the goodie bar, the goodie buttons and the pause button. The buttons themselves belong
// to the inventory; it hands them over through the slots below.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

class DrawingRoutines;

class GameBoardUIElementCanvas {
 public:
  static GameBoardUIElementCanvas& Instance();
  static void setAsNull();

  // What the canvas needs of the inventory and the settings; every slot is optional.
  struct Hooks {
    std::function<void(bool)> showGoodieBarButtons;  // GameInventory::ShowGoodieBarButtons
    // WildcardButton, StoneButton, RowBuilderButton, MulliganButton, BackGroundButton.
    std::function<std::vector<eng::GameObject*>()> goodieButtons;
    std::function<eng::GameObject*()> pauseButton;
    std::function<eng::GameObject*()> firezone;
    std::function<bool()> firezoneEnabled;  // default: the stored setting
    std::function<bool()> noIaps;           // default: the stored flag
  };
  static Hooks& CanvasHooks();

  eng::Ref<eng::GameObject> GameBoardAreaCanvas;
  eng::RectTransform* leftBoardSpace = nullptr;
  eng::RectTransform* rightBoardSpace = nullptr;
  eng::RectTransform* topBoardSpace = nullptr;
  eng::RectTransform* bottomBoardSpace = nullptr;
  eng::RectTransform* gameButtonContainer = nullptr;
  float glompsPerScreenWidth = 0;
  float glompsPerScreenHeight = 0;
  float landscapePadding = 0;
  // The part of the game-button container's width that lies left of where the level name
  // begins on the gun platform (in landscape; the whole container in portrait), for a button
  // that stays shown beside the name.
  float gameButtonLead = 1;
  DrawingRoutines* drawingRoutines = nullptr;

  bool DontStretch() const { return dontStretch_; }
  void DontStretch(bool v) { dontStretch_ = v; }

  void ResizeCanvas();
  void ShowCanvas(bool show);
  void ShowGoodieBar(bool show);
  void ShowGoodieButtons(bool show);
  void ShowPauseButton(bool show);

 private:
  GameBoardUIElementCanvas() = default;
  void init();
  bool dontStretch_ = false;
  static std::unique_ptr<GameBoardUIElementCanvas> instance;
};
