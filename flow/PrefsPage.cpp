/*
 * Copies the stored preferences onto the page's labels, buttons and toggles each time
 * HandlePrefsPage runs. Data flows one way, from PlayerData to the controls, and toggles are set
 * without notifying so that drawing the page never counts as a change by the player. The controls
 * belong to GameManager, and the page object holds no settings, so it can be dropped and made
 * again at any time.
 */
#include "flow/PrefsPage.h"

#include <algorithm>
#include <array>

#include "board/DrawingRoutines.h"
#include "flow/GameManager.h"
#include "flow/ScreenRefs.h"
#include "foundation/PlayerData.h"
#include "platform/core/Format.h"
#include "platform/engine/Transform.h"

namespace {

void Set(const eng::Ref<eng::Toggle>& toggle, bool on) {
  // Without notifying: the page shows the setting, it does not change it.
  eng::Toggle* t = toggle.get();
  if (t == nullptr) return;
  t->SetIsOnWithoutNotify(on);
  // The tick is a child object of its own and is switched along with the value; a toggle without
  // that child just keeps the value.
  if (eng::Transform* mark = t->transform()->Find("Box/Checkmark")) mark->gameObject()->SetActive(on);
}

// A button absent from the scene is skipped.
void Usable(const eng::Ref<eng::Button>& button, bool usable) {
  if (eng::Button* b = button.get()) b->interactable = usable;
}

}  // namespace

PrefsPage& PrefsPage::Instance() {
  if (!instance_) instance_ = std::make_unique<PrefsPage>();
  return *instance_;
}

// References obtained from Instance() are dead after this; the next Instance() call makes a new
// page.
void PrefsPage::setAsNull() { instance_.reset(); }

std::string PrefsPage::MagicFrequencyLabel(int frequency) {
  static const std::array<const char*, 5> kLabels = {"Never (0%)", "Very Rare (0.25%)", "Rare (1%)", "Common (5%)",
                                                     "Ridiculous (20%)"};
  // The clamp keeps the index inside the five labels: -1 reads as "Never (0%)" and 7 as
  // "Ridiculous (20%)".
  return kLabels[static_cast<std::size_t>(std::clamp(frequency, 0, 4))];
}

// Needs a live GameManager, since the instance is dereferenced without a test.
void PrefsPage::HandlePrefsPage() {
  GameManager& gm = *GameManager::Instance();
  DrawingRoutines& drawing = DrawingRoutines::Instance();
  drawing.ShowPlayFieldObjects(false);
  drawing.ShowTextEntryObjects(false);
  drawing.ShowMenuObjects(false);
  drawing.ShowAllPoemObjects(false);
  drawing.ShowPrefsObjectsContainer(true);

  // Read once, so the volume's colour, its two buttons and the sound button's caption agree within
  // a frame.
  const bool soundOn = PlayerData::SoundOn();
  screen::Text(gm.PrefsVolumeText, plat::Format("Volume: {0:D}", PlayerData::SoundVolume()));
  if (soundOn) {
    screen::Colour(gm.PrefsVolumeText, 1, 1, 1);
  } else {
    screen::Colour(gm.PrefsVolumeText, 0.3f, 0.3f, 0.3f);
  }
  Usable(gm.VolumeUpButton, soundOn);
  Usable(gm.VolumeDownButton, soundOn);
  Set(gm.ReverbEffectToggle, PlayerData::SoundReverb());
  // The caption names what a press will do, not the present state.
  screen::Text(gm.PrefsSoundToggleButtonText, soundOn ? "Turn Off Sound" : "Turn On Sound");
  // Two decimals, right-aligned in six places: 1.5 becomes "  1.50".
  screen::Text(gm.PrefsGameSpeedText, plat::Format("Game Speed: {0,6:f2}", PlayerData::GameSpeed()));
  screen::Text(gm.PrefsMagicGlompFrequencyText, MagicFrequencyLabel(PlayerData::MagicFrequency()));
  screen::Text(gm.PrefsFrameDelayTextText, plat::Format("Frame Delay: {0:D}", PlayerData::MinimumFramePeriod()));
  Set(gm.PrefPlayerStatsWarn, PlayerData::PlayerStatsWarn());
  Set(gm.PrefsAskAboutCheeseToggle, PlayerData::AskAboutCheese());
  Set(gm.PrefsEvilJourneyToggle, PlayerData::EvilJourney());
  Set(gm.PrefsShowPauseSignToggle, PlayerData::ShowPauseSign());
  Set(gm.PrefsNoDongToggle, PlayerData::NoDong());
  Set(gm.PrefsDangerFlashToggle, PlayerData::DangerFlash());
  Set(gm.PrefsNoChildAimerToggle, PlayerData::NoChildAimer());
  Set(gm.PrefsShowGlompGearToggle, PlayerData::ShowGlompGear());
  Set(gm.PrefsAlwaysPlayPleaseToggle, PlayerData::AlwaysPlayPlease());
  const std::vector<bool>& backgrounds = PlayerData::UseBkg();
  // A stored list of fewer than eight entries shows background 7 as off instead of reading past
  // its end.
  Set(gm.PrefsUseBkg7Toggle, backgrounds.size() > 7 && backgrounds[7]);
  // One setting drives three toggles, so at most one is on: 0, 1 and 2 each light their own, and
  // any other value lights none.
  const int size = PlayerData::UseSmallGlompGraphics();
  Set(gm.PrefsAutoUseBigSmallGlompGraphicsToggle, size == 0);
  Set(gm.PrefsUseBigGlompGraphicsToggle, size == 1);
  Set(gm.PrefsUseSmallGlompGraphicsToggle, size == 2);
}
