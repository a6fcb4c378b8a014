/*
 * Checks the order in which components receive their lifecycle callbacks, by having them write
 * tagged lines into a shared log and comparing that log with an expected list. A Recorder on a
 * game object appends to the vector that gLog points at, the fixture owns that vector and the
 * headless app, and a test alternates scene changes, app.Step() and Take(). Because Take() empties
 * the log, an expectation covers just what happened since the previous one. Some callbacks arrive
 * inside the call that causes them, while others wait for the next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// Points at the running test's log between SetUp and TearDown and is null otherwise, so callbacks
// raised while the fixture's app is being torn down record nothing.
std::vector<std::string>* gLog = nullptr;

class Recorder : public eng::Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { Say("Awake"); }
  void OnEnable() override { Say("OnEnable"); }
  void OnDisable() override { Say("OnDisable"); }
  void Start() override { Say("Start"); }
  void Update() override {
    Say("Update");
    if (onUpdate) onUpdate(this);
  }
  void OnApplicationPause(bool p) override { Say(p ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Say("Quit"); }
  void OnDestroy() override {
    Say("OnDestroy");
    eng::Destroy(gameObject());  // destroying again from its own callback is harmless
  }
  std::function<void(Recorder*)> onUpdate;

 private:
  void Say(const std::string& what) {
    if (gLog) gLog->push_back(tag_ + "." + what);
  }
  std::string tag_;
};

class EngineLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
  eng::HeadlessBackend app;
};

TEST_F(EngineLifecycleTest, CallbacksRunInOrderAcrossCreationFramesAndDestruction) {
  auto* g = eng::GameObject::Create("a");
  eng::Ref<eng::GameObject> alive(g);
  auto* r = g->AddComponent<Recorder>("a");
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  app.Step(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.Update"}));

  // Destroy does not cut the callback short: Update finishes, then OnDisable and OnDestroy follow
  // within the same step. With the call in OnDestroy that makes three requests, yet OnDestroy is
  // logged once.
  r->onUpdate = [](Recorder* self) {
    eng::Destroy(self->gameObject());
    eng::Destroy(self->gameObject());  // twice in the same frame
  };
  app.Step();
  EXPECT_FALSE(alive);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "a.OnDisable", "a.OnDestroy"}));
  app.Step();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(eng::GameObject::Find("a"), nullptr);
}

TEST_F(EngineLifecycleTest, StartWaitsUntilTheObjectIsFirstActive) {
  auto* parent = eng::GameObject::Create("parent");
  parent->SetActive(false);
  auto* child = eng::GameObject::Create("child", parent->transform());
  child->AddComponent<Recorder>("c");
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake"}));
  app.Step(3);
  EXPECT_TRUE(Take().empty()) << "nothing runs while an ancestor is inactive";

  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable"}));
  app.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Start", "c.Update"}));
  // Switching off and on between two steps still logs both callbacks rather than cancelling out,
  // and the following frame has Update without a second Start.
  parent->SetActive(false);
  parent->SetActive(true);
  app.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.Update"}))
      << "Start runs only once";
}

TEST_F(EngineLifecycleTest, PauseResumeAndQuitReachActiveComponents) {
  eng::GameObject::Create("a")->AddComponent<Recorder>("a");
  auto* off = eng::GameObject::Create("off");
  off->AddComponent<Recorder>("off");
  off->SetActive(false);
  // Throws away the Awake, OnEnable and OnDisable lines from the setup, so that a missing "off"
  // line below proves the inactive object was passed over.
  Take();
  app.Pause();
  app.Resume(1);
  app.Step(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Pause", "a.Start", "a.Update", "a.Resume",
                                              "a.Update"}));
  eng::Application::Quit();
  EXPECT_TRUE(Take().empty()) << "quit callbacks wait for the end of the frame";
  app.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "a.Quit"}));
  EXPECT_TRUE(app.quitRequested());
}

TEST_F(EngineLifecycleTest, SceneLoadKeepsOnlyObjectsMarkedToSurvive) {
  int builds = 0;
  eng::SceneManager::RegisterScene("Game", [&] {
    ++builds;
    eng::GameObject::Create("scenery")->AddComponent<Recorder>("s");
  });
  ASSERT_TRUE(eng::SceneManager::LoadScene("Game"));
  auto* kept = eng::GameObject::Create("kept");
  eng::DontDestroyOnLoad(kept);
  app.Step();
  Take();

  auto op = eng::SceneManager::LoadSceneAsync("Game");
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(builds, 1) << "an asynchronous load waits for the next frame";
  app.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(kept->destroyed());
  // The old copy's Awake was dropped by the Take() before the load, so an Awake at the front can
  // only come from the new copy, although both share the tag "s".
  const auto log = Take();
  EXPECT_EQ(log.front(), "s.Awake") << "the new copy is built before the old one goes";
  EXPECT_NE(std::find(log.begin(), log.end(), "s.OnDestroy"), log.end());

  EXPECT_FALSE(eng::SceneManager::LoadScene("Missing"));
  EXPECT_TRUE(eng::SceneManager::LoadSceneAsync("Missing")->isDone());
  EXPECT_FALSE(eng::SceneManager::LoadSceneAsync("Missing")->succeeded());
}

TEST_F(EngineLifecycleTest, DestroyedObjectsReadAsNoneThroughRefs) {
  struct Plain : eng::Component {};
  auto* g = eng::GameObject::Create("x");
  auto* r = g->AddComponent<Plain>();
  eng::Ref<Plain> ref(r);
  eng::Ref<eng::GameObject> gref(g);
  EXPECT_TRUE(ref);
  // The reference turns false straight away, whereas the object's component list is checked after
  // a step has carried the destruction out.
  eng::Destroy(r);
  EXPECT_FALSE(ref) << "a destroyed component counts as none at once";
  EXPECT_TRUE(gref);
  EXPECT_EQ(g->GetComponent<Plain>(), nullptr);
  app.Step();
  EXPECT_EQ(g->components().size(), 1u) << "only the transform remains";
  eng::Destroy(static_cast<eng::GameObject*>(nullptr));
}

}  // namespace
