/*
 * Sorts sixteen picture fields by kind and pose, with the eight pictures of pose 0 first: place 11
 * is kind 3 in pose 1, which is Tumo1. Install overwrites the fields in that order and then sets
 * the flag that the lookup by name tests first, so before an install the lookup returns null.
 */
#include "board/GlompCharacterImages.h"

#include "content/PictureLibrary.h"

std::shared_ptr<eng::Sprite>* GlompCharacterImages::Field(int kind, int pose) {
  std::array<std::shared_ptr<eng::Sprite>*, 8> first{&Tobb, &Vug, &Orlanthe, &Tumo, &Glint, &Wendrel, &Prong, &Skull};
  std::array<std::shared_ptr<eng::Sprite>*, 8> second{&Tobb1,  &Vug1,     &Orlanthe1, &Tumo1,
                                                       &Glint1, &Wendrel1, &Prong1,    &Skull1};
  if (kind < 0 || kind > 7) return nullptr;
  // Any pose other than 0 selects the second picture.
  return pose == 0 ? first[static_cast<std::size_t>(kind)] : second[static_cast<std::size_t>(kind)];
}

const std::shared_ptr<eng::Sprite>* GlompCharacterImages::Field(int kind, int pose) const {
  // The cast only lets both overloads share one table; the returned pointer is const again.
  return const_cast<GlompCharacterImages*>(this)->Field(kind, pose);
}

std::shared_ptr<eng::Sprite> GlompCharacterImages::ForPictureName(const std::string& pictureName) const {
  if (!installed) return nullptr;
  // Place i holds kind i % 8 in pose i / 8, as in Install.
  static const std::array<std::string, kCount> names = [] {
    std::array<std::string, kCount> n;
    for (int i = 0; i < kCount; ++i) n[static_cast<std::size_t>(i)] = content::GlompPictureName(i % 8, i / 8);
    return n;
  }();
  for (int i = 0; i < kCount; ++i)
    if (names[static_cast<std::size_t>(i)] == pictureName) return *Field(i % 8, i / 8);
  return nullptr;
}

void GlompCharacterImages::Install(const std::array<std::shared_ptr<eng::Sprite>, kCount>& set) {
  for (int i = 0; i < kCount; ++i) *Field(i % 8, i / 8) = set[static_cast<std::size_t>(i)];
  installed = true;
}
