#pragma once
// The game scene "Game", built by our own code: one builder per screen, each making its
// objects under the scene's canvases and wiring them into the controller.
#include <functional>
#include <string>

class GameManager;

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class GameScene {
 public:
  static constexpr const char* SCENE_NAME = "Game";
  static constexpr const char* CONTROLLER_OBJECT_NAME = "GameManager";
  static constexpr const char* MENU_CANVAS_NAME = "MenuCanvas";

  // Registers the scene and the restart scene with the engine's scene manager (again after
  // an engine reset).
  static void Register();
  // The builder the scene manager runs.
  static void Build();

  // ---- builders, one per screen ----
  // The sound component, made once and kept across loads.
  static void BuildAudioManager();
  // The event system and the overlay canvas of the menus and dialogs.
  static eng::Transform* BuildInterfaceRoot();
  // The play field the board draws into.
  static void BuildPlayField();
  // The between-games menu with its new-game button.
  static void BuildMenu(GameManager& controller, eng::Transform* canvas);
  // The title, difficulty sign, score table, statistics and challenge panel of the menu.
  static void BuildMenuContents(GameManager& controller);
  // The menu's banner slot with the cross-sell and offer-wall banners, and the push opt-in
  // prompt (GameScene_MenuBanners.cpp).
  static void BuildMenuBanners(GameManager& controller, eng::Transform* canvas);
  // Splash, force-update screen, privacy opt-in with its refusal pop-up, restore panel.
  static void BuildStartupScreens(GameManager& controller, eng::Transform* canvas);
  // The two information windows, the question box, the message lines and the backdrop.
  static void BuildDialogs(GameManager& controller, eng::Transform* canvas);
  // The pause screen over the frozen game.
  static void BuildPauseScreen(GameManager& controller, eng::Transform* canvas);
  // The rotate-phone hint of a first Easy game in portrait.
  static void BuildRotatePhoneHint(GameManager& controller, eng::Transform* canvas);
  // The zoom buttons on the board's canvas and the alternate skin's asset.
  static void BuildZoomButtons(GameManager& controller);
  // The Puzzle unlock panel (GameScene_UnlockPuzzle.cpp).
  static void BuildUnlockPuzzle(GameManager& controller, eng::Transform* canvas);
  // The menu's settings button, the settings panel and the game preferences screen
  // (GameScene_Settings.cpp).
  static void BuildSettings(GameManager& controller, eng::Transform* canvas);
  // The poem screen's show container and words (GameScene_Poem.cpp).
  static void BuildPoemScreen(GameManager& controller, eng::Transform* canvas);
  // The rate-us dialog of the menu's popup queue (GameScene_RateUs.cpp).
  static void BuildRateUs(eng::Transform* canvas);
  // The aim controls panel, the aim-sensitivity overlay and the fire button.
  static void BuildAimControls(GameManager& controller, eng::Transform* canvas);
  // The first-game tutorial's tips over the board.
  static void BuildTutorial(GameManager& controller);
  // The name entry, the after-game score line and the difficulty-unlocked panel.
  static void BuildScoreScreens(GameManager& controller, eng::Transform* canvas);
  // The glomp chart's frame, panels, numbers and button.
  static void BuildGlompChart(GameManager& controller, eng::Transform* canvas);
  // The desktop preferences page.
  static void BuildPrefsPage(GameManager& controller, eng::Transform* canvas);
  // The leaderboard lists (after the score screens) and the left menu of the between-games screen.
  static void BuildLeaderboards(GameManager& controller);
  // One layout function per list for the current orientation.
  static void LayoutLeftMenu(GameManager& controller, bool landscape);
  static void LayoutAfterGameList(GameManager& controller, bool landscape);
  // The beta welcome panel and its validation pop-up (hidden until shown).
  static void BuildBetaWelcome(GameManager& controller, eng::Transform* canvas);
  // The controller, made last so that every object it refers to exists.
  static GameManager& BuildController();

  // The screens of the libraries above (the inventory, its shops and the goodie bar), made
  // under the interface canvas before the dialogs so that the dialogs show over them.
  static inline std::function<void(GameManager& controller, eng::Transform* canvas)> BuildEconomyScreens;

  // A button with a caption under parent (tests and builders).
  static eng::GameObject* MakeButton(const std::string& name, const std::string& caption, eng::Transform* parent);
};
