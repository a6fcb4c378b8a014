/*
 * Turns the bytes of a PNG or JPEG file into a texture of tightly packed RGBA pixels. The size is
 * read from the header and checked first; only then is the picture decoded, compared with that
 * size, converted and copied row by row. Each failure returns null with a message in error, which
 * success leaves untouched.
 */
#include "platform/sdl/SdlImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstring>

namespace eng {

namespace {

enum class Kind { Png, Jpeg };

// Big-endian, for n up to 4: the bytes 0x01 0x90 give 400. The caller checks that n bytes are
// there.
std::uint32_t Be(const std::uint8_t* p, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

// The picture's kind and size from its header, read before anything is decoded, so that a
// file naming a huge size is refused before the decoder allocates for it. Only PNG and JPEG
// are pictures here; other formats SDL2_image knows are refused.
bool ReadHeader(const std::vector<std::uint8_t>& b, Kind& kind, std::uint32_t& w, std::uint32_t& h) {
  static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The signature takes 8 bytes, the chunk's length and type 4 each, so the width starts at 16 and
  // the height ends at 24.
  if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
    kind = Kind::Png;
    w = Be(&b[16], 4);
    h = Be(&b[20], 4);
    return true;
  }
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
  // Walk the JPEG markers to the first start-of-frame.
  std::size_t i = 2;
  while (i + 4 <= b.size()) {
    if (b[i] != 0xFF) return false;
    const std::uint8_t m = b[i + 1];
    // Extra 0xFF bytes may pad the space before a marker.
    if (m == 0xFF) { ++i; continue; }
    // These markers stand alone, with no length after them.
    if (m == 0xD8 || (m >= 0xD0 && m <= 0xD7) || m == 0x01) { i += 2; continue; }
    const std::size_t len = Be(&b[i + 2], 2);
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
    // followed by the next marker at 20.
    if (len < 2) return false;
    // C4, C8 and CC lie in the range but start no frame.
    const bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
    if (sof) {
      // Marker, length and precision fill five bytes, then height comes before width, two bytes
      // each.
      if (i + 9 > b.size()) return false;
      kind = Kind::Jpeg;
      h = Be(&b[i + 5], 2);
      w = Be(&b[i + 7], 2);
      return true;
    }
    i += 2 + len;
  }
  return false;
}

}  // namespace

std::shared_ptr<Texture> DecodeImage(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                     std::string& error, int maxSide) {
  if (bytes.empty()) {
    error = "the picture is empty";
    return nullptr;
  }
  Kind kind;
  std::uint32_t w = 0, h = 0;
  if (!ReadHeader(bytes, kind, w, h)) {
    error = "not a PNG or JPEG picture";
    return nullptr;
  }
  // At the default limit of 4096 the RGBA pixels take at most 67108864 bytes.
  if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(maxSide) || h > static_cast<std::uint32_t>(maxSide)) {
    error = "the picture is " + std::to_string(w) + " by " + std::to_string(h) + " pixels, too large";
    return nullptr;
  }
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    error = "the picture file is too large";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = nullptr;
  if (rw) {
    loaded = kind == Kind::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // The loaders leave the stream open, so it is closed here whether or not they succeeded.
    SDL_RWclose(rw);
  }
  if (!loaded) {
    error = std::string("not a picture that can be read: ") + IMG_GetError();
    return nullptr;
  }
  // The decoder must agree with the header that passed the size check.
  if (loaded->w != static_cast<int>(w) || loaded->h != static_cast<int>(h)) {
    error = "the picture's size does not match its header";
    SDL_FreeSurface(loaded);
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = std::string("the picture could not be converted: ") + SDL_GetError();
    return nullptr;
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  // A surface row may be padded beyond width times 4 bytes, so rows are copied one at a time.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&pixels[static_cast<std::size_t>(y) * rgba->w * 4], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  auto texture = std::make_shared<Texture>(name, rgba->w, rgba->h);
  SDL_FreeSurface(rgba);
  texture->SetPixels(std::move(pixels));
  return texture;
}

}  // namespace eng
