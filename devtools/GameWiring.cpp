#include "devtools/GameWiring.h"

#include <vector>

#include "devtools/DummyCallbackSimulator.h"
#include "economy/CallbackSimulatorHook.h"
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
  // The scene's simulator, made when a row first asks for it (and again after a scene load).
  CallbackSimulatorHook::Show = [](CallbackSimulatorHook::Action success, CallbackSimulatorHook::Action fail,
                                   const std::string& title, const std::string& successCaption,
                                   const std::string& failedCaption) {
    static eng::Ref<DummyCallbackSimulator> simulator;
    if (!simulator) simulator = DummyCallbackSimulator::Create();
    simulator->Layout();
    simulator->ShowFacebookCallbacks(std::move(success), std::move(fail), title, successCaption, failedCaption);
  };
}
