#pragma once
// The board share: the start board of the last game drawn with emoji, the select_game link
// that starts the same game, and the short-link service the share asks when one is there.
#include <functional>
#include <optional>
#include <string>

#include "board/GameBoard.h"

namespace BoardShare {

// The emoji of a board cell (the ideographic space for an empty cell or a kind without one),
// and of the gun glomp (a kind without an emoji is drawn as the clown).
std::string Emoji(GlompType kind);
std::string GunEmoji(GlompType kind);
// The picture of the start board: rows of emoji (odd rows indented), a blank line, the gun
// centred under the board's width, and the gun and elevator glomps.
std::string BoardPicture(const GameBoard::Grid<GlompType>& startBoard, GlompType gunGlomp, GlompType elevatorGlomp);
// Journey's game text for a stage: "Child" to "Hard", then "Evil #1!" on.
std::string JourneyText(int level);
// The dynamic link around a deep link, with the deployment's link domain and app id.
std::string LongDynamicLink(const std::string& deepLink);
// The game's link page for a game number and difficulty, used when no dynamic link is made.
std::string FallbackLink(int gameNumber, int difficulty);

// Asks for a short link with an unguessable path; `done` runs on the main thread with its
// address, or none when it was cancelled or failed. Empty: no short-link service is
// configured and the long dynamic link is shared.
using ShortLinkDone = std::function<void(std::optional<std::string> shortLink)>;
inline std::function<void(const std::string& longLink, ShortLinkDone done)> requestShortLink;

}  // namespace BoardShare
