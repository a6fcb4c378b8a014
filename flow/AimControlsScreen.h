#pragma once
// The aim controls screen, opened from the pause screen: gyroscope aiming on or off
// (offered only on a device with a gyroscope), the on-screen fire button on or off, and the
// aim-sensitivity overlay, a slider shown over the live game in MODE_ADJUST_AIM_SENSITIVITY
// whose value applies at once and is stored only by Done.
#include "platform/engine/Canvas.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

class AimControlsScreen : public eng::Component {
 public:
  static constexpr const char* GYRO_BUTTON_TURN_OFF_TEXT = "Turn Off Gyro Aim";
  static constexpr const char* GYRO_BUTTON_TURN_ON_TEXT = "Turn On Gyro Aim";
  static constexpr const char* FIRE_ZONE_BUTTON_TURN_OFF_TEXT = "Turn Off Fire Button";
  static constexpr const char* FIRE_ZONE_BUTTON_TURN_ON_TEXT = "Turn On Fire Button";
  static constexpr const char* FIRE_ZONE_HINT_TEXT =
      "Tap Fire Button to launch Glomps.\nDrag Fire button to reposition button.";

  // Scene references.
  eng::Ref<eng::GameObject> AimControlsScreenPanel;
  eng::Ref<eng::Button> GyroButton, FireButton;
  eng::Ref<eng::Text> GyroButtonText, FireButtonText;
  eng::Ref<eng::GameObject> AimSensitivityContainer, GameBoardAreaCanvas;
  eng::Ref<eng::Slider> AimSensitivitySlider;
  eng::Ref<eng::GameObject> AimSensitivitySliderRT, TopSliderContainerPanel, BottomSliderContainerPanel,
      AimSensitivityButtonContainer, ResetSensitivityButton, CloseSensitivityButton;
  // The slider's filled part, drawn to its value.
  eng::Ref<eng::GameObject> SliderFill;

  bool IsShowing() const;
  bool SensitivityOverlayShowing() const;

  void ShowAimControlsScreen();
  void HideAimControlsScreen();
  void OnDismissClicked();
  void OnFireZoneButtonClicked();
  void OnGyroButtonClicked();
  void OnAdjustSensitivityButtonClicked();
  void OnAimSensitivityChanged(float value);
  void OnAimSensitivityDoneClicked();
  void OnAimSensitivityResetClicked();
  void InvokeAimSensitivityDoneClick();
  void InvokeAimSensitivityResetClick();
  void IncreaseAimSensitivity();
  void DecreaseAimSensitivity();
  void OnFireSensitivityChanged(float /*value*/) {}
  void Update() override;
  // Lays the overlay out for the orientation; run at every re-layout and on opening it.
  void OnOrientaionChanged(bool isLandscape);
  // The overlay goes without storing anything (the mode it belongs to was left).
  void HideSensitivityOverlay();

  // The rect's anchors become the safe area as fractions of the canvas's pixel size.
  static void SetAnchorsToSafeZone(eng::RectTransform* rect, const eng::Canvas* canvas);

 private:
  void setSliderContainerSizes();
  void RefreshCaptions();
};
