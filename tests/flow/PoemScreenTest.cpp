/*
 * Checks the poem shown for solving all puzzles, from the formulas that place its pieces to the
 * screen the player sees. The first test calls the static placement functions with plain numbers
 * and needs no scene. The fixture tests start the game up to the menu, open the poem through
 * CheckPoem and drive RunPoem frame by frame, which advances TitleDelay and with it the verse. The
 * PoemShow singleton keeps the chosen show between frames, so it is reset before and after a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/Timing.h"
#include "flow/PoemShow.h"
#include "foundation/RandomGenerator.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

using Piece = PoemShow::Piece;

TEST(PoemShows, BallsAndRobotsFollowTheirShowsInTheReferenceFrame) {
  // In show 2 a ball takes 10 timer units to reach the next point of its path, and its angle falls
  // by 7.2 per unit. Ball 0 at T 5 is therefore halfway at -36. Ball 23 at T 10 has wrapped from
  // the last point to point 0, at angle 5 * 23 - 72 = 43.
  const struct {
    int show, ball;
    float T;
    bool landscape;
    float x, y, angle, scale;
    int kind, pose;
  } cases[] = {
      {1, 0, 0, true, 350, 150, 0, 30, 0, 0},
      {1, 2, 0, false, 150 + 100 * std::cos(1.5708f), 200 + 150 * std::sin(1.5708f) - 100,
       180 * std::sin(2.f), 30 + 10 * std::sin(2.f), 2, 0},
      {2, 0, 0, true, 40, 55, 0, 20, 0, 0},
      {2, 0, 5, true, 60, 55, -36, 20 + 5 * std::sin(0.15f), 0, 0},  // halfway to the next point
      {2, 23, 10, true, 40, 55, 5 * 23 - 72, 20 + 5 * std::sin(0.3f), 7, 1},  // one step on: point 0
      {3, 0, 0, true, 100, 200, 0, 200.f / 7, 0, 0},  // sin(0.2 T) changes sign: both ends at rest
      {3, 7, 0, true, 300, 200, 0, 200.f / 7, 7, 0},
      {3, 0, 23.5619f, true, 100 - 50 * std::sin(1.57f), 150 + 50 * std::cos(1.57f), 60 * std::sin(1.57f),
       200.f / 7, 0, 1},
      {3, 7, 23.5619f, true, 300, 200, 0, 200.f / 7, 7, 0},
      {3, 0, 0, false, 150 - 3.5f * 150 / 7, 200 - 100, 0, 150.f / 7, 0, 0},
      {4, 0, 0, true, 50, 240, 30, 30, 0, 0},
      {4, 15, 0, true, 350, 150 + 90 * std::cos(15.f), 30 * std::cos(15.f), 30, 7, 1},
      {4, 15, 0, false, 262.5f, 150 + 90 * std::cos(15.f) - 100, 30 * std::cos(15.f), 22.5f, 7, 1},
  };
  for (const auto& c : cases) {
    // The last argument is taken off y in portrait and has no effect in landscape, hence the -100
    // in the portrait rows.
    const Piece p = PoemShow::BallPiece(c.show, c.ball, c.T, c.landscape, 100);
    const std::string what = "show " + std::to_string(c.show) + " ball " + std::to_string(c.ball) + " T " +
                             std::to_string(c.T) + (c.landscape ? " landscape" : " portrait");
    EXPECT_NEAR(p.x, c.x, 0.01f) << what;
    EXPECT_NEAR(p.y, c.y, 0.01f) << what;
    EXPECT_NEAR(p.angle, c.angle, 0.01f) << what;
    EXPECT_NEAR(p.scale, c.scale, 0.01f) << what;
    EXPECT_EQ(p.kind, c.kind) << what;
    EXPECT_EQ(p.pose, c.pose) << what;
  }

  // The marching line turns after 100 timer units: at 149 going right, at 150 going left.
  const struct {
    // x0 follows the whole part of the timer: 99.5 gives 50 + 99 = 149, and after the turn 199
    // gives 150 - 99 = 51. A negative scaleX mirrors the robot for the way back. In portrait the
    // turn comes sooner, between 34 and 35.
    float T;
    bool landscape;
    float x0, scaleX, y;
  } robots[] = {{0, true, 50, 20, 205},      {99.5f, true, 149, 20, 205}, {100, true, 150, -20, 205},
                {199, true, 51, -20, 205},  {200, true, 50, 20, 205},    {34, false, 62.6f, 20, 105},
                {35, false, 64.8f, -20, 105}, {71, false, 28.6f, 20, 105}};
  for (const auto& r : robots) {
    const PoemShow::RobotLine line = PoemShow::RobotLead(r.T, r.landscape, 100);
    EXPECT_NEAR(line.x0, r.x0, 0.001f) << r.T;
    EXPECT_EQ(line.scaleX, r.scaleX) << r.T;
    EXPECT_NEAR(line.y, r.y, 0.001f) << r.T;
  }
  EXPECT_EQ(PoemShow::BallCountFor(2), 24);
  EXPECT_EQ(PoemShow::BallCountFor(4), 16);
  EXPECT_EQ(PoemShow::BallCountFor(5), 8);
}

class PoemScreen : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The singleton outlives a test, so a show chosen by an earlier one must go before the game
    // starts.
    PoemShow::setAsNull();
    StartReturningPlayer([this] { return InMenu(); });
  }
  void TearDown() override {
    ShellTest::TearDown();
    PoemShow::setAsNull();
  }
  // One frame of the poem at the time factor 1, without the rest of the frame.
  void PoemFrame() {
    // At factor 1 the timer lands on 50 exactly, which the check of the strict threshold below
    // depends on.
    Timing::Instance().timefactor = 1;
    gm->RunPoem();
  }
  // Counts direct children whose name starts with the prefix. It reads activeSelf, not
  // activeInHierarchy, so a piece left switched on is still counted after its container has been
  // hidden.
  int ActiveUnderContainer(const std::string& prefix) const {
    int n = 0;
    eng::Transform* t = gm->PoemTexts->transform();
    for (int i = 0; i < t->childCount(); ++i) {
      eng::GameObject* child = t->GetChild(i)->gameObject();
      if (child->activeSelf() && child->name().rfind(prefix, 0) == 0) ++n;
    }
    return n;
  }
  std::string LastScreen() const {
    std::string last;
    for (const auto& r : analytics_->Records())
      if (r.kind == plat::AnalyticsRecord::Kind::ScreenView) last = r.name;
    return last;
  }
};

TEST_F(PoemScreen, OpensOnlyForTheAllPuzzlesPoemDrawsItsShowOnceAndRevealsTheVerseLineByLine) {
  gm->SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  // A refused poem must leave the mode untouched, or the queue before the menu would be
  // interrupted for nothing.
  EXPECT_FALSE(gm->CheckPoem(POEM_RANDOM));
  EXPECT_EQ(gm->Mode, MODE_POPUP_BEFORE_MENU);

  RandomGenerator::PutSeed(4242);
  // The remainder plus one gives a show from 1 to 5; a draw of 12 would give 12 % 5 + 1 = 3. The
  // next draw is kept as well, and the seed is then put back so that the game repeats the same
  // sequence.
  const int expectedShow = RandomGenerator::NewRand() % 5 + 1;
  const std::int32_t following = RandomGenerator::NewRand();
  RandomGenerator::PutSeed(4242);
  ASSERT_TRUE(gm->CheckPoem(POEM_50));
  EXPECT_EQ(gm->Mode, MODE_POEM);
  EXPECT_EQ(gm->OldMode, MODE_POPUP_BEFORE_MENU);
  EXPECT_EQ(LastScreen(), "poem");
  // Drops the sounds recorded so far, so that the song counted below was started by this one
  // frame.
  backend_->ClearRecords();
  PoemFrame();
  PoemShow& poems = PoemShow::Instance();
  EXPECT_EQ(poems.ShowType, expectedShow);
  EXPECT_EQ(RandomGenerator::NewRand(), following) << "the choice is one draw of the game's generator";
  int songs = 0;
  for (const auto& s : backend_->sounds())
    if (s.clip && s.clip->name() == "PoemSong") ++songs;
  EXPECT_EQ(songs, 1);
  EXPECT_EQ(gm->PoemTitleLabel->text(), PoemShow::TITLE_ALL_PUZZLES);
  EXPECT_TRUE(gm->PoemTitleLabel->gameObject()->activeInHierarchy());
  EXPECT_TRUE(gm->PoemDismissButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(ShellTest::Shown(gm->MenuScreen));

  // A line shows once the timer is strictly past 50 units per line.
  const eng::Ref<eng::Text>* lines[] = {&gm->PoemLine1, &gm->PoemLine2, &gm->PoemLine3, &gm->PoemLine4};
  while (gm->TitleDelay < 50) PoemFrame();
  EXPECT_FALSE((*lines[0])->gameObject()->activeInHierarchy()) << "at exactly 50";
  PoemFrame();
  EXPECT_TRUE((*lines[0])->gameObject()->activeInHierarchy());
  EXPECT_EQ((*lines[0])->text(), poems.PoemText[PoemShow::kAllPuzzlesPoem][0]);
  EXPECT_FALSE((*lines[1])->gameObject()->activeInHierarchy());
  while (gm->TitleDelay <= 200) PoemFrame();
  // Past 200 the timer has crossed the thresholds of the four lines: 50, 100, 150 and 200.
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE((*lines[k])->gameObject()->activeInHierarchy()) << k;
    EXPECT_FALSE((*lines[k])->text().empty()) << k;
  }

  // Each show draws its own pieces and only those.
  for (int show = 1; show <= 5; ++show) {
    // Forcing a show takes both fields, since the ball count has to match the type. The pieces of
    // the previous round are switched off first, so the counts below belong to this show alone.
    poems.ShowType = show;
    poems.NumRegSprites = PoemShow::BallCountFor(show);
    poems.DeactivateSprites();
    poems.RunPoemShow(*gm);
    // Show 5 expects no balls although BallCountFor(5) is 8; it is made of robots.
    EXPECT_EQ(ActiveUnderContainer("regSprite_"), show == 5 ? 0 : poems.NumRegSprites) << show;
    EXPECT_EQ(ActiveUnderContainer("robotBody"), show == 5 ? PoemShow::kRobots : 0) << show;
  }

  // The dismiss button goes back where the poem was opened from and checks the score.
  gm->PoemDismissButton->Press();
  EXPECT_EQ(gm->Mode, MODE_POPUP_BEFORE_MENU);
  EXPECT_EQ(LastScreen(), "popup_before_menu");
  EXPECT_FALSE(ShellTest::Shown(gm->PoemScreen));
  // The last show forced above was the robot one, so this zero proves that leaving the poem
  // switched its pieces off.
  EXPECT_EQ(ActiveUnderContainer("robotBody"), 0);
}

TEST_F(PoemScreen, ASecondOpeningStartsWithTheLinesHiddenAndDrawsTheShowAgain) {
  gm->SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  ASSERT_TRUE(gm->CheckPoem(POEM_50));
  while (gm->TitleDelay <= 60) PoemFrame();
  // At just over 60 the first line is out and the second, due past 100, is not.
  ASSERT_TRUE(gm->PoemLine1->gameObject()->activeInHierarchy());
  gm->PoemDismissButton->Press();
  gm->SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  ASSERT_TRUE(gm->CheckPoem(POEM_50));
  PoemFrame();
  // Had the timer kept its old value of about 60, the first line would already be visible after
  // this single frame.
  EXPECT_FALSE(gm->PoemLine1->gameObject()->activeInHierarchy());
  // The show is drawn at random here, so either kind of piece may be on screen. Adding both also
  // catches pieces left over from the first opening.
  const int shown = ActiveUnderContainer("regSprite_") + ActiveUnderContainer("robotBody");
  EXPECT_EQ(shown, PoemShow::Instance().ShowType == 5 ? PoemShow::kRobots : PoemShow::Instance().NumRegSprites);
}

}  // namespace
