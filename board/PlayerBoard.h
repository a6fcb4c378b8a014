#pragma once
// The board over the player's stored data and the remote settings: every setting that the
// set-up reads comes from PlayerData and GlompSpace::RemoteConfigSettings. The scene
// controller derives from this; tests of the rules use the plain GameBoard.
#include "board/GameBoard.h"

class PlayerBoard : public GameBoard {
 public:
  PlayerBoard();
  int MagicFrequency() const override;

  // Points the play order, the level set and the layout at the same stored settings.
  static void InstallStoredSettingHooks();

 protected:
  Difficulty StoredDifficulty() const override;
  void StoredDifficulty(Difficulty d) override;
  bool PuzzleModeEnabled() const override;
  bool PuzzleModeSocialUnlocked() const override;
  bool UnlockPuzzleModeSocialMediaUrlEnabled() const override;
  int StartingLevel() const override;
  bool EvilJourney() const override;
  bool UseAimer() const override;
  bool TakeChosenGameNumber(int& number) override;
  bool TutorialCompleted() const override;
  std::string TutorialPuzzleJson() const override;
  bool BackgroundEnabled(int bkg) const override;
  bool LandscapeAnimationShown() const override;
  int CustomDangerBar() const override;
  int CustomColumns() const override;
  bool CustomBig() const override;
  int CustomRows() const override;
  int CustomSkulls() const override;
  std::string NewGuid() const override;

  // The aim controls as the player chose them: the Child aiming line, gyroscope aiming (only
  // on a device with a gyroscope) and the on-screen fire button.
  bool NoChildAimer() const override;
  bool GyroAiming() const override;
  float SteeringWheelRotation() const override;
  bool FirezoneEnabled() const override;
  // The fire button's scene object, FIREZONE_OBJECT_NAME, is among the interface elements
  // under the pointer.
  bool PointerOverFireZone() const override;

 public:
  static constexpr const char* FIREZONE_OBJECT_NAME = "Firezone";
};
