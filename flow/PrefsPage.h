#pragma once
// The desktop game's preferences page: while the controller is in MODE_OPTIONS it shows
// every stored setting of the page on every frame. The page's buttons and toggles change
// the settings through the controller's handlers; the page itself keeps no state.
#include <memory>
#include <string>

class PrefsPage {
 public:
  // The process-wide page, made on first use.
  static PrefsPage& Instance();
  // Drops the page when the game scene is restarted.
  static void setAsNull();

  // One frame of MODE_OPTIONS: hides the other screens, shows the page and sets each of
  // its controls from the stored settings.
  void HandlePrefsPage();

  // The label of a stored special-glomp frequency; values outside 0..4 read as the
  // nearest one, which is also what the game plays with.
  static std::string MagicFrequencyLabel(int frequency);

  // Parts of the desktop page that never did anything.
  bool TestGameMode() const { return false; }
  void SetupGameWindow() {}
  void FullscreenModeTester() {}
  void GraphicsPicker() {}

 private:
  static inline std::unique_ptr<PrefsPage> instance_;
};
