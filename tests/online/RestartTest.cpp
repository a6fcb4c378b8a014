// A restart with every layer wired, in the middle of a game and while downloads started by
// the dropped run (a remote ball set, the merchandise pictures) are still in flight: nothing
// of the old run may run on its destroyed owners (the sanitizer build catches a use after
// free), and the new run starts and plays on its own.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cfloat>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "economy/EconomyWiring.h"
#include "economy/StoreAdSlider.h"
#include "flow/AudioManager.h"
#include "flow/FlowWiring.h"
#include "flow/GameScene.h"
#include "flow/LoadGameManagerScene.h"
#include "foundation/DownloadedPictures.h"
#include "foundation/PlayerData.h"
#include "online/FireBaseAuthenticationManager.h"
#include "online/FireBaseRealTimeDatabaseManager.h"
#include "online/FirebaseManager.h"
#include "online/GlompSetLoading.h"
#include "online/OnlineWiring.h"
#include "online/PushMessaging.h"
#include "online/PushTopicManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/sdl/SdlImage.h"
#include "platform/services/BackendService.h"
#include "tests/flow/FlowTestSupport.h"
#include "tests/support/PictureServer.h"

namespace {

// Serves a picture for every path, but holds each reply until released (at most 20 s, so a
// failing test never hangs), so that a restart can happen while the download is in flight.
class HeldServer {
 public:
  HeldServer() : picture_(Png(8, 120)) {
    server_.Get(R"(/.*)", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex_);
      ++arrived_;
      changed_.notify_all();
      changed_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
      res.set_content(picture_, "image/png");
      ++answered_;
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~HeldServer() {
    Release();
    server_.stop();
    thread_.join();
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int Arrived() {
    std::lock_guard<std::mutex> lock(mutex_);
    return arrived_;
  }
  int Answered() {
    std::lock_guard<std::mutex> lock(mutex_);
    return answered_;
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  httplib::Server server_;
  std::string picture_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  int arrived_ = 0, answered_ = 0;
};

class Restart : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    plat::SetBackend(nullptr);  // the in-process backend of the test's data folder
    flow::InstallHooks();
    economy::InstallHooks();
    online::InstallHooks();
    DownloadedPictures::decode = [](const std::string& bytes, const std::string& name, int maxSide,
                                    std::string& error) {
      return eng::DecodeImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), name, error, maxSide);
    };
    PlayerData::AcceptedPrivacyPolicy(true);
    PlayerData::MagicFrequency(0);
    PlayerData::TutorialCompleted(true);  // no tip stands over the play field
    // Already rewarded today, so the daily reward's popup does not hold the menu.
    PlayerData::LastActiveDate(plat::GetClock().UtcNow());
    GameScene::Register();
  }
  void TearDown() override {
    // Everything that holds the backend lets it go, so its worker ends with the test.
    PushMessaging::UnsubscribeFromFCM();
    FireBaseRealTimeDatabaseManager::ResetInstance();
    FireBaseAuthenticationManager::ResetInstance();
    FirebaseManager::ResetInstance();
    GlompSpace::PushTopicManager::ResetInstance();
    DownloadedPictures::decode = nullptr;
    FlowTest::TearDown();
    plat::SetBackend(nullptr);
  }

  // Steps (bounded in frames and real time) until `done` holds.
  bool StepUntil(const std::function<bool()>& done, int frames = 4000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0; i < frames && std::chrono::steady_clock::now() < end; ++i) {
      if (done()) return true;
      backend_->Step(1);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  // The controller of the scene now loaded, once it shows the menu.
  GameManager* Menu(const GameManager* notThis = nullptr) {
    GameManager* gm = nullptr;
    const bool shown = StepUntil([&] {
      gm = eng::GameObject::FindObjectOfType<GameManager>();
      return gm != nullptr && gm != notThis && gm->Mode == MODE_BETWEENGAMES;
    });
    return shown ? gm : nullptr;
  }
  // A new game from the menu and one tap on the play field; the shots fired.
  int PlayOneShot(GameManager& gm) {
    gm.OnNewGameButtonClick();
    StepUntil([&] {
      return gm.Mode == MODE_PLAYGAME && gm.GlompInGunReadyToBeFiredAndNotDead() && Timing::Instance().ReadyToLaunch;
    });
    const eng::Rect area = eng::Screen::safeArea();
    backend_->Click({area.width / 2, area.height / 2});
    backend_->Step(8, 30);
    return gm.GlompsUsed;
  }
};

// In the middle of a game with the shops, ads, tournament, leaderboards and backend all wired:
// the old run's objects go, one controller and one sound object remain, and the new run plays.
TEST_F(Restart, InTheMiddleOfAGameTheNewRunPlays) {
  ASSERT_TRUE(eng::SceneManager::LoadScene(GameScene::SCENE_NAME));
  GameManager* first = Menu();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(PlayOneShot(*first), 1);
  backend_->Step(3);  // the shot in flight
  eng::Ref<GameManager> oldController = first;
  first->restartApp();

  GameManager* second = Menu(first);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(oldController);
  EXPECT_EQ(eng::GameObject::FindObjectsOfType<GameManager>(true).size(), 1u);
  EXPECT_EQ(eng::GameObject::FindObjectsOfType<AudioManager>(true).size(), 1u);
  // The interrupted game is kept in its file; the new run offers it before its menu.
  EXPECT_EQ(PlayOneShot(*second), 1);
  backend_->Step(30);
}

// A remote ball set and the merchandise pictures are held by the server while the run that
// asked for them is dropped; once released, their answers reach nothing of the old run, the
// ball set does not install itself on the new controller, and the new run's own slider fills.
TEST_F(Restart, DownloadsInFlightAreDroppedWithTheRunThatStartedThem) {
  HeldServer server;
  nlohmann::json items = nlohmann::json::array();
  for (const char* name : {"shirt", "mug"})
    items.push_back({{"order", "0"}, {"imageURL", server.Base() + name + ".png"}, {"itemURL", "https://shop.test/"},
                     {"itemName", name}});
  remote_->SetRemoteValue("StoreItems", nlohmann::json{{"ItemAttributesArray", items}}.dump());
  remote_->SetRemoteValue("enableGlompGearBanner", true);
  remote_->SetRemoteValue("enableGlompRezootBanner", false);
  GlompSpace::RemoteConfigSettings::instance().FetchDataWithTimeOut();

  ASSERT_TRUE(eng::SceneManager::LoadScene(GameScene::SCENE_NAME));
  GameManager* first = Menu();
  ASSERT_NE(first, nullptr);
  int setsLoaded = 0;
  plat::ScopedConnection loaded = GameManager::onGlompSetDoneLoadingEvent.Connect(
      [&setsLoaded](bool, const std::vector<std::shared_ptr<eng::Texture>>&) { ++setsLoaded; });
  ASSERT_TRUE(GlompSetLoading::Start(*first, server.Base() + "sets/", "held", "png", DBL_MAX, 0));
  // The merchandise list's two pictures and the set's first picture are all waiting.
  ASSERT_TRUE(StepUntil([&] { return server.Arrived() >= 3; }));
  EXPECT_EQ(server.Answered(), 0);
  eng::Ref<GameManager> oldController = first;
  first->restartApp();
  GameManager* second = Menu(first);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(oldController);

  server.Release();
  // Every download asked for by either run ends; the new run's slider builds its tiles.
  ASSERT_TRUE(StepUntil([&] {
    StoreAdSlider* slider = StoreAdSlider::Live();
    return server.Answered() == server.Arrived() && slider != nullptr && slider->MerchListSetup();
  }));
  backend_->Step(30);
  EXPECT_EQ(setsLoaded, 0) << "the dropped run's ball set routine went on";
  EXPECT_FALSE(second->characterImages.installed);
  EXPECT_EQ(server.Arrived(), 3 + 2) << "the set stopped at its first picture; the new run asked for both pictures";
  EXPECT_EQ(PlayOneShot(*second), 1);
}

}  // namespace
