#include "devtools/GameWiring.h"

#include <vector>

#include "economy/EconomyWiring.h"
#include "flow/FlowWiring.h"
#include "foundation/DownloadedPictures.h"
#include "online/OnlineWiring.h"
#include "platform/sdl/SdlImage.h"

void InstallGameHooks() {
  flow::InstallHooks();
  economy::InstallHooks();
  online::InstallHooks();
  // Downloaded pictures (ball sets, merchandise) are PNG or JPEG, decoded with a size cap.
  DownloadedPictures::decode = [](const std::string& bytes, const std::string& name, int maxSide,
                                  std::string& error) {
    return eng::DecodeImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), name, error, maxSide);
  };
}
