/*
 * Maps picture names to drawing routines and answers questions about them. Draw does the matching;
 * GeneratePicture calls it directly, while FindPicture keeps its results in one cache guarded by a
 * mutex. PictureNames and PictureSize cover the same names without drawing, so a new picture has
 * to be added to all three lookups, or to the screen picture table that they share.
 */
#include "content/PictureLibrary.h"

#include "content/PictureDrawing.h"

#include <map>
#include <memory>
#include <mutex>

namespace content {
namespace {

// A name's position is its character index, passed straight to draw::Character, so reordering this
// list would put names on the wrong faces.
const std::vector<std::string>& NamesOfCharacters() {
  static const std::vector<std::string> names{"Tobb", "Vug", "Orlanthe", "Tumo", "Glint", "Wendrel", "Prong"};
  return names;
}

// What to draw for a name; std::nullopt when the name is not a picture of ours.
std::optional<Picture> Draw(std::string_view name) {
  const auto& chars = NamesOfCharacters();
  for (int i = 0; i < kCharacterCount; ++i) {
    if (name == chars[static_cast<std::size_t>(i)]) return draw::Character(i, 0);
    // The suffix "1" marks the second pose: "Tobb" is pose 0, "Tobb1" pose 1.
    if (name == chars[static_cast<std::size_t>(i)] + "1") return draw::Character(i, 1);
  }
  if (name == "Skull") return draw::Skull(0);
  if (name == "Skull1") return draw::Skull(1);
  if (name == "Stone") return draw::Stone(0);
  if (name == "Stone1") return draw::Stone(1);
  if (name == "RowBuilder") return draw::RowBuilder(0);
  if (name == "RowBuilder1") return draw::RowBuilder(1);
  for (int i = 0; i < kFlameFrameCount; ++i)
    if (name == FlameName(i)) return draw::Flame(i);
  for (int i = 0; i < kOrbiterCount; ++i)
    if (name == OrbiterName(i)) return draw::Orbiter(i);
  for (int i = 0; i < kBackgroundCount; ++i)
    if (name == BackgroundName(i)) return draw::Background(i);
  for (const std::string& screen : draw::ScreenPictureNames())
    if (name == screen) return draw::ScreenPicture(screen);
  return std::nullopt;
}

// Entries are never removed or replaced, which is what keeps the pointers FindPicture hands out
// valid. The transparent comparison lets a string_view be looked up without building a string.
struct Cache {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<Picture>, std::less<>> pictures;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

const std::vector<std::string>& CharacterNames() { return NamesOfCharacters(); }

// These three do not check the range: FlameName(99) gives "Explosion99", which Draw does not know.
std::string FlameName(int frame) { return "Explosion" + std::to_string(frame); }
std::string OrbiterName(int index) { return "Orbiter" + std::to_string(index); }
std::string BackgroundName(int number) { return "Background" + std::to_string(number); }

// Kind 7 with pose 1 gives "Skull1". The suffix must agree with the names Draw compares.
std::string GlompPictureName(int kind, int pose) {
  std::string base;
  if (kind >= 0 && kind < kCharacterCount) {
    base = NamesOfCharacters()[static_cast<std::size_t>(kind)];
  } else if (kind == 7) {
    base = "Skull";
  } else if (kind == 20) {
    base = "RowBuilder";
  } else if (kind == 21) {
    base = "Stone";
  } else {
    return {};
  }
  return pose == 0 ? base : base + "1";
}

const std::vector<std::string>& PictureNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    // Both poses of a kind sit side by side, so character k in pose p is at 2k + p. Flames start
    // at 20, orbiters at 32, backgrounds at 35 and screen pictures at 65.
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 20, 21})
      for (int pose : {0, 1}) v.push_back(GlompPictureName(kind, pose));
    for (int i = 0; i < kFlameFrameCount; ++i) v.push_back(FlameName(i));
    for (int i = 0; i < kOrbiterCount; ++i) v.push_back(OrbiterName(i));
    for (int i = 0; i < kBackgroundCount; ++i) v.push_back(BackgroundName(i));
    for (const std::string& s : draw::ScreenPictureNames()) v.push_back(s);
    return v;
  }();
  return names;
}

std::optional<Picture> GeneratePicture(std::string_view name) { return Draw(name); }

std::optional<std::pair<int, int>> PictureSize(std::string_view name) {
  // TextureFor sizes a texture from these before any drawing happens, so a routine that changes
  // its canvas needs the same change here.
  constexpr int kEffect = 64, kOrbiter = 32, kBackground = 128;  // as the drawing routines draw them
  const auto& chars = NamesOfCharacters();
  for (int i = 0; i < kCharacterCount; ++i)
    if (name == chars[static_cast<std::size_t>(i)] || name == chars[static_cast<std::size_t>(i)] + "1")
      return std::pair{kGlompPictureSize, kGlompPictureSize};
  for (const char* ball : {"Skull", "Skull1", "Stone", "Stone1", "RowBuilder", "RowBuilder1"})
    if (name == ball) return std::pair{kGlompPictureSize, kGlompPictureSize};
  for (int i = 0; i < kFlameFrameCount; ++i)
    if (name == FlameName(i)) return std::pair{kEffect, kEffect};
  for (int i = 0; i < kOrbiterCount; ++i)
    if (name == OrbiterName(i)) return std::pair{kOrbiter, kOrbiter};
  for (int i = 0; i < kBackgroundCount; ++i)
    if (name == BackgroundName(i)) return std::pair{kBackground, kBackground};
  return draw::ScreenPictureSize(name);
}

const Picture* FindPicture(std::string_view name) {
  Cache& cache = TheCache();
  // Held while drawing too, so two threads asking for one new name draw it once; lookups of other
  // names wait meanwhile.
  std::lock_guard lock(cache.mutex);
  if (const auto it = cache.pictures.find(name); it != cache.pictures.end()) return it->second.get();
  std::optional<Picture> drawn = Draw(name);
  if (!drawn) return nullptr;
  // The slot is made after the drawing succeeds, so an unknown name leaves no empty entry behind.
  auto& slot = cache.pictures[std::string(name)];
  slot = std::make_unique<Picture>(std::move(*drawn));
  return slot.get();
}

}  // namespace content
