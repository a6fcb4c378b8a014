/*
 * Runs the controller's life cycle and ties the board to the rest of the flow. Awake gives the
 * drawing routines their view of the screen, Start begins the start-up chain, and Update then
 * handles keys, re-layout and the current mode, in that order. Pausing and quitting both pass
 * through SaveGame, which keeps the play clock in GameStartOrResumeTime and
 * CalculatedElapsedGameSecondsInLastSave. SetMode wraps the board's own mode change with clean-up
 * and reporting. Services outside the controller are reached through the hooks, which may be
 * empty.
 */
#include "flow/GameManager.h"

#include "board/DrawingRoutines.h"
#include "board/GameBoardUIElementCanvas.h"
#include "board/Robot.h"
#include "board/Timing.h"
#include "flow/AimControlsScreen.h"
#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/LoadGameManagerScene.h"
#include "flow/TutorialManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "foundation/RandomGenerator.h"
#include "platform/core/Clock.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"

namespace {

// Calling an empty std::function throws, so optional hooks go through this check.
template <typename F, typename... Args>
void Call(const F& f, Args&&... args) {
  if (f) f(std::forward<Args>(args)...);
}

}  // namespace

std::string SetGameModeTypeName(std::int32_t type) {
  switch (type) {
    case DONT_SET_OLD_MODE:
      return "DONT_SET_OLD_MODE";
    case SET_OLD_MODE_TO_CURRENT_MODE:
      return "SET_OLD_MODE_TO_CURRENT_MODE";
    case SET_OLD_MODE_TO_NEW_MODE:
      return "SET_OLD_MODE_TO_NEW_MODE";
    case Set_MODE_TO_OLD_MODE:
      return "Set_MODE_TO_OLD_MODE";
    default:
      return std::to_string(type);
  }
}

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// ---- lifecycle ----

void GameManager::Awake() {
  SingletonComponent<GameManager>::Awake();
  // A controller whose object was destroyed during the base's Awake stops here and leaves the
  // scene hooks as they are.
  if (gameObject()->destroyed()) return;
  // The layout reads the controller's view of the screen.
  DrawingRoutines::Scene& scene = DrawingRoutines::SceneHooks();
  // An answer installed earlier is kept; the slots below are replaced on every Awake.
  if (!scene.safeArea) {
    scene.safeArea = [] {
      const eng::Rect area = eng::Screen::safeArea();
      return std::pair<float, float>{area.width, area.height};
    };
  }
  // These lambdas look up the live instance on each call instead of capturing this, so they stay
  // valid after the controller is gone or replaced.
  scene.resolution = [] {
    GameManager* self = instance.get();
    if (self == nullptr) {
      const eng::Rect area = eng::Screen::safeArea();
      return std::pair<float, float>{area.width, area.height};
    }
    return std::pair<float, float>{self->resolution_x, self->resolution_y};
  };
  // The override is handed out once: taking it clears the flag, which Update also reads to ask for
  // a new layout.
  scene.takeOrthoLeftTopOverride = [](float& left, float& top) {
    GameManager* self = instance.get();
    if (self == nullptr || !self->applyOrthoLeftTop) return false;
    left = self->OrthoLeft;
    top = self->OrthoTop;
    self->applyOrthoLeftTop = false;
    return true;
  };
  // Every layout sends the robot home beside the gun of the new geometry.
  scene.robotInit = [] { Robot::Instance().Init(); };
  scene.storeControllerOrthoLeftTop = [](float left, float top) {
    if (GameManager* self = instance.get()) {
      self->OrthoLeft = left;
      self->OrthoTop = top;
    }
  };
}

void GameManager::Start() {
  // Analytics sets itself up once the backend is ready; events sent before go out at once.
  AnalyticsComponent::InitializeFirebase();
  // Set directly, so none of the clean-up, hooks or reports of SetMode run for the first mode.
  Mode = MODE_SHOWTITLE;
  BeginStartUpChain();
}

void GameManager::Update() {
  if (destroyingGameManager) return;
  handleKeyUps();
  if (applyOrthoLeftTop) onOrientaionChanged();
  const eng::Rect area = eng::Screen::safeArea();
  // The stored size begins at 0 by 0, so if nothing has laid the screen out yet, the first frame
  // with a real area does.
  if (area.width != resolution[0] || area.height != resolution[1] || eng::Screen::orientation() != orientation) {
    orientation = eng::Screen::orientation();
    onOrientaionChanged();
  }
  display();
}

bool GameManager::PlayModeForSaving() const {
  switch (Mode) {
    case MODE_PLAYGAME:
    case MODE_PAUSE:
    case MODE_BONUS:
    case MODE_PAUSE_GAME_PLAY:
    case MODE_ADJUST_AIM_SENSITIVITY:
      return true;
    default:
      return false;
  }
}

// Adds the play time since the last start, resume or save, then has the game written. A save 90
// seconds after the start adds 90, and another 30 seconds later adds 30, for 120 in all. A start
// time of 0 means no stretch is running, and a clock that was set back adds nothing.
void GameManager::SaveGame() {
  if (PlayModeForSaving()) {
    const std::int64_t now = UtcNowTicks();
    if (GameStartOrResumeTime > 0 && now > GameStartOrResumeTime)
      CalculatedElapsedGameSecondsInLastSave +=
          static_cast<double>(now - GameStartOrResumeTime) / static_cast<double>(plat::kTicksPerSecond);
    // The seconds are counted once: the next save measures from here.
    GameStartOrResumeTime = now;
    // Runs after the seconds are added, so that a record written here can include them.
    Call(hooks.WriteSavedGame);
  } else if (Mode == MODE_POEM) {
    Call(hooks.DeleteSavedGame);
  }
}

void GameManager::OnApplicationPause(bool paused) {
  AnalyticsComponent::OnApplicationPauseEvent(paused);
  hasFocus_ = !paused;
  if (paused) {
    // Must come before the start time is zeroed below, or the stretch played up to the pause would
    // be lost.
    SaveGame();
    // Time in the background is no play time: a quit that follows this pause adds none.
    if (PlayModeForSaving()) GameStartOrResumeTime = 0;
    Call(hooks.WriteNewUser);
  } else if (PlayModeForSaving()) {
    // A new stretch of play time begins here, leaving out the time away.
    GameStartOrResumeTime = UtcNowTicks();
    // A tap that was waiting for the gun when the game went away does not fire on return.
    MouseClick = false;
  }
  Call(hooks.AdPause, paused);
}

void GameManager::OnApplicationQuit() {
  AnalyticsComponent::OnApplicationQuitEvent();
  SaveGame();
  Call(hooks.WriteNewUser);
}

void GameManager::OnDestroy() { unSubscribeToEvents(); }

// ---- mode changes ----

void GameManager::SetMode(GameMode mode, SetGameModeType setGameModeType, GameMode newOldMode) {
  // Both modes are copied before the base call changes them; the clean-up and the report below
  // need the old values.
  const GameMode left = Mode;
  const GameMode oldBefore = OldMode;
  // This only marks the report: a bonus screen left for some other mode still changes mode.
  const bool invalid = left == MODE_BONUS && mode != MODE_NEXTLEVEL && mode != MODE_POPUP_BEFORE_MENU;
  GameBoard::SetMode(mode, setGameModeType, newOldMode);
  // The sensitivity overlay belongs to its mode: a pause taken over it must not leave it up.
  if (left == MODE_ADJUST_AIM_SENSITIVITY && Mode != MODE_ADJUST_AIM_SENSITIVITY)
    if (AimControlsScreen* screen = aimControlsScreen.get()) screen->HideSensitivityOverlay();
  // A game ends (or is left for a new one): a special still in the gun goes back.
  if ((mode == MODE_POPUP_BEFORE_MENU || mode == MODE_QUITTING || mode == MODE_NEWGAME) && hooks.GameEnded)
    hooks.GameEnded();
  if (mode == MODE_SHOWTITLE) return;
  AnalyticsComponent::SetMode(GameModeName(left), GameModeName(mode), GameModeName(oldBefore), GameModeName(OldMode),
                              SetGameModeTypeName(setGameModeType), invalid);
}

// Goes through SetMode, so the clean-up and the report also happen on the way back.
void GameManager::SetModeToOldMode() { SetMode(OldMode, Set_MODE_TO_OLD_MODE, MODE_POPUP_BEFORE_MENU); }

bool GameManager::GlompInGunReadyToBeFiredAndNotDead() const { return !WeDied && CurrentGlomp.state == GLOMP_WAITING; }

void GameManager::subscribeToEvents() {
  // Without this check a second call would run the subscribing hooks again.
  if (subscribedToEvents) return;
  subscribedToEvents = true;
  Call(hooks.SubscribeToFCM);
  Call(hooks.AttachDynamicLinkHandler);
}

// Runs its hooks even when nothing was subscribed, as OnDestroy calls it unconditionally; clearing
// the flag allows a later subscription.
void GameManager::unSubscribeToEvents() {
  Call(hooks.UnsubscribeFromFCM);
  Call(hooks.DetachDynamicLinkHandler);
  subscribedToEvents = false;
}

// ---- sound ----

void GameManager::PlayClick() { AudioClipExtension::Play2D(AudioManager::Instance()->SOUND_CLICK); }

void GameManager::PlaySound(const std::string& name) {
  AudioClipExtension::Play2D(AudioManager::Instance()->ClipByName(name));
}

void GameManager::PlayLoop(const std::string& name) {
  AudioClipExtension::PlayLoop(AudioManager::Instance()->ClipByName(name), -1, false);
}

// The clip is looked up by name again, so the name must be the one given to PlayLoop.
void GameManager::StopLoop(const std::string& name) {
  AudioClipExtension::StopLoop(AudioManager::Instance()->ClipByName(name));
}

// ---- the board's questions ----

void GameManager::TakeMulliganGoodie() { Call(hooks.TakeMulliganGoodie); }

void GameManager::DeactivateAllGoodies(bool refund) {
  if (hooks.DeactivateAllGoodies) hooks.DeactivateAllGoodies(refund);
}

void GameManager::ShowGoodieBar(bool show) { GameBoardUIElementCanvas::Instance().ShowGoodieBar(show); }

bool GameManager::TourneyRunning() const { return hooks.TourneyRunning && hooks.TourneyRunning(); }

// ---- menu buttons ----

void GameManager::OnNewGameButtonClick() {
  // Cleared before the mode change, so that whatever runs on entering MODE_NEWGAME already reads
  // false.
  PlayerData::UseGameNumber(false);
  PlayClick();
  SetMode(MODE_NEWGAME, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
}

// ---- legacy ----

eng::Routine GameManager::GetTutorialPuzzle() { co_await eng::WaitForNextFrame(); }

void GameManager::OnTutorialToolTipClicked() { OnTutorialDismissed(false); }
