#pragma once
// Every picture of the game, drawn by our own code on first use and kept for the life of
// the process. Names are the names the game's scene fields use ("Tobb", "Tobb1", "Stone",
// "Explosion0" ... "Explosion11", "Orbiter0" ... "Orbiter2", "Background0" ... "Background29",
// "BonusSign", ...).
#include "content/Picture.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace content {

constexpr int kCharacterCount = 7;
constexpr int kFlameFrameCount = 12;
constexpr int kOrbiterCount = 3;
constexpr int kBackgroundCount = 30;
// Edge of the square ball pictures (characters, skull, stone, row builder).
constexpr int kGlompPictureSize = 64;

// The cached picture of that name, or nullptr when there is none. Thread-safe.
const Picture* FindPicture(std::string_view name);
// Draws the picture afresh, bypassing the cache (for tests and tools).
std::optional<Picture> GeneratePicture(std::string_view name);
// The width and height of the picture of that name, known without drawing it.
std::optional<std::pair<int, int>> PictureSize(std::string_view name);
// Every name FindPicture knows, in a fixed order.
const std::vector<std::string>& PictureNames();

// The names of the seven characters in the order of their glomp kinds 0 to 6.
const std::vector<std::string>& CharacterNames();
// The picture of a glomp kind and pose: pose 0 gives the first picture of the pair, any
// other pose the second. Kinds 0 to 7 (characters and skull), 20 (row builder) and
// 21 (stone) have pictures; any other kind gives an empty name.
std::string GlompPictureName(int kind, int pose);
std::string FlameName(int frame);        // "Explosion<frame>"
std::string OrbiterName(int index);      // "Orbiter<index>"
std::string BackgroundName(int number);  // "Background<number>"

}  // namespace content
