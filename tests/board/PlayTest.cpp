// The play step's aim and fire controls, and the end of a lost game.
#include <cctype>
#include <vector>

#include "tests/board/SpriteTestFixture.h"

namespace {

using AimInput = GameBoard::AimInput;

// Checks how a play frame turns player input into gun movement and shots, how a lost game ends,
// and how the wall and danger bar move. PlayBoard replaces the real input with a frame the test
// supplies and counts high score checks instead of making them. The small builders below make
// press, drag, release and gyroscope frames. Some tests hand these straight to MouseMove; others
// set the input and run RunGame or AdjustAimerFlow, which read it through ReadAimInput.
class PlayBoard : public RulesBoard {
 public:
  AimInput input;
  int highScoreChecks = 0;

 protected:
  // The same frame is returned until the test sets another, so running two steps in a row repeats
  // the input.
  AimInput ReadAimInput() override { return input; }
  void CheckHighScore() override { ++highScoreChecks; }
};

AimInput Press(float time, bool overFireZone = false) {
  AimInput in;
  in.pressed = true;
  in.touchCount = 1;
  in.time = time;
  in.pointerOverFireZone = overFireZone;
  return in;
}
// A drag frame carries neither a press nor a release. It turns the gun only if an earlier frame
// began the press.
AimInput Drag(float pixels, bool overFireZone = false) {
  AimInput in;
  in.touchCount = 1;
  in.firstTouchDeltaX = pixels;
  in.pointerOverFireZone = overFireZone;
  return in;
}
AimInput Release(float time, bool overFireZone = false) {
  AimInput in;
  in.released = true;
  // The tap flag is set on every release made here, however long the press lasted. The time
  // between press and release must therefore decide whether it fires.
  in.tap = true;
  in.time = time;
  in.pointerOverFireZone = overFireZone;
  return in;
}
AimInput Gyro(float rotation, float touchPixels = 0) {
  AimInput in;
  in.gyroAiming = true;
  in.steeringWheelRotation = rotation;
  // A finger is reported only when it moved, so Gyro(rotation) alone means aiming with no touch at
  // all.
  in.touchCount = touchPixels != 0 ? 1 : 0;
  in.firstTouchDeltaX = touchPixels;
  return in;
}

struct AimCase {
  const char* name;
  // The frames are fed in order to one board, since aiming depends on what earlier frames left
  // behind.
  std::vector<AimInput> frames;
  bool firezoneEnabled;
  GameMode mode;
  float startAngle;
  // The expected gun angle and click flag after the last frame.
  float angle;
  bool fires;
};

AimInput WithFirezone(AimInput in) {
  in.firezoneEnabled = true;
  return in;
}

const AimCase kAimCases[] = {
    // The first movement of a drag is clamped to one pixel.
    {"a drag turns the gun", {Press(1), Drag(0), Drag(8), Drag(8)}, false, MODE_PLAYGAME, 1.5f,
     1.5f + 2 * (2 * 1 / 400.0f) + 2 * (2 * 8 / 400.0f), false},
    {"a drag stops at the right limit", {Press(1), Drag(0), Drag(150), Drag(150), Drag(150)}, false, MODE_PLAYGAME,
     1.5f, GameBoard::GUN_ANGLE_MAX, false},
    {"a drag stops at the left limit", {Press(1), Drag(0), Drag(-150), Drag(-150), Drag(-150)}, false, MODE_PLAYGAME,
     1.5f, GameBoard::GUN_ANGLE_MIN, false},
    {"movement without a press does not aim", {Drag(0), Drag(8)}, false, MODE_PLAYGAME, 1.5f, 1.5f, false},
    {"a short tap fires", {Press(1), Release(1.1f)}, false, MODE_PLAYGAME, 1.5f, 1.5f, true},
    {"a long press does not fire", {Press(1), Release(1.3f)}, false, MODE_PLAYGAME, 1.5f, 1.5f, false},
    {"with the fire button a tap elsewhere does not fire",
     {WithFirezone(Press(1)), WithFirezone(Release(1.1f))}, true, MODE_PLAYGAME, 1.5f, 1.5f, false},
    {"a press on the fire button fires but does not aim",
     {WithFirezone(Press(1, true)), WithFirezone(Drag(0, true)), WithFirezone(Drag(8, true)),
      WithFirezone(Release(1.1f, true))},
     true, MODE_PLAYGAME, 1.5f, 1.5f, true},
    {"on the bonus screen a tap anywhere counts", {WithFirezone(Press(1)), WithFirezone(Release(1.1f))}, true,
     MODE_BONUS, 1.5f, 1.5f, true},
    {"the gyroscope aims without a finger", {Gyro(0.01f)}, false, MODE_PLAYGAME, 1.5f, 1.5f + 2 * 0.04f, false},
    {"a drag does not aim while the gyroscope does", {Gyro(0, 0), Gyro(0, 8)}, false, MODE_PLAYGAME, 1.5f, 1.5f,
     false},
    {"tiny movements are ignored", {Gyro(0.00005f)}, false, MODE_PLAYGAME, 1.5f, 1.5f, false},
};

class AimTest : public SpriteFixture, public ::testing::WithParamInterface<AimCase> {
 protected:
  void SetUp() override {
    SpriteFixture::SetUp();
    // The base set-up runs first, then its board is replaced. The other order would leave the
    // fixture with a board that ignores the supplied input.
    board_ = std::make_unique<PlayBoard>();
    board_->Mode = MODE_PLAYGAME;
  }
  // The cast holds because SetUp has put a PlayBoard into board_; a test must not store another
  // kind there.
  PlayBoard& P() { return static_cast<PlayBoard&>(*board_); }
};

TEST_P(AimTest, TurnsAndFiresAsTheInputSays) {
  const AimCase& c = GetParam();
  P().Mode = c.mode;
  P().GunAngle = c.startAngle;
  for (AimInput in : c.frames) {
    // The case's own flag overrides the one set by WithFirezone, so a table entry must set it in
    // the case as well.
    in.firezoneEnabled = c.firezoneEnabled;
    P().MouseMove(in);
  }
  EXPECT_NEAR(P().GunAngle, c.angle, 1e-5);
  EXPECT_EQ(P().MouseClick, c.fires);
}

INSTANTIATE_TEST_SUITE_P(Inputs, AimTest, ::testing::ValuesIn(kAimCases),
                         [](const ::testing::TestParamInfo<AimCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p != '\0'; ++p) {
                             // Test names may hold only letters, digits and underscores. Two case
                             // names that differ only in punctuation would collide. The cast
                             // avoids undefined behaviour in isalnum for negative characters.
                             name += std::isalnum(static_cast<unsigned char>(*p)) != 0 ? *p : '_';
                           }
                           return name;
                         });

// This fixture also serves the table above, but a plain test has no parameter, so GetParam must
// not be called here.
TEST_F(AimTest, APressOnAGameButtonNeitherAimsNorFires) {
  AimInput press = Press(1);
  press.clickIsntOnGameButton = false;
  // The drags keep the default button flag, so it is the press on the button that stops them from
  // aiming.
  AimInput drag = Drag(8);
  AimInput release = Release(1.1f);
  release.clickIsntOnGameButton = false;
  for (const AimInput& in : {press, Drag(0), drag, release}) P().MouseMove(in);
  EXPECT_FLOAT_EQ(P().GunAngle, GameBoard::GUN_ANGLE_START);
  EXPECT_FALSE(P().MouseClick);
}

TEST_F(AimTest, AimingWithoutFocusPausesTheGame) {
  AimInput turn = Gyro(0.01f);
  turn.hasFocus = false;
  P().MouseMove(turn);
  EXPECT_EQ(P().Mode, MODE_PAUSE);
  // The interrupted mode is remembered so that the game can return to it after the pause.
  EXPECT_EQ(P().PauseMode, MODE_PLAYGAME);
  EXPECT_EQ(P().events, (std::vector<std::string>{"PauseGame", "TrackScreen:paused"}));
}

TEST_F(AimTest, TheAimAdjustScreenNeverFires) {
  Lay(P(), {"01234560"});
  P().CurrentGlomp.state = GLOMP_WAITING;
  P().CurrentGlomp.type = GLOMP_VUG;
  P().Mode = MODE_ADJUST_AIM_SENSITIVITY;
  P().input = Press(1);
  P().AdjustAimerFlow();
  P().input = Release(1.1f);
  P().AdjustAimerFlow();
  // The release is read a second time on purpose: a click left pending by the first read would
  // fire the waiting gun now.
  P().AdjustAimerFlow();
  EXPECT_FALSE(P().MouseClick);
  EXPECT_EQ(P().CurrentGlomp.state, GLOMP_WAITING);
  EXPECT_EQ(P().GlompsUsed, 0);
}

TEST_F(AimTest, ATapInPlayFiresTheGun) {
  Lay(P(), {"01234560"});
  P().CurrentGlomp.state = GLOMP_WAITING;
  P().CurrentGlomp.type = GLOMP_VUG;
  P().input = Press(1);
  // Press and release need separate frames, since the tap is recognised from the time between
  // them.
  P().RunGame();
  P().input = Release(1.1f);
  P().RunGame();
  EXPECT_EQ(P().CurrentGlomp.state, GLOMP_FLYING);
  EXPECT_EQ(P().GlompsUsed, 1);
}

TEST_F(AimTest, ALostGameHandsOverToTheMenuAfterItsSkulls) {
  Lay(P(), {"01234560"});
  P().WeDied = true;
  // A click is left pending so that the last check can show it is dropped and not carried over
  // into the menu.
  P().MouseClick = true;
  int frames = 0;
  // The limit of 1000 frames ends the loop if the mode never changes; the frame count below then
  // fails.
  while (P().Mode == MODE_PLAYGAME && frames < 1000) {
    P().RunGame();
    ++frames;
  }
  EXPECT_EQ(frames, 151);  // 150 time units at one unit a frame
  EXPECT_EQ(P().Mode, MODE_POPUP_BEFORE_MENU);
  // The high score must be checked once for the whole ending, not once a frame.
  EXPECT_EQ(P().highScoreChecks, 1);
  EXPECT_FALSE(P().MouseClick);
}

// A play frame without a screen takes the same step as a drawn one: the wall moves toward
// its drops (fast while the revive's sink timer runs), the timer runs down and the danger
// counter creeps toward its interval.
struct WallFrameCase {
  const char* name;
  int wallDrops;
  float wallY, sinkTimer;
  float wallYAfter, sinkTimerAfter;
};

class PlayFrameWallTest : public SpriteFixture, public ::testing::WithParamInterface<WallFrameCase> {};

TEST_P(PlayFrameWallTest, AdvancesTheWallDangerBarAndSinkTimer) {
  const WallFrameCase& c = GetParam();
  Lay(B(), {"01234560"});
  B().Mode = MODE_PLAYGAME;
  B().WallDrops = c.wallDrops;
  B().SinkTimer = c.sinkTimer;
  Geometry().WallY = c.wallY;
  // The danger bar starts at 0 for the three cases and creeps by 0.5 in one frame, whatever the
  // wall does.
  Geometry().CounterY = 0;
  B().RunGame();
  EXPECT_NEAR(Geometry().WallY, c.wallYAfter, 1e-5f);
  EXPECT_FLOAT_EQ(B().SinkTimer, c.sinkTimerAfter);
  EXPECT_FLOAT_EQ(Geometry().CounterY, 0.5f);
}

// With two drops a wall at 0 moves down to 0.22 in a frame. In the revive case it is at 3, too low
// for two drops, so it rises by 0.21 to 2.79 while the timer falls by 20.
const WallFrameCase kWallFrameCases[] = {
    {"dropping", 2, 0, 0, 0.22f, 0},
    {"rising_after_a_revive", 2, 3, 100, 2.79f, 80},
    {"at_rest", 0, 0, 0, 0, 0},
};
// These names go to the test framework unchanged, so they must already consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Walls, PlayFrameWallTest, ::testing::ValuesIn(kWallFrameCases),
                         [](const ::testing::TestParamInfo<WallFrameCase>& info) { return info.param.name; });

}  // namespace
