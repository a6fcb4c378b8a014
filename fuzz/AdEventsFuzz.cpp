// The ad service's callbacks as the simulated mediation and the input deliver them: each shown
// video's outcome is a list of callbacks from the input (a reward after the close, two
// rewards, a close with none, a failed show), more callbacks come with no show behind them
// (delivered again, late, out of order), the fill comes and goes, and the wrapper is dropped
// and made again (a restart of the scene) with steps still queued. The screens offering a
// video watch it as the game's do, one at a time. A watch is paid at most once, never for a
// refused show, never once its wrapper has been dropped; no more rewards are paid than videos
// were shown or rewards reported; and every watch ends once, by its close or its failure.
#include <memory>
#include <vector>

#include "economy/AdmobManager.h"
#include "economy/RewardedVideoWatch.h"
#include "foundation/PlayerData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/Analytics.h"
#include "platform/services/RewardedVideoService.h"

namespace {

using plat::AdCallback;

using fuzz::Reader;

// What one screen's watch saw.
struct Watch {
  int wrapper = 0;  // the wrapper it was started on
  bool accepted = false;
  int rewards = 0, closes = 0, failures = 0;
  bool rewardAfterDrop = false;
};

// The callbacks a video's outcome is made of.
constexpr AdCallback kOutcome[] = {AdCallback::RewardedOpened,     AdCallback::RewardedRewarded,
                                   AdCallback::RewardedClosed,     AdCallback::RewardedShowFailed,
                                   AdCallback::RewardedClicked,    AdCallback::Impression,
                                   AdCallback::RewardedAvailable,  AdCallback::RewardedUnavailable};
constexpr int kCallbacks = static_cast<int>(AdCallback::ImpressionWithoutData) + 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto analytics = std::make_shared<plat::RecordingAnalytics>();
  static const bool once = [] {
    plat::SetLogSink([](plat::LogLevel, std::string_view) {});
    plat::SetAnalytics(analytics);
    plat::SetPreferenceStore(std::make_shared<plat::MemoryPreferenceStore>());
    PlayerData::ForgetProcessState();
    PlayerData::FirebaseAuthUserId("fuzz-player");
    return true;
  }();
  (void)once;
  analytics->Clear();
  plat::MainThreadDispatcher::Instance().Clear();

  // Callbacks at once (no load time, no video player), raised on the service's thread.
  plat::SimulatedMediation::Options options;
  options.loadDelaySeconds = 0;
  options.overlay = false;
  auto service = std::make_shared<plat::SimulatedMediation>(options);
  const auto previous = plat::SetRewardedVideo(service);
  AdmobManager::setAsNull();

  // Every reward the service reports, by whatever path.
  int reported = 0;
  plat::ScopedConnection counting = service->Callbacks().rewardedRewarded.Connect([&] { ++reported; });

  int wrapper = 1;
  int shown = 0;  // videos shown on the current wrapper
  int paidOnWrapper = 0;
  std::vector<std::shared_ptr<Watch>> watches;
  std::shared_ptr<Watch> open;  // the watch of the screen showing a video
  AdmobManager::instance();
  service->WaitUntilIdle();

  auto check = [&] {
    int paid = 0;
    for (const auto& w : watches) {
      fuzz::Check(w->rewards <= 1, "a watch was paid twice");
      fuzz::Check(w->accepted || w->rewards == 0, "a refused show was paid");
      fuzz::Check(!w->rewardAfterDrop, "a reward was paid after its wrapper was dropped");
      fuzz::Check(w->closes + w->failures <= 1, "a watch ended twice");
      fuzz::Check(w->accepted || w->failures == 1, "a refused show did not fail at once");
      paid += w->rewards;
    }
    fuzz::Check(paid <= reported, "more rewards paid than the service reported");
    fuzz::Check(paidOnWrapper <= shown, "more rewards paid than videos shown");
  };

  Reader in(data, size);
  for (int step = 0; step < 96 && in.More(); ++step) {
    const std::uint8_t op = in.Byte();
    switch (op % 8) {
      case 0: {
        // The next shown video's outcome: up to seven callbacks in the input's order.
        std::vector<plat::SimulatedMediation::Step> steps;
        for (int n = in.Byte() % 8; n > 0; --n) steps.push_back({kOutcome[in.Byte() % std::size(kOutcome)], 0});
        service->ScriptRewarded(std::move(steps));
        break;
      }
      case 1: {
        // A screen offers a video, unless one is showing (the screen is covered while it does).
        if (open && open->closes + open->failures == 0) break;
        auto w = std::make_shared<Watch>();
        w->wrapper = wrapper;
        w->accepted = AdmobManager::instance().IsRewardedVideoLoaded();
        if (w->accepted) ++shown;
        watches.push_back(w);
        open = w;
        RewardedVideoWatch::Steps steps;
        steps.reward = [w, &wrapper, &paidOnWrapper] {
          ++w->rewards;
          if (w->wrapper != wrapper) w->rewardAfterDrop = true;
          else ++paidOnWrapper;
        };
        steps.closed = [w] { ++w->closes; };
        steps.failed = [w] { ++w->failures; };
        RewardedVideoWatch::Start(std::move(steps));
        break;
      }
      case 2:
        // A callback with no show behind it, on the service's thread as the service raises them.
        {
          const auto callback = static_cast<AdCallback>(in.Byte() % kCallbacks);
          auto callbacks = service;
          std::thread([callbacks, callback] { plat::RaiseAdCallback(callbacks->Callbacks(), callback); }).join();
        }
        break;
      case 3:
      case 4:
        plat::MainThreadDispatcher::Instance().RunPending();
        break;
      case 5:
        // The scene restarts: the wrapper goes, with steps perhaps still queued for it.
        AdmobManager::setAsNull();
        ++wrapper;
        shown = 0;
        paidOnWrapper = 0;
        open.reset();
        AdmobManager::instance();
        break;
      case 6:
        service->SetRewardedFill(op & 0x80);
        break;
      default:
        if (AdmobManager::instance().IsInterstitialVideoLoaded()) {
          service->ScriptInterstitial({{AdCallback::InterstitialOpened, 0}, {AdCallback::InterstitialClosed, 0}});
        }
        AdmobManager::instance().serveInterstitialFromCampaign(op & 0x80);
        break;
    }
    service->WaitUntilIdle();
    check();
  }
  for (int i = 0; i < 3; ++i) {
    plat::MainThreadDispatcher::Instance().RunPending();
    service->WaitUntilIdle();
  }
  check();

  counting.Disconnect();
  AdmobManager::setAsNull();
  plat::MainThreadDispatcher::Instance().Clear();
  plat::SetRewardedVideo(previous);
  return 0;
}
