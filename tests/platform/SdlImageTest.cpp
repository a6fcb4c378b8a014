/*
 * Checks that eng::DecodeImage turns PNG and JPEG bytes into a texture of the right size and
 * colours, and that it returns null with an error text for input it must refuse. The pictures are
 * encoded in memory with SDL_image, so no picture files are needed. MakePng supplies the valid
 * PNG, and the truncated, oversized and huge-header inputs are derived from its bytes.
 */
#include "platform/sdl/SdlImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

namespace {

// A small PNG made in memory: red on the left half, half-transparent blue on the right.
std::vector<std::uint8_t> MakePng(int w, int h) {
  // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness, which the writes to
  // p[0] through p[3] rely on.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      const bool left = x < w / 2;
      p[0] = left ? 255 : 0, p[1] = 0, p[2] = left ? 0 : 255, p[3] = left ? 255 : 128;
    }
  std::vector<std::uint8_t> out(1 << 16);
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  // The 0 leaves the stream open, so its position can still be read afterwards; that position is
  // the encoded length to which the 65536-byte buffer is cut.
  EXPECT_EQ(IMG_SavePNG_RW(s, rw, 0), 0);
  out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

TEST(SdlImage, DecodesAPngIntoATextureAndRefusesWhatIsNotOne) {
  std::string error;
  auto tex = eng::DecodeImage(MakePng(8, 4), "skin", error);
  ASSERT_NE(tex, nullptr) << error;
  EXPECT_EQ(tex->width(), 8);
  EXPECT_EQ(tex->height(), 4);
  EXPECT_EQ(tex->GetPixel(1, 1), (eng::Color{1, 0, 0, 1}));
  const eng::Color right = tex->GetPixel(6, 3);
  EXPECT_EQ(right.b, 1.0f);
  EXPECT_NEAR(right.a, 128 / 255.0f, 1e-6f);

  const std::vector<std::uint8_t> png = MakePng(8, 4);
  // Thirty bytes end inside the header chunk's checksum, since signature, length, type and header
  // data take 8 + 4 + 4 + 13 = 29. With a limit of 4, the 8 by 4 picture is refused for its width
  // alone.
  struct Case {
    std::vector<std::uint8_t> bytes;
    int maxSide;
    const char* what;
  } bad[] = {{{}, 4096, "empty"},
             {{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}, 4096, "text"},
             {std::vector<std::uint8_t>(png.begin(), png.begin() + 30), 4096, "cut short"},
             {png, 4, "larger than allowed"}};
  // A header that names a huge picture is refused before the decoder allocates for it.
  std::vector<std::uint8_t> huge = png;
  // Width sits in bytes 16 to 19 and height in 20 to 23, big-endian. Only 17 and 21 become 1,
  // giving 00 01 00 00 each.
  for (int i = 16; i < 24; ++i) huge[i] = i % 4 == 1 ? 0x01 : 0x00;  // 65536 by 65536
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'></svg>";
  for (const Case& extra : {Case{huge, 4096, "huge by its header"},
                            Case{std::vector<std::uint8_t>(svg.begin(), svg.end()), 4096, "another format"}}) {
    // Cleared each time so that a message left by the previous case cannot satisfy the check.
    error.clear();
    EXPECT_EQ(eng::DecodeImage(extra.bytes, "x", error, extra.maxSide), nullptr) << extra.what;
    EXPECT_FALSE(error.empty()) << extra.what;
  }
  for (const Case& c : bad) {
    error.clear();
    EXPECT_EQ(eng::DecodeImage(c.bytes, "x", error, c.maxSide), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(SdlImage, DecodesAJpeg) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 200, 0, 255));
  std::vector<std::uint8_t> out(1 << 16);
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  ASSERT_EQ(IMG_SaveJPG_RW(s, rw, 0, 90), 0);
  out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  std::string error;
  auto tex = eng::DecodeImage(out, "photo", error);
  ASSERT_NE(tex, nullptr) << error;
  EXPECT_EQ(tex->width(), 16);
  EXPECT_EQ(tex->height(), 8);
  // JPEG is lossy, so the green value may drift by 0.05, about 13 steps of 255.
  EXPECT_NEAR(tex->GetPixel(3, 3).g, 200 / 255.0f, 0.05f);
}

}  // namespace
