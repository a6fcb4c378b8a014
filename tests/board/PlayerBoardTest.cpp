/*
 * Checks that the player's stored settings reach the board: the chosen game number, tutorial,
 * puzzle level and aim controls. StoredBoard gives each test an empty in-memory preference store
 * and points the resource folder at the source tree, then puts the old store back. The game tests
 * write settings first, then call SetupNewGame followed by nextLevel. The aim tests run a headless
 * engine and ask ReadAimInput what it makes of the settings, the gyroscope and the pointer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "BoardTestSupport.h"
#include "board/PlayerBoard.h"
#include "foundation/PlayerData.h"
#include "platform/core/PreferenceStore.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Input.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

class StoredBoard : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    // The call returns the store it replaces. It is kept so that TearDown can put it back and no
    // setting leaks into another test.
    previous_ = plat::SetPreferenceStore(std::make_shared<plat::MemoryPreferenceStore>());
    ::setenv("GLOMP_RESOURCE_DIR", (std::string(GLOMP_SOURCE_DIR) + "/content/resources").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("GLOMP_RESOURCE_DIR");
    // The old store returns before the base class cleans up, the reverse of the order in SetUp.
    plat::SetPreferenceStore(previous_);
    BoardFixture::TearDown();
  }
  std::shared_ptr<plat::PreferenceStore> previous_;
};

TEST_F(StoredBoard, ChosenGameNumberIsTakenOnce) {
  PlayerBoard board;
  PlayerData::difficulty(DIFF_EASY);
  PlayerData::UseGameNumber(true);
  PlayerData::GameNumber(321);
  // The board was built before the settings were written, so they take effect only if they are
  // read from here on, not in the constructor.
  board.SetupNewGame();
  board.nextLevel();
  EXPECT_EQ(board.GameNumber, 321);
  // The request is cleared once used; otherwise the following games would repeat number 321.
  EXPECT_FALSE(PlayerData::UseGameNumber());
  EXPECT_FALSE(board.GameSessionId.empty());
  EXPECT_EQ(DrawingRoutines::Instance().kBallColumns, 13);
}

TEST_F(StoredBoard, TutorialBoardOfTheRemoteDefaultIsTheAuthoredOne) {
  PlayerBoard board;
  PlayerData::difficulty(DIFF_CHILD);
  PlayerData::TutorialCompleted(false);
  board.SetupNewGame();
  board.nextLevel();
  // Kept as text before the level is loaded again below, so the comparison does not depend on what
  // that load changes.
  const std::string fromRemote = BoardText(board);
  EXPECT_EQ(board.GlompsAllowed, 200);
  ASSERT_TRUE(LoadLevs::Instance().LoadMapLevelFromJsonString(0, ReadSourceFile("content/resources/Puzzles/tutorial.json")));
  EXPECT_EQ(BoardText(board), fromRemote);
}

TEST_F(StoredBoard, PuzzleGameReadsTheLevelResource) {
  PlayerBoard board;
  PlayerData::difficulty(DIFF_PUZZLE);
  PlayerData::PuzzleModeSocialUnlocked(true);
  PlayerData::StartingLevel(7);
  board.SetupNewGame();
  // Stops here if the puzzle game was turned down, since nextLevel would have no puzzle to set up.
  ASSERT_NE(board.Mode, MODE_BETWEENGAMES);
  board.nextLevel();
  const LoadLevs& levels = LoadLevs::Instance();
  // The size is asserted first because the checks below index the map with 7. The starting level
  // is used as that index directly, with no shift by one.
  ASSERT_EQ(levels.TheMap.Map.size(), 50u);
  EXPECT_EQ(levels.CurrLevel, 7);
  EXPECT_EQ(board.GlompsAllowed, levels.TheMap.Map[7].BallsAllowed);
  EXPECT_GT(board.TotalGlomps, 0);
}

// The aim step's questions answered from the player's aim controls and the device.
class AimingBoard : public PlayerBoard {
 public:
  using GameBoard::AimerInUse;
  using PlayerBoard::ReadAimInput;
};

struct AimSettingsCase {
  const char* name;
  // The first row holds the stored settings and the device's ability, the second the answers
  // expected from them.
  bool useGyro, deviceHasGyro, firezone, noChildAimer;
  bool gyroAiming, firezoneEnabled, childAimer;
};

// The gyroscope aims only when it is both chosen and present: the third case chooses it on a
// device without one and gets finger aiming.
const AimSettingsCase kAimSettings[] = {
    {"defaults", false, true, false, false, false, false, true},
    {"gyroscope_chosen", true, true, false, false, true, false, true},
    {"gyroscope_chosen_on_a_device_without_one", true, false, false, false, false, false, true},
    {"fire_button_on", false, false, true, false, false, true, true},
    {"no_aiming_line_on_child", false, false, false, true, false, false, false},
};

class StoredAimSettings : public StoredBoard, public ::testing::WithParamInterface<AimSettingsCase> {};

TEST_P(StoredAimSettings, AnswerTheAimStep) {
  const AimSettingsCase& c = GetParam();
  eng::HeadlessBackend app(400, 300);
  // The device turns at a rate of 2 about z, which the wheel check below relies on.
  app.SetGyro(c.deviceHasGyro, {0, 0, 2});
  PlayerData::UseGyroToAim(c.useGyro);
  PlayerData::FirezoneEnabled(c.firezone);
  PlayerData::NoChildAimer(c.noChildAimer);
  // The aiming line setting under test is for this difficulty, so it has to be chosen for
  // AimerInUse to depend on it.
  PlayerData::difficulty(DIFF_CHILD);
  AimingBoard board;
  // The first read switches the gyroscope on; the engine's first frame has no length.
  board.ReadAimInput();
  // Two frames of 30 milliseconds run, but the reading covers one: 2 * 0.030 = 0.06, with the sign
  // turned round. Summing both frames would give 0.12.
  app.Step(2, 30);
  const GameBoard::AimInput in = board.ReadAimInput();
  EXPECT_EQ(in.gyroAiming, c.gyroAiming);
  EXPECT_EQ(in.firezoneEnabled, c.firezone);
  EXPECT_EQ(board.AimerInUse(), c.childAimer);
  // The wheel turns against the rotation about z, over the frame's time.
  EXPECT_NEAR(in.steeringWheelRotation, c.gyroAiming ? -2 * 0.030f : 0.0f, 1e-4f);
  // Asked only where the gyroscope aims, as only then must the first read have switched it on.
  if (c.gyroAiming) {
    EXPECT_TRUE(eng::Gyroscope::enabled());
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, StoredAimSettings, ::testing::ValuesIn(kAimSettings),
                         [](const ::testing::TestParamInfo<AimSettingsCase>& info) { return info.param.name; });

TEST_F(StoredBoard, TheFireButtonCountsOnlyUnderThePointer) {
  eng::HeadlessBackend app(400, 300);
  eng::GameObject* canvas = eng::GameObject::CreateUI("Canvas");
  canvas->AddComponent<eng::Canvas>();
  // The button carries the name constant from PlayerBoard, so the test follows if that name
  // changes.
  eng::GameObject* button = eng::GameObject::CreateUI(PlayerBoard::FIREZONE_OBJECT_NAME, canvas->transform());
  eng::RectTransform* rt = button->rectTransform();
  // Anchors and pivot all sit at the bottom left, so the button covers x from 300 to 380 and y
  // from 20 to 100.
  rt->anchorMin({0, 0});
  rt->anchorMax({0, 0});
  rt->pivot({0, 0});
  rt->anchoredPosition({300, 20});
  rt->sizeDelta({80, 80});
  // Its picture is a child that takes the hit for it.
  eng::GameObject* picture = eng::GameObject::CreateUI("FirezoneImage", button->transform());
  picture->rectTransform()->anchorMin({0, 0});
  // Full anchors with no extra size stretch the picture over the whole button. The button has no
  // graphic of its own, so a hit lands on this child and must still count as the button.
  picture->rectTransform()->anchorMax({1, 1});
  picture->rectTransform()->sizeDelta({0, 0});
  picture->AddComponent<eng::Image>();
  AimingBoard board;
  struct {
    eng::Vector2 at;
    // The first point is inside the button, the second is to its left and the third above it.
    bool over;
  } cases[] = {{{340, 60}, true}, {{100, 60}, false}, {{340, 200}, false}};
  // Asked when the button goes down and when it comes up, the moments it decides anything.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at.x);
    app.MouseDown(c.at);
    // The step makes the mouse event part of a frame; the board is asked only after that.
    app.Step(1);
    EXPECT_EQ(board.ReadAimInput().pointerOverFireZone, c.over);
    app.MouseUp(c.at);
    app.Step(1);
    EXPECT_EQ(board.ReadAimInput().pointerOverFireZone, c.over);
  }
}

}  // namespace
