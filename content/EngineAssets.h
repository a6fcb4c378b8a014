#pragma once
// The game's pictures and sounds as engine objects: one shared texture or clip per name,
// made on first request and shared by every caller after that. A texture is drawn, and a
// clip synthesized, only when its pixels or samples are first used (drawn on screen,
// played): start-up makes only what the first screen shows.
#include <memory>
#include <string_view>
#include <vector>

#include "content/Picture.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Texture.h"

namespace content {

// Null for a name that is not one of our pictures or sounds. Main thread only: a texture
// is shared and can be changed by whoever holds it.
std::shared_ptr<eng::Texture> TextureFor(std::string_view pictureName);
std::shared_ptr<eng::AudioClip> ClipFor(std::string_view soundName);

// A picture as the engine's texture bytes (RGBA, 4 bytes a pixel).
std::vector<std::uint8_t> RgbaBytes(const Picture& picture);

}  // namespace content
