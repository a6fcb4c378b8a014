// The engine's textures and clips of the game's pictures and sounds: drawn and synthesized
// on first use, and then exactly what the libraries make.
#include "content/EngineAssets.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "content/GlompSetPictures.h"
#include "content/PictureLibrary.h"
#include "content/SoundLibrary.h"

namespace {

// Each texture is compared with a fresh drawing from GeneratePicture, so a stale or converted copy
// would show. PictureSize has to agree with that drawing as well.
TEST(EngineAssets, TexturesHoldExactlyTheLibrarysPicturesAtTheSizesKnownBeforeDrawing) {
  for (const std::string& name : content::PictureNames()) {
    SCOPED_TRACE(name);
    const auto texture = content::TextureFor(name);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(content::TextureFor(name), texture) << "one texture per name";
    const auto drawn = content::GeneratePicture(name);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(content::PictureSize(name), (std::pair{drawn->width, drawn->height}));
    EXPECT_EQ(texture->width(), drawn->width);
    EXPECT_EQ(texture->height(), drawn->height);
    EXPECT_EQ(texture->pixels(), content::RgbaBytes(*drawn));
  }
  // Names just past a valid range are refused like nonsense: explosions end at 11 and backgrounds
  // at 29.
  for (const char* unknown : {"", "NoSuchPicture", "Tobb2", "Background30", "Explosion12"}) {
    EXPECT_EQ(content::PictureSize(unknown), std::nullopt) << unknown;
    EXPECT_EQ(content::TextureFor(unknown), nullptr) << unknown;
  }
}

TEST(EngineAssets, BallSetTexturesHoldTheirSetsPictures) {
  for (const std::string& set : content::BuiltInGlompSetNames()) {
    // Pictures in a set count from 1 and are written with two digits, so the first path ends in
    // _01 and the last in _16.
    for (int n = 1; n <= 16; ++n) {
      char path[160];
      std::snprintf(path, sizeof path, "Sprites/glompsets/%s/%s_%02d", set.c_str(), set.c_str(), n);
      SCOPED_TRACE(path);
      const auto texture = content::GlompSetTextureFor(path);
      ASSERT_NE(texture, nullptr);
      const auto drawn = content::GenerateGlompSetPicture(path);
      ASSERT_TRUE(drawn);
      EXPECT_EQ(texture->width(), drawn->width);
      EXPECT_EQ(texture->height(), drawn->height);
      EXPECT_EQ(texture->pixels(), content::RgbaBytes(*drawn));
    }
  }
  // One past the sixteenth picture, a set that does not exist, and a plain picture name where a
  // set path is needed.
  for (const char* unknown : {"Sprites/glompsets/winterglomps/winterglomps_17", "Sprites/glompsets/x/x_01", "Tobb"})
    EXPECT_EQ(content::GlompSetTextureFor(unknown), nullptr) << unknown;
}

TEST(EngineAssets, ClipsAreSynthesizedOnFirstPlayWithTheirLengthKnownBefore) {
  for (const content::SoundInfo& info : content::SoundCatalogue()) {
    SCOPED_TRACE(info.name);
    const auto clip = content::ClipFor(info.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(content::ClipFor(info.name), clip);
    // This has to come before the samples are read below, since reading them makes the clip. Clips
    // are shared by name, so anything that had made this one earlier in the same process would
    // fail the check.
    EXPECT_FALSE(clip->made()) << "nothing is synthesized before the clip is played";
    // The length comes from the catalogue's milliseconds, as no samples exist yet at this point.
    EXPECT_NEAR(clip->length(), info.millis / 1000.0, 1e-4);
    const auto sound = content::GenerateSound(info.name);
    ASSERT_TRUE(sound);
    EXPECT_EQ(clip->frequency(), sound->sampleRate);
    // Asking for the samples is enough to have them made; no playback is needed.
    EXPECT_EQ(clip->samples(), sound->samples);
    EXPECT_TRUE(clip->made());
  }
  EXPECT_EQ(content::ClipFor("SOUND_NOPE"), nullptr);
}

}  // namespace
