#pragma once
// The pictures the board draws its seven characters and the skull with, in both poses. Empty
// fields mean the game's own pictures; a ball set fills all sixteen at once.
#include <array>
#include <memory>
#include <string>

#include "platform/engine/Texture.h"

struct GlompCharacterImages {
  static constexpr int kCount = 16;
  std::shared_ptr<eng::Sprite> Tobb, Vug, Orlanthe, Tumo, Glint, Wendrel, Prong, Skull;
  std::shared_ptr<eng::Sprite> Tobb1, Vug1, Orlanthe1, Tumo1, Glint1, Wendrel1, Prong1, Skull1;

  // The field of a kind (0 to 7) and pose; null for any other kind.
  std::shared_ptr<eng::Sprite>* Field(int kind, int pose);
  const std::shared_ptr<eng::Sprite>* Field(int kind, int pose) const;
  // The installed picture for one of the game's picture names ("Tobb", "Skull1", ...);
  // null when the name is no character or skull or no set is installed.
  std::shared_ptr<eng::Sprite> ForPictureName(const std::string& pictureName) const;
  // Replaces all sixteen: place i holds file number i + 1 of a set (01 to 07 pose 0 of the
  // characters, 08 the skull, 09 to 16 the same in pose 1).
  void Install(const std::array<std::shared_ptr<eng::Sprite>, kCount>& set);
  bool installed = false;
};
