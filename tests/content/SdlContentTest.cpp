/*
 * Runs the content library's clips and textures through the SDL backend, to show that what the
 * engine objects hold can really be played and drawn. Each test opens its own backend with a
 * hidden 128 by 128 window and software rendering. One starts every sound at once and counts the
 * channels; the other presents a single sprite and reads pixels back from the kept frame.
 */
#include "content/EngineAssets.h"
#include "content/PictureLibrary.h"
#include "content/SoundLibrary.h"
#include "platform/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::unique_ptr<eng::SdlBackend> OpenOffscreen() {
  // The last argument 0 keeps a driver already chosen in the environment. Both variables must be
  // set before Create, which is when SDL picks its drivers.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::SdlOptions o;
  o.width = 128;
  o.height = 128;
  o.hidden = true;
  // Needed for LastFrame, from which the colour test reads its pixels.
  o.keepLastFrame = true;
  o.softwareRenderer = true;
  std::string error;
  auto b = eng::SdlBackend::Create(o, error);
  EXPECT_NE(b, nullptr) << error;
  return b;
}

TEST(SdlContent, EverySoundPlaysAndTheEngineObjectsAreShared) {
  auto b = OpenOffscreen();
  ASSERT_TRUE(b);
  ASSERT_TRUE(b->audioAvailable());
  // Each sound gets a source number of its own, so that none replaces another and the channel
  // count can equal the catalogue's size.
  int source = 1;
  for (const auto& info : content::SoundCatalogue()) {
    auto clip = content::ClipFor(info.name);
    ASSERT_NE(clip, nullptr) << info.name;
    EXPECT_NEAR(clip->length(), info.millis / 1000.0f, 1e-3f) << info.name;
    EXPECT_EQ(content::ClipFor(info.name), clip) << "one clip per name";
    // Looped, so that no sound has ended by the time they are counted.
    b->Sound({eng::SoundCommand::Kind::Play, source++, clip, 0.7f, true});
  }
  EXPECT_EQ(b->PlayingChannels(), static_cast<int>(content::SoundCatalogue().size()));
  // Stopping goes by source number alone, so no clip is passed. `source` is one past the last
  // number used.
  for (int s = 1; s < source; ++s) b->Sound({eng::SoundCommand::Kind::Stop, s, nullptr, 1, false});
  EXPECT_EQ(b->PlayingChannels(), 0);
  EXPECT_EQ(content::ClipFor("SOUND_NONE"), nullptr);
}

TEST(SdlContent, ACharacterPictureShowsInItsOwnColour) {
  auto b = OpenOffscreen();
  ASSERT_TRUE(b);
  auto tex = content::TextureFor("Vug");  // the green one
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), content::kGlompPictureSize);
  EXPECT_EQ(content::TextureFor("Vug"), tex);

  eng::DrawList frame;
  frame.cameras.push_back({"Main Camera", {0, 0, 128, 128}, {0, 0, 0, 1}, 0});
  eng::DrawItem sprite;
  sprite.kind = eng::DrawKind::Sprite;
  sprite.texture = tex;
  const eng::Color white{1, 1, 1, 1};
  // The square fills the whole frame whatever the picture's size, so the positions read below are
  // in 128ths of the picture.
  sprite.vertices = {{{0, 0}, white, {0, 0}}, {{128, 0}, white, {1, 0}}, {{128, 128}, white, {1, 1}}, {{0, 128}, white, {0, 1}}};
  sprite.indices = {0, 1, 2, 0, 2, 3};
  frame.items.push_back(sprite);
  b->Present(frame);
  // The cheek, left of the mouth and below the eyes: plain ball colour.
  const eng::Color c = b->LastFrame().At(24, 80);
  // Green must be clearly present and lead red and blue by 0.2 each; a white, grey or
  // channel-swapped picture would fail.
  EXPECT_GT(c.g, 0.4f);
  EXPECT_GT(c.g, c.r + 0.2f);
  EXPECT_GT(c.g, c.b + 0.2f);
  // With black behind the sprite, a transparent corner leaves green near 0.
  EXPECT_LT(b->LastFrame().At(1, 1).g, 0.05f) << "the corners stay transparent";
}

}  // namespace
