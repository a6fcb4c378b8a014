#pragma once
// The ball sets built into the game: the characters and the skull redrawn for a season,
// found by their sprite resource paths "Sprites/glompsets/{0}/{0}_{1}" (set name, two-digit
// file number 01 to 16).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Picture.h"
#include "platform/engine/Texture.h"

namespace content {

// The names of the built-in sets.
const std::vector<std::string>& BuiltInGlompSetNames();
// The picture at a built-in set's resource path; none for any other path.
std::optional<Picture> GenerateGlompSetPicture(std::string_view resourcePath);
// The same as a shared texture, made once per path (main thread only); null for any other path.
std::shared_ptr<eng::Texture> GlompSetTextureFor(std::string_view resourcePath);

}  // namespace content
