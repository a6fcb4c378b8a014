#pragma once
// The game preferences screen over the settings panel: how often magic glomps come, the fire
// sensitivity (the longest press that still fires: a slider, the same value as a typed
// number, a reset and a press-and-release test) and, in the local-scores mode, a reset of
// the current difficulty's local scores behind a question.
#include "platform/engine/Component.h"
#include "platform/engine/Dropdown.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Selectable.h"

class GamePreferencesScreen : public eng::Component {
 public:
  // The scene names of the fire-sensitivity caption and of the line under it, which the
  // alternative interface hides with the controls.
  static constexpr const char* FIRE_SENSITIVITY_CAPTION_NAME = "FireSensitivityText";
  static constexpr const char* BREAK_IMAGE_NAME = "break Image";
  static constexpr float DEFAULT_TAP_TIME = 0.25f;

  eng::Ref<eng::GameObject> GamePreferencesScreenePanel;
  eng::Ref<eng::Button> ResetHighscoresButton;
  eng::Ref<eng::Dropdown> MagicGlompFrequencyDropdown;
  eng::Ref<eng::Button> ResetFireSensitivityButton;
  eng::Ref<eng::Button> TestFireSensitivityButton;
  eng::Ref<eng::Slider> FireSensitivitySlider;
  eng::Ref<eng::InputField> FireSensitivityInputField;

  bool IsGamePreferencesShowing() const;
  void ShowGamePreferencesScreen();
  void HideGamePreferencesScreen();

  void OnDismissClicked();
  void OnFireSensitivitySliderValueChanged(float value);
  void OnFireSensitivityInputFieldValueChanged(const std::string& text);
  void OnMagicGlompFrequencyDropdownValueChanged(int index);
  void OnResetHighscoresButtonClicked();
  void OnResetFireSensitivityButtonClicked();
  void OnTestFireSensitivityButtonPointerDown();
  void OnTestFireSensitivityButtonPointerUp();

  // A typed tap time: the whole text (blanks around it allowed) as a locale-free number,
  // and only a finite one.
  static bool ParseTapTime(const std::string& text, double& out);

  // Places the panel for the orientation; run when it is built and at a re-layout.
  void LayOut(bool isLandscape);

 private:
  void HideAlternativeInterfaceObjects();
};
