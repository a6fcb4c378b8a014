#pragma once
// The game scene on the headless engine with scripted consent, social login, rewarded
// videos and store, for the start-up chain, the dialogs, the popup queue and the menu.
#include <functional>
#include <memory>

#include "board/GameBoardUIElementCanvas.h"
#include "board/KaboomSprite.h"
#include "board/PlayFieldDrawObjects.h"
#include "board/Robot.h"
#include "flow/BetweenGamesClass.h"
#include "flow/GameScene.h"
#include "platform/engine/Time.h"
#include "platform/services/ConsentService.h"
#include "platform/services/PurchaseService.h"
#include "platform/services/RewardedVideoService.h"
#include "platform/services/SocialLoginService.h"
#include "tests/flow/FlowTestSupport.h"

class ShellTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The fixture's own fetch completes before anything here starts another.
    for (int i = 0; i < 3; ++i) plat::MainThreadDispatcher::Instance().RunPending();
    GameManager::shellHooks = {};
    GameManager::ConsentInfoUpdated = false;
    consentAnswers_ = storeAnswers_ = storeSucceeds_ = false;
    storeDecides_ = true;
    consent_ = std::make_shared<plat::ScriptedConsent>();
    social_ = std::make_shared<plat::ScriptedSocialLogin>();
    video_ = std::make_shared<plat::ScriptedRewardedVideo>();
    store_ = std::make_shared<plat::ScriptedPurchases>();
    BetweenGamesClass::setAsNull();
    DropBoardSingletons();
    previousConsent_ = plat::SetConsent(consent_);
    previousSocial_ = plat::SetSocialLogin(social_);
    previousVideo_ = plat::SetRewardedVideo(video_);
    previousStore_ = plat::SetPurchases(store_);
  }
  void TearDown() override {
    FlowTest::TearDown();
    DropBoardSingletons();
    GameManager::shellHooks = {};
    BetweenGamesClass::setAsNull();
    plat::SetConsent(previousConsent_);
    plat::SetSocialLogin(previousSocial_);
    plat::SetRewardedVideo(previousVideo_);
    plat::SetPurchases(previousStore_);
  }

  // The scene's objects go with the engine; nothing may keep pointing at them.
  static void DropBoardSingletons() {
    PlayFieldDrawObjects::Drop();
    GameBoardUIElementCanvas::setAsNull();
    KaboomSprite::setAsNull();
    Robot::setAsNull();
  }

  // For tables of cases in one test: a fresh fixture for every case but the first.
  template <typename Case>
  void Fresh(const Case& c, const Case* first) {
    if (&c == first) return;
    TearDown();
    remote_ = std::make_shared<plat::ScriptedRemoteConfig>();
    SetUp();
  }

  // Every service answers at once: consent given, SDK up, no video, no store.
  void ServicesAnswer() {
    consentAnswers_ = true;
    storeAnswers_ = true;
    social_->ready = true;
    video_->failed = true;
  }
  // A returning player who has accepted the privacy policy.
  static void ReturningPlayer() {
    PlayerData::Version(eng::Application::version());
    PlayerData::AcceptedPrivacyPolicy(true);
  }

  // A returning player whose services all answer at once, with the game scene built and
  // run until `ready` holds.
  void StartReturningPlayer(const std::function<bool()>& ready) {
    ReturningPlayer();
    ServicesAnswer();
    Build();
    ASSERT_GE(RunUntil(ready, 10), 0);
  }

  // Builds the game scene; its controller starts on the first frame.
  GameManager& Build() {
    GameScene::Build();
    gm = GameManager::Instance();
    return *gm;
  }

  // Steps frames of `frameMillis` until `done` holds or `seconds` of real time have passed;
  // returns the real time at which it held, or a negative number.
  double RunUntil(const std::function<bool()>& done, double seconds, std::int64_t frameMillis = 50) {
    const double until = eng::Time::realtimeSinceStartup() + seconds;
    while (eng::Time::realtimeSinceStartup() < until) {
      if (consentAnswers_) consent_->Answer();
      if (storeAnswers_ && storeDecides_) store_->Complete(storeSucceeds_);
      if (storeAnswers_ && !storeDecides_) store_->Answer();
      backend_->Step(1, frameMillis);
      if (done()) return eng::Time::realtimeSinceStartup();
    }
    return -1;
  }
  bool LeftTitle() const { return gm->Mode != MODE_SHOWTITLE; }
  bool InMenu() const { return gm->Mode == MODE_BETWEENGAMES; }
  static bool Shown(const eng::Ref<eng::GameObject>& g) { return g && g->activeInHierarchy(); }
  int Count(const std::string& event) const { return static_cast<int>(analytics_->Events(event).size()); }

  GameManager* gm = nullptr;
  bool consentAnswers_ = false;
  bool storeAnswers_ = false;
  bool storeSucceeds_ = false;
  bool storeDecides_ = true;
  std::shared_ptr<plat::ScriptedConsent> consent_ = std::make_shared<plat::ScriptedConsent>();
  std::shared_ptr<plat::ScriptedSocialLogin> social_ = std::make_shared<plat::ScriptedSocialLogin>();
  std::shared_ptr<plat::ScriptedRewardedVideo> video_ = std::make_shared<plat::ScriptedRewardedVideo>();
  std::shared_ptr<plat::ScriptedPurchases> store_ = std::make_shared<plat::ScriptedPurchases>();
  std::shared_ptr<plat::ConsentService> previousConsent_;
  std::shared_ptr<plat::SocialLoginService> previousSocial_;
  std::shared_ptr<plat::RewardedVideoService> previousVideo_;
  std::shared_ptr<plat::PurchaseService> previousStore_;
};
