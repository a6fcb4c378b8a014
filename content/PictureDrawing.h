#pragma once
// The drawing routines behind the picture registry; each returns a finished picture.
#include "content/Canvas.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace content::draw {

Picture Character(int index, int pose);  // index 0 to 6 in glomp-kind order
Picture Skull(int pose);
Picture Stone(int pose);
Picture RowBuilder(int pose);
Picture Flame(int frame);
Picture Orbiter(int index);
Picture Background(int number);

// Bricks, bars, corners, gun parts, signs and the bonus-screen pictures, by name;
// an empty picture for a name it does not draw.
Picture ScreenPicture(const std::string& name);
const std::vector<std::string>& ScreenPictureNames();
// The width and height ScreenPicture draws a name at, without drawing it.
std::optional<std::pair<int, int>> ScreenPictureSize(std::string_view name);

// The base colour of each character, also used by the row builder's bands.
Color CharacterColor(int index);

}  // namespace content::draw
