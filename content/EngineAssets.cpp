/*
 * Turns names into engine textures and clips that fill themselves later. TextureFor and ClipFor
 * work alike: look in a static map, check the name against the library, then build an object with
 * its dimensions and a callback that makes the data. RgbaBytes unpacks a drawn picture into the
 * byte order a texture takes. The maps hold shared pointers and never drop one, so each object
 * outlives its callers.
 */
#include "content/EngineAssets.h"

#include "content/PictureLibrary.h"
#include "content/SoundLibrary.h"

#include <map>
#include <string>

namespace content {

std::vector<std::uint8_t> RgbaBytes(const Picture& p) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(p.rgba.size() * 4);
  for (std::uint32_t px : p.rgba) {
    bytes.push_back(RedOf(px));
    bytes.push_back(GreenOf(px));
    bytes.push_back(BlueOf(px));
    bytes.push_back(AlphaOf(px));
  }
  return bytes;
}

std::shared_ptr<eng::Texture> TextureFor(std::string_view pictureName) {
  static std::map<std::string, std::shared_ptr<eng::Texture>, std::less<>> textures;
  if (const auto it = textures.find(pictureName); it != textures.end()) return it->second;
  const auto size = PictureSize(pictureName);
  // Unknown names are not stored, so asking again repeats the search and the map holds real
  // pictures alone.
  if (!size) return nullptr;
  // Drawn straight into the texture, not through FindPicture's cache: the texture's
  // pixels are the only copy this process keeps.
  auto texture = std::make_shared<eng::Texture>(std::string(pictureName), size->first, size->second,
                                                [name = std::string(pictureName)] {
                                                  // The callback owns a copy of the name, because the
                                                  // caller's view may be gone by the time it runs.
                                                  const std::optional<Picture> p = GeneratePicture(name);
                                                  return p ? RgbaBytes(*p) : std::vector<std::uint8_t>{};
                                                });
  textures.emplace(std::string(pictureName), texture);
  return texture;
}

std::shared_ptr<eng::AudioClip> ClipFor(std::string_view soundName) {
  static std::map<std::string, std::shared_ptr<eng::AudioClip>, std::less<>> clips;
  if (const auto it = clips.find(soundName); it != clips.end()) return it->second;
  for (const SoundInfo& info : SoundCatalogue()) {
    if (info.name != soundName) continue;
    // Widened before multiplying, so a long sound cannot overflow int; the division drops any part
    // frame.
    const auto frames = static_cast<std::size_t>(static_cast<long long>(info.millis) * kSampleRate / 1000);
    // Synthesized on first play, straight into the clip (no second copy in FindSound's cache).
    auto clip = std::make_shared<eng::AudioClip>(info.name, kSampleRate, 1, frames, [name = info.name] {
      std::optional<Sound> s = GenerateSound(name);
      return s ? std::move(s->samples) : std::vector<std::int16_t>{};
    });
    clips.emplace(info.name, clip);
    return clip;
  }
  return nullptr;
}

}  // namespace content
