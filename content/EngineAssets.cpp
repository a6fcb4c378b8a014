#include "content/EngineAssets.h"

#include "content/PictureLibrary.h"
#include "content/SoundLibrary.h"

#include <map>
#include <string>

namespace content {

std::shared_ptr<eng::Texture> TextureFor(std::string_view pictureName) {
  static std::map<std::string, std::shared_ptr<eng::Texture>, std::less<>> textures;
  if (const auto it = textures.find(pictureName); it != textures.end()) return it->second;
  const Picture* p = FindPicture(pictureName);
  if (!p) return nullptr;
  auto texture = std::make_shared<eng::Texture>(std::string(pictureName), p->width, p->height);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(p->rgba.size() * 4);
  for (std::uint32_t px : p->rgba) {
    bytes.push_back(RedOf(px));
    bytes.push_back(GreenOf(px));
    bytes.push_back(BlueOf(px));
    bytes.push_back(AlphaOf(px));
  }
  texture->SetPixels(std::move(bytes));
  textures.emplace(std::string(pictureName), texture);
  return texture;
}

std::shared_ptr<eng::AudioClip> ClipFor(std::string_view soundName) {
  static std::map<std::string, std::shared_ptr<eng::AudioClip>, std::less<>> clips;
  if (const auto it = clips.find(soundName); it != clips.end()) return it->second;
  const Sound* s = FindSound(soundName);
  if (!s) return nullptr;
  auto clip = std::make_shared<eng::AudioClip>(std::string(soundName), s->sampleRate, 1, s->samples);
  clips.emplace(std::string(soundName), clip);
  return clip;
}

}  // namespace content
