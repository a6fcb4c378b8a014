// The menu's settings button, the settings panel and the game preferences screen over it.
#include <string>

#include "board/Timing.h"
#include "flow/GameManager.h"
#include "flow/GamePreferencesScreen.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
#include "flow/MainSettingsScreen.h"
#include "flow/PrefsPage.h"
#include "platform/engine/Dropdown.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using GameSceneUi::Area;
using GameSceneUi::CaptionOf;
using GameSceneUi::Stretch;

// Builds the settings panel and the preferences panel as trees of UI objects, connects their
// controls and stores pointers to the parts in the two screen components, which can then drive
// what was built. GameScene::BuildSettings is the entry: it makes the settings screen, hands it to
// the GameManager, builds the rows and then calls BuildPreferences, which attaches its own screen
// to the settings screen. Clicks reach a screen through an eng::Ref looked up at call time, or the
// GameManager through GameSceneUi::Button. Both panels start inactive, and one layout callback,
// registered last, serves both screens.
const Color kPanel{0.08f, 0.1f, 0.25f, 0.98f};
const Color kOn{0.2f, 0.75f, 0.3f, 1};
const Color kOff{0.7f, 0.2f, 0.2f, 1};

// The corners are fractions of the parent, not pixels. The label is no raycast target, so a press
// on its words goes to the control it lies on. The text component is returned so that a caller can
// style it further, as the bold titles do.
eng::Text* Label(const std::string& name, Transform* parent, Vector2 min, Vector2 max, const std::string& text,
                 int size, eng::TextAnchor align = eng::TextAnchor::MiddleCenter) {
  auto* label = Area(name, parent, min, max)->AddComponent<eng::Text>();
  label->text(text);
  label->fontSize = size;
  label->alignment = align;
  label->raycastTarget = false;
  return label;
}

// A button whose click runs `handler` on the component while it lives.
template <typename Screen>
eng::Button* ScreenButton(const std::string& name, const std::string& caption, Transform* parent, Vector2 min,
                          Vector2 max, Screen* screen, void (Screen::*handler)()) {
  auto* button = Stretch(GameScene::MakeButton(name, caption, parent), min, max)->GetComponent<eng::Button>();
  eng::Ref<Screen> ref(screen);
  // The lambda keeps a Ref instead of the raw pointer because the button and the screen component
  // sit on different objects, and nothing here ties their lifetimes together.
  button->onClick.Connect([ref, handler] {
    if (Screen* s = ref.get()) (s->*handler)();
  });
  CaptionOf(button)->fontSize = 40;
  return button;
}

// A mark at the right end of a row button: a coloured box with its word.
eng::Image* Mark(const std::string& name, Transform* row, const std::string& word, Color colour) {
  // The mark covers the row from 0.74 to 0.96 of its width. Neither the box nor its word is a
  // raycast target, so a press on the mark still counts as a press on the row button.
  GameObject* object = Area(name, row, {0.74f, 0.15f}, {0.96f, 0.85f});
  auto* image = object->AddComponent<eng::Image>();
  image->color = colour;
  image->raycastTarget = false;
  Label(name + "Text", object->transform(), {0, 0}, {1, 1}, word, 34);
  return image;
}

// Row k of n rows from the top of the area between `top` and `bottom`.
Vector2 RowMin(int k, int n, float top, float bottom, float left = 0.06f) {
  // Each row gives up 8 per cent of its height at both edges, which leaves 16 per cent between
  // neighbours. With 7 rows from 0.87 down to 0.16, h is about 0.1014, so row 0 spans 0.7767 to
  // 0.8619 and row 6 begins at 0.1681. k counts from 0, and n is a divisor, so it must not be 0.
  const float h = (top - bottom) / static_cast<float>(n);
  return {left, top - h * static_cast<float>(k + 1) + h * 0.08f};
}
// The upper right corner that pairs with RowMin. Both need the same k, n, top and bottom, or the
// corners belong to different rows. Row 1 ends at 0.87 - 0.1014 - 0.0081 = 0.7605, just under the
// lower edge of row 0.
Vector2 RowMax(int k, int n, float top, float bottom, float right = 0.94f) {
  const float h = (top - bottom) / static_cast<float>(n);
  return {right, top - h * static_cast<float>(k) - h * 0.08f};
}

// Expects a finished settings screen, because the new screen is stored in it and is reached
// through it later. The component sits on a holder of its own beside the panel, so hiding the
// panel does not deactivate the object that carries the component.
void BuildPreferences(MainSettingsScreen& settings, Transform* canvas) {
  GameObject* holder = GameObject::CreateUI("GamePreferencesScreen", canvas);
  auto* screen = holder->AddComponent<GamePreferencesScreen>();
  settings.gamePreferencesScreen = screen;
  // As built, this rectangle encloses the settings panel's (0.08 to 0.92 by 0.2 to 0.8) and its
  // colour is opaque, so the settings rows do not show through.
  GameObject* panel = Area("GamePreferencesScreenePanel", canvas, {0.05f, 0.18f}, {0.95f, 0.82f});
  panel->AddComponent<eng::Image>()->color = Color{0.1f, 0.14f, 0.32f, 1};
  screen->GamePreferencesScreenePanel = panel;
  Transform* p = panel->transform();
  Label("GamePreferencesTitle", p, {0.05f, 0.88f}, {0.95f, 0.98f}, "Game Preferences", 52)->fontStyle =
      eng::FontStyle::Bold;

  // Magic glomp frequency.
  Label("MagicGlompFrequencyText", p, {0.06f, 0.78f}, {0.5f, 0.87f}, "Magic Glomps", 38, eng::TextAnchor::MiddleLeft);
  GameObject* drop = Area("MagicGlompFrequencyDropdown", p, {0.5f, 0.78f}, {0.94f, 0.87f});
  auto* dropImage = drop->AddComponent<eng::Image>();
  dropImage->color = Color{0.15f, 0.35f, 0.75f, 1};
  auto* dropdown = drop->AddComponent<eng::Dropdown>();
  dropdown->targetGraphic = dropImage;
  dropdown->captionText = Label("MagicGlompFrequencyDropdownLabel", drop->transform(), {0, 0}, {1, 1}, "", 38);
  // The order matters: the position of an option is the index that later goes to
  // OnMagicGlompFrequencyDropdownValueChanged, so option k has to carry the label of frequency k.
  dropdown->AddOptions({PrefsPage::MagicFrequencyLabel(0), PrefsPage::MagicFrequencyLabel(1),
                        PrefsPage::MagicFrequencyLabel(2)});
  screen->MagicGlompFrequencyDropdown = dropdown;

  // The fire-sensitivity block: its caption, slider and field, the test and reset buttons, and
  // the line under it.
  GameObject* block = Area("FireSensitivityContainer", p, {0, 0.34f}, {1, 0.76f});
  // Everything under b is placed in fractions of the block, not of the panel. The block is 0.42 of
  // the panel high, so the slider's 0.56 to 0.74 comes out at about 0.575 to 0.651 of the panel.
  Transform* b = block->transform();
  // The name is a constant of the screen class, as is that of the break line below, so the builder
  // and the class share one spelling. Change the constant, not this call.
  Label(GamePreferencesScreen::FIRE_SENSITIVITY_CAPTION_NAME, b, {0.06f, 0.78f}, {0.94f, 1},
        "Fire Sensitivity (longest tap, seconds)", 36, eng::TextAnchor::MiddleLeft);
  GameObject* track = Area("FireSensitivitySlider", b, {0.06f, 0.56f}, {0.64f, 0.74f});
  track->AddComponent<eng::Image>()->color = Color{0.3f, 0.3f, 0.4f, 1};
  auto* slider = track->AddComponent<eng::Slider>();
  // The range goes in before the value, so that the default is set against the real limits. No
  // listener is connected yet, so setting it does not reach the screen's handler.
  slider->minValue(0.05f);
  slider->maxValue(1.0f);
  slider->value(Timing::MAX_MOUSE_TAP_TIME_DEFAULT);
  // The 0.5 is only a starting width; the first call of follow replaces it with the slider's
  // position.
  GameObject* fill = Area("FireSensitivitySliderFill", track->transform(), {0, 0}, {0.5f, 1});
  auto* fillImage = fill->AddComponent<eng::Image>();
  fillImage->color = Color{0.3f, 0.7f, 1, 1};
  fillImage->raycastTarget = false;
  screen->FireSensitivitySlider = slider;

  GameObject* fieldObject = Area("FireSensitivityInputField", b, {0.68f, 0.56f}, {0.94f, 0.74f});
  fieldObject->AddComponent<eng::Image>()->color = Color{1, 1, 1, 1};
  auto* field = fieldObject->AddComponent<eng::InputField>();
  field->characterLimit(12);
  auto* typed = Label("FireSensitivityInputFieldText", fieldObject->transform(), {0.06f, 0}, {0.94f, 1}, "", 38,
                      eng::TextAnchor::MiddleLeft);
  typed->color = Color{0, 0, 0, 1};
  field->textComponent = typed;
  screen->FireSensitivityInputField = field;

  eng::Button* test = ScreenButton<GamePreferencesScreen>("TestFireSensitivityButton", "Hold to Test", b,
                                                          {0.06f, 0.28f}, {0.48f, 0.5f}, screen, nullptr);
  screen->TestFireSensitivityButton = test;
  // Press and release are connected as two separate events, so the screen learns of both ends of a
  // hold.
  auto* trigger = test->gameObject()->AddComponent<eng::EventTrigger>();
  eng::Ref<GamePreferencesScreen> ref(screen);
  trigger->onPointerDown.Connect([ref] {
    if (GamePreferencesScreen* s = ref.get()) s->OnTestFireSensitivityButtonPointerDown();
  });
  trigger->onPointerUp.Connect([ref] {
    if (GamePreferencesScreen* s = ref.get()) s->OnTestFireSensitivityButtonPointerUp();
  });
  screen->ResetFireSensitivityButton = ScreenButton("ResetFireSensitivityButton", "Reset", b, {0.52f, 0.28f},
                                                    {0.94f, 0.5f}, screen,
                                                    &GamePreferencesScreen::OnResetFireSensitivityButtonClicked);
  GameObject* line = Area(GamePreferencesScreen::BREAK_IMAGE_NAME, b, {0.06f, 0.12f}, {0.94f, 0.14f});
  line->AddComponent<eng::Image>()->color = Color{0.6f, 0.6f, 0.8f, 1};

  // The fill follows the slider, and the field and the stored tap time follow both.
  eng::Ref<GameObject> fillRef(fill);
  // The argument is ignored, because the width comes from the slider's normalized position: a
  // value of 0.3 in the range 0.05 to 1 gives 0.25 / 0.95, about 0.26 of the track. The slider is
  // captured as a plain pointer since its own event makes the call; the fill is another object and
  // is looked up through a Ref.
  auto follow = [fillRef, slider](float) {
    if (GameObject* f = fillRef.get()) f->rectTransform()->anchorMax({slider->normalizedValue(), 1});
  };
  slider->onValueChanged.Connect(follow);
  // The default was set before follow was connected, so this call by hand brings the fill into
  // line with it.
  follow(0);
  slider->onValueChanged.Connect([ref](float value) {
    if (GamePreferencesScreen* s = ref.get()) s->OnFireSensitivitySliderValueChanged(value);
  });
  // The typed number is taken when the edit ends (Return, or a press elsewhere): taken at
  // every character, "0.3" would be held to the range at its first "0".
  field->onEndEdit.Connect([ref](const std::string& text) {
    if (GamePreferencesScreen* s = ref.get()) s->OnFireSensitivityInputFieldValueChanged(text);
  });
  dropdown->onValueChanged.Connect([ref](int index) {
    if (GamePreferencesScreen* s = ref.get()) s->OnMagicGlompFrequencyDropdownValueChanged(index);
  });

  // Built inactive; the pointer kept in the screen is the way to reach it and show it.
  eng::Button* reset = ScreenButton("ResetHighscoresButton", "Reset Local Scores", p, {0.1f, 0.19f}, {0.9f, 0.3f},
                                    screen, &GamePreferencesScreen::OnResetHighscoresButtonClicked);
  screen->ResetHighscoresButton = reset;
  reset->gameObject()->SetActive(false);
  ScreenButton("GamePreferencesCloseButton", "Close", p, {0.3f, 0.04f}, {0.7f, 0.14f}, screen,
               &GamePreferencesScreen::OnDismissClicked);
  panel->SetActive(false);
}

}  // namespace

// gm.MenuScreen has to be set beforehand for the menu to get its settings button; without it the
// button is skipped and the panels are still built. The new screen is stored in gm first, since
// the layout callback finds it there.
void GameScene::BuildSettings(GameManager& gm, Transform* canvas) {
  GameObject* holder = GameObject::CreateUI("MainSettingsScreen", canvas);
  auto* screen = holder->AddComponent<MainSettingsScreen>();
  gm.mainSettingsScreen = screen;

  // The menu's settings button, at the foot of the menu between the two statistics columns.
  if (gm.MenuScreen) {
    gm.MainSettingsButton = GameSceneUi::Button("MainSettingsButton", "Settings", gm.MenuScreen->transform(),
                                                {0.36f, 0.025f}, {0.64f, 0.075f}, &GameManager::OnMainSettingsClicked);
    CaptionOf(gm.MainSettingsButton.get())->fontSize = 36;
  }

  GameObject* panel = Area("MainSettingsScreenePanel", canvas, {0.08f, 0.2f}, {0.92f, 0.8f});
  panel->AddComponent<eng::Image>()->color = kPanel;
  screen->MainSettingsScreenePanel = panel;
  Transform* p = panel->transform();
  Label("MainSettingsTitle", p, {0.05f, 0.88f}, {0.95f, 0.98f}, "Settings", 56)->fontStyle = eng::FontStyle::Bold;

  // The rows fill the space between the title, which ends at 0.88, and the Close button, whose top
  // is at 0.14. A further row needs a larger kRows, which makes all the rows lower.
  constexpr int kRows = 7;
  constexpr float kTop = 0.87f, kBottom = 0.16f;
  auto row = [&](int k, const std::string& name, const std::string& caption,
                 void (MainSettingsScreen::*handler)()) {
    eng::Button* button =
        ScreenButton(name, caption, p, RowMin(k, kRows, kTop, kBottom), RowMax(k, kRows, kTop, kBottom), screen, handler);
    eng::Text* text = CaptionOf(button);
    text->alignment = eng::TextAnchor::MiddleLeft;
    // The inset keeps the left-aligned caption off the button's edge.
    text->rectTransform()->anchorMin({0.05f, 0});
    return button;
  };
  eng::Button* sound = row(0, "SoundButton", "Sound", &MainSettingsScreen::OnSoundClicked);
  // Both marks of a pair are created active in the same rectangle, so code that shows one has to
  // hide the other. The same holds for the notification and rotation pairs.
  screen->VolumeOnImage = Mark("VolumeOnImage", sound->transform(), "ON", kOn);
  screen->VolumeOffImage = Mark("VolumeOffImage", sound->transform(), "OFF", kOff);
  eng::Button* push = row(1, "NotificationsButton", "Notifications", &MainSettingsScreen::OnNotificationClicked);
  screen->NotificationsButton = push;
  screen->NotificationsOnImage = Mark("NotificationsOnImage", push->transform(), "ON", kOn);
  screen->NotificationsOffImage = Mark("NotificationsOffImage", push->transform(), "OFF", kOff);
  eng::Button* lock = row(2, "LockRotationButton", "Lock Rotation", &MainSettingsScreen::OnRotaionLockClicked);
  screen->LockRotationButton = lock;
  screen->RotationLockedImage = Mark("RotationLockedImage", lock->transform(), "LOCKED", kOn);
  screen->RotationUnlockedImage = Mark("RotationUnlockedImage", lock->transform(), "FREE", kOff);
  screen->GamePreferencesButton =
      row(3, "GamePreferencesButton", "Game Preferences", &MainSettingsScreen::OnGamePrefferencesClicked);
  // This handler belongs to GameManager, so the button cannot go through row, which takes handlers
  // of MainSettingsScreen. It uses the same row geometry with k = 4, but its caption does not get
  // the left alignment and inset.
  eng::Button* privacy =
      GameSceneUi::Button("UpdatePrivacyButton", "Privacy Options", p, RowMin(4, kRows, kTop, kBottom),
                          RowMax(4, kRows, kTop, kBottom), &GameManager::OnUpdatePrivacyClicked);
  CaptionOf(privacy)->fontSize = 40;
  screen->UpdatePrivacyButton = privacy;
  screen->ContactButton = row(5, "ContactButton", "Contact Us", &MainSettingsScreen::OnContactClicked);
  // The three feedback forms share the last row, a third of it each.
  const struct {
    const char *name, *caption;
    void (GameManager::*handler)();
  } feedback[] = {{"ReportBugButton", "Report Bug", &GameManager::OnReportBugClicked},
                  {"FeatureRequestButton", "Request Feature", &GameManager::OnFeatureRequestClicked},
                  {"SendGeneralInputButton", "Comments", &GameManager::OnSendGeneralInputClicked}};
  const Vector2 lastMin = RowMin(6, kRows, kTop, kBottom), lastMax = RowMax(6, kRows, kTop, kBottom);
  // The row is 0.88 wide, so a third is about 0.293. With 0.01 taken off each side, the buttons
  // span about 0.07 to 0.343, 0.363 to 0.637 and 0.657 to 0.93.
  const float third = (lastMax.x - lastMin.x) / 3;
  for (int k = 0; k < 3; ++k) {
    const float left = lastMin.x + third * static_cast<float>(k);
    eng::Button* button = GameSceneUi::Button(feedback[k].name, feedback[k].caption, p, {left + 0.01f, lastMin.y},
                                              {left + third - 0.01f, lastMax.y}, feedback[k].handler);
    CaptionOf(button)->fontSize = 30;
  }
  ScreenButton("MainSettingsCloseButton", "Close", p, {0.3f, 0.04f}, {0.7f, 0.14f}, screen,
               &MainSettingsScreen::OnDismissClicked);
  panel->SetActive(false);

  BuildPreferences(*screen, canvas);
  // The callback captures nothing and finds both screens again through the live GameManager on
  // each run. The preferences screen is reached through the settings screen, so it is laid out
  // only while that one exists.
  gm.screenLayout.Add("MainSettings", holder, [](const LayoutFrame& f) {
    if (GameManager* live = GameManager::Live())
      if (MainSettingsScreen* settings = live->mainSettingsScreen.get()) {
        settings->LayOut(f.landscape);
        if (GamePreferencesScreen* prefs = settings->gamePreferencesScreen.get()) prefs->LayOut(f.landscape);
      }
  });
}
