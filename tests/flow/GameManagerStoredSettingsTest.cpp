// The player's stored settings reach the game through the scene controller: the Puzzle play
// order and the aim controls.
#include <gtest/gtest.h>

#include <array>

#include "FlowTestSupport.h"
#include "board/LevelData.h"
#include "board/LoadLevs.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

namespace {

class AimingController : public RecordingGameManager {
 public:
  using GameBoard::ReadAimInput;
};

class ControllerSettings : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // Nothing but the controller may point the level set at the stored settings.
    LevelData::StoredPuzzleOrder = nullptr;
    LevelData::StoredStartingLevel = nullptr;
    LoadLevs::LevelHooks().storedDifficulty = nullptr;
  }
};

struct PuzzleOrderCase {
  const char* name;
  PuzzleOrder order;
  int startingLevel;
  bool shuffled;
};

const PuzzleOrderCase kPuzzleOrders[] = {
    {"numeric", PUZZ_NUMERIC, 4, false},
    {"random_from_the_starting_level", PUZZ_RANDOM, 4, true},
    {"semi_random_from_the_starting_level", PUZZ_SEMIRANDOM, 4, true},
};

class StoredPuzzleOrder : public ControllerSettings, public ::testing::WithParamInterface<PuzzleOrderCase> {};

TEST_P(StoredPuzzleOrder, ShapesThePlayOrder) {
  const PuzzleOrderCase& c = GetParam();
  StartController<AimingController>();
  PlayerData::PuzzleOrder(c.order);
  PlayerData::StartingLevel(c.startingLevel);
  PlayerData::difficulty(DIFF_PUZZLE);
  LevelData& data = LevelData::Instance();
  data.SetupPuzzleLevelOrder();
  std::array<int, LevelData::kPositions> numeric{};
  for (int i = 0; i < LevelData::kPositions; ++i) numeric[i] = i;
  // The levels before the starting one keep their places either way.
  for (int i = 0; i < c.startingLevel; ++i) EXPECT_EQ(data.PuzzleNumber[i], i);
  EXPECT_EQ(data.PuzzleNumber != numeric, c.shuffled);
  ASSERT_TRUE(LoadLevs::LevelHooks().storedDifficulty);
  EXPECT_EQ(LoadLevs::LevelHooks().storedDifficulty(), DIFF_PUZZLE);
}

INSTANTIATE_TEST_SUITE_P(Orders, StoredPuzzleOrder, ::testing::ValuesIn(kPuzzleOrders),
                         [](const ::testing::TestParamInfo<PuzzleOrderCase>& info) { return info.param.name; });

TEST_F(ControllerSettings, GyroscopeAimingTurnsTheWheel) {
  backend_->SetGyro(true, {0, 0, 2});
  PlayerData::UseGyroToAim(true);
  AimingController& gm = StartController<AimingController>();
  // The first read switches the gyroscope on.
  gm.ReadAimInput();
  backend_->Step(1, 30);
  const GameBoard::AimInput in = gm.ReadAimInput();
  EXPECT_TRUE(in.gyroAiming);
  // Against the rotation about z, over the frame's time.
  ASSERT_GT(eng::Time::deltaTime(), 0.0f);
  EXPECT_NEAR(in.steeringWheelRotation, -2 * eng::Time::deltaTime(), 1e-4f);
}

TEST_F(ControllerSettings, FireButtonIsFoundUnderThePointer) {
  PlayerData::FirezoneEnabled(true);
  AimingController& gm = StartController<AimingController>();
  eng::GameObject* canvas = eng::GameObject::CreateUI("Canvas");
  canvas->AddComponent<eng::Canvas>();
  eng::GameObject* button = eng::GameObject::CreateUI(PlayerBoard::FIREZONE_OBJECT_NAME, canvas->transform());
  eng::RectTransform* rt = button->rectTransform();
  rt->anchorMin({0, 0});
  rt->anchorMax({0, 0});
  rt->pivot({0, 0});
  rt->anchoredPosition({20, 20});
  rt->sizeDelta({80, 80});
  button->AddComponent<eng::Image>();
  struct {
    eng::Vector2 at;
    bool over;
  } cases[] = {{{60, 60}, true}, {{200, 60}, false}};
  // Looked for as the button goes down, where it decides whether the press aims.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at.x);
    backend_->MouseDown(c.at);
    backend_->Step(1);
    const GameBoard::AimInput in = gm.ReadAimInput();
    EXPECT_TRUE(in.firezoneEnabled);
    EXPECT_EQ(in.pointerOverFireZone, c.over);
    backend_->MouseUp(c.at);
    backend_->Step(1);
  }
}

}  // namespace
