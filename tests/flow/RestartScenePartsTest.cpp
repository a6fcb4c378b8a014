// The restart scene's sound-object guard and the blinking ball image of the menus.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/AudioManager.h"
#include "flow/PersistentObjects.h"
#include "flow/glompImageAnimator.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "tests/flow/FlowTestSupport.h"

namespace {

// Runs the two parts inside the flow test's engine, and gathers logged errors where a test asks
// for them.
class RestartSceneParts : public FlowTest {
 protected:
  // The sink set by CaptureErrors holds a pointer to this fixture, so it is removed before the
  // rest is torn down; a message logged later would otherwise write into a destroyed vector.
  void TearDown() override {
    plat::SetLogSink(nullptr);
    FlowTest::TearDown();
  }
  void CaptureErrors() {
    errors_.clear();
    plat::SetLogSink([this](plat::LogLevel level, std::string_view m) {
      if (level == plat::LogLevel::Error) errors_.emplace_back(m);
    });
  }
  // The pair is set after AddComponent has returned, so the tests need the animator to read it in
  // a later Step, not while it is being added.
  static eng::Image* AnimatedImage(glompImageAnimator::SpritePair pair) {
    auto* object = eng::GameObject::CreateUI("AnimatedGlomp");
    auto* image = object->AddComponent<eng::Image>();
    auto* animator = object->AddComponent<glompImageAnimator>();
    animator->selectedPair = pair;
    return image;
  }
  static std::string Shown(const eng::Image* image) {
    // A missing sprite and a disabled image both read as "none", as the player sees nothing either
    // way.
    return image->sprite && image->enabled() ? image->sprite->name : std::string("none");
  }
  std::vector<std::string> errors_;
};

// A first start makes the one sound object from its template; a later start, in a later
// scene, finds it and makes nothing.
TEST_F(RestartSceneParts, OnlyOneSoundObjectIsEverMade) {
  int made = 0;
  auto prefab = [&made] {
    ++made;
    auto* object = eng::GameObject::Create("made from the template");
    object->AddComponent<AudioManager>();
    return object;
  };
  for (int scene = 0; scene < 2; ++scene) {
    // Both rounds add a new guard without clearing the old objects, so the second one meets the
    // sound object left by the first. The template is set before the frame runs.
    eng::GameObject::Create("PersistentObjects")->AddComponent<PersistentObjects>()->audioManagerPrefab = prefab;
    backend_->Step(1);
  }
  EXPECT_EQ(made, 1);
  // The template gives its object another name, so finding it under OBJECT_NAME shows that it was
  // renamed.
  EXPECT_NE(eng::GameObject::Find(AudioManager::OBJECT_NAME), nullptr);
  EXPECT_EQ(eng::GameObject::FindObjectsOfType<AudioManager>(true).size(), 1u);
}

// The two poses take turns, each staying between 0.8 and 1.2 seconds, drawn anew each time.
TEST_F(RestartSceneParts, TheImageBlinksBetweenTheTwoPosesOfItsCharacter) {
  eng::Image* image = AnimatedImage(glompImageAnimator::SpritePair::Vug);
  backend_->Step(1, 10);
  ASSERT_EQ(Shown(image), "Vug");
  std::vector<float> changes;
  std::string last = Shown(image);
  std::vector<std::string> seen{last};
  for (int frame = 0; frame < 1500; ++frame) {
    backend_->Step(1, 10);
    if (Shown(image) != last) {
      last = Shown(image);
      seen.push_back(last);
      changes.push_back(eng::Time::time());
    }
  }
  // Taking frames of 10 ms, 1500 of them last 15 seconds; even at 1.2 seconds a pose that gives 12
  // changes.
  ASSERT_GE(changes.size(), 10u);
  EXPECT_EQ(seen[1], "Vug1");
  EXPECT_EQ(seen[2], "Vug");
  bool varied = false;
  for (std::size_t i = 1; i < changes.size(); ++i) {
    const float gap = changes[i] - changes[i - 1];
    // Changes are noticed at frame ends, so a gap may be off by one 10 ms frame; the extra
    // millisecond takes up float rounding.
    EXPECT_GE(gap, 0.8f - 0.011f);
    EXPECT_LE(gap, 1.2f + 0.011f);
    // The first gap is the reference, so comparing starts at the second. Gaps of 0.93 and 0.94
    // could come from one fixed interval and don't count; 0.93 and 1.05 do.
    if (i > 1 && std::abs(gap - (changes[1] - changes[0])) > 0.02f) varied = true;
  }
  EXPECT_TRUE(varied) << "every interval gets its own offset";
}

// Pairs without pictures, and an object without an image, log their error and show nothing.
TEST_F(RestartSceneParts, AnimatorsWithoutPicturesOrImageStayEmpty) {
  CaptureErrors();
  for (auto pair : {glompImageAnimator::SpritePair::Stone, glompImageAnimator::SpritePair::RowBuilder,
                    static_cast<glompImageAnimator::SpritePair>(-1)}) {
    eng::Image* image = AnimatedImage(pair);
    backend_->Step(200, 10);
    EXPECT_EQ(Shown(image), "none");
  }
  // Three animators ran 200 frames each and left three messages, so the error comes once per
  // animator and not on each frame.
  EXPECT_EQ(errors_, std::vector<std::string>(3, "Sprite pair out of bounds."));

  // The three earlier animators still exist, so the single message expected below also shows that
  // they stay quiet.
  errors_.clear();
  auto* bare = eng::GameObject::CreateUI("NoImage");
  glompImageAnimator* animator = bare->AddComponent<glompImageAnimator>();
  backend_->Step(200, 10);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("no image"), std::string::npos);
  EXPECT_FALSE(animator->sprite1);
}

}  // namespace
