/*
 * Plays an ad service with no network behind it, and names and raises its callbacks. A load or
 * show request changes a few flags under `mutex_` and queues its answers by due time; a single
 * timer thread takes them out in that order and raises them with no lock held. `mutex_` guards the
 * flags and scripts, the timer's own mutex guards the queue, and the code here takes neither while
 * holding the other. The functions at the end hold the service in use, which is created on first
 * request and is never null.
 */
#include "platform/services/RewardedVideoService.h"

#include <chrono>

#include "platform/core/Log.h"

namespace plat {

// Repeated calls log nothing more. Setting `started_` is what makes LastLoadFailed answer true
// from then on.
void LocalRewardedVideo::Init(const std::string&) {
  if (!started_) LogInfo("rewarded video: local stand-in, no videos to show");
  started_ = true;
}

std::string AdCallbackName(AdCallback callback) {
  switch (callback) {
    case AdCallback::RewardedAvailable: return "RewardedAvailable";
    case AdCallback::RewardedUnavailable: return "RewardedUnavailable";
    case AdCallback::RewardedOpened: return "RewardedOpened";
    case AdCallback::RewardedRewarded: return "RewardedRewarded";
    case AdCallback::RewardedClosed: return "RewardedClosed";
    case AdCallback::RewardedShowFailed: return "RewardedShowFailed";
    case AdCallback::RewardedClicked: return "RewardedClicked";
    case AdCallback::InterstitialReady: return "InterstitialReady";
    case AdCallback::InterstitialLoadFailed: return "InterstitialLoadFailed";
    case AdCallback::InterstitialOpened: return "InterstitialOpened";
    case AdCallback::InterstitialShowSucceeded: return "InterstitialShowSucceeded";
    case AdCallback::InterstitialClosed: return "InterstitialClosed";
    case AdCallback::InterstitialClicked: return "InterstitialClicked";
    case AdCallback::InterstitialShowFailed: return "InterstitialShowFailed";
    case AdCallback::InitializationCompleted: return "InitializationCompleted";
    case AdCallback::Impression: return "Impression";
    case AdCallback::ImpressionWithoutData: return "ImpressionWithoutData";
  }
  // Reached for a number outside the enum. The switch has no default label, so a compiler can warn
  // when a new callback is left out.
  return "Unknown";
}

void RaiseAdCallback(MediationCallbacks& c, AdCallback callback) {
  switch (callback) {
    case AdCallback::RewardedAvailable: c.rewardedAvailable.Invoke(); break;
    case AdCallback::RewardedUnavailable: c.rewardedUnavailable.Invoke(); break;
    case AdCallback::RewardedOpened: c.rewardedOpened.Invoke(); break;
    case AdCallback::RewardedRewarded: c.rewardedRewarded.Invoke(); break;
    case AdCallback::RewardedClosed: c.rewardedClosed.Invoke(); break;
    case AdCallback::RewardedShowFailed: c.rewardedShowFailed.Invoke(); break;
    case AdCallback::RewardedClicked: c.rewardedClicked.Invoke(); break;
    case AdCallback::InterstitialReady: c.interstitialReady.Invoke(); break;
    case AdCallback::InterstitialLoadFailed: c.interstitialLoadFailed.Invoke(); break;
    case AdCallback::InterstitialOpened: c.interstitialOpened.Invoke(); break;
    case AdCallback::InterstitialShowSucceeded: c.interstitialShowSucceeded.Invoke(); break;
    case AdCallback::InterstitialClosed: c.interstitialClosed.Invoke(); break;
    case AdCallback::InterstitialClicked: c.interstitialClicked.Invoke(); break;
    case AdCallback::InterstitialShowFailed: c.interstitialShowFailed.Invoke(); break;
    case AdCallback::InitializationCompleted: c.initializationCompleted.Invoke(); break;
    case AdCallback::Impression: {
      // Sample values, the same on each call. The optional passed below is a temporary that ends
      // with the statement, so a listener that needs the data later must copy it.
      ImpressionData data;
      data.adNetwork = "simulated_network";
      data.adUnit = "rewarded_video";
      data.instanceName = "Default";
      data.country = "US";
      data.precision = "BID";
      data.revenue = 0.01;
      data.lifetimeRevenue = 0.01;
      c.impressionData.Invoke(std::optional<ImpressionData>(data));
      break;
    }
    case AdCallback::ImpressionWithoutData: c.impressionData.Invoke(std::nullopt); break;
  }
}

// The join blocks the caller until the whole list has been raised, so a listener that waits for
// the calling thread would deadlock.
void ScriptedRewardedVideo::Fire(std::vector<AdCallback> list) {
  auto target = callbacks_;
  std::thread worker([target, list] {
    for (AdCallback c : list) RaiseAdCallback(*target, c);
  });
  worker.join();
}

// ---- the simulated mediation ----

namespace {

// The steady clock never goes back, so changing the device's time does not move the due times.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The thread gets the Timer's heap address rather than `this`; the destructor joins it before the
// Timer is freed.
SimulatedMediation::SimulatedMediation(Options options) : options_(options), timer_(std::make_unique<Timer>()) {
  Timer* timer = timer_.get();
  timer->thread = std::thread([timer] {
    std::unique_lock<std::mutex> lock(timer->mutex);
    while (!timer->stop) {
      if (timer->due.empty()) {
        timer->idle.notify_all();
        // Waiting releases the lock so that After can add work. The `continue` goes round again
        // because a wake-up may be spurious or mean stop.
        timer->wake.wait(lock);
        continue;
      }
      auto next = timer->due.begin();
      const double wait = next->first - SteadySeconds();
      // Work that lies in the future counts as idle. The timed wait also ends early when After
      // adds something, which may be due sooner.
      if (wait > 0) {
        timer->idle.notify_all();
        timer->wake.wait_for(lock, std::chrono::duration<double>(wait));
        continue;
      }
      // The action leaves the queue before the lock is released, since other threads may add to or
      // clear the queue while it runs.
      auto action = std::move(next->second);
      timer->due.erase(next);
      // The callback runs on this thread, as a real service's does, but never under the lock.
      timer->running = true;
      // A listener may show or load an ad from its callback, which comes back to After and needs
      // this mutex.
      lock.unlock();
      action();
      lock.lock();
      timer->running = false;
    }
    timer->idle.notify_all();
  });
}

// Actions still queued are dropped unraised, while one already running finishes before the join
// returns. This must run on another thread than the timer's, as a thread cannot join itself.
SimulatedMediation::~SimulatedMediation() {
  {
    std::lock_guard<std::mutex> lock(timer_->mutex);
    timer_->stop = true;
    timer_->due.clear();
  }
  timer_->wake.notify_all();
  timer_->thread.join();
  // The player belongs to the scene, which may already be gone; only its ties are dropped.
  HideOverlay();
}

// Looks at what is due now: a step 0.05 s ahead does not hold it up. Called from a callback it
// would wait for itself, because `running` stays true until that callback returns.
void SimulatedMediation::WaitUntilIdle() {
  std::unique_lock<std::mutex> lock(timer_->mutex);
  timer_->idle.wait(lock, [this] {
    return timer_->stop ||
           (!timer_->running && (timer_->due.empty() || timer_->due.begin()->first > SteadySeconds()));
  });
}

void SimulatedMediation::After(double seconds, std::function<void()> action) {
  {
    std::lock_guard<std::mutex> lock(timer_->mutex);
    // The clock is read under the lock, so a later call never gets an earlier time for the same
    // delay. Together with the multimap's order for equal keys, this makes undelayed callbacks run
    // in the order they were queued. Negative delays count as 0.
    timer_->due.emplace(SteadySeconds() + (seconds > 0 ? seconds : 0), std::move(action));
  }
  timer_->wake.notify_all();
}

void SimulatedMediation::Raise(AdCallback callback) {
  // Sharing the callbacks keeps them alive for the queued action without touching the service.
  auto target = callbacks_;
  After(0, [target, callback] { RaiseAdCallback(*target, callback); });
}

// Turns delays between steps into delays from now: 0, 0, 0.05, 0.05 become 0, 0, 0.05, 0.10. The
// sum never falls, so the steps keep their order.
void SimulatedMediation::Play(std::vector<Step> steps) {
  auto target = callbacks_;
  double at = 0;
  for (const Step& step : steps) {
    at += step.delaySeconds > 0 ? step.delaySeconds : 0;
    const AdCallback callback = step.callback;
    After(at, [target, callback] { RaiseAdCallback(*target, callback); });
  }
}

void SimulatedMediation::Init(const std::string& userId) {
  // An empty id leaves the one set earlier in place.
  if (!userId.empty()) SetUserId(userId);
  InitAdUnit("", AdUnit::RewardedVideo);
}

void SimulatedMediation::InitAdUnit(const std::string&, AdUnit unit) {
  bool first = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    first = !initialised_;
    initialised_ = true;
  }
  if (first) {
    LogInfo("ad mediation: simulated service started");
    // Queued ahead of the availability answer below, so listeners hear of the start first.
    Raise(AdCallback::InitializationCompleted);
  }
  if (unit != AdUnit::RewardedVideo) return;
  // The first video is taken as already cached on the device: it is there (or not) at once,
  // and only the videos after a shown one take their load time.
  bool fill = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (rewardedLoaded_ || rewardedLoading_ || !first) return;
    fill = options_.rewardedFill;
    rewardedLoaded_ = fill;
  }
  Raise(fill ? AdCallback::RewardedAvailable : AdCallback::RewardedUnavailable);
}

// A request while an ad is loaded or loading does nothing, so one load gives one answer. The fill
// option is read when the delay ends: switched off 0.2 s into a 0.5 s load, it makes that load
// fail.
void SimulatedMediation::StartLoad(bool& loaded, bool& loading, bool Options::*fill, AdCallback ready,
                                   AdCallback failed) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (loaded || loading) return;
    loading = true;
  }
  auto target = callbacks_;
  std::weak_ptr<bool> alive = alive_;
  // `loaded` and `loading` are this service's own flags: the liveness check comes first.
  After(options_.loadDelaySeconds, [this, alive, target, &loaded, &loading, fill, ready, failed] {
    if (!alive.lock()) return;
    bool filled = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      loading = false;
      filled = options_.*fill;
      loaded = filled;
    }
    // Already on the timer thread, so it raises directly. The flags are set and `mutex_` is
    // released first, so a listener that asks whether the ad is ready gets the new answer without
    // deadlock.
    RaiseAdCallback(*target, filled ? ready : failed);
  });
}

void SimulatedMediation::StartRewardedLoad() {
  StartLoad(rewardedLoaded_, rewardedLoading_, &Options::rewardedFill, AdCallback::RewardedAvailable,
            AdCallback::RewardedUnavailable);
}

bool SimulatedMediation::IsRewardedVideoLoaded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return rewardedLoaded_;
}

bool SimulatedMediation::LastLoadFailed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Worked out from the present state, not from a stored result: it is false during a load, and
  // true once switching the fill off has removed a loaded video.
  return initialised_ && !rewardedLoaded_ && !rewardedLoading_ && !options_.rewardedFill;
}

void SimulatedMediation::SetUserId(const std::string& userId) {
  std::lock_guard<std::mutex> lock(mutex_);
  userId_ = userId;
}

std::string SimulatedMediation::UserId() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return userId_;
}

void SimulatedMediation::SetMetaData(const std::string&, const std::string&) {}

// Switching off reports only if a loaded video was removed. Switching on reports after the load
// delay, or not at all if a video is already there.
void SimulatedMediation::SetRewardedFill(bool fill) {
  bool changed = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    options_.rewardedFill = fill;
    if (!fill && rewardedLoaded_) {
      rewardedLoaded_ = false;
      changed = true;
    }
  }
  if (changed) Raise(AdCallback::RewardedUnavailable);
  if (fill) StartRewardedLoad();
}

void SimulatedMediation::ScriptRewarded(std::vector<Step> steps) {
  std::lock_guard<std::mutex> lock(mutex_);
  rewardedScript_.push_back(std::move(steps));
}

void SimulatedMediation::ScriptInterstitial(std::vector<Step> steps) {
  std::lock_guard<std::mutex> lock(mutex_);
  interstitialScript_.push_back(std::move(steps));
}

// Checking and clearing `loaded` under one lock keeps two shows from taking the same ad. A refused
// show uses up neither the ad nor a script. Leaving `steps` empty tells the caller to use the
// overlay.
bool SimulatedMediation::TakeLoadedAd(bool& loaded, std::deque<std::vector<Step>>& script,
                                      std::vector<Step> unwatched, std::vector<Step>& steps) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!loaded || overlay_) return false;
  loaded = false;
  if (!script.empty()) {
    steps = std::move(script.front());
    script.pop_front();
  } else if (!options_.overlay) {
    // Nobody can watch an overlay, so the ad plays itself through.
    steps = std::move(unwatched);
  }
  return true;
}

void SimulatedMediation::ShowRewardedVideo() {
  std::vector<Step> steps;
  if (!TakeLoadedAd(rewardedLoaded_, rewardedScript_,
                    {{AdCallback::RewardedOpened, 0},
                     {AdCallback::Impression, 0},
                     {AdCallback::RewardedRewarded, 0.05},
                     {AdCallback::RewardedClosed, 0.05}},
                    steps)) {
    Raise(AdCallback::RewardedShowFailed);
    return;
  }
  // The shown video is used up; the next one starts loading.
  Raise(AdCallback::RewardedUnavailable);
  if (!steps.empty()) {
    Play(std::move(steps));
  } else {
    Raise(AdCallback::RewardedOpened);
    Raise(AdCallback::Impression);
    ShowOverlay(true);
  }
  // Comes after the outcome is queued. With the default 0.5 s load, an unwatched video closes at
  // about 0.10 s, before the next one is reported available.
  StartRewardedLoad();
}

bool SimulatedMediation::IsInterstitialReady() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return interstitialLoaded_;
}

void SimulatedMediation::LoadInterstitial() {
  StartLoad(interstitialLoaded_, interstitialLoading_, &Options::interstitialFill, AdCallback::InterstitialReady,
            AdCallback::InterstitialLoadFailed);
}

// Unlike a rewarded video, showing an interstitial does not start the next load; LoadInterstitial
// must be called again.
void SimulatedMediation::ShowInterstitial() {
  std::vector<Step> steps;
  if (!TakeLoadedAd(interstitialLoaded_, interstitialScript_,
                    {{AdCallback::InterstitialOpened, 0},
                     {AdCallback::InterstitialShowSucceeded, 0},
                     {AdCallback::Impression, 0},
                     {AdCallback::InterstitialClosed, 0.05}},
                    steps)) {
    Raise(AdCallback::InterstitialShowFailed);
    return;
  }
  if (!steps.empty()) {
    Play(std::move(steps));
    return;
  }
  Raise(AdCallback::InterstitialOpened);
  Raise(AdCallback::InterstitialShowSucceeded);
  Raise(AdCallback::Impression);
  ShowOverlay(false);
}

namespace {
// Built on the first call, which also starts its timer thread. Returning a reference lets
// SetRewardedVideo replace the content.
std::shared_ptr<RewardedVideoService>& Slot() {
  static std::shared_ptr<RewardedVideoService> service =
      std::make_shared<SimulatedMediation>(SimulatedMediation::Options{});
  return service;
}
}  // namespace

// The reference does not keep the service alive; across a swap, hold the shared pointer instead.
RewardedVideoService& GetRewardedVideo() { return *Slot(); }
std::shared_ptr<RewardedVideoService> SharedRewardedVideo() { return Slot(); }

// Null installs a fresh simulated service. Listeners stay connected to the old service's callbacks
// and must connect to the new one themselves. If the caller drops the result and nobody else
// shares it, the old service is destroyed there.
std::shared_ptr<RewardedVideoService> SetRewardedVideo(std::shared_ptr<RewardedVideoService> service) {
  auto old = Slot();
  Slot() = service ? std::move(service) : std::make_shared<SimulatedMediation>(SimulatedMediation::Options{});
  return old;
}

}  // namespace plat
