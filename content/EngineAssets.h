#pragma once
// The game's pictures and sounds as engine objects: one shared texture or clip per name,
// made on first request and shared by every caller after that.
#include <memory>
#include <string_view>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Texture.h"

namespace content {

// Null for a name that is not one of our pictures or sounds. Main thread only: a texture
// is shared and can be changed by whoever holds it.
std::shared_ptr<eng::Texture> TextureFor(std::string_view pictureName);
std::shared_ptr<eng::AudioClip> ClipFor(std::string_view soundName);

}  // namespace content
