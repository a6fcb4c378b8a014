#include "platform/sdl/SdlImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace eng {

std::shared_ptr<Texture> DecodeImage(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                     std::string& error, int maxSide) {
  if (bytes.empty()) {
    error = "the picture is empty";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    error = std::string("not a picture that can be read: ") + IMG_GetError();
    return nullptr;
  }
  if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > maxSide || loaded->h > maxSide) {
    error = "the picture is " + std::to_string(loaded->w) + " by " + std::to_string(loaded->h) + " pixels, too large";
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
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&pixels[static_cast<std::size_t>(y) * rgba->w * 4], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  auto texture = std::make_shared<Texture>(name, rgba->w, rgba->h);
  SDL_FreeSurface(rgba);
  texture->SetPixels(std::move(pixels));
  return texture;
}

}  // namespace eng
