// The simulated mediation's ad player: a panel over everything in the window that plays a
// rewarded video for a few seconds (the reward is earned when it has played to its end) or
// an interstitial, and a close button the player may press at any time.
#include <cmath>
#include <string>

#include "platform/services/OverlayParts.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/services/RewardedVideoService.h"

namespace plat {

struct SimulatedMediation::OverlayState {
  eng::Ref<eng::GameObject> root;
  eng::Ref<eng::Text> label;
  std::vector<ScopedConnection> clicks;
  bool rewarded = false;
  bool finished = false;
  double elapsed = 0;
  double length = 5;
};

namespace {

using overlay::Area;
using overlay::Label;

std::string Remaining(double seconds) {
  return "Simulated video\n" + std::to_string(static_cast<int>(std::ceil(seconds > 0 ? seconds : 0))) + " s left";
}

// Plays the video on the frames' clock: the player who waits it out earns the reward.
class VideoClock : public eng::Component {
 public:
  std::weak_ptr<bool> alive;
  std::function<void(double)> tick;
  void Update() override {
    if (alive.lock() && tick) tick(eng::Time::unscaledDeltaTime());
  }
};

}  // namespace

void SimulatedMediation::ShowOverlay(bool rewarded) {
  auto state = std::make_shared<OverlayState>();
  state->rewarded = rewarded;
  state->length = options_.videoSeconds;
  eng::GameObject* root = plat::overlay::OverlayRoot("SimulatedAdPlayer", 1001);
  // The player covers the whole game; nothing under it takes a tap.
  Area("Screen", root->transform(), {0, 0}, {1, 1})->AddComponent<eng::Image>()->color = eng::Color{0.02f, 0.02f, 0.05f, 0.97f};
  eng::GameObject* picture = Area("Picture", root->transform(), {0.1f, 0.35f}, {0.9f, 0.7f});
  picture->AddComponent<eng::Image>()->color = eng::Color{0.2f, 0.45f, 0.3f, 1};
  state->label = Label(picture->transform(), "AdPlayerText", rewarded ? Remaining(state->length) : "Simulated ad", 56);
  eng::GameObject* close = Area("AdPlayerCloseButton", root->transform(), {0.78f, 0.9f}, {0.96f, 0.96f});
  auto* image = close->AddComponent<eng::Image>();
  image->color = eng::Color{0.4f, 0.4f, 0.45f, 1};
  auto* button = close->AddComponent<eng::Button>();
  button->targetGraphic = image;
  Label(close->transform(), "AdPlayerCloseText", "Close", 44);
  std::weak_ptr<bool> alive = alive_;
  state->clicks.emplace_back(button->onClick.Connect([this, alive] {
    if (alive.lock()) CloseVideo();
  }));
  auto* clock = root->AddComponent<VideoClock>();
  clock->alive = alive_;
  std::weak_ptr<OverlayState> weakState = state;
  clock->tick = [this, weakState](double dt) {
    auto s = weakState.lock();
    if (!s || !s->rewarded || s->finished) return;
    s->elapsed += dt;
    if (s->elapsed >= s->length) {
      FinishVideo();
    } else if (eng::Text* label = s->label.get()) {
      label->text(Remaining(s->length - s->elapsed));
    }
  };
  eng::DontDestroyOnLoad(root);
  state->root = root;
  std::lock_guard<std::mutex> lock(mutex_);
  overlay_ = state;
}

void SimulatedMediation::FinishVideo() {
  std::shared_ptr<OverlayState> state;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    state = overlay_;
  }
  if (!state || !state->rewarded || state->finished) return;
  state->finished = true;
  if (eng::Text* label = state->label.get()) label->text("Reward earned\nClose the video");
  Raise(AdCallback::RewardedRewarded);
}

void SimulatedMediation::CloseVideo() {
  std::shared_ptr<OverlayState> state;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    state = std::move(overlay_);
  }
  if (!state) return;
  Raise(state->rewarded ? AdCallback::RewardedClosed : AdCallback::InterstitialClosed);
  // The click that got here runs inside the button's own event: it is dropped later.
  state->clicks.clear();
  if (eng::GameObject* root = state->root.get()) eng::Destroy(root);
}

bool SimulatedMediation::VideoShowing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return overlay_ != nullptr;
}

void SimulatedMediation::HideOverlay() {
  std::shared_ptr<OverlayState> state;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    state = std::move(overlay_);
  }
  if (state) state->clicks.clear();
}

}  // namespace plat
