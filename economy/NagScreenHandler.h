#pragma once
// The token shop's panel (also the revive offer's): a title, a sub-title, five option rows
// made afresh at every set-up, and a dismiss button. Laid out for the current orientation by
// one layout function, run when the panel is built and each time it opens.
#include <array>
#include <memory>
#include <vector>

#include "economy/NagScreenButtonHandler.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"
#include "platform/engine/Texture.h"

class GameManager;

class NagScreenHandler : public eng::Component {
 public:
  static constexpr int kRowCount = 5;
  // The rows' font sizes are given in the panel's small units; the canvas is larger.
  static constexpr int kFontScale = 4;

  eng::Ref<eng::GameObject> NagScreenContainer;
  std::vector<NagScreenButtonHandler*> NagScreenButtonHandlers;
  eng::Ref<eng::Button> NagScreenDismissButton;
  eng::Ref<eng::Text> NagYoureOutOfGamesText, NagGetMoreGamesText, NagScreenDismissButtonText;
  // Row icons: entry 0 on gold-price buttons, entry 2 on "Watch" buttons.
  std::array<std::shared_ptr<eng::Sprite>, 3> NagIcons{};
  eng::Ref<eng::GameObject> NagScreenVerticalOptionsContainer;
  std::vector<eng::Ref<eng::GameObject>> NagScreenOptionObjectArray;

  // The panel of the loaded scene, or none.
  static NagScreenHandler* Current() { return current_; }
  void Awake() override { current_ = this; }
  void OnDestroy() override;

  // Five fresh, hidden rows; the rows of the last set-up go with their subscriptions.
  void setupNagScreenButtons();
  void RemoveNagScreenButtons();
  void OnNagScreenDismissButtonPressed();
  // Shows the row's icon entry, or hides the icon.
  void ShowIcon(NagScreenButtonHandler& row) const;

  // Places the panel, its texts and rows for the orientation.
  void Layout(bool landscape);
  static void LayoutCurrent();

  // The panel under the canvas and the token-balance button's click.
  static void Build(GameManager& controller, eng::Transform* canvas);

 private:
  NagScreenButtonHandler* MakeRow(int index);
  static inline NagScreenHandler* current_ = nullptr;
};
