/*
 * Answers the board rules' questions about settings at the moment they are asked: the overrides
 * forward to the stored data or the remote settings and keep no copy, so a changed setting counts
 * from the next question on. Constructing a board also points the hook slots of the play order,
 * the level set and the layout at the same source, so that those parts agree with the board. Two
 * overrides write as well: the difficulty setter and TakeChosenGameNumber, which uses up the
 * choice it reports. The pointer test for the fire button works on the live scene instead of on
 * settings.
 */
#include "board/PlayerBoard.h"

#include "board/DrawingRoutines.h"
#include "board/LevelData.h"
#include "board/LoadLevs.h"
#include "foundation/DeviceRotation.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/Guid.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

namespace {
const GlompSpace::RemoteConfigSettings& Remote() { return GlompSpace::RemoteConfigSettings::instance(); }
}  // namespace

PlayerBoard::PlayerBoard() { InstallStoredSettingHooks(); }

// The lambdas capture nothing, so they hold no pointer to a board and stay usable after the board
// that installed them is gone. A second call only replaces them with equal ones.
void PlayerBoard::InstallStoredSettingHooks() {
  LevelData::StoredPuzzleOrder = [] { return PlayerData::PuzzleOrder(); };
  LevelData::StoredStartingLevel = [] { return static_cast<int>(PlayerData::StartingLevel()); };
  LoadLevs::Hooks& levels = LoadLevs::LevelHooks();
  // Either setting alone is enough to turn the level set to the other source.
  levels.useOtherPuzzleSource = [] { return PlayerData::UserPuzzleFile() || PlayerData::UsePreloadedPuzzSet(); };
  levels.storedDifficulty = [] { return PlayerData::difficulty(); };
  levels.quarlesGui = [] { return PlayerData::QuarlesGui(); };
  DrawingRoutines::Scene& scene = DrawingRoutines::SceneHooks();
  scene.quarlesGui = [] { return PlayerData::QuarlesGui(); };
  scene.enableZoom = [] { return Remote().EnableZoom(); };
  scene.landscapeZoomMode = [] { return PlayerData::LandscapeZoomMode(); };
}

int PlayerBoard::MagicFrequency() const { return PlayerData::MagicFrequency(); }
Difficulty PlayerBoard::StoredDifficulty() const { return PlayerData::difficulty(); }
void PlayerBoard::StoredDifficulty(Difficulty d) { PlayerData::difficulty(d); }
bool PlayerBoard::PuzzleModeEnabled() const { return Remote().PuzzleModeEnabled(); }
bool PlayerBoard::PuzzleModeSocialUnlocked() const { return PlayerData::PuzzleModeSocialUnlocked(); }
bool PlayerBoard::UnlockPuzzleModeSocialMediaUrlEnabled() const {
  return Remote().UnlockPuzzleModeSocialMediaUrlEnabled();
}
int PlayerBoard::StartingLevel() const { return PlayerData::StartingLevel(); }
bool PlayerBoard::EvilJourney() const { return PlayerData::EvilJourney(); }
bool PlayerBoard::UseAimer() const { return PlayerData::UseAimer(); }

// The choice works once: the flag is cleared before the number is handed over, so the next call
// returns false until the flag is set again. On false, number keeps the value the caller gave it.
bool PlayerBoard::TakeChosenGameNumber(int& number) {
  if (!PlayerData::UseGameNumber()) return false;
  PlayerData::UseGameNumber(false);
  number = PlayerData::GameNumber();
  return true;
}

bool PlayerBoard::TutorialCompleted() const { return PlayerData::TutorialCompleted(); }
std::string PlayerBoard::TutorialPuzzleJson() const { return Remote().TutorialPuzzle(); }

// An index outside the list counts as switched off. With three switches, 2 reads the last one
// while -1 and 3 give false; the range tests must stay ahead of the indexing.
bool PlayerBoard::BackgroundEnabled(int bkg) const {
  const std::vector<bool>& switches = PlayerData::UseBkg();
  return bkg >= 0 && bkg < static_cast<int>(switches.size()) && switches[bkg];
}

bool PlayerBoard::LandscapeAnimationShown() const { return PlayerData::LandscapeAnimationShown(); }
int PlayerBoard::CustomDangerBar() const { return PlayerData::CustomDangerBar(); }
int PlayerBoard::CustomColumns() const { return PlayerData::CustomColumns(); }
bool PlayerBoard::CustomBig() const { return PlayerData::CustomBig(); }
int PlayerBoard::CustomRows() const { return PlayerData::CustomRows(); }
int PlayerBoard::CustomSkulls() const { return PlayerData::CustomSkulls(); }
std::string PlayerBoard::NewGuid() const { return plat::NewGuid(); }

bool PlayerBoard::NoChildAimer() const { return PlayerData::NoChildAimer(); }
// The stored wish alone is not enough: without a gyroscope the answer is false, though the setting
// itself stays as it is.
bool PlayerBoard::GyroAiming() const { return PlayerData::UseGyroToAim() && DeviceRotation::HasGyroscope(); }

float PlayerBoard::SteeringWheelRotation() const { return DeviceRotation::GetLandscapeSteeringWheelRotation(); }

bool PlayerBoard::FirezoneEnabled() const { return PlayerData::FirezoneEnabled(); }

bool PlayerBoard::PointerOverFireZone() const {
  eng::Vector2 pointer;
  // While a finger is down, only the first touch is tested; the mouse position counts only when
  // there are no touches.
  if (eng::Input::touchCount() > 0) {
    pointer = eng::Input::GetTouch(0).position;
  } else {
    const eng::Vector3 mouse = eng::Input::mousePosition();
    pointer = {mouse.x, mouse.y};
  }
  // The button's picture or caption may take the hit for it.
  for (const eng::GameObject* hit : eng::EventSystem::RaycastAll(pointer)) {
    // The climb starts at the hit element itself and ends above the topmost parent, so the depth
    // of the nesting does not matter. Every hit is tried, not just the first, so an element lying
    // over the button does not hide it.
    for (const eng::GameObject* g = hit; g != nullptr; g = g->parentObject())
      if (g->name() == FIREZONE_OBJECT_NAME) return true;
  }
  return false;
}
