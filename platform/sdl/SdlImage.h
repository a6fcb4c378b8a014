#pragma once
// Pictures that arrive as files (downloaded ball skins and images): PNG or JPEG decoded
// through SDL2_image into an engine texture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Texture.h"

namespace eng {

// Null, with the reason in `error`, for bytes that are not a PNG or JPEG picture SDL2_image
// can read, or for a picture larger than `maxSide` pixels on a side (judged from its header,
// before it is decoded).
std::shared_ptr<Texture> DecodeImage(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                     std::string& error, int maxSide = 4096);

}  // namespace eng
