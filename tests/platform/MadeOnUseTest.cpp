// Textures and clips made on first use: their sizes and lengths are known at once, their
// pixels and samples are made by the first read (or change), once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Texture.h"

namespace {

using eng::AudioClip;
using eng::Color;
using eng::Texture;

// A 2x2 picture: red, green, blue, white.
std::vector<std::uint8_t> Four() { return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}; }

TEST(MadeOnUse, ATextureIsDrawnByItsFirstReadOrChangeAndOnlyOnce) {
  struct Case {
    const char* what;
    void (*use)(Texture&);
    bool draws;                      // whether the maker runs
    std::vector<std::uint8_t> then;  // the pixels afterwards
  };
  const Case cases[] = {
      {"read", [](Texture& t) { (void)t.pixels(); }, true, Four()},
      {"one pixel read", [](Texture& t) { EXPECT_EQ(t.GetPixel(1, 0).g, 1.0f); }, true, Four()},
      // A changed pixel goes into the drawn picture; the others keep theirs.
      {"one pixel changed", [](Texture& t) { t.SetPixel(0, 0, Color{0, 0, 0, 1}); }, true,
       {0, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}},
      // Replaced whole, the picture never needs drawing.
      {"replaced", [](Texture& t) { EXPECT_TRUE(t.SetPixels(std::vector<std::uint8_t>(16, 7))); }, false,
       std::vector<std::uint8_t>(16, 7)},
      {"a pixel outside read", [](Texture& t) { EXPECT_EQ(t.GetPixel(5, 5).a, 0.0f); }, false, Four()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int made = 0;
    Texture t("four", 2, 2, [&made] {
      ++made;
      return Four();
    });
    const std::uint64_t version = t.version();
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.height(), 2);
    EXPECT_FALSE(t.made());
    c.use(t);
    EXPECT_EQ(made, c.draws ? 1 : 0);
    EXPECT_EQ(t.pixels(), c.then);
    EXPECT_EQ(t.pixels(), c.then);
    EXPECT_LE(made, 1) << "drawn once at most";
    EXPECT_TRUE(t.made());
    // Drawing what was promised is no change; a change is one.
    if (c.then == Four()) {
      EXPECT_EQ(t.version(), version);
    }
  }
}

TEST(MadeOnUse, AMakerOfTheWrongSizeLeavesTheTextureClear) {
  for (std::size_t size : {0u, 12u, 20u}) {
    Texture t("odd", 2, 2, [size] { return std::vector<std::uint8_t>(size, 9); });
    EXPECT_EQ(t.pixels(), std::vector<std::uint8_t>(16, 0)) << size;
  }
}

TEST(MadeOnUse, AClipIsSynthesizedByItsFirstReadOnceEvenWhenThreadsReadAtOnce) {
  std::atomic<int> made{0};
  AudioClip clip("tone", 22050, 2, 11025, [&made] {
    ++made;
    std::vector<std::int16_t> s(22050);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(i % 100);
    return s;
  });
  EXPECT_FLOAT_EQ(clip.length(), 0.5f);
  EXPECT_FALSE(clip.made());
  EXPECT_EQ(made.load(), 0);
  std::vector<std::thread> readers;
  std::vector<const std::vector<std::int16_t>*> seen(4);
  for (int i = 0; i < 4; ++i) readers.emplace_back([&, i] { seen[static_cast<std::size_t>(i)] = &clip.samples(); });
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(made.load(), 1);
  EXPECT_TRUE(clip.made());
  for (const auto* s : seen) EXPECT_EQ(s, &clip.samples());
  EXPECT_EQ(clip.samples().size(), 22050u);
  EXPECT_EQ(clip.samples()[199], 99);
}

TEST(MadeOnUse, AClipKeepsTheLengthItPromised) {
  struct Case {
    std::size_t made;
  } cases[] = {{0}, {100}, {441}, {1000}};
  for (const Case& c : cases) {
    AudioClip clip("x", 22050, 1, 441, [n = c.made] { return std::vector<std::int16_t>(n, 5); });
    ASSERT_EQ(clip.samples().size(), 441u) << c.made;
    // What the maker gave is kept; what it did not give is silence.
    EXPECT_EQ(clip.samples().front(), c.made > 0 ? 5 : 0) << c.made;
    EXPECT_EQ(clip.samples().back(), c.made >= 441 ? 5 : 0) << c.made;
    EXPECT_FLOAT_EQ(clip.length(), 0.02f);
  }
}

}  // namespace
