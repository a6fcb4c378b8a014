/*
 * Checks when coroutines started on a component resume, using a headless clock that moves by a
 * chosen number of milliseconds per step. Host's routines append words to steps, in several places
 * with the current frame number, and the tests compare that list after stepping, so a wait that
 * ends a frame early or late shows up. StartCoroutine runs a routine up to its first unfinished
 * wait before it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

class Host : public eng::Component {
 public:
  std::vector<std::string> steps;
  bool flag = false;

  eng::Routine Waits() {
    steps.push_back("begin@" + std::to_string(eng::Time::frameCount()));
    co_await eng::WaitForNextFrame();
    steps.push_back("next@" + std::to_string(eng::Time::frameCount()));
    co_await eng::WaitForSecondsRealtime(0.5f);
    steps.push_back("half@" + std::to_string(eng::Time::frameCount()));
    co_await eng::WaitUntil([this] { return flag; });
    steps.push_back("until@" + std::to_string(eng::Time::frameCount()));
    co_await eng::WaitWhile([this] { return flag; });
    steps.push_back("while@" + std::to_string(eng::Time::frameCount()));
  }

  eng::Routine Immediate() {
    co_await eng::WaitUntil([] { return true; });
    co_await eng::WaitWhile([] { return false; });
    co_await eng::WaitForSecondsRealtime(0);
    co_await Child();
    steps.push_back("done@" + std::to_string(eng::Time::frameCount()));
  }
  eng::Routine Child() {
    steps.push_back("child");
    // With no wait in the body, co_return is what makes this function a coroutine.
    co_return;
  }

  eng::Routine Forever() {
    for (;;) {
      steps.push_back("tick");
      co_await eng::WaitForNextFrame();
    }
  }
};

class EngineRoutineTest : public ::testing::Test {
 protected:
  eng::HeadlessBackend app;
  // Members are initialised in the order written, so the backend exists before the host object is
  // created. The test that destroys this object points host at a new one before using it again.
  Host* host = eng::GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(EngineRoutineTest, WaitsResumeOnLaterFramesOnTheFakeClock) {
  app.Step();  // frame 1
  host->StartCoroutine(host->Waits());
  EXPECT_EQ(host->steps, (std::vector<std::string>{"begin@1"}));
  app.Step(1, 100);  // frame 2, t = 0.116
  app.Step(1, 300);  // frame 3, t = 0.416: not yet half a second after frame 2
  app.Step(1, 100);  // frame 4, t = 0.516 < 0.616
  app.Step(1, 100);  // frame 5, t = 0.616
  EXPECT_EQ(host->steps, (std::vector<std::string>{"begin@1", "next@2", "half@5"}));
  // Three more frames with flag false must leave the routine in WaitUntil.
  app.Step(3);
  EXPECT_EQ(host->steps.size(), 3u);
  host->flag = true;
  app.Step();  // frame 9
  // WaitWhile began in frame 9 while flag was still true, so it holds until this clears it.
  host->flag = false;
  app.Step();  // frame 10
  EXPECT_EQ(host->steps, (std::vector<std::string>{"begin@1", "next@2", "half@5", "until@9",
                                                   "while@10"}));
}

TEST_F(EngineRoutineTest, WaitsThatAlreadyHoldCostNoFrame) {
  app.Step();
  host->StartCoroutine(host->Immediate());
  EXPECT_EQ(host->steps, (std::vector<std::string>{"child", "done@1"}));
}

TEST_F(EngineRoutineTest, RoutinesEndWithTheirComponentOrObjectActivation) {
  app.Step();
  host->StartCoroutine(host->Forever());
  app.Step(2);
  EXPECT_EQ(host->steps.size(), 3u);
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  app.Step(2);
  EXPECT_EQ(host->steps.size(), 3u) << "deactivation ends the routine";

  // Starting two routines adds two ticks to the earlier three, and stopping one leaves a single
  // tick for the next step: 3 + 2 + 1 = 6.
  host->StartCoroutine(host->Forever());
  auto handle = host->StartCoroutine(host->Forever());
  host->StopCoroutine(handle);
  app.Step();
  EXPECT_EQ(host->steps.size(), 6u);
  eng::Destroy(host->gameObject());
  app.Step(2);
  EXPECT_EQ(eng::Engine::Get().runningRoutines(), 0u);

  host = eng::GameObject::Create("off")->AddComponent<Host>();
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(host->StartCoroutine(host->Forever())) << "refused on an inactive object";
}

TEST_F(EngineRoutineTest, ScaledWaitsStandStillAtTimeScaleZero) {
  app.Step();
  struct Scaled : eng::Component {
    bool done = false;
    eng::Routine Run() {
      co_await eng::WaitForSeconds(0.1f);
      done = true;
    }
  };
  auto* s = eng::GameObject::Create("s")->AddComponent<Scaled>();
  eng::Time::timeScale(0);
  s->StartCoroutine(s->Run());
  // Five steps of 100 ms pass half a second of unscaled time, yet at scale 0 the 0.1 second wait
  // gains nothing; at scale 1 two such steps give 0.2 and it ends.
  app.Step(5, 100);
  EXPECT_FALSE(s->done);
  EXPECT_EQ(eng::Time::deltaTime(), 0.0f);
  EXPECT_NEAR(eng::Time::unscaledDeltaTime(), 0.1f, 1e-6f);
  eng::Time::timeScale(1);
  app.Step(2, 100);
  EXPECT_TRUE(s->done);
}

}  // namespace
