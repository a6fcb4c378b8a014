#pragma once
// Pictures that arrive as downloaded bytes (ball sets, merchandise): decoded by the picture
// decoder the game installs (PNG and JPEG through the window back end's image library), with
// a cap on their size in pixels. Without a decoder nothing decodes and every download counts
// as a picture that failed.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Texture.h"

namespace DownloadedPictures {

// Null, with the reason in `error`, for bytes that are no picture or one wider or taller
// than maxSide pixels.
using Decoder = std::function<std::shared_ptr<eng::Texture>(const std::string& bytes, const std::string& name,
                                                            int maxSide, std::string& error)>;
inline Decoder decode;

// Decodes through the installed decoder; null with the reason when there is none.
std::shared_ptr<eng::Texture> Decode(const std::string& bytes, const std::string& name, int maxSide,
                                     std::string& error);

// Whether a name from outside (a link, the remote settings) may become a path segment or a
// piece of an address: 1 to 64 letters, digits, "_" and "-".
bool IsSafeName(const std::string& name);

}  // namespace DownloadedPictures
