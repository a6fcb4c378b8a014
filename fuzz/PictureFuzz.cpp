// Downloaded pictures (ball skins, merchandise): SDL2_image reads them under the size cap;
// a picture it accepts is within the cap and has the pixels its size says.
#include <SDL.h>

#include "platform/sdl/SdlImage.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    return true;
  }();
  (void)ready;
  std::vector<std::uint8_t> bytes(data, data + size);
  std::string error;
  constexpr int kCap = 512;
  auto texture = eng::DecodeImage(bytes, "fuzz.png", error, kCap);
  if (texture) {
    fuzz::Check(texture->width() > 0 && texture->height() > 0, "empty picture accepted");
    fuzz::Check(texture->width() <= kCap && texture->height() <= kCap, "picture over the cap accepted");
    fuzz::Check(texture->pixels().size() == static_cast<std::size_t>(texture->width()) * texture->height() * 4,
                "pixels do not match the size");
  } else {
    fuzz::Check(!error.empty(), "refused without a reason");
  }
  return 0;
}
