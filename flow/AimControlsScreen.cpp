/*
 * Runs the panel of aim toggles and the sensitivity overlay that takes its place while the player
 * tries a value. The toggles flip a setting in PlayerData and then reread it for their captions.
 * The slider instead works on GameManager's AimSensitivity, which the Done handler copies to
 * PlayerData. Opening the overlay sizes and anchors its parts and seeds the slider before the
 * container becomes visible. Update then keeps the filled part in step with the slider.
 */
#include "flow/AimControlsScreen.h"

#include <algorithm>

#include "board/DrawingRoutines.h"
#include "board/GameBoardUIElementCanvas.h"
#include "board/PlayFieldDrawObjects.h"
#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/DeviceRotation.h"
#include "foundation/PlayerData.h"
#include "platform/engine/Screen.h"

namespace {

void Click() { AudioClipExtension::Play2D(AudioManager::Instance()->SOUND_CLICK); }

void SetActive(const eng::Ref<eng::GameObject>& object, bool show) {
  if (object) object->SetActive(show);
}

// Clearing both offsets puts the rect's edges exactly on the given fractions of its parent.
// Offsets left from an earlier layout would shift the edges away from them.
void SetAnchors(const eng::Ref<eng::GameObject>& object, eng::Vector2 min, eng::Vector2 max) {
  if (!object) return;
  eng::RectTransform* rt = object->rectTransform();
  if (rt == nullptr) return;
  rt->anchorMin(min);
  rt->anchorMax(max);
  rt->offsetMin({0, 0});
  rt->offsetMax({0, 0});
}

// Keeps the width. sizeDelta is relative to the anchors, so this is the real height where the top
// and bottom anchors coincide.
void SetHeight(const eng::Ref<eng::GameObject>& object, float height) {
  if (!object) return;
  if (eng::RectTransform* rt = object->rectTransform()) rt->sizeDelta({rt->sizeDelta().x, height});
}

}  // namespace

bool AimControlsScreen::IsShowing() const { return AimControlsScreenPanel && AimControlsScreenPanel->activeSelf(); }

bool AimControlsScreen::SensitivityOverlayShowing() const {
  return AimSensitivityContainer && AimSensitivityContainer->activeSelf();
}

// A caption names what the next press will do, so it is the opposite of the stored state: with
// gyro aiming on it reads "Turn Off Gyro Aim".
void AimControlsScreen::RefreshCaptions() {
  if (GyroButtonText)
    GyroButtonText->text(PlayerData::UseGyroToAim() ? GYRO_BUTTON_TURN_OFF_TEXT : GYRO_BUTTON_TURN_ON_TEXT);
  if (FireButtonText)
    FireButtonText->text(PlayerData::FirezoneEnabled() ? FIRE_ZONE_BUTTON_TURN_OFF_TEXT
                                                        : FIRE_ZONE_BUTTON_TURN_ON_TEXT);
}

void AimControlsScreen::ShowAimControlsScreen() {
  if (GyroButton) GyroButton->gameObject()->SetActive(DeviceRotation::HasGyroscope());
  RefreshCaptions();
  SetActive(AimControlsScreenPanel, true);
  if (GameManager* gm = GameManager::Live()) gm->TintBackdrop(true);
}

void AimControlsScreen::HideAimControlsScreen() {
  SetActive(AimControlsScreenPanel, false);
  if (GameManager* gm = GameManager::Live()) gm->TintBackdrop(false);
}

void AimControlsScreen::OnDismissClicked() {
  Click();
  HideAimControlsScreen();
}

void AimControlsScreen::OnFireZoneButtonClicked() {
  Click();
  const bool on = !PlayerData::FirezoneEnabled();
  // Stored before RefreshCaptions, which reads the setting back from PlayerData; the other order
  // would leave the old caption up.
  PlayerData::FirezoneEnabled(on);
  RefreshCaptions();
  if (on) {
    if (GameManager* gm = GameManager::Live()) gm->ShowInfoWindowTextMesh(FIRE_ZONE_HINT_TEXT, {}, "OK");
  }
  AnalyticsComponent::ToggleFireZone(on);
}

void AimControlsScreen::OnGyroButtonClicked() {
  Click();
  const bool on = !PlayerData::UseGyroToAim();
  PlayerData::UseGyroToAim(on);
  AnalyticsComponent::ToggleGyro(on);
  RefreshCaptions();
}

void AimControlsScreen::OnAdjustSensitivityButtonClicked() {
  Click();
  AnalyticsComponent::OpenAimSensitivity();
  GameManager* gm = GameManager::Live();
  setSliderContainerSizes();
  // The container is normally still inactive here, so this call sets anchors but skips its own
  // sizing branch. That is why setSliderContainerSizes is called separately just before.
  OnOrientaionChanged(DrawingRoutines::Instance().Landscape);

  SetActive(AimControlsScreenPanel, false);
  if (gm != nullptr) {
    gm->SetMode(MODE_ADJUST_AIM_SENSITIVITY, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
    gm->ShowAllPauseObjects(false);
  }
  GameBoardUIElementCanvas::Instance().ShowGoodieBar(false);

  // Seeds the slider from the controller without raising its change event, so opening the overlay
  // does not count as an edit.
  if (AimSensitivitySlider && gm != nullptr) AimSensitivitySlider->SetValueWithoutNotify(gm->AimSensitivity);
  // The player tries the sensitivity on the live game, so the backdrop that dims the pause
  // screen goes rather than covering the board.
  if (gm != nullptr) gm->TintBackdrop(false);
  SetActive(AimSensitivityContainer, true);
}

void AimControlsScreen::OnAimSensitivityChanged(float value) {
  // Zero and negative values are dropped and the controller keeps its last positive one. Dragging
  // from 0.4 to 0 in one step leaves 0.4 in force.
  if (value <= 0) return;
  if (GameManager* gm = GameManager::Live()) gm->AimSensitivity = value;
}

void AimControlsScreen::OnAimSensitivityDoneClicked() {
  Click();
  GameManager* gm = GameManager::Live();
  // Read from the controller, not the slider, so a slider resting at zero still stores the last
  // accepted value. Without a controller the neutral 1 is stored.
  const float sensitivity = gm != nullptr ? gm->AimSensitivity : 1.0f;
  PlayerData::AimSensitivity(sensitivity);
  HideSensitivityOverlay();
  if (gm != nullptr) {
    gm->TintBackdrop(false);
    gm->ResumePausedGame();
  }
  AnalyticsComponent::SetAimSensitivity(sensitivity);
}

void AimControlsScreen::OnAimSensitivityResetClicked() {
  Click();
  // The silent setter raises no change event, so the controller's value has to be set by hand as
  // well. PlayerData keeps the old sensitivity until Done.
  if (AimSensitivitySlider) AimSensitivitySlider->SetValueWithoutNotify(1);
  if (GameManager* gm = GameManager::Live()) gm->AimSensitivity = 1;
  AnalyticsComponent::ResetAimSensitivity();
}

void AimControlsScreen::InvokeAimSensitivityDoneClick() { OnAimSensitivityDoneClicked(); }
void AimControlsScreen::InvokeAimSensitivityResetClick() { OnAimSensitivityResetClicked(); }

// Nothing here writes the controller's value, so the step relies on the slider's change event,
// which is why it avoids SetValueWithoutNotify.
void AimControlsScreen::IncreaseAimSensitivity() {
  if (AimSensitivitySlider) AimSensitivitySlider->value(AimSensitivitySlider->value() + 0.01f);
}

void AimControlsScreen::DecreaseAimSensitivity() {
  if (AimSensitivitySlider) AimSensitivitySlider->value(AimSensitivitySlider->value() - 0.01f);
}

// The right anchor follows the slider's normalized value, so 0.25 fills a quarter of the width.
// Polling each frame also catches values set without notification.
void AimControlsScreen::Update() {
  if (!SensitivityOverlayShowing() || !SliderFill || !AimSensitivitySlider) return;
  if (eng::RectTransform* rt = SliderFill->rectTransform())
    rt->anchorMax({AimSensitivitySlider->normalizedValue(), 1});
}

void AimControlsScreen::HideSensitivityOverlay() { SetActive(AimSensitivityContainer, false); }

// For a canvas of 2000 by 1000 pixels and a safe area at (100, 0) sized 1800 by 950, the anchors
// become (0.05, 0) and (0.95, 0.95). The rect's offsets are left as they are.
void AimControlsScreen::SetAnchorsToSafeZone(eng::RectTransform* rect, const eng::Canvas* canvas) {
  if (rect == nullptr || canvas == nullptr) return;
  const eng::Rect pixels = canvas->PixelRect();
  // A zero-sized canvas (a window being made) has no fractions to give.
  if (pixels.width <= 0 || pixels.height <= 0) return;
  const eng::Rect safe = eng::Screen::safeArea();
  rect->anchorMin({safe.x / pixels.width, safe.y / pixels.height});
  rect->anchorMax({(safe.x + safe.width) / pixels.width, (safe.y + safe.height) / pixels.height});
}

void AimControlsScreen::setSliderContainerSizes() {
  PlayFieldDrawObjects* objects = PlayFieldDrawObjects::Current();
  if (objects == nullptr || objects->Platform == nullptr) return;
  eng::RectTransform* platform = objects->Platform->rectTransform();
  if (platform == nullptr) return;
  const float yScale = platform->localScale().y;
  // Half the safe height turns a y measured from the centre into one measured from the bottom.
  // With y at -600 and a safe height of 2000 that is 400, which landscape caps to 275; in portrait
  // a platform 200 high at scale 1 brings it down to 200.
  float h = platform->localPosition().y + eng::Screen::safeArea().height * 0.5f;
  if (!DrawingRoutines::Instance().Landscape) h -= platform->rect().height * yScale;
  h = std::min(h, 275.0f);
  // Applied last, so this minimum wins over the cap and keeps the height from going negative at a
  // positive scale.
  h = std::max(h, 2 * yScale);
  SetHeight(TopSliderContainerPanel, h);
  SetHeight(BottomSliderContainerPanel, h);
}

void AimControlsScreen::OnOrientaionChanged(bool isLandscape) {
  if (AimSensitivityContainer && GameBoardAreaCanvas)
    SetAnchorsToSafeZone(AimSensitivityContainer->rectTransform(), GameBoardAreaCanvas->GetComponent<eng::Canvas>());
  if (SensitivityOverlayShowing()) {
    // The board is redrawn first, so that the container heights are taken from the platform as the
    // redraw leaves it.
    DrawingRoutines::Instance().DrawGameScreen();
    setSliderContainerSizes();
  }
  if (isLandscape) {
    SetAnchors(AimSensitivityButtonContainer, {0.2304688f, 0.1337224f}, {0.7695313f, 0.8662776f});
    SetAnchors(ResetSensitivityButton, {0.2584541f, 0.1291719f}, {0.4516908f, 0.8708281f});
    SetAnchors(CloseSensitivityButton, {0.5483092f, 0.129172f}, {0.7415459f, 0.870828f});
    SetAnchors(AimSensitivitySliderRT, {0.35f, 0.15f}, {0.65f, 0.85f});
  } else {
    SetAnchors(AimSensitivityButtonContainer, {0, 0}, {1, 1});
    SetAnchors(ResetSensitivityButton, {0.08564815f, 0.2309225f}, {0.4513889f, 0.7690775f});
    SetAnchors(CloseSensitivityButton, {0.5486111f, 0.2309225f}, {0.9143519f, 0.7690775f});
    SetAnchors(AimSensitivitySliderRT, {0.15f, 0.15f}, {0.85f, 0.85f});
  }
}
