/*
 * Fills the preferences panel from the stored settings and writes the player's changes straight
 * back, with no separate save step. The tap time lives in Timing, and the slider and the typed
 * field are two views of it. A typed number goes to the slider first, which limits it, and the
 * slider's handler stores the value and brings the field into line. The magic glomp frequency goes
 * directly to PlayerData, and a score reset is handed to the controller as a question.
 */
#include "flow/GamePreferencesScreen.h"

#include <cmath>
#include <string>
#include <vector>

#include "board/Timing.h"
#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "flow/ScreenLayout.h"
#include "foundation/GameEnums.h"
#include "foundation/PlayerData.h"
#include "platform/core/Format.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"

namespace {

void Click() {
  if (AudioManager* audio = AudioManager::Instance()) AudioClipExtension::Play2D(audio->SOUND_CLICK);
}

// Takes a reference to a component and switches the whole object that carries it; an unset
// reference is skipped, so a scene without one of the controls still works.
template <typename T>
void Show(const eng::Ref<T>& control, bool show) {
  if (T* c = control.get()) c->gameObject()->SetActive(show);
}

void Tint(const eng::Ref<eng::Button>& button, eng::Color colour) {
  eng::Button* b = button.get();
  if (b == nullptr) return;
  if (auto* image = b->gameObject()->template GetComponent<eng::Image>()) image->color = colour;
}

// The active objects under `root`, `root` first, in hierarchy order.
void ActiveInOrder(eng::GameObject* root, std::vector<eng::GameObject*>& out) {
  // An inactive object ends the walk for its whole subtree, so active children below it are not
  // listed either. The test is the object's own switch, not that of its ancestors.
  if (root == nullptr || !root->activeSelf()) return;
  out.push_back(root);
  eng::Transform* t = root->transform();
  for (int i = 0; i < t->childCount(); ++i) ActiveInOrder(t->GetChild(i)->gameObject(), out);
}

}  // namespace

bool GamePreferencesScreen::IsGamePreferencesShowing() const {
  return GamePreferencesScreenePanel && GamePreferencesScreenePanel->activeInHierarchy();
}

void GamePreferencesScreen::HideAlternativeInterfaceObjects() {
  Show(ResetFireSensitivityButton, false);
  Show(TestFireSensitivityButton, false);
  Show(FireSensitivitySlider, false);
  Show(FireSensitivityInputField, false);
  eng::Button* reset = ResetFireSensitivityButton.get();
  // The caption and the line have no references of their own. The reset button's parent is the
  // root of the search for them by name, so without that button or parent they are left alone.
  if (reset == nullptr || reset->transform()->parent() == nullptr) return;
  std::vector<eng::GameObject*> objects;
  ActiveInOrder(reset->transform()->parent()->gameObject(), objects);
  eng::GameObject *caption = nullptr, *line = nullptr;
  for (eng::GameObject* object : objects) {
    if (caption == nullptr && object->name() == FIRE_SENSITIVITY_CAPTION_NAME) caption = object;
    else if (line == nullptr && object->name() == BREAK_IMAGE_NAME) line = object;
    if (caption != nullptr && line != nullptr) break;
  }
  if (caption != nullptr) caption->SetActive(false);
  if (line != nullptr) line->SetActive(false);
}

void GamePreferencesScreen::ShowGamePreferencesScreen() {
  if (PlayerData::QuarlesGui()) HideAlternativeInterfaceObjects();
  if (eng::Dropdown* dropdown = MagicGlompFrequencyDropdown.get()) {
    const std::int32_t stored = PlayerData::MagicFrequency();
    // The stored number is used as the entry index, so one outside 0 to 2 must not reach the
    // dropdown: a stored 5 shows entry 0.
    dropdown->value(stored >= 0 && stored <= 2 ? stored : 0);
  }
  if (eng::Slider* slider = FireSensitivitySlider.get()) {
    slider->value(Timing::Instance().MaxMouseTapTime());
    // The field shows the slider's value even when the slider did not move.
    if (eng::InputField* field = FireSensitivityInputField.get()) field->text(plat::ToText(slider->value()));
  }
  Show(ResetHighscoresButton, PlayerData::OnlyLocalHighScore());
  if (eng::GameObject* panel = GamePreferencesScreenePanel.get()) panel->SetActive(true);
}

void GamePreferencesScreen::HideGamePreferencesScreen() {
  if (eng::GameObject* panel = GamePreferencesScreenePanel.get()) panel->SetActive(false);
}

void GamePreferencesScreen::OnDismissClicked() {
  Click();
  HideGamePreferencesScreen();
}

void GamePreferencesScreen::OnFireSensitivitySliderValueChanged(float value) {
  // The slider holds its value to its range, so only finite values come here.
  const std::string text = plat::ToText(value);
  // An unchanged text is not written again, which keeps the field's and the slider's handlers from
  // answering each other over the same value.
  if (eng::InputField* field = FireSensitivityInputField.get(); field != nullptr && field->text() != text)
    field->text(text);
  Timing::Instance().MaxMouseTapTime(value);
}

// On failure `out` keeps its old value, so the caller must look at the result before using it.
bool GamePreferencesScreen::ParseTapTime(const std::string& text, double& out) {
  double value = 0;
  // A NaN tap time would make every press a non-tap, and no shot would ever fire again.
  if (!plat::ParseDouble(text, value) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// Sets the slider and leaves storing the tap time to OnFireSensitivitySliderValueChanged, so a
// typed value passes the slider's limits before Timing sees it.
void GamePreferencesScreen::OnFireSensitivityInputFieldValueChanged(const std::string& text) {
  eng::Slider* slider = FireSensitivitySlider.get();
  double typed = 0;
  if (slider == nullptr || !ParseTapTime(text, typed)) return;  // the field keeps what was typed
  // Compared as doubles: a typed 0.25 equals a slider at 0.25 and ends here, while 0.1 has no
  // exact float and goes on even if the slider already stands at its nearest float.
  if (typed == static_cast<double>(slider->value())) return;
  // Held to the float range first, so that a huge number is the slider's maximum, not infinity.
  const double limit = 3.0e38;
  // A float ends near 3.4e38, so a typed 1e39 becomes 3.0e38 before the cast, and -1e39 becomes
  // -3.0e38.
  const float number = static_cast<float>(typed > limit ? limit : typed < -limit ? -limit : typed);
  slider->value(number);
  // If the slider limited or rounded the number, the field gets the value really in use instead of
  // the typed one.
  if (static_cast<double>(slider->value()) != typed) {
    if (eng::InputField* field = FireSensitivityInputField.get()) field->text(plat::ToText(slider->value()));
  }
}

void GamePreferencesScreen::OnMagicGlompFrequencyDropdownValueChanged(int index) {
  if (index >= 0 && index <= 2) PlayerData::MagicFrequency(index);
}

void GamePreferencesScreen::OnResetHighscoresButtonClicked() {
  Click();
  GameManager* gm = GameManager::Live();
  if (gm == nullptr) return;
  // No score is cleared here: the controller is put into its question mode, and QuestionType tells
  // it what is being asked.
  gm->SetMode(MODE_QUESTION, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  gm->QuestionType = QUESTION_CLEARSCORES;
}

void GamePreferencesScreen::OnResetFireSensitivityButtonClicked() {
  Click();
  // Set directly as well as through the slider, so the reset also works when there is no slider.
  Timing::Instance().MaxMouseTapTime(DEFAULT_TAP_TIME);
  if (eng::Slider* slider = FireSensitivitySlider.get()) slider->value(DEFAULT_TAP_TIME);
}

// The test writes its press times into the same Timing fields that IsMouseTap judges, so it needs
// no second copy of the tap rule. White wipes the colour left by the previous test.
void GamePreferencesScreen::OnTestFireSensitivityButtonPointerDown() {
  Click();
  Timing::Instance().MouseClickStarttime = eng::Time::time();
  Tint(TestFireSensitivityButton, eng::Color{1, 1, 1, 1});
}

void GamePreferencesScreen::OnTestFireSensitivityButtonPointerUp() {
  Timing& clock = Timing::Instance();
  clock.MouseClickEndtime = eng::Time::time();
  // Green means the press counted as a tap, red that it did not: with a limit of 0.25, a press of
  // 0.1 turns green and one of 0.4 red.
  Tint(TestFireSensitivityButton, clock.IsMouseTap() ? eng::Color{0, 1, 0, 1} : eng::Color{1, 0, 0, 1});
}

void GamePreferencesScreen::LayOut(bool) {
  // Drawn for the portrait canvas; the same shape in landscape, scaled down where needed.
  ScreenLayout::FitWindow(GamePreferencesScreenePanel.get(), {0.05f, 0.18f}, {0.95f, 0.82f});
}
