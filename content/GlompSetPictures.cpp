#include "content/GlompSetPictures.h"

#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "content/Canvas.h"
#include "content/EngineAssets.h"
#include "content/PictureDrawing.h"
#include "content/PictureLibrary.h"

namespace content {
namespace {

enum class Season { Halloween, Winter };

struct BuiltInSet {
  const char* name;
  Season season;
};

// The first is the remote settings' default set name.
constexpr BuiltInSet kSets[] = {{"halloweennewwithoutsome", Season::Halloween}, {"winterglomps", Season::Winter}};

Color FromPacked(std::uint32_t p) {
  return {RedOf(p) / 255.0f, GreenOf(p) / 255.0f, BlueOf(p) / 255.0f, AlphaOf(p) / 255.0f};
}

// A pointed witch's hat with a band, tilted a little, over the top of the ball.
void WitchHat(Canvas& c, int pose) {
  const float tip = pose == 0 ? 40.0f : 44.0f;
  const Color hat{0.16f, 0.1f, 0.22f, 1};
  c.Fill(shape::Ellipse(32, 13, 21, 4.5f), hat);
  c.Fill(shape::Polygon({{19, 13}, {45, 13}, {tip, -2}}), hat);
  c.Fill(shape::Polygon({{21, 11}, {43, 11}, {42, 7}, {22, 7}}), Color{1.0f, 0.55f, 0.05f, 1});
}

// A knitted cap with a white rim and a bobble, the bobble swinging with the pose.
void SnowCap(Canvas& c, int pose) {
  const Color cap{0.1f, 0.45f, 0.85f, 1};
  c.Fill(shape::Ellipse(32, 12, 17, 11), cap);
  c.Fill(shape::Box(32, 15, 19, 4, 3), Color{0.96f, 0.97f, 1.0f, 1});
  c.Fill(shape::Circle(pose == 0 ? 32.0f : 36.0f, 2.5f, 4), Color{0.96f, 0.97f, 1.0f, 1});
}

Picture SetPicture(Season season, int number) {
  const int index = number - 1;  // 0 to 15
  const int kind = index % 8, pose = index / 8;
  const Picture base = kind < kCharacterCount ? draw::Character(kind, pose) : draw::Skull(pose);
  Canvas c(base.width, base.height);
  c.Shade([&](float x, float y) {
    const std::uint32_t p = base.At(static_cast<int>(x), static_cast<int>(y));
    Color col = FromPacked(p);
    // Halloween dusk: every colour drifts a little towards pumpkin orange; winter: towards ice.
    col = Mix(col, season == Season::Halloween ? Color{1.0f, 0.5f, 0.05f, col.a} : Color{0.8f, 0.9f, 1.0f, col.a}, 0.18f);
    col.a = AlphaOf(p) / 255.0f;
    return col;
  });
  if (season == Season::Halloween) WitchHat(c, pose);
  else SnowCap(c, pose);
  return c.ToPicture();
}

// The season and picture number (1 to 16) of a built-in set's resource path.
std::optional<std::pair<Season, int>> FindSetPicture(std::string_view resourcePath) {
  constexpr std::string_view kPrefix = "Sprites/glompsets/";
  if (resourcePath.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  const std::string_view rest = resourcePath.substr(kPrefix.size());
  for (const BuiltInSet& s : kSets) {
    const std::string name = s.name;
    for (int number = 1; number <= 16; ++number) {
      char digits[3];
      std::snprintf(digits, sizeof digits, "%02d", number);
      if (rest == name + "/" + name + "_" + digits) return std::pair{s.season, number};
    }
  }
  return std::nullopt;
}

}  // namespace

const std::vector<std::string>& BuiltInGlompSetNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const BuiltInSet& s : kSets) v.emplace_back(s.name);
    return v;
  }();
  return names;
}

std::optional<Picture> GenerateGlompSetPicture(std::string_view resourcePath) {
  const auto found = FindSetPicture(resourcePath);
  if (!found) return std::nullopt;
  return SetPicture(found->first, found->second);
}

std::shared_ptr<eng::Texture> GlompSetTextureFor(std::string_view resourcePath) {
  static std::map<std::string, std::shared_ptr<eng::Texture>, std::less<>> textures;
  if (const auto it = textures.find(resourcePath); it != textures.end()) return it->second;
  if (!FindSetPicture(resourcePath)) return nullptr;
  // Every set picture is a redrawn ball picture of the same size; drawn when first shown.
  auto texture = std::make_shared<eng::Texture>(std::string(resourcePath), kGlompPictureSize, kGlompPictureSize,
                                                [path = std::string(resourcePath)] {
                                                  const std::optional<Picture> p = GenerateGlompSetPicture(path);
                                                  return p ? RgbaBytes(*p) : std::vector<std::uint8_t>{};
                                                });
  textures.emplace(std::string(resourcePath), texture);
  return texture;
}

}  // namespace content
