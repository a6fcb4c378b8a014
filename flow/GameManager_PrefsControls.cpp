// The preference page's controls and the pause screen's switches: each plays its sound,
// then changes one stored setting by a fixed step within fixed bounds, or opens a screen.
// The page itself is redrawn from the stored values every frame, so a change shows at once.
#include <algorithm>
#include <cstdint>

#include "board/DrawingRoutines.h"
#include "board/GameBoardUIElementCanvas.h"
#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"

namespace {

void Launch() { AudioClipExtension::Play2D(AudioManager::Instance()->SOUND_LAUNCH); }

constexpr float kMinGameSpeed = 0.01f;
constexpr float kMaxGameSpeed = 100.0f;
constexpr double kSpeedUpFactor = 0.0334;
constexpr double kSpeedDownFactor = 0.0333;

// A stored whole-number setting moved by `step` and kept within 0 to 100; a stored value
// from outside the range cannot overflow the sum.
std::int32_t StepWithin100(std::int32_t value, int step) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(value) + step, 0, 100));
}

}  // namespace

// ---- steppers ----

void GameManager::OnPrefVolumeUpButtonClick() {
  PlayClick();
  PlayerData::SoundVolume(StepWithin100(PlayerData::SoundVolume(), 5));
}

void GameManager::OnPrefVolumeDownButtonClick() {
  PlayClick();
  PlayerData::SoundVolume(StepWithin100(PlayerData::SoundVolume(), -5));
}

float GameManager::GameSpeedStep(float speed, double factor) {
  float step = 0.01f;
  // An infinite product ends the loop once the step overflows to infinity too.
  while (static_cast<double>(speed) * factor > step) step *= 10;
  return step;
}

void GameManager::OnPrefGameSpeedUpButtonClick() {
  PlayClick();
  const float speed = PlayerData::GameSpeed();
  PlayerData::GameSpeed(std::min(speed + GameSpeedStep(speed, kSpeedUpFactor), kMaxGameSpeed));
}

void GameManager::OnPrefGameSpeedDownButtonClick() {
  PlayClick();
  const float speed = PlayerData::GameSpeed();
  PlayerData::GameSpeed(std::max(speed - GameSpeedStep(speed, kSpeedDownFactor), kMinGameSpeed));
}

void GameManager::OnPrefsMinimumFramePeriodUpButtonClick() {
  PlayClick();
  PlayerData::MinimumFramePeriod(StepWithin100(PlayerData::MinimumFramePeriod(), 5));
}

void GameManager::OnPrefsMinimumFramePeriodDownButtonClick() {
  PlayClick();
  PlayerData::MinimumFramePeriod(StepWithin100(PlayerData::MinimumFramePeriod(), -5));
}

// ---- switches ----

void GameManager::OnPrefsSoundToggleButtonClick() {
  PlayClick();
  const bool on = !PlayerData::SoundOn();
  PlayerData::SoundOn(on);
  AnalyticsComponent::ToggleSound(on);
}

void GameManager::OnMainSettingsClicked() {
  PlayClick();
  ShowMainSettingsScreen();
}

void GameManager::OnPrefsOkButtonClick() {
  PlayClick();
  SetMode(OldMode, Set_MODE_TO_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  DrawingRoutines::Instance().ShowPrefsObjectsContainer(false);
}

void GameManager::OnPauseControlButtonClick() {
  PlayClick();
  ShowAimControlsScreen();
}

// The goodies are used from the goodie bar: the game resumes with the bar opened out, and a
// goodie whose balance is empty opens its shop from there.
void GameManager::OnPauseGoodiesButtonClick() {
  PlayClick();
  if (Mode == MODE_PAUSE) ResumePausedGame();
  const GameBoardUIElementCanvas::Hooks& canvas = GameBoardUIElementCanvas::CanvasHooks();
  if (canvas.showGoodieBarButtons) canvas.showGoodieBarButtons(true);
}

// ---- toggles ----

void GameManager::OnPrefReverbEffectToggleValueChanged(bool isOn) {
  PlayerData::SoundReverb(isOn);
  Launch();
}

void GameManager::OnPrefsPlayerStatsWarnToggleValueChanged(bool isOn) {
  Launch();
  PlayerData::PlayerStatsWarn(isOn);
}

void GameManager::OnPrefsAskAboutCheeseToggleValueChanged(bool isOn) {
  Launch();
  PlayerData::AskAboutCheese(isOn);
}

void GameManager::OnPrefsEvilJourneyToggleValueChanged(bool isOn) {
  Launch();
  PlayerData::EvilJourney(isOn);
}

void GameManager::OnPrefsShowPauseSignToggleValueChanged(bool isOn) {
  Launch();
  PlayerData::ShowPauseSign(isOn);
}

void GameManager::OnPrefsNoDongToggleValueChanged(bool isOn) {
  Launch();
  PlayerData::NoDong(isOn);
}

void GameManager::OnPrefsDangerFlashToggleValueChanged(bool isOn) {
  Launch();
  PlayerData::DangerFlash(isOn);
}

void GameManager::OnPrefsNoChildAimerToggleValueChanged(bool isOn) {
  Launch();
  PlayerData::NoChildAimer(isOn);
}

void GameManager::OnPrefsShowGlompGearToggleValueChanged(bool isOn) {
  Launch();
  PlayerData::ShowGlompGear(isOn);
}

void GameManager::OnPrefsAlwaysPlayPleaseToggleValueChanged(bool isOn) {
  Launch();
  PlayerData::AlwaysPlayPlease(isOn);
}

// The background switches live in memory for this run only.
void GameManager::OnPrefsUseBkg7ToggleValueChanged(bool isOn) {
  Launch();
  std::vector<bool>& use = PlayerData::UseBkg();
  if (use.size() > 7) use[7] = isOn;
}

// The three graphics-size toggles form a group: only the one switched on decides.
void GameManager::OnPrefsAutoUseBigSmallGlompGraphicsToggleValueChanged(bool isOn) {
  Launch();
  if (isOn) PlayerData::UseSmallGlompGraphics(0);
}

void GameManager::OnPrefsUseBigGlompGraphicsToggleValueChanged(bool isOn) {
  Launch();
  if (isOn) PlayerData::UseSmallGlompGraphics(1);
}

void GameManager::OnPrefsUseSmallGlompGraphicsToggleValueChanged(bool isOn) {
  Launch();
  if (isOn) PlayerData::UseSmallGlompGraphics(2);
}

// Texture filtering is the renderer's own choice; the toggles only answer with their sound.
void GameManager::OnPrefsTexFilterNearestToggleValueChanged(bool /*isOn*/) { Launch(); }
void GameManager::OnPrefsTexFilterLinearToggleValueChanged(bool /*isOn*/) { Launch(); }
