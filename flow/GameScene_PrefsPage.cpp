// The desktop preferences page: one panel of labelled steppers, toggles and buttons in the
// preferences group, hidden until the page's mode shows it.
#include <string>

#include "board/PlayFieldDrawObjects.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
#include "flow/ScreenLayout.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using GameSceneUi::Area;

// Builds the preferences page as a column of equal rows, with the OK button in a strip below them.
// RowMin and RowMax turn a row number into a band of the page, and ToggleRow, the stepper lambda
// and single calls fill those bands. Controls are stored in the GameManager's fields and wired to
// its handlers, but no current setting is read here, so other code must fill in the values before
// the page is shown. The whole page is hidden and grouped as one object.
constexpr int kRows = 19;

// The band of row `row` (0 at the top) of the page.
Vector2 RowMin(int row, float x) { return {x, 1 - (row + 1.f) / (kRows + 1)}; }
// The divisor is one more than the row count, which keeps the last twentieth of the page free. Row
// 0 runs from 0.95 to 0.994 and row 18 from 0.05 to 0.094; the 0.12 leaves a small gap above each
// row.
Vector2 RowMax(int row, float x) { return {x, 1 - (row + 0.12f) / (kRows + 1)}; }

// The text defaults to empty for labels whose value is written later; toggle captions pass theirs
// in.
eng::Text* Label(const std::string& name, Transform* parent, Vector2 min, Vector2 max, const std::string& text = "") {
  auto* label = Area(name, parent, min, max)->AddComponent<eng::Text>();
  label->text(text);
  label->fontSize = 40;
  label->alignment = eng::TextAnchor::MiddleLeft;
  label->raycastTarget = false;
  return label;
}

using ButtonHandler = void (GameManager::*)();
using ToggleHandler = void (GameManager::*)(bool);

// Makes one toggle that owns the full row, with a box at the left holding the check mark and the
// caption beside it. The box image is the toggle's target graphic, so it is the part that reflects
// the control's state.
eng::Toggle* ToggleRow(const std::string& name, const std::string& caption, Transform* page, int row,
                       ToggleHandler handler) {
  GameObject* object = Area(name, page, RowMin(row, 0.04f), RowMax(row, 0.96f));
  auto* box = Area("Box", object->transform(), {0, 0.1f}, {0.07f, 0.9f});
  auto* boxImage = box->AddComponent<eng::Image>();
  boxImage->color = Color{0.85f, 0.85f, 0.95f, 1};
  auto* toggle = object->AddComponent<eng::Toggle>();
  toggle->targetGraphic = boxImage;
  // The check mark the page shows while the toggle is on.
  auto* mark = Area("Checkmark", box->transform(), {0.2f, 0.2f}, {0.8f, 0.8f})->AddComponent<eng::Image>();
  mark->color = Color{0.1f, 0.6f, 0.2f, 1};
  mark->raycastTarget = false;
  Label(name + "Label", object->transform(), {0.1f, 0}, {1, 1}, caption);
  // The member pointer is copied into the closure and the manager is looked up at each change, so
  // the toggle can outlive the manager it was built for.
  toggle->onValueChanged.Connect([handler](bool on) {
    if (GameManager* gm = GameManager::Live()) (gm->*handler)(on);
  });
  return toggle;
}

}  // namespace

// Row numbers are passed by hand, so a new row needs a free number and a larger kRows, or it lands
// on the OK button's strip.
void GameScene::BuildPrefsPage(GameManager& gm, Transform* canvas) {
  GameObject* page = Area("PrefsContainer", canvas, {0.04f, 0.05f}, {0.96f, 0.95f});
  page->AddComponent<eng::Image>()->color = Color{0.06f, 0.08f, 0.2f, 0.98f};
  Transform* p = page->transform();

  // Steppers: the value on the left, down and up on the right.
  auto stepper = [&](const std::string& name, int row, eng::Ref<eng::Text>& label, eng::Ref<eng::Button>& down,
                     eng::Ref<eng::Button>& up, ButtonHandler onDown, ButtonHandler onUp) {
    // The three fields come in by reference and are assigned here. The name is only a prefix:
    // "Volume" yields VolumeText, VolumeDownButton and VolumeUpButton.
    label = Label(name + "Text", p, RowMin(row, 0.04f), RowMax(row, 0.6f));
    down = GameSceneUi::Button(name + "DownButton", "-", p, RowMin(row, 0.64f), RowMax(row, 0.79f), onDown);
    up = GameSceneUi::Button(name + "UpButton", "+", p, RowMin(row, 0.81f), RowMax(row, 0.96f), onUp);
  };
  stepper("Volume", 0, gm.PrefsVolumeText, gm.VolumeDownButton, gm.VolumeUpButton,
          &GameManager::OnPrefVolumeDownButtonClick, &GameManager::OnPrefVolumeUpButtonClick);
  gm.ReverbEffectToggle = ToggleRow("ReverbEffectToggle", "Reverb", p, 1, &GameManager::OnPrefReverbEffectToggleValueChanged);
  // This row is a button rather than a toggle. Its caption starts empty and is kept in the field
  // below, so other code can write the state into it.
  gm.PrefsSoundToggleButton = GameSceneUi::Button("PrefsSoundToggleButton", "", p, RowMin(2, 0.04f), RowMax(2, 0.6f),
                                                  &GameManager::OnPrefsSoundToggleButtonClick);
  gm.PrefsSoundToggleButtonText = GameSceneUi::CaptionOf(gm.PrefsSoundToggleButton.get());
  stepper("GameSpeed", 3, gm.PrefsGameSpeedText, gm.GameSpeedDownButton, gm.GameSpeedUpButton,
          &GameManager::OnPrefGameSpeedDownButtonClick, &GameManager::OnPrefGameSpeedUpButtonClick);
  // This row only shows a text; it gets no buttons, and so spans the full width.
  gm.PrefsMagicGlompFrequencyText = Label("PrefsMagicGlompFrequencyText", p, RowMin(4, 0.04f), RowMax(4, 0.96f));
  stepper("FrameDelay", 5, gm.PrefsFrameDelayTextText, gm.FrameDelayDownButton, gm.FrameDelayUpButton,
          &GameManager::OnPrefsMinimumFramePeriodDownButtonClick, &GameManager::OnPrefsMinimumFramePeriodUpButtonClick);
  gm.PrefPlayerStatsWarn = ToggleRow("PrefPlayerStatsWarn", "Warn about the player profile", p, 6, &GameManager::OnPrefsPlayerStatsWarnToggleValueChanged);
  gm.PrefsAskAboutCheeseToggle = ToggleRow("PrefsAskAboutCheeseToggle", "Ask about cheese", p, 7, &GameManager::OnPrefsAskAboutCheeseToggleValueChanged);
  gm.PrefsEvilJourneyToggle = ToggleRow("PrefsEvilJourneyToggle", "Evil Journey", p, 8, &GameManager::OnPrefsEvilJourneyToggleValueChanged);
  gm.PrefsShowPauseSignToggle = ToggleRow("PrefsShowPauseSignToggle", "Show the pause sign", p, 9, &GameManager::OnPrefsShowPauseSignToggleValueChanged);
  gm.PrefsNoDongToggle = ToggleRow("PrefsNoDongToggle", "No dong", p, 10, &GameManager::OnPrefsNoDongToggleValueChanged);
  gm.PrefsDangerFlashToggle = ToggleRow("PrefsDangerFlashToggle", "Danger flash", p, 11, &GameManager::OnPrefsDangerFlashToggleValueChanged);
  gm.PrefsNoChildAimerToggle = ToggleRow("PrefsNoChildAimerToggle", "No aimer on Child", p, 12, &GameManager::OnPrefsNoChildAimerToggleValueChanged);
  gm.PrefsShowGlompGearToggle = ToggleRow("PrefsShowGlompGearToggle", "Show Glomp gear", p, 13, &GameManager::OnPrefsShowGlompGearToggleValueChanged);
  gm.PrefsAlwaysPlayPleaseToggle = ToggleRow("PrefsAlwaysPlayPleaseToggle", "Always play \"please\"", p, 14, &GameManager::OnPrefsAlwaysPlayPleaseToggleValueChanged);
  gm.PrefsUseBkg7Toggle = ToggleRow("PrefsUseBkg7Toggle", "Use background 7", p, 15, &GameManager::OnPrefsUseBkg7ToggleValueChanged);
  // The three picture toggles are independent controls with a handler each. They are put in no
  // toggle group here, so switching one on does not by itself switch the others off.
  gm.PrefsAutoUseBigSmallGlompGraphicsToggle =
      ToggleRow("PrefsAutoUseBigSmallGlompGraphicsToggle", "Glomp pictures: automatic", p, 16, &GameManager::OnPrefsAutoUseBigSmallGlompGraphicsToggleValueChanged);
  gm.PrefsUseBigGlompGraphicsToggle = ToggleRow("PrefsUseBigGlompGraphicsToggle", "Glomp pictures: big", p, 17, &GameManager::OnPrefsUseBigGlompGraphicsToggleValueChanged);
  gm.PrefsUseSmallGlompGraphicsToggle = ToggleRow("PrefsUseSmallGlompGraphicsToggle", "Glomp pictures: small", p, 18, &GameManager::OnPrefsUseSmallGlompGraphicsToggleValueChanged);
  // The button ends at 0.04, just under the lower edge of row 18 at 0.05.
  gm.PrefsOkButton =
      GameSceneUi::Button("PrefsOkButton", "OK", p, {0.35f, 0.005f}, {0.65f, 0.04f}, &GameManager::OnPrefsOkButtonClick);

  page->SetActive(false);
  gm.PrefsContainer = page;
  // These bounds repeat the ones the page was created with; change both together, or the page
  // moves when the layout is applied.
  gm.screenLayout.AddWindow("PrefsPage", page, {0.04f, 0.05f}, {0.96f, 0.95f});
  // Only the page joins the group, since its rows are hidden and shown with their parent.
  if (PlayFieldDrawObjects* groups = PlayFieldDrawObjects::Current()) groups->PrefsObjects.push_back(page);
}
